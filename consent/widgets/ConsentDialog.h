// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#ifndef ZELVAN_CONSENTDIALOG_H
#define ZELVAN_CONSENTDIALOG_H

#include "ConsentRecord.h"
#include "ZelvanConsentWidgetsExport.h"

#include <QDialog>

namespace Zelvan::Tracking {

class ConsentPanel;

// A ConsentPanel with OK and Cancel, for a host to ask the user.
class ZELVANCONSENTWIDGETS_EXPORT ConsentDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConsentDialog(const ConsentRecord& record, QWidget* parent = nullptr);
    ~ConsentDialog() override;

    ConsentPanel* panel() const;
    // The choice the panel shows.
    ConsentRecord record() const;

    // Asks the user: on OK record takes the choice and is saved in the host's
    // settings (false where they could not be written), on Cancel it stays
    // as it was. Whether the user chose.
    static bool ask(ConsentRecord& record, QWidget* parent = nullptr);

private:
    ConsentPanel* m_panel;
};

} // namespace Zelvan::Tracking

#endif
