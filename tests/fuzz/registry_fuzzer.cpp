// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// An arbitrary sequence of RegisterFiller, ClearEvent and TrackEvent calls
// agrees with a plain model of the registry, an ordered list of records,
// about which fillers run, in which order, and how many shares each has.

#include "ReferenceWildcard.h"
#include "StubSource.h"

#include <zelvan/GeneralZelvanTracker.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Zelvan::Tracking;

namespace {

const std::string keys[] = {
    "*",   "APP_*", "APP_EXIT", "APP_EXIT*", "A?P_EXIT",        "[AB]PP_EXIT",
    "APP", "",      "a\\*",     "[x",        "APP_EXIT\xC3\xA9"};
const std::string names[] = {"APP_EXIT", "APP",  "APP_EXIT_2",      "BPP_EXIT",
                             "",         "a\\x", "APP_EXIT\xC3\xA9"};
constexpr int fillerCount = 4;

std::vector<int>* runLog = nullptr;

class NumberedFiller : public IDataFiller {
public:
    explicit NumberedFiller(int number)
        : m_number(number)
    {
    }
    void appendParams(ParamMap&) override { runLog->push_back(m_number); }

private:
    int m_number;
};

struct Record {
    std::string key;
    int filler;
    int method;
};

[[noreturn]] void disagree(const char* what)
{
    std::fprintf(stderr, "the registry and its model disagree: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<int> log;
    runLog = &log;
    std::vector<std::shared_ptr<NumberedFiller>> fillers;
    for (int i = 0; i < fillerCount; ++i)
        fillers.push_back(std::make_shared<NumberedFiller>(i));
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(new StubSource);
    std::vector<Record> model;

    std::size_t at = 0;
    const auto next = [&] { return at < size ? data[at++] : 0; };
    while (at < size) {
        switch (next() % 3) {
        case 0: {
            const std::string& key = keys[next() % std::size(keys)];
            const int filler = next() % fillerCount;
            const int method = next() % 3;
            tracker->RegisterFiller(key, fillers[filler],
                                    static_cast<FillerKeyMatchingMethod>(method));
            // Before every record whose key does not sort before it.
            const auto place = std::find_if(model.begin(), model.end(),
                                            [&](const Record& r) { return !(r.key < key); });
            model.insert(place, {key, filler, method});
            break;
        }
        case 1: {
            const std::string& key = keys[next() % std::size(keys)];
            tracker->ClearEvent(key);
            model.erase(std::remove_if(model.begin(), model.end(),
                                       [&](const Record& r) { return r.key == key; }),
                        model.end());
            break;
        }
        default: {
            const std::string& name = names[next() % std::size(names)];
            log.clear();
            tracker->TrackEvent(name, {});
            std::vector<int> expected;
            for (const Record& r : model) {
                const bool runs =
                    (r.method == Exact && r.key == name) ||
                    (r.method == Wildcard && referenceWildcardMatch(QString::fromStdString(r.key),
                                                                    QString::fromStdString(name)));
                if (runs)
                    expected.push_back(r.filler);
            }
            if (log != expected)
                disagree("fillers run");
            break;
        }
        }
        for (int i = 0; i < fillerCount; ++i) {
            const long records = std::count_if(model.begin(), model.end(),
                                               [&](const Record& r) { return r.filler == i; });
            if (fillers[i].use_count() != 1 + records)
                disagree("shares");
        }
    }
    tracker.reset();
    for (const auto& filler : fillers) {
        if (filler.use_count() != 1)
            disagree("shares after the tracker");
    }
    runLog = nullptr;
    return 0;
}
