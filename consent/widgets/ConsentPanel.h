// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#ifndef ZELVAN_CONSENTPANEL_H
#define ZELVAN_CONSENTPANEL_H

#include "ConsentRecord.h"
#include "ZelvanConsentWidgetsExport.h"

#include <QWidget>

#include <memory>

namespace Zelvan::Tracking {

class ConsentPanelPrivate;

// The machine facts the library's fillers write, each with its name, what it
// is and the value this machine would send now, and a check box each; the
// levels, none and all as quick choices. Reads the facts when it is made and
// on refreshValues(), on the GUI thread.
class ZELVANCONSENTWIDGETS_EXPORT ConsentPanel : public QWidget {
    Q_OBJECT
public:
    explicit ConsentPanel(QWidget* parent = nullptr);
    ~ConsentPanel() override;

    // Shows the choice; one not asked yet shows every box unchecked.
    void setRecord(const ConsentRecord& record);
    // The choice the boxes show, answered.
    ConsentRecord record() const;
    // Reads this machine's facts again.
    void refreshValues();

Q_SIGNALS:
    // A box, or a quick choice, changed the choice.
    void changed();

private:
    std::unique_ptr<ConsentPanelPrivate> d;
};

} // namespace Zelvan::Tracking

#endif
