/*
 * Builds the button row that closes a dialog, and recolours the text of a control. The buttons
 * belong to the dialog at once, but the row has no parent until the caller adds it to a layout.
 */
#include "foundation/windows/window_builder.h"

#include <QColor>
#include <QDialog>
#include <QPalette>

#include "foundation/windows/base_windows.h"

namespace foundation {

OkCancelRow MakeOkCancelRow(QDialog* dialog, const char* ok_name, const char* cancel_name,
                            const QString& ok_caption, const QString& cancel_caption) {
  OkCancelRow r;
  r.row = new QHBoxLayout;
  r.ok = MakeControl<QPushButton>(dialog, ok_name, ok_caption);
  r.cancel = MakeControl<QPushButton>(dialog, cancel_name, cancel_caption);
  r.ok->setDefault(true);
  r.row->addStretch(1);
  r.row->addWidget(r.ok);
  r.row->addWidget(r.cancel);
  QObject::connect(r.ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(r.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  // The cast gives null for a plain QDialog, which then keeps just the reject connection.
  if (auto* form = qobject_cast<TCorvaFontForm*>(dialog)) form->SetCancelButton(r.cancel);
  return r;
}

void SetTextColour(QWidget* control, const QColor& colour) {
  // Changing a copy of the current palette keeps the control's other colours.
  QPalette p = control->palette();
  p.setColor(QPalette::WindowText, colour);
  control->setPalette(p);
}

}  // namespace foundation
