// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_EXAMPLE_HOSTWINDOW_H
#define ZELVAN_EXAMPLE_HOSTWINDOW_H

#include <zelvan/GeneralZelvanTracker.h>

#include <QWidget>

class QLabel;
class QTableWidget;

// A window with a button that tracks an event and a table of the parameters
// that the host's tracker received for the last one.
class HostWindow : public QWidget {
    Q_OBJECT

public:
    HostWindow();
    ~HostWindow() override;

    void trackEvent();
    int rowCount() const;

private:
    void display(const std::string& name, const Zelvan::Tracking::ParamMap& params);

    boost::intrusive_ptr<Zelvan::Tracking::GeneralZelvanTracker> m_tracker;
    QLabel* m_event;
    QTableWidget* m_table;
    int m_clicks = 0;
};

#endif
