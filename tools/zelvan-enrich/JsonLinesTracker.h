// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_JSONLINESTRACKER_H
#define ZELVAN_JSONLINESTRACKER_H

#include <zelvan/IApplicationTracker.h>
#include <zelvan/RefCounted.h>

#include <cstdio>

// A source tracker that writes each tracked event as one JSON object,
// {"event": name, "params": {...}}, keys sorted, to a stream.
class JsonLinesTracker : public Zelvan::RefCounted<Zelvan::Tracking::IApplicationTracker> {
public:
    JsonLinesTracker(std::FILE* out, bool indented);

    bool Initialize(const std::string& applicationName,
                    const Zelvan::Core::Version& applicationVersion,
                    const std::string& installationId, const std::string& sessionId,
                    const std::shared_ptr<Zelvan::App::ILoggerFactory>& loggerFactory) override;
    bool Deinitialize() override;
    bool IsInitialized() const override;
    bool TrackEvent(const std::string& name, const Zelvan::Tracking::ParamMap& params) override;
    bool TrackException(const std::string& name, const std::string& message,
                        const std::string& details) override;
    void AddParametersForAllTrackEvent(const Zelvan::Tracking::ParamMap& params) override;

    // errno of the first write that failed, or 0.
    int writeError() const { return m_writeError; }

protected:
    ~JsonLinesTracker() override;

private:
    bool write(const std::string& name, const Zelvan::Tracking::ParamMap& params);

    std::FILE* m_out;
    bool m_indented;
    bool m_initialized = false;
    int m_writeError = 0;
};

#endif
