// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "JsonLinesTracker.h"

#include <cerrno>

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

JsonLinesTracker::JsonLinesTracker(std::FILE* out, bool indented)
    : m_out(out)
    , m_indented(indented)
{
}

JsonLinesTracker::~JsonLinesTracker() = default;

bool JsonLinesTracker::Initialize(const std::string&, const Zelvan::Core::Version&,
                                  const std::string&, const std::string&,
                                  const std::shared_ptr<Zelvan::App::ILoggerFactory>&)
{
    m_initialized = true;
    return true;
}

bool JsonLinesTracker::Deinitialize()
{
    m_initialized = false;
    return true;
}

bool JsonLinesTracker::IsInitialized() const
{
    return m_initialized;
}

bool JsonLinesTracker::TrackEvent(const std::string& name, const Zelvan::Tracking::ParamMap& params)
{
    return write(name, params);
}

bool JsonLinesTracker::TrackException(const std::string& name, const std::string& message,
                                      const std::string& details)
{
    return write(name, {{"message", message}, {"details", details}});
}

// zelvan-enrich adds its --param options to each event itself.
void JsonLinesTracker::AddParametersForAllTrackEvent(const Zelvan::Tracking::ParamMap&) {}

bool JsonLinesTracker::write(const std::string& name, const Zelvan::Tracking::ParamMap& params)
{
    if (!m_initialized)
        return false;
    QJsonObject parameters;
    for (const auto& [key, value] : params)
        parameters.insert(QString::fromStdString(key), QString::fromStdString(value));
    const QJsonObject event{{QStringLiteral("event"), QString::fromStdString(name)},
                            {QStringLiteral("params"), parameters}};
    QByteArray line =
        QJsonDocument(event).toJson(m_indented ? QJsonDocument::Indented : QJsonDocument::Compact);
    if (!line.endsWith('\n'))
        line += '\n';
    // Each line goes out whole, or the failure is kept for the caller.
    const std::size_t size = static_cast<std::size_t>(line.size());
    if (std::fwrite(line.constData(), 1, size, m_out) == size && std::fflush(m_out) == 0)
        return true;
    if (m_writeError == 0)
        m_writeError = errno != 0 ? errno : EIO;
    return false;
}
