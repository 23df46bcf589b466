// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

// The user's choice of machine facts: the levels, the record that keeps the
// choice in the host's settings, and the filter that holds each event to it.

#include "CollectingSource.h"
#include "FakeSystemInfo.h"

#include <zelvan/ConsentFilter.h>
#include <zelvan/ConsentRecord.h>
#include <zelvan/FactLevel.h>
#include <zelvan/GeneralZelvanTracker.h>
#include <zelvan/WorkStationFeaturesFiller.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace Zelvan::Tracking;
using Fillers::WorkStationFeaturesFiller;

namespace {

// Follows a choice of facts from the levels through the record, in memory and in QSettings, to the
// filter that applies it to events. The fixture chains tracker, filter and a collecting source, so
// what the source received is what the filter let through. The expected facts come from two lists:
// the basic ones written out here, as a check independent of the library, and the full list taken
// from the filler. Vectors of keys are compared in order, so both lists must keep the library's.
// Settings without a path of their own land in the temporary folder that main prepares.
const std::vector<std::string> basicFacts = {"APP_BITS", "OS_BITS", "OS_NAME", "OS_VERSION",
                                             "PROCESSOR_BITS"};

std::vector<std::string> allFacts()
{
    std::vector<std::string> keys;
    for (const auto& fact : WorkStationFeaturesFiller::describedFacts())
        keys.emplace_back(fact.key);
    return keys;
}

TEST(FactLevel, EveryFactHasALevelAndTheLevelsKeysRoundTrip)
{
    // Walks the filler's own list, so a fact added there without a level fails here.
    for (const std::string& key : allFacts())
        EXPECT_TRUE(factLevelOf(key).has_value()) << key;
    // SID is a key a host may send, not a fact, and keys are matched with their case.
    EXPECT_FALSE(factLevelOf("SID").has_value());
    EXPECT_FALSE(factLevelOf("os_name").has_value());
    EXPECT_EQ(factLevelKey(FactLevel::BasicSystem), "basic-system");
    EXPECT_EQ(factLevelKey(FactLevel::DetailedSystem), "detailed-system");
    // Level to key and back must give the same level, so that a stored or displayed key can stand
    // for it.
    for (const FactLevel level : {FactLevel::BasicSystem, FactLevel::DetailedSystem})
        EXPECT_EQ(factLevelFromKey(factLevelKey(level)), level);
    EXPECT_FALSE(factLevelFromKey("Basic-System").has_value());
    EXPECT_FALSE(factLevelFromKey("").has_value());
    EXPECT_EQ(factsUpTo(FactLevel::BasicSystem), basicFacts);
    // Levels add up: the detailed one includes the basic facts and so equals the full list.
    EXPECT_EQ(factsUpTo(FactLevel::DetailedSystem), allFacts());
}

TEST(ConsentRecord, AllowsNothingUntilTheUserIsAsked)
{
    ConsentRecord record;
    EXPECT_FALSE(record.asked());
    EXPECT_TRUE(record.allowedFacts().empty());
    // Refused is the complement of allowed, also before any answer.
    EXPECT_EQ(record.refusedFacts(), allFacts());

    // Four keys leave two: the unknown one is dropped, the second OS_NAME merged, and GPU_MODEL
    // moves ahead of OS_NAME.
    record.answer({"OS_NAME", "NOT_A_FACT", "GPU_MODEL", "OS_NAME"});
    EXPECT_TRUE(record.asked());
    EXPECT_EQ(record.allowedFacts(), (std::vector<std::string>{"GPU_MODEL", "OS_NAME"}))
        << "facts of the library alone, once each, in their order";
    EXPECT_TRUE(record.allows("OS_NAME"));
    EXPECT_FALSE(record.allows("NOT_A_FACT"));
    EXPECT_EQ(record.refusedFacts().size(), allFacts().size() - 2);

    // Allowing nothing is an answer, unlike the fresh record, though both have an empty list.
    record.allowNone();
    EXPECT_TRUE(record.asked());
    EXPECT_TRUE(record.allowedFacts().empty());
    record.allowAll();
    EXPECT_EQ(record.allowedFacts(), allFacts());
    EXPECT_TRUE(record.refusedFacts().empty());
    // Equality with a fresh record covers the asked flag as well as the facts.
    record.forget();
    EXPECT_EQ(record, ConsentRecord());

    // A record moved from stays usable: it reads as not asked.
    ConsentRecord answered;
    answered.allowAll();
    const ConsentRecord moved(std::move(answered));
    EXPECT_EQ(moved.allowedFacts(), allFacts());
    EXPECT_FALSE(answered.asked()); // NOLINT(bugprone-use-after-move): the point of the check
    EXPECT_EQ(answered.refusedFacts(), allFacts());
}

// Each choice, saved in an INI file and read back in another QSettings.
TEST(ConsentRecord, RoundTripsThroughSettings)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("host.ini");
    // The first record stays as constructed, so that "not asked" makes the round trip too.
    std::vector<ConsentRecord> choices(5);
    choices[1].allowNone();
    choices[2].allowUpTo(FactLevel::BasicSystem);
    choices[3].allowAll();
    choices[4].answer({"MONITORS_COUNT"});
    // All choices go to one file, so each save has to replace the one before: the last leaves a
    // single fact where all were allowed.
    for (const ConsentRecord& choice : choices) {
        {
            // The inner scope destroys the writing object, which flushes its changes, before the
            // second one opens the file.
            QSettings settings(file, QSettings::IniFormat);
            // A key outside the record's own, to show that save() and load() leave it alone.
            settings.setValue("Host/Own", 42);
            EXPECT_TRUE(choice.save(settings));
        }
        QSettings settings(file, QSettings::IniFormat);
        EXPECT_EQ(ConsentRecord::load(settings), choice) << choice.allowedFacts().size();
        EXPECT_EQ(settings.status(), QSettings::NoError);
        EXPECT_EQ(settings.value("Host/Own").toInt(), 42) << "the host's own settings stay";
    }
}

