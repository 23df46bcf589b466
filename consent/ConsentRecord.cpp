// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#include "ConsentRecord.h"

#include "WorkStationFeaturesFiller.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace Zelvan::Tracking {

namespace {

const QString group = QStringLiteral("ZelvanTracking/Consent");
const QString askedKey = QStringLiteral("Asked");
const QString allowedKey = QStringLiteral("AllowedFacts");

// The library's facts among keys, in the order of describedFacts().
std::vector<std::string> factsAmong(const std::vector<std::string>& keys)
{
    std::vector<std::string> facts;
    for (const auto& fact : Fillers::WorkStationFeaturesFiller::describedFacts()) {
        if (std::find(keys.begin(), keys.end(), fact.key) != keys.end())
            facts.emplace_back(fact.key);
    }
    return facts;
}

} // namespace

class ConsentRecordPrivate {
public:
    bool asked = false;
    std::vector<std::string> allowed; // facts of the library, in their order
};

ConsentRecord::ConsentRecord()
    : d(std::make_unique<ConsentRecordPrivate>())
{
}

ConsentRecord::ConsentRecord(const ConsentRecord& other)
    : d(std::make_unique<ConsentRecordPrivate>(*other.d))
{
}

ConsentRecord::ConsentRecord(ConsentRecord&& other) noexcept
    : d(std::move(other.d))
{
}

ConsentRecord& ConsentRecord::operator=(const ConsentRecord& other)
{
    if (this != &other)
        d = std::make_unique<ConsentRecordPrivate>(*other.d);
    return *this;
}

ConsentRecord& ConsentRecord::operator=(ConsentRecord&& other) noexcept
{
    d.swap(other.d);
    return *this;
}

ConsentRecord::~ConsentRecord() = default;

// A record moved from holds nothing: it reads as not asked yet.
bool ConsentRecord::operator==(const ConsentRecord& other) const
{
    return asked() == other.asked() && allowedFacts() == other.allowedFacts();
}

bool ConsentRecord::asked() const
{
    return d && d->asked;
}

void ConsentRecord::answer(const std::vector<std::string>& allowedFacts)
{
    auto next = std::make_unique<ConsentRecordPrivate>();
    next->asked = true;
    next->allowed = factsAmong(allowedFacts);
    d = std::move(next);
}

void ConsentRecord::allowNone()
{
    answer({});
}

void ConsentRecord::allowAll()
{
    std::vector<std::string> all;
    for (const auto& fact : Fillers::WorkStationFeaturesFiller::describedFacts())
        all.emplace_back(fact.key);
    answer(all);
}

void ConsentRecord::allowUpTo(FactLevel level)
{
    answer(factsUpTo(level));
}

void ConsentRecord::forget()
{
    d = std::make_unique<ConsentRecordPrivate>();
}

bool ConsentRecord::allows(const std::string& factKey) const
{
    return asked() && std::find(d->allowed.begin(), d->allowed.end(), factKey) != d->allowed.end();
}

std::vector<std::string> ConsentRecord::allowedFacts() const
{
    return asked() ? d->allowed : std::vector<std::string>();
}

std::vector<std::string> ConsentRecord::refusedFacts() const
{
    std::vector<std::string> refused;
    for (const auto& fact : Fillers::WorkStationFeaturesFiller::describedFacts()) {
        if (!allows(fact.key))
            refused.emplace_back(fact.key);
    }
    return refused;
}

bool ConsentRecord::save(QSettings& settings) const
{
    QStringList allowed;
    for (const std::string& key : allowedFacts())
        allowed.append(QString::fromStdString(key));
    settings.beginGroup(group);
    settings.setValue(askedKey, asked());
    settings.setValue(allowedKey, allowed);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

ConsentRecord ConsentRecord::load(QSettings& settings)
{
    settings.beginGroup(group);
    const QVariant asked = settings.value(askedKey);
    const QVariant allowed = settings.value(allowedKey);
    settings.endGroup();
    ConsentRecord record;
    // Settings are a file anyone may have written: the record is answered
    // only where "Asked" reads as true, and it allows only facts of the
    // library that "AllowedFacts" names (an empty list reads back as no value
    // at all in some formats).
    if (asked.toString() != QLatin1String("true"))
        return record;
    std::vector<std::string> keys;
    for (const QString& key : allowed.toStringList())
        keys.push_back(key.toStdString());
    record.answer(keys);
    return record;
}

bool ConsentRecord::save() const
{
    QSettings settings;
    return save(settings);
}

ConsentRecord ConsentRecord::load()
{
    QSettings settings;
    return load(settings);
}

} // namespace Zelvan::Tracking
