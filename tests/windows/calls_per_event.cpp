// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// Events through every filler with a QApplication, each announced to a
// debugger first (OutputDebugStringA), so that Wine's relay trace of the
// library's calls into Windows can be cut into one part per event.

#include "StubSource.h"

#include <zelvan/ZelvanTracking.h>

#include <QApplication>

#include <windows.h>

#include <string>

namespace {

// Keeps how many parameters the last event had.
class Sink : public StubSource {
public:
    bool TrackEvent(const std::string&, const Zelvan::Tracking::ParamMap& params) override
    {
        keys = params.size();
        return true;
    }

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