// A choice that cannot be kept says so: a folder of the settings' path is a
// file.
TEST(ConsentRecord, SaysWhenItCannotKeepTheChoice)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile blocker(folder.filePath("blocker"));
    // Opening for writing creates the file, which stands where the settings' path needs a folder.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings settings(folder.filePath("blocker/host.ini"), QSettings::IniFormat);
    ConsentRecord all;
    all.allowAll();
    // QSettings::setValue() returns nothing, so the failure shows only if save() looks at the
    // outcome of the write.
    EXPECT_FALSE(all.save(settings));
}

// Settings anyone may have written: only what save() writes counts.
TEST(ConsentRecord, ReadsWhatItDidNotWriteAsNotAskedOrAsFactsOfItsOwn)
{
    // An invalid QVariant for asked or allowed stands for a key that is not written at all.
    struct Case {
        const char* name;
        QVariant asked;
        QVariant allowed;
        bool answered;
        std::vector<std::string> expected;
    };
    // Of the values tried for Asked, only the bool true counts; after "yes" or 1 the list is
    // ignored. Once asked, a list that cannot be read allows nothing, and of five odd keys only
    // the exact GPU_MODEL remains.
    const Case cases[] = {
        {"nothing", QVariant(), QVariant(), false, {}},
        {"asked as a word", QString("yes"), QStringList{"OS_NAME"}, false, {}},
        {"asked as a number", 1, QStringList{"OS_NAME"}, false, {}},
        {"asked, no list", true, QVariant(), true, {}},
        {"asked, one fact as a text", true, QString("OS_NAME"), true, {"OS_NAME"}},
        {"asked, a number for a list", true, 7, true, {}},
        {"asked, unknown and odd keys",
         true,
         QStringList{"os_name", "OS_NAME ", "SID", "../OS_NAME", "GPU_MODEL"},
         true,
         {"GPU_MODEL"}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        // A file for each case, so that no key of one case is still there in the next.
        const QString file = folder.filePath(QString("%1.ini").arg(c.name));
        {
            QSettings settings(file, QSettings::IniFormat);
            if (c.asked.isValid())
                settings.setValue("ZelvanTracking/Consent/Asked", c.asked);
            if (c.allowed.isValid())
                settings.setValue("ZelvanTracking/Consent/AllowedFacts", c.allowed);
        }
        QSettings settings(file, QSettings::IniFormat);
        const ConsentRecord record = ConsentRecord::load(settings);
        EXPECT_EQ(record.asked(), c.answered) << c.name;
        EXPECT_EQ(record.allowedFacts(), c.expected) << c.name;
    }
}

// Without settings of its own, the record keeps the host's: those of its
// organisation and application names.
TEST(ConsentRecord, KeepsTheChoiceInTheHostsSettings)
{
    ConsentRecord basic;
    basic.allowUpTo(FactLevel::BasicSystem);
    ASSERT_TRUE(basic.save());
    EXPECT_EQ(ConsentRecord::load(), basic);
    // Opens the same settings by name, without the record, to prove where the choice went and
    // under which key.
    QSettings host(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    EXPECT_EQ(host.value("ZelvanTracking/Consent/AllowedFacts").toStringList().size(),
              static_cast<int>(basicFacts.size()));
    // Saving an unasked record must undo the stored answer: the load after it may not find the
    // basic facts again.
    EXPECT_TRUE(ConsentRecord().save());
    EXPECT_FALSE(ConsentRecord::load().asked());
}

// Puts the filter between a real tracker and the collecting source. The fixture keeps its own
// references to all three, so a test can change the choice and read what arrived.
class ConsentFilterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The fake's values are shared by the whole program, so each test starts from the
        // defaults.
        FakeSystemInfo::reset();
        tracker->SetSource(filter);
        filter->SetSource(source);
        // The wildcard pattern takes in the tests' event "E", so its parameters carry the machine
        // facts when they reach the filter.
        tracker->RegisterFiller("*", std::make_shared<WorkStationFeaturesFiller>(), Wildcard);
    }
    // The keys the source received with the last event.
    std::set<std::string> receivedKeys()
    {
        // Needs at least one received event, since back() on an empty vector is undefined; the
        // tests assert that TrackEvent succeeded first.
        std::set<std::string> keys;
        for (const auto& [key, value] : source->received.back().second)
            keys.insert(key);
        return keys;
    }

    boost::intrusive_ptr<GeneralZelvanTracker> tracker{new GeneralZelvanTracker};
    boost::intrusive_ptr<ConsentFilter> filter{new ConsentFilter};
    boost::intrusive_ptr<CollectingSource> source{new CollectingSource};
};

