// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_OBSERVEDFILTER_H
#define ZELVAN_TESTS_OBSERVEDFILTER_H

#include "Journal.h"

#include <zelvan/ConsentFilter.h>

class ObservedFilter : public Zelvan::Tracking::ConsentFilter {
public:
    explicit ObservedFilter(Journal& journal)
        : m_journal(journal)
    {
    }
    ~ObservedFilter() override { m_journal.push_back("tracker destroyed"); }

private:
    Journal& m_journal;
};

#endif
