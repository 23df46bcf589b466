// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#include "ConsentPanel.h"

#include "FactLevel.h"
#include "WorkStationFeaturesFiller.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace Zelvan::Tracking {

namespace {

using Fillers::WorkStationFeaturesFiller;

// Each fact's name for people, in the order of describedFacts(), translated
// in the context of the facts' descriptions.
struct FactName {
    const char* key;
    const char* name;
};
// QT_TRANSLATE_NOOP only marks a name for the translation tools and leaves the text as it is;
// translated() looks it up when a panel is built. The context written here must stay the same as
// the one used there, or the lookup finds nothing and the English text shows.
constexpr FactName factNames[] = {
    {"APP_BITS", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Application bitness")},
    {"GPU_MODEL", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Graphics adapter")},
    {"MEMORY_PHYSICAL_GB", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Installed memory")},
    {"MEMORY_VIRTUAL_GB", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Usable memory")},
    {"MONITORS_COUNT", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Number of monitors")},
    {"MONITOR_LOGICAL_DPI", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Main monitor's scaling")},
    {"MONITOR_PHYSICAL_DPI",
     QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Main monitor's pixel density")},
    {"MONITOR_WIDTH_HEIGHT",
     QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Main monitor's resolution")},
    {"OS_BITS", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Operating system bitness")},
    {"OS_EDITION", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Operating system edition")},
    {"OS_NAME", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Operating system")},
    {"OS_VERSION", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Operating system version")},
    {"PROCESSOR_BITS", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Processor bitness")},
    {"PROCESSOR_NAME", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts", "Processor")},
};

QString translated(const char* text)
{
    return QCoreApplication::translate("Zelvan::Tracking::Facts", text);
}

} // namespace

class ConsentPanelPrivate {
public:
    // One fact's widgets, which belong to their Qt parent and not to the row. The index in rows is
    // also the row in the grid.
    struct Row {
        std::string key;
        QCheckBox* box;
        QLabel* value;
    };
    std::vector<Row> rows;
};

ConsentPanel::ConsentPanel(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<ConsentPanelPrivate>())
{
    auto* layout = new QVBoxLayout(this);
    auto* intro =
        new QLabel(tr("The application can send these facts about this computer with its usage "
                      "reports. Choose which it may send; the values are what it would send now."),
                   this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* quick = new QHBoxLayout;
    // choose is taken by value and copied into the click handler, because the handler runs long
    // after addChoice and the constructor have returned.
    const auto addChoice = [&](const QString& text, const char* objectName, auto choose) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(objectName));
        button->setAccessibleName(text);
        connect(button, &QPushButton::clicked, this, [this, choose] {
            // Starting from a fresh record makes a quick choice replace whatever the boxes showed.
            // setRecord keeps the boxes' signals quiet, so a click gives one changed() and not one
            // for each box that flips.
            ConsentRecord record;
            choose(record);
            setRecord(record);
            Q_EMIT changed();
        });
        quick->addWidget(button);
    };
    addChoice(tr("Allow none"), "allowNone", [](ConsentRecord& r) { r.allowNone(); });
    addChoice(tr("Basic system facts"), "basic-system",
              [](ConsentRecord& r) { r.allowUpTo(FactLevel::BasicSystem); });
    addChoice(tr("Allow all"), "allowAll", [](ConsentRecord& r) { r.allowAll(); });
    quick->addStretch();
    layout->addLayout(quick);

    // Made without a parent, as the scroll area takes ownership in setWidget below.
    auto* facts = new QWidget;
    auto* grid = new QGridLayout(facts);
    for (const auto& fact : WorkStationFeaturesFiller::describedFacts()) {
        // The key itself is the fallback name, so a described fact without an entry in factNames
        // still gets a row the user can read and refuse.
        QString name = QString::fromLatin1(fact.key);
        for (const FactName& known : factNames) {
            if (qstrcmp(known.key, fact.key) == 0)
                name = translated(known.name);
        }
        auto* box = new QCheckBox(name, facts);
        box->setObjectName(QString::fromLatin1(fact.key));
        box->setAccessibleName(name);
        const QString description = translated(fact.description);
        box->setAccessibleDescription(description);
        box->setToolTip(description);
        // Connects signal to signal; the checked state that toggled carries is dropped, and
        // listeners call record() for the whole choice.
        connect(box, &QCheckBox::toggled, this, &ConsentPanel::changed);
        auto* value = new QLabel(facts);
        value->setObjectName(QString::fromLatin1(fact.key) + QLatin1String("_value"));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAccessibleName(tr("Value of %1").arg(name));
        auto* what = new QLabel(description, facts);
        what->setWordWrap(true);
        // Taken before push_back, so the first fact lands in grid row 0 and the next in row 1.
        const int row = static_cast<int>(d->rows.size());
        grid->addWidget(box, row, 0);
        grid->addWidget(value, row, 1);
        grid->addWidget(what, row, 2);
        d->rows.push_back({fact.key, box, value});
    }
    grid->setColumnStretch(2, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(facts);
    scroll->setWidgetResizable(true);
    // Every fact at once where two thirds of the screen hold them.
    int tall = facts->sizeHint().height() + 2 * scroll->frameWidth();
    // On a screen with 1080 usable pixels the cap is 720: a list 900 tall gets a minimum of 720
    // and scrolls, while one 500 tall keeps its 500. Without a primary screen there is no cap.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        tall = std::min(tall, screen->availableGeometry().height() * 2 / 3);
    scroll->setMinimumHeight(tall);
    layout->addWidget(scroll);
    // Has to come after the loop, since it writes into the value labels that the rows hold.
    refreshValues();
}

ConsentPanel::~ConsentPanel() = default;

void ConsentPanel::setRecord(const ConsentRecord& record)
{
    for (const ConsentPanelPrivate::Row& row : d->rows) {
        // Without the blocker each box that flips would emit changed(), as if the user had clicked
        // it. It ends with each pass of the loop, so later clicks are reported again.
        const QSignalBlocker quiet(row.box);
        row.box->setChecked(record.allows(row.key));
    }
}

ConsentRecord ConsentPanel::record() const
{
    std::vector<std::string> allowed;
    for (const ConsentPanelPrivate::Row& row : d->rows) {
        if (row.box->isChecked())
            allowed.push_back(row.key);
    }
    ConsentRecord record;
    // Answers even when no box is checked: a panel the user left untouched reads as a refusal of
    // every fact, not as not asked yet.
    record.answer(allowed);
    return record;
}

void ConsentPanel::refreshValues()
{
    ParamMap facts;
    // The filler writes into an empty map, so a key not found below is one it did not write on
    // this machine, which differs from a fact written with an empty value. The boxes play no part:
    // a refused fact still shows its value.
    WorkStationFeaturesFiller().appendParams(facts);
    for (const ConsentPanelPrivate::Row& row : d->rows) {
        const auto found = facts.find(row.key);
        if (found == facts.end())
            row.value->setText(tr("(not sent here)"));
        else if (found->second.empty())
            row.value->setText(tr("(empty)"));
        else
            row.value->setText(QString::fromStdString(found->second));
    }
}

} // namespace Zelvan::Tracking