// For each choice, the source gets exactly the allowed facts and every
// parameter of the host's, whose values are untouched.
TEST_F(ConsentFilterTest, RemovesExactlyTheRefusedFacts)
{
    // Neither key is a fact, so both must arrive under each choice, even when nothing is allowed.
    const ParamMap hostParams{{"HOST_SCREEN", "settings"}, {"SID", "a session"}};
    ASSERT_TRUE(tracker->TrackEvent("E", hostParams));
    EXPECT_EQ(receivedKeys(), (std::set<std::string>{"HOST_SCREEN", "SID"}))
        << "before the user is asked, no fact at all";

    std::vector<ConsentRecord> choices(4);
    choices[0].allowAll();
    choices[1].allowUpTo(FactLevel::BasicSystem);
    choices[2].answer({"MONITOR_WIDTH_HEIGHT", "GPU_MODEL"});
    choices[3].allowNone();
    for (const ConsentRecord& choice : choices) {
        // The chain stays as it is; the new record must hold from the next event on.
        filter->setRecord(choice);
        ASSERT_TRUE(tracker->TrackEvent("E", hostParams));
        // Built from the host's keys and the record's allowed ones, so the comparison catches a
        // fact too many as well as one missing.
        std::set<std::string> expected{"HOST_SCREEN", "SID"};
        for (const std::string& key : choice.allowedFacts())
            expected.insert(key);
        EXPECT_EQ(receivedKeys(), expected) << choice.allowedFacts().size();
        for (const auto& [key, value] : hostParams)
            EXPECT_EQ(source->received.back().second.at(key), value);
    }
    EXPECT_EQ(filter->record(), choices.back());
}

