#pragma once
// Small helpers that keep the building of windows in code short and alike: every control gets
// its name (the key under which settings files store it and tests find it) and its caption in
// one line, and dialogs get the standard OK / Cancel row.

#include <QBoxLayout>
#include <QPushButton>
#include <QString>
#include <type_traits>

class QColor;
class QDialog;

namespace foundation {

// Sets the caption of a control: its text (buttons, labels, edits) or title (group boxes).
template <class Control>
void SetCaption(Control* control, const QString& caption) {
  if constexpr (requires { control->setText(caption); })
    control->setText(caption);
  else if constexpr (requires { control->setTitle(caption); })
    control->setTitle(caption);
  else
    static_assert(!std::is_same_v<Control, Control>, "this control has no caption");
}

// A new control of the given class in parent, named name.
template <class Control>
Control* MakeControl(QWidget* parent, const char* name) {
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// The same with its caption.
template <class Control>
Control* MakeControl(QWidget* parent, const char* name, const QString& caption) {
  Control* control = MakeControl<Control>(parent, name);
  SetCaption(control, caption);
  return control;
}

// The standard button row of a dialog, right-aligned: OK (the default button, accepts the
// dialog) and Cancel (rejects it and answers Esc when the dialog is a TCorvaFontForm).
struct OkCancelRow {
  QHBoxLayout* row;
  QPushButton* ok;
  QPushButton* cancel;
};
OkCancelRow MakeOkCancelRow(QDialog* dialog, const char* ok_name, const char* cancel_name,
                            const QString& ok_caption = QStringLiteral("OK"),
                            const QString& cancel_caption = QStringLiteral("Cancel"));

// The colour of a control's text (the WindowText of its palette).
void SetTextColour(QWidget* control, const QColor& colour);

}  // namespace foundation
