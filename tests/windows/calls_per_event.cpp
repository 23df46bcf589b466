// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// Events through every filler with a QApplication, each announced to a
// debugger first (OutputDebugStringA), so that Wine's relay trace of the
// library's calls into Windows can be cut into one part per event.

#include <zelvan/ZelvanTracking.h>

#include <QApplication>

#include <windows.h>

#include <string>

namespace {

class Sink : public Zelvan::RefCounted<Zelvan::Tracking::IApplicationTracker> {
public:
    bool Initialize(const std::string&, const Zelvan::Core::Version&, const std::string&,
                    const std::string&,
                    const std::shared_ptr<Zelvan::App::ILoggerFactory>&) override
    {
        return true;
    }
    bool Deinitialize() override { return true; }
    bool IsInitialized() const override { return true; }
    bool TrackEvent(const std::string&, const Zelvan::Tracking::ParamMap& params) override
    {
        keys = params.size();
        return true;
    }
    bool TrackException(const std::string&, const std::string&, const std::string&) override
    {
        return true;
    }
    void AddParametersForAllTrackEvent(const Zelvan::Tracking::ParamMap&) override {}

    std::size_t keys = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    using namespace Zelvan::Tracking;
    boost::intrusive_ptr<Sink> sink(new Sink);
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(sink);
    tracker->RegisterFiller("*", std::make_shared<Fillers::WorkStationFeaturesFiller>(), Wildcard);
    const int events = argc > 1 ? std::stoi(argv[1]) : 3;
    for (int event = 1; event <= events; ++event) {
        const std::string mark = "zelvan event " + std::to_string(event);
        OutputDebugStringA(mark.c_str());
        tracker->TrackEvent(GeneralZelvanTracker::APP_EVERY_START, {});
    }
    OutputDebugStringA("zelvan events done");
    return sink->keys >= 13 ? 0 : 1;
}
