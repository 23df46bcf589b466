// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#ifndef ZELVAN_SOURCECALL_P_H
#define ZELVAN_SOURCECALL_P_H

#include "IApplicationTracker.h"

#include <boost/intrusive_ptr.hpp>

#include <exception>
#include <memory>
#include <string>

namespace Zelvan::Tracking {

// Calls through the library's trackers nest on the caller's thread: a tracker
// whose source leads back to it (through trackers of the host's) would nest
// without end. The count is the same for every tracker of the library.
constexpr int maxNesting = 64;

// Whether source leads back to self, followed through the sources of trackers
// of self's own type (sourceOf gives one's source). Only the library's
// trackers tell their source; a ring through the host's own trackers is
// caught by the nesting limit instead.
template <typename Tracker, typename SourceOf>
bool leadsBackTo(const Tracker& self, const IApplicationTracker* source, SourceOf sourceOf)
{
    for (int step = 0; source && step < maxNesting; ++step) {
        if (source == &self)
            return true;
        const auto* same = dynamic_cast<const Tracker*>(source);
        source = same ? sourceOf(*same) : nullptr;
    }
    return false;
}

// Lets go of a source's reference. Its Release may throw: the exception then
// reaches the caller instead of ending the process. While another exception
// already leaves the call, a second one would end it: that one is dropped,
// and the first goes on to the caller.
void releaseSource(IApplicationTracker* source, int uncaughtBefore);

// A counted reference on a source for the length of a call.
class HeldSource {
public:
    explicit HeldSource(IApplicationTracker* source);
    ~HeldSource() noexcept(false);
    HeldSource(const HeldSource&) = delete;
    HeldSource& operator=(const HeldSource&) = delete;

    IApplicationTracker* get() const { return m_source; }

private:
    IApplicationTracker* m_source;
    int m_uncaught = std::uncaught_exceptions();
};

// Held for the length of every call that reaches a tracker's source. A filler
// or the source may drop the tracker's last reference, or replace the source,
// while the call runs: both stay alive until it returns. A tracker that nobody
// counts (one on the stack) is left alone. The source is taken first: its
// AddRef may throw, and then no count has changed yet.
class SourceCall {
public:
    SourceCall(const Zelvan::IRefCountable& tracker, IApplicationTracker* source);
    // The counts go back before the source is let go, so a throwing Release
    // leaves nothing raised behind it.
    ~SourceCall() noexcept(false);
    SourceCall(const SourceCall&) = delete;
    SourceCall& operator=(const SourceCall&) = delete;

    // Null without a source, and when the calls nest too deep.
    IApplicationTracker* source() const { return m_source.get(); }

private:
    HeldSource m_source;
    bool m_entered;
    const Zelvan::IRefCountable* m_tracker;
};

// The calls that the library's trackers pass on to their source as they
// came, each held by a SourceCall for the tracker; false without a source.
bool initializeThrough(const Zelvan::IRefCountable& tracker, IApplicationTracker* source,
                       const std::string& applicationName,
                       const Zelvan::Core::Version& applicationVersion,
                       const std::string& installationId, const std::string& sessionId,
                       const std::shared_ptr<Zelvan::App::ILoggerFactory>& loggerFactory);
bool deinitializeThrough(const Zelvan::IRefCountable& tracker, IApplicationTracker* source);
bool isInitializedThrough(const Zelvan::IRefCountable& tracker, IApplicationTracker* source);
bool trackExceptionThrough(const Zelvan::IRefCountable& tracker, IApplicationTracker* source,
                           const std::string& name, const std::string& message,
                           const std::string& details);
void addParametersThrough(const Zelvan::IRefCountable& tracker, IApplicationTracker* source,
                          const ParamMap& params);

// Puts next in held's place. next's reference becomes held's, so that the new
// source is held before the old one is let go (setting the current source
// again never lets its count reach zero) and the argument has none left to
// drop. The old source's Release may throw: the exception reaches the caller
// with the new source set and no count raised.
void replaceSource(boost::intrusive_ptr<IApplicationTracker>& held,
                   boost::intrusive_ptr<IApplicationTracker> next);

} // namespace Zelvan::Tracking

#endif
