// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_TESTFILLERS_H
#define ZELVAN_TESTS_TESTFILLERS_H

#include "Journal.h"

#include <zelvan/IDataFiller.h>

#include <functional>
#include <stdexcept>
#include <string>

// Writes "ran <name>" to the journal and appends its name to the parameter
// "ran", so that a test sees which fillers ran on one event, in which order.
class RecordingFiller : public Zelvan::Tracking::IDataFiller {
public:
    RecordingFiller(Journal& journal, std::string name)
        : m_journal(journal)
        , m_name(std::move(name))
    {
    }
    ~RecordingFiller() override { m_journal.push_back("~" + m_name); }

    void appendParams(Zelvan::Tracking::ParamMap& params) override
    {
        m_journal.push_back("ran " + m_name);
        std::string& ran = params["ran"];
        ran += ran.empty() ? m_name : "," + m_name;
    }

private:
    Journal& m_journal;
    std::string m_name;
};

// Writes a key, then throws.
class ThrowingFiller : public Zelvan::Tracking::IDataFiller {
public:
    void appendParams(Zelvan::Tracking::ParamMap& params) override
    {
        params["thrown"] = "yes";
        throw std::runtime_error("filler failed");
    }
};

// Runs a test's function on each call.
class FunctionFiller : public Zelvan::Tracking::IDataFiller {
public:
    explicit FunctionFiller(std::function<void(Zelvan::Tracking::ParamMap&)> function)
        : m_function(std::move(function))
    {
    }
    void appendParams(Zelvan::Tracking::ParamMap& params) override { m_function(params); }

private:
    std::function<void(Zelvan::Tracking::ParamMap&)> m_function;
};

#endif
