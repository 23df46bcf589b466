// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

// The consent panel and dialog, driven as a user drives them: the facts this
// machine would send, the boxes by mouse and keyboard, the quick choices, and
// the dialog that keeps the answer in the host's settings, and every text it
// shows translated through the installed Linguist template.

#include <zelvan/ConsentDialog.h>
#include <zelvan/ConsentPanel.h>
#include <zelvan/FactLevel.h>
#include <zelvan/WorkStationFeaturesFiller.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>

#include <set>
#include <utility>

#include <gtest/gtest.h>

using namespace Zelvan::Tracking;
using Fillers::WorkStationFeaturesFiller;

namespace {

// Drives the consent panel and dialog through widgets found by object name: a fact's key names its
// check box, the key with "_value" the label beside it, and "allowNone", "basic-system" and
// "allowAll" the quick choices. Records go in by setRecord and come back by record(), which the
// tests compare with the fact lists of the library. The dialog tests also go through the settings,
// so main points these at a temporary folder before the application exists. A translator that puts
// brackets around known texts shows which texts of the dialog pass through translation.
QCheckBox* box(const ConsentPanel& panel, const char* key)
{
    return panel.findChild<QCheckBox*>(QString::fromLatin1(key));
}

TEST(ConsentPanel, ShowsEachFactWithThisMachinesValue)
{
    ParamMap facts;
    // The expected values come from a filler run of its own, not from the panel.
    WorkStationFeaturesFiller().appendParams(facts);
    ConsentPanel panel;
    for (const auto& fact : WorkStationFeaturesFiller::describedFacts()) {
        QCheckBox* const check = box(panel, fact.key);
        // An assertion that ends the test, as the next lines dereference the box.
        ASSERT_NE(check, nullptr) << fact.key;
        EXPECT_FALSE(check->text().isEmpty()) << fact.key;
        EXPECT_FALSE(check->accessibleName().isEmpty()) << fact.key;
        EXPECT_EQ(check->accessibleDescription(), QString::fromUtf8(fact.description));
        const auto* value =
            panel.findChild<QLabel*>(QString::fromLatin1(fact.key) + QLatin1String("_value"));
        ASSERT_NE(value, nullptr) << fact.key;
        const auto sent = facts.find(fact.key);
        // A fact the filler did not send has no value to compare; its label must still exist. One
        // sent with an empty value must read "(empty)", so that the label is not blank.
        if (sent != facts.end()) {
            EXPECT_EQ(value->text().toStdString(), sent->second.empty() ? "(empty)" : sent->second)
                << fact.key;
        }
    }
    for (QPushButton* button : panel.findChildren<QPushButton*>())
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
}

TEST(ConsentPanel, ShowsAndGivesBackAChoice)
{
    // Each record gets an answer below. One left as constructed would not compare equal, since the
    // panel gives back an answered record.
    std::vector<ConsentRecord> choices(4);
    choices[0].allowNone();
    choices[1].allowUpTo(FactLevel::BasicSystem);
    choices[2].allowAll();
    choices[3].answer({"GPU_MODEL", "OS_NAME"});
    ConsentPanel panel;
    QSignalSpy changed(&panel, &ConsentPanel::changed);
    for (const ConsentRecord& choice : choices) {
        panel.setRecord(choice);
        EXPECT_EQ(panel.record(), choice) << choice.allowedFacts().size();
    }
    EXPECT_EQ(changed.count(), 0) << "setRecord is the host's, not the user's change";
    // A record not asked goes in and an answered one without facts comes out, so this case cannot
    // use the comparison of the loop above.
    panel.setRecord(ConsentRecord());
    EXPECT_TRUE(panel.record().asked()) << "what the panel gives back is an answer";
    EXPECT_TRUE(panel.record().allowedFacts().empty());
}

TEST(ConsentPanel, TheUserChoosesByMouseKeyboardAndQuickChoice)
{
    ConsentPanel panel;
    // Shown first, so that the boxes are laid out and can take the focus before the clicks and
    // keys arrive.
    panel.show();
    QSignalSpy changed(&panel, &ConsentPanel::changed);

    QTest::mouseClick(box(panel, "OS_NAME"), Qt::LeftButton);
    EXPECT_EQ(panel.record().allowedFacts(), std::vector<std::string>{"OS_NAME"});
    box(panel, "GPU_MODEL")->setFocus();
    QTest::keyClick(box(panel, "GPU_MODEL"), Qt::Key_Space);
    // The order is the library's, not the user's: OS_NAME was ticked first but comes second.
    EXPECT_EQ(panel.record().allowedFacts(), (std::vector<std::string>{"GPU_MODEL", "OS_NAME"}));
    EXPECT_EQ(changed.count(), 2);

    const auto press = [&](const char* name) {
        QTest::mouseClick(panel.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    };
    // A quick choice replaces what was ticked: GPU_MODEL, no basic fact, has to go again.
    press("basic-system");
    EXPECT_EQ(panel.record().allowedFacts(), factsUpTo(FactLevel::BasicSystem));
    press("allowAll");
    EXPECT_TRUE(panel.record().refusedFacts().empty());
    press("allowNone");
    EXPECT_TRUE(panel.record().allowedFacts().empty());
    // The 2 changes by box and one for each of the 3 quick choices, however many boxes a quick
    // choice switches.
    EXPECT_EQ(changed.count(), 5);
}

// The keyboard alone reaches every quick choice and every fact's box.
TEST(ConsentPanel, TabReachesEveryControl)
{
    // The panel's own focus widget: a window need not be active for Tab to
    // move it (Xvfb has no window manager to activate one).
    ConsentPanel panel;
    panel.show();
    box(panel, "APP_BITS")->setFocus();
    // A set, so that a control met again on a second round does no harm.
    std::set<QString> reached;
    // The limit ends the loop, as Tab goes round without end. 14 boxes and 3 quick choices make 17
    // stops, so 40 presses leave room for other widgets that take the focus.
    for (int press = 0; press < 40 && panel.focusWidget() != nullptr; ++press) {
        reached.insert(panel.focusWidget()->objectName());
        // The focus widget is asked for again at each press, since the press before has moved it.
        QTest::keyClick(panel.focusWidget(), Qt::Key_Tab);
    }
    for (const auto& fact : WorkStationFeaturesFiller::describedFacts())
        EXPECT_EQ(reached.count(QString::fromLatin1(fact.key)), 1U) << fact.key;
    for (const char* choice : {"allowNone", "basic-system", "allowAll"})
        EXPECT_EQ(reached.count(QString::fromLatin1(choice)), 1U) << choice;
}

// OK keeps the choice in the host's settings, Cancel leaves the record alone.
TEST(ConsentDialog, OkKeepsTheChoiceAndCancelLeavesIt)
{
    for (const QDialogButtonBox::StandardButton pressed :
         {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        ConsentRecord record;
        // Saving an unasked record clears what an earlier pass or test left in the settings, so
        // the load below shows this pass alone.
        ASSERT_TRUE(record.save());
        // Queued before ask(), which returns only once the dialog is closed; the clicks run from
        // the dialog's own event loop.
        QTimer::singleShot(0, [pressed] {
            auto* dialog = qobject_cast<ConsentDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Chosen in both passes, so that Cancel has a change to discard.
            QTest::mouseClick(dialog->panel()->findChild<QPushButton*>("basic-system"),
                              Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(pressed),
                              Qt::LeftButton);
        });
        const bool chose = ConsentDialog::ask(record);
        const bool ok = pressed == QDialogButtonBox::Ok;
        EXPECT_EQ(chose, ok);
        EXPECT_EQ(record.asked(), ok);
        // The test does not save after ask(), so with OK the dialog itself must have done it. With
        // Cancel both sides are still the unasked record.
        EXPECT_EQ(ConsentRecord::load(), record) << "the settings hold what the record holds";
        if (ok) {
            EXPECT_EQ(record.allowedFacts(), factsUpTo(FactLevel::BasicSystem));
        }
    }
}

// Translates each text of the template (the messages the template holds) into
// the text in brackets, and nothing else.
class TemplateTranslator : public QTranslator {
public:
    TemplateTranslator()
    {
        QFile file(QStringLiteral(":/zelvan_consent_widgets.ts"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString context;
        // The loop also ends at a parse error; hasError() below tells that from the end of the
        // file.
        while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
            if (!xml.isStartElement())
                continue;
            // A context's name comes before its messages, so the last name read holds for each
            // source text until the next one.
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("source"))
                m_texts.emplace(context, xml.readElementText());
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
    // The base class calls a translator without a loaded file empty, and installTranslator()
    // returns false for an empty one.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* text, const char*, int) const override
    {
        const QString source = QString::fromUtf8(text);
        // A null string makes Qt fall back to the source text, so a text missing from the
        // template, or listed under another context, shows up without brackets.
        if (m_texts.count({QString::fromUtf8(context), source}) == 0)
            return QString();
        return QLatin1Char('[') + source + QLatin1Char(']');
    }
    // Counts distinct pairs of context and text; a text repeated within its context counts once.
    std::size_t size() const { return m_texts.size(); }

private:
    std::set<std::pair<QString, QString>> m_texts;
};

// Every text the dialog shows or gives to assistive technology comes from
// the template, translated; the machine's values and Qt's own OK and Cancel
// apart.
TEST(ConsentDialog, EveryTextIsTranslatedThroughTheTemplate)
{
    TemplateTranslator translator;
    // Stops here if the template gave too few texts, as the constructor's own checks do not end
    // the test.
    ASSERT_GT(translator.size(), 30U);
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // Built between installing and removing the translator: the texts read below are those the
    // dialog took while it was constructed.
    ConsentDialog dialog{ConsentRecord()};
    QCoreApplication::removeTranslator(&translator);

    // Each entry is a description for the failure message and the text itself. The title is added
    // by hand, since findChildren() does not return the dialog.
    std::vector<std::pair<QString, QString>> texts{{"window title", dialog.windowTitle()}};
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        // Only the text of a value label is exempt; its accessible name, description and tool tip
        // are still collected.
        const bool value = widget->objectName().endsWith(QLatin1String("_value"));
        const bool qts = widget->parentWidget() != nullptr &&
                         qobject_cast<QDialogButtonBox*>(widget->parentWidget()) != nullptr;
        if (qts)
            continue;
        const QString what = widget->objectName() + QLatin1Char(' ') +
                             QString::fromLatin1(widget->metaObject()->className());
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !value)
            texts.emplace_back(what, label->text());
        // Takes in check boxes and push buttons alike, both being QAbstractButton.
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts.emplace_back(what, button->text());
        texts.emplace_back(what + QLatin1String(" accessible name"), widget->accessibleName());
        texts.emplace_back(what + QLatin1String(" accessible description"),
                           widget->accessibleDescription());
        texts.emplace_back(what + QLatin1String(" tool tip"), widget->toolTip());
    }
    // The brackets catch a text left untranslated, the count one that is gone or new: 1 + 1 + 6 +
    // 84 = 92.
    std::size_t translated = 0;
    for (const auto& [what, text] : texts) {
        if (text.isEmpty())
            continue;
        EXPECT_TRUE(text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
            << what.toStdString() << ": \"" << text.toStdString() << '"';
        ++translated;
    }
    // A title, an introduction, three buttons twice, and per fact a box's
    // text, name, description and tool tip, its value's name and its
    // description beside it.
    EXPECT_EQ(translated, 1 + 1 + 3 * 2 + 14 * 6);
}

} // namespace

int main(int argc, char** argv)
{
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    // A platform set from outside is kept, for instance to watch the tests on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The record's save() and load() without arguments find their settings by these two names.
    QCoreApplication::setOrganizationName("Zelvan Tests");
    QCoreApplication::setApplicationName("consent_panel_test");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
