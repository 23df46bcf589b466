// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// A host in miniature, built against the installed package only.
#include <zelvan/ZelvanTracking.h>

#include <iostream>

namespace {

class PrintingSource : public Zelvan::RefCounted<Zelvan::Tracking::IApplicationTracker> {
public:
    bool Initialize(const std::string&, const Zelvan::Core::Version&, const std::string&,
                    const std::string&,
                    const std::shared_ptr<Zelvan::App::ILoggerFactory>&) override
    {
        return true;
    }
    bool Deinitialize() override { return true; }
    bool IsInitialized() const override { return true; }
    bool TrackEvent(const std::string& name, const Zelvan::Tracking::ParamMap& params) override
    {
        std::cout << name << '\n';
        for (const auto& [key, value] : params)
            std::cout << "  " << key << " = " << value << '\n';
        received = params;
        return true;
    }
    bool TrackException(const std::string&, const std::string&, const std::string&) override
    {
        return true;
    }
    void AddParametersForAllTrackEvent(const Zelvan::Tracking::ParamMap&) override {}

    Zelvan::Tracking::ParamMap received;
};

} // namespace

int main()
{
    using namespace Zelvan::Tracking;
    boost::intrusive_ptr<PrintingSource> source(new PrintingSource);
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(source);
    tracker->RegisterFiller("*", std::make_shared<Fillers::WorkStationFeaturesFiller>(), Wildcard);
    tracker->TrackEvent(GeneralZelvanTracker::APP_EVERY_START, {{"HOST", "consumer"}});

    // Without a QApplication the monitors filler leaves out the two DPI keys.
    const bool complete = source->received.size() == 13 && source->received.count("OS_NAME") &&
                          source->received.at("HOST") == "consumer";
    // The library loaded is the one the headers describe.
    const bool sameVersion = std::string(libraryVersion()) == ZELVAN_TRACKING_VERSION_STRING &&
                             ZELVAN_TRACKING_VERSION == ((ZELVAN_TRACKING_VERSION_MAJOR << 16) |
                                                         (ZELVAN_TRACKING_VERSION_MINOR << 8) |
                                                         ZELVAN_TRACKING_VERSION_PATCH);
    std::cout << "library " << libraryVersion() << ", headers " << ZELVAN_TRACKING_VERSION_STRING
              << '\n';
    return complete && sameVersion ? 0 : 1;
}
