// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// The types that hosts and the tracker share.

#include "Journal.h"

#include <zelvan/RefCounted.h>
#include <zelvan/Version.h>

#include <boost/intrusive_ptr.hpp>

#include <gtest/gtest.h>

namespace {

// The helper that hosts' trackers count their references with.
TEST(RefCounted, CountsFromZeroAndDeletesOnTheLastRelease)
{
    struct Observed : Zelvan::RefCounted<Zelvan::IRefCountable> {
        explicit Observed(Journal& journal)
            : journal(journal)
        {
        }
        ~Observed() override { journal.push_back("destroyed"); }
        Journal& journal;
    };
    Journal journal;
    const Observed* object = new Observed(journal);
    EXPECT_EQ(object->GetRefCount(), 0u);
    {
        const boost::intrusive_ptr<const Zelvan::IRefCountable> held(object);
        EXPECT_EQ(object->AddRef(), 2u);
        EXPECT_EQ(object->Release(), 1u);
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, Journal{"destroyed"});
}

TEST(Version, WritesItsFourPartsAndComparesThemAll)
{
    EXPECT_EQ(Zelvan::Core::Version(2, 1).ToString(), "2.1.0.0");
    EXPECT_EQ(Zelvan::Core::Version(10, 0, 22631, 4317).ToString(), "10.0.22631.4317");
    EXPECT_EQ(Zelvan::Core::Version().ToString(), "0.0.0.0");
    EXPECT_EQ(Zelvan::Core::Version(2, 1), Zelvan::Core::Version(2, 1, 0, 0));
    for (const Zelvan::Core::Version& other :
         {Zelvan::Core::Version(3, 1), Zelvan::Core::Version(2, 2), Zelvan::Core::Version(2, 1, 1),
          Zelvan::Core::Version(2, 1, 0, 1)}) {
        EXPECT_NE(Zelvan::Core::Version(2, 1), other) << other.ToString();
    }
}

} // namespace
