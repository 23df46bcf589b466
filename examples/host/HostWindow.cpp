// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "HostWindow.h"

#include "RecordingTracker.h"

#include <zelvan/ConsentDialog.h>
#include <zelvan/WorkStationFeaturesFiller.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

HostWindow::HostWindow()
    : m_tracker(new Zelvan::Tracking::GeneralZelvanTracker)
    , m_event(new QLabel(tr("No event tracked yet")))
    , m_table(new QTableWidget(0, 2))
    , m_filter(new Zelvan::Tracking::ConsentFilter)
    , m_consent(Zelvan::Tracking::ConsentRecord::load())
    , m_chooseFacts(new QAction(tr("&Facts Sent..."), this))
{
    setWindowTitle(tr("Zelvan example host"));
    m_table->setHorizontalHeaderLabels({tr("Parameter"), tr("Value")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* button = new QPushButton(tr("Track APP_EVERY_START"));
    connect(button, &QPushButton::clicked, this, &HostWindow::trackEvent);

    auto* menus = new QMenuBar;
    menus->addMenu(tr("&Privacy"))->addAction(m_chooseFacts);
    connect(m_chooseFacts, &QAction::triggered, this, &HostWindow::chooseFacts);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(button);
    layout->addWidget(m_event);
    layout->addWidget(m_table);
    resize(720, 600);

    // Until the user has chosen, the choice saved last time holds (none on
    // the first start: no fact is sent before the user is asked).
    using namespace Zelvan::Tracking;
    m_filter->setRecord(m_consent);
    m_filter->SetSource(new RecordingTracker(
        [this](const std::string& name, const ParamMap& params) { display(name, params); }));
    m_tracker->SetSource(m_filter);
    m_tracker->RegisterFiller("*", std::make_shared<Fillers::WorkStationFeaturesFiller>(),
                              Wildcard);
    m_tracker->Initialize("Zelvan example host", Zelvan::Core::Version(1, 0), "example", "1",
                          nullptr);
}

HostWindow::~HostWindow()
{
    m_tracker->Deinitialize();
}

void HostWindow::trackEvent()
{
    m_tracker->TrackEvent(Zelvan::Tracking::GeneralZelvanTracker::APP_EVERY_START,
                          {{"CLICKS", std::to_string(++m_clicks)}});
}

void HostWindow::chooseFacts()
{
    if (Zelvan::Tracking::ConsentDialog::ask(m_consent, this))
        m_filter->setRecord(m_consent);
}

QAction* HostWindow::chooseFactsAction() const
{
    return m_chooseFacts;
}

int HostWindow::rowCount() const
{
    return m_table->rowCount();
}

void HostWindow::display(const std::string& name, const Zelvan::Tracking::ParamMap& params)
{
    m_event->setText(tr("The source received %1 with %2 parameters:")
                         .arg(QString::fromStdString(name))
                         .arg(params.size()));
    m_table->setRowCount(static_cast<int>(params.size()));
    int row = 0;
    for (const auto& [key, value] : params) {
        m_table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(key)));
        m_table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(value)));
        ++row;
    }
    m_table->resizeColumnToContents(0);
}
