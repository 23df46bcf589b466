#ifndef ZELVAN_BENCH_BENCHSOURCE_H
#define ZELVAN_BENCH_BENCHSOURCE_H

#include <zelvan/IApplicationTracker.h>
#include <zelvan/RefCountImpl.h>

// The cheapest source: looks at the map's size and says yes.
class BenchSource : public Zelvan::Tracking::IApplicationTracker {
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
        received += params.size();
        return true;
    }
    bool TrackException(const std::string&, const std::string&, const std::string&) override
    {
        return true;
    }
    void AddParametersForAllTrackEvent(const Zelvan::Tracking::ParamMap&) override {}

    unsigned int AddRef() const override { return count.AddRefImpl(); }
    unsigned int GetRefCount() const override { return count.GetRefCountImpl(); }
    unsigned int Release() const override
    {
        const unsigned int remaining = count.ReleaseImpl();
        if (remaining == 0)
            delete this;
        return remaining;
    }

    std::size_t received = 0;

private:
    Zelvan::RefCountImpl count;
};

#endif
