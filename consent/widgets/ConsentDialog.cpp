// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#include "ConsentDialog.h"

#include "ConsentPanel.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace Zelvan::Tracking {

// Wraps a ConsentPanel in a dialog with OK and Cancel. The constructor loads the given record into
// the panel, record() reads the boxes back, and ask() runs the dialog modally and copies the
// result out only when the user accepts.
ConsentDialog::ConsentDialog(const ConsentRecord& record, QWidget* parent)
    : QDialog(parent)
    , m_panel(new ConsentPanel(this))
{
    setWindowTitle(tr("Facts about this computer"));
    m_panel->setRecord(record);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addWidget(buttons);
    resize(720, 520);
}

ConsentDialog::~ConsentDialog() = default;

ConsentPanel* ConsentDialog::panel() const
{
    return m_panel;
}

ConsentRecord ConsentDialog::record() const
{
    return m_panel->record();
}

bool ConsentDialog::ask(ConsentRecord& record, QWidget* parent)
{
    ConsentDialog dialog(record, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    record = dialog.record();
    // The caller's record already holds the new choice here, and keeps it even when the write
    // fails and false is returned.
    return record.save();
}

} // namespace Zelvan::Tracking
