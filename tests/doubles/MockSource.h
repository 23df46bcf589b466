// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_MOCKSOURCE_H
#define ZELVAN_TESTS_MOCKSOURCE_H

#include "Journal.h"

#include <zelvan/IApplicationTracker.h>
#include <zelvan/RefCountImpl.h>

#include <gmock/gmock.h>

#include <boost/intrusive_ptr.hpp>

// A source tracker: a mock of every tracking call with a real reference count.
// Each Release writes "source released <remaining>" to the journal, and the
// destructor "source destroyed".
class MockSource : public Zelvan::Tracking::IApplicationTracker {
public:
    explicit MockSource(Journal& journal)
        : m_journal(journal)
    {
    }

    MOCK_METHOD(bool, Initialize,
                (const std::string&, const Zelvan::Core::Version&, const std::string&,
                 const std::string&, const std::shared_ptr<Zelvan::App::ILoggerFactory>&),
                (override));
    MOCK_METHOD(bool, Deinitialize, (), (override));
    MOCK_METHOD(bool, IsInitialized, (), (const, override));
    MOCK_METHOD(bool, TrackEvent, (const std::string&, const Zelvan::Tracking::ParamMap&),
                (override));
    MOCK_METHOD(bool, TrackException, (const std::string&, const std::string&, const std::string&),
                (override));
    MOCK_METHOD(void, AddParametersForAllTrackEvent, (const Zelvan::Tracking::ParamMap&),
                (override));

    unsigned int AddRef() const override { return m_count.AddRefImpl(); }
    unsigned int GetRefCount() const override { return m_count.GetRefCountImpl(); }
    unsigned int Release() const override
    {
        const unsigned int remaining = m_count.ReleaseImpl();
        m_journal.push_back("source released " + std::to_string(remaining));
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    ~MockSource() override { m_journal.push_back("source destroyed"); }

private:
    Journal& m_journal;
    Zelvan::RefCountImpl m_count;
};

template <typename Mock = testing::NiceMock<MockSource>>
boost::intrusive_ptr<Mock> makeSource(Journal& journal)
{
    return boost::intrusive_ptr<Mock>(new Mock(journal));
}

#endif
