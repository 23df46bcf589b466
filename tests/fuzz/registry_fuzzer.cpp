// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// An arbitrary sequence of RegisterFiller, ClearEvent and TrackEvent calls,
// runs of registrations under one key (more than one part of the registry
// holds), and fillers that register and clear records while an event runs,
// agrees with a plain model of the registry, an ordered list of records,
// about which fillers run, in which order, and how many shares each has; the
// registry holds to its own invariants (FillerMap::verify) after every step.

#include "ReferenceWildcard.h"
#include "StubSource.h"
#include "TrackerAccess.h"

#include <zelvan/GeneralZelvanTracker.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Zelvan::Tracking;

namespace {

const std::string keys[] = {
    "*",   "APP_*", "APP_EXIT", "APP_EXIT*", "A?P_EXIT",         "[AB]PP_EXIT",
    "APP", "",      "a\\*",     "[x",        "APP_EXIT\xC3\xA9", "[^a-c]P?_*"};
const std::string names[] = {"APP_EXIT", "APP",  "APP_EXIT_2",      "BPP_EXIT",
                             "",         "a\\x", "APP_EXIT\xC3\xA9"};
constexpr int plainFillers = 4;
// Fillers 4 and 5 change the registry of the tracker that runs them.
constexpr int fillerCount = plainFillers + 2;

struct Record {
    std::string key;
    int filler;
    int method;
};

// What a filler that changes the registry does when it runs: registers a
// record, or clears a key.
struct Change {
    bool registers;
    std::string key;
    int filler;
    int method;
};

[[noreturn]] void disagree(const char* what)
{
    std::fprintf(stderr, "the registry and its model disagree: %s\n", what);
    std::abort();
}

void registerIn(std::vector<Record>& model, const Record& record)
{
    // Before every record whose key does not sort before it.
    const auto place = std::find_if(model.begin(), model.end(),
                                    [&](const Record& r) { return !(r.key < record.key); });
    model.insert(place, record);
}

void clearIn(std::vector<Record>& model, const std::string& key)
{
    model.erase(
        std::remove_if(model.begin(), model.end(), [&](const Record& r) { return r.key == key; }),
        model.end());
}

class NumberedFiller : public IDataFiller {
public:
    NumberedFiller(int number, std::vector<int>& log)
        : m_number(number)
        , m_log(log)
    {
    }
    void appendParams(ParamMap&) override { m_log.push_back(m_number); }

private:
    int m_number;
    std::vector<int>& m_log;
};

class ChangingFiller : public NumberedFiller {
public:
    ChangingFiller(int number, std::vector<int>& log, GeneralZelvanTracker*& tracker,
                   const std::vector<std::shared_ptr<IDataFiller>>& fillers, Change change)
        : NumberedFiller(number, log)
        , m_tracker(tracker)
        , m_fillers(fillers)
        , m_change(std::move(change))
    {
    }
    void appendParams(ParamMap& params) override
    {
        NumberedFiller::appendParams(params);
        if (m_change.registers)
            m_tracker->RegisterFiller(m_change.key, m_fillers[m_change.filler],
                                      static_cast<FillerKeyMatchingMethod>(m_change.method));
        else
            m_tracker->ClearEvent(m_change.key);
    }
    const Change& change() const { return m_change; }

private:
    GeneralZelvanTracker*& m_tracker;
    const std::vector<std::shared_ptr<IDataFiller>>& m_fillers;
    Change m_change;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    const auto next = [&] { return at < size ? data[at++] : 0; };
    const auto anyKey = [&]() -> const std::string& { return keys[next() % std::size(keys)]; };

    std::vector<int> log;
    GeneralZelvanTracker* running = nullptr;
    std::vector<std::shared_ptr<IDataFiller>> fillers;
    fillers.reserve(fillerCount);
    for (int i = 0; i < plainFillers; ++i)
        fillers.push_back(std::make_shared<NumberedFiller>(i, log));
    // The changes, read from the first bytes; the records they register hold
    // plain fillers only.
    const Change registering{true, anyKey(), next() % plainFillers, next() % 3};
    const Change clearing{false, anyKey(), 0, 0};
    fillers.push_back(
        std::make_shared<ChangingFiller>(plainFillers, log, running, fillers, registering));
    fillers.push_back(
        std::make_shared<ChangingFiller>(plainFillers + 1, log, running, fillers, clearing));

    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    running = tracker.get();
    tracker->SetSource(new StubSource);
    std::vector<Record> model;

    while (at < size) {
        switch (next() % 4) {
        case 0: {
            const Record record{anyKey(), next() % fillerCount, next() % 3};
            tracker->RegisterFiller(record.key, fillers[record.filler],
                                    static_cast<FillerKeyMatchingMethod>(record.method));
            registerIn(model, record);
            break;
        }
        case 1: {
            const std::string& key = anyKey();
            tracker->ClearEvent(key);
            clearIn(model, key);
            break;
        }
        case 2: {
            // A run of registrations under one key.
            const Record record{anyKey(), next() % plainFillers, next() % 3};
            const int count = 1 + next() % 200;
            for (int i = 0; i < count; ++i) {
                tracker->RegisterFiller(record.key, fillers[record.filler],
                                        static_cast<FillerKeyMatchingMethod>(record.method));
                registerIn(model, record);
            }
            break;
        }
        default: {
            const std::string& name = names[next() % std::size(names)];
            log.clear();
            tracker->TrackEvent(name, {});
            // The event runs over the model as it stood when the event began;
            // the changes its fillers make hold afterwards, in order.
            std::vector<int> expected;
            std::vector<const Change*> changes;
            for (const Record& r : model) {
                const bool runs =
                    (r.method == Exact && r.key == name) ||
                    (r.method == Wildcard && referenceWildcardMatch(QString::fromStdString(r.key),
                                                                    QString::fromStdString(name)));
                if (!runs)
                    continue;
                expected.push_back(r.filler);
                if (r.filler >= plainFillers)
                    changes.push_back(
                        &static_cast<const ChangingFiller&>(*fillers[r.filler]).change());
            }
            if (log != expected)
                disagree("fillers run");
            for (const Change* change : changes) {
                if (change->registers)
                    registerIn(model, {change->key, change->filler, change->method});
                else
                    clearIn(model, change->key);
            }
            break;
        }
        }
        std::string why;
        if (!TrackerAccess::registry(*tracker).verify(&why))
            disagree(why.c_str());
        for (int i = 0; i < fillerCount; ++i) {
            const long records = std::count_if(model.begin(), model.end(),
                                               [&](const Record& r) { return r.filler == i; });
            if (fillers[i].use_count() != 1 + records)
                disagree("shares");
        }
    }
    tracker.reset();
    for (const auto& filler : fillers) {
        if (filler.use_count() != 1)
            disagree("shares after the tracker");
    }
    return 0;
}
