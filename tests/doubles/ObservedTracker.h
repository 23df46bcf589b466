// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_OBSERVEDTRACKER_H
#define ZELVAN_TESTS_OBSERVEDTRACKER_H

#include "Journal.h"

#include <zelvan/GeneralZelvanTracker.h>

// A tracker that writes "tracker destroyed" to the journal when it goes.
class ObservedTracker : public Zelvan::Tracking::GeneralZelvanTracker {
public:
    explicit ObservedTracker(Journal& journal)
        : m_journal(journal)
    {
    }
    ~ObservedTracker() override { m_journal.push_back("tracker destroyed"); }

private:
    Journal& m_journal;
};

#endif