// A host's parameter for all events is the host's: it goes on whatever its key.
class AllEventsSource : public CollectingSource {
public:
    // Keeps the parameters of the latest call only, and without a lock, so it is for tests on one
    // thread.
    void AddParametersForAllTrackEvent(const ParamMap& params) override { forAll = params; }
    ParamMap forAll;
};

TEST(ConsentFilter, PassesTheParametersForAllEventsAsTheyCame)
{
    // A filter without a record starts as not asked and so refuses each fact.
    boost::intrusive_ptr<ConsentFilter> filter(new ConsentFilter);
    boost::intrusive_ptr<AllEventsSource> source(new AllEventsSource);
    filter->SetSource(source);
    // The same parameters take both ways. OS_NAME is a fact's key, so the event loses it while the
    // call for all events keeps it.
    const ParamMap params{{"OS_NAME", "the host's own"}, {"HOST", "x"}};
    filter->AddParametersForAllTrackEvent(params);
    EXPECT_EQ(source->forAll, params);
    EXPECT_TRUE(filter->TrackEvent("E", params));
    EXPECT_EQ(source->received.back().second, (ParamMap{{"HOST", "x"}}))
        << "an event's parameter under a fact's key is the fact's";
}

// A change of the choice while events run on other threads: each event goes
// with one choice whole, the one before or the one after.
TEST(ConsentFilter, AChoiceChangesWhileEventsRun)
{
    ConsentRecord basic;
    basic.allowUpTo(FactLevel::BasicSystem);
    ConsentRecord all;
    all.allowAll();
    boost::intrusive_ptr<ConsentFilter> filter(new ConsentFilter(all));
    boost::intrusive_ptr<CollectingSource> source(new CollectingSource);
    filter->SetSource(source);
    // Holds every fact, so the number of keys that arrive tells which choice applied: 5 for the
    // basic one, the full number for the other.
    ParamMap params;
    for (const std::string& key : allFacts())
        params[key] = "v";
    std::vector<std::thread> threads;
    threads.reserve(3);
    for (int t = 0; t < 3; ++t) {
        // Capturing by reference is fine here: the threads only read params, and they are joined
        // before the locals go.
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i)
                filter->TrackEvent("E", params);
        });
    }
    // Switches from this thread while the others send: odd rounds set the basic choice, even ones
    // all facts.
    for (int i = 0; i < 300; ++i)
        filter->setRecord(i % 2 ? basic : all);
    // Joined before received is read, since the reads below do not take the source's mutex.
    for (std::thread& thread : threads)
        thread.join();
    // 3 threads with 300 events each; none may be lost during a change.
    ASSERT_EQ(source->received.size(), 900u);
    for (const auto& [name, received] : source->received) {
        // An event filtered partly by each choice could have a number of keys between these two.
        EXPECT_TRUE(received.size() == basicFacts.size() || received.size() == params.size())
            << received.size();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // Set before the application and any QSettings exist, so that where Qt follows this variable
    // the tests write to the temporary folder and not to the user's settings.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // These names decide which settings the record uses when it is given none, and the test of the
    // host's settings opens them by the same names.
    QCoreApplication::setOrganizationName("Zelvan Tests");
    QCoreApplication::setApplicationName("consent_test");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
