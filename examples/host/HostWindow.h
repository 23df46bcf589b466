// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_EXAMPLE_HOSTWINDOW_H
#define ZELVAN_EXAMPLE_HOSTWINDOW_H

#include <zelvan/ConsentFilter.h>
#include <zelvan/ConsentRecord.h>
#include <zelvan/GeneralZelvanTracker.h>

#include <QWidget>

class QAction;
class QLabel;
class QTableWidget;

// A window with a button that tracks an event and a table of the parameters
// that the host's tracker received for the last one. The user chooses the
// facts sent from its menu; a consent filter between the tracker and the
// host's tracker holds them to that choice.
class HostWindow : public QWidget {
    Q_OBJECT

public:
    HostWindow();
    ~HostWindow() override;

    void trackEvent();
    int rowCount() const;
    // Asks the user which facts may be sent (Privacy > Facts Sent...).
    void chooseFacts();
    QAction* chooseFactsAction() const;

private:
    void display(const std::string& name, const Zelvan::Tracking::ParamMap& params);

    boost::intrusive_ptr<Zelvan::Tracking::GeneralZelvanTracker> m_tracker;
    boost::intrusive_ptr<Zelvan::Tracking::ConsentFilter> m_filter;
    Zelvan::Tracking::ConsentRecord m_consent;
    QAction* m_chooseFacts;
    QLabel* m_event;
    QTableWidget* m_table;
    int m_clicks = 0;
};

#endif
