/*
 * Builds a small red dialog with one edit and runs it modally, turning the answer into a yes or
 * no. Letters are raised to upper case while typed, so the final comparison needs just one
 * spelling. The dialog lives on the stack of the asking function, which reads the edit after the
 * modal loop ends.
 */
#include "strategies/windows/ask_type_yes.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/windows/window_builder.h"

namespace strategies {

TWWAsk_Yes::TWWAsk_Yes(QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName("WWAsk_Yes");
  setWindowTitle("Confirmation");
  setAutoFillBackground(true);
  QPalette red = palette();
  red.setColor(QPalette::Window, QColor(255, 0, 0));
  setPalette(red);
  auto* layout = new QVBoxLayout(this);
  auto* banner = foundation::MakeControl<QLabel>(this, "Label1", AskTypeYesBanner);
  banner->setAlignment(Qt::AlignCenter);
  QFont bold = banner->font();
  bold.setBold(true);
  banner->setFont(bold);
  foundation::SetTextColour(banner, Qt::white);
  layout->addWidget(banner);
  edit_ = foundation::MakeControl<QLineEdit>(this, "Edit1");
  // Letters are taken as upper case as they are typed.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& Text) {
    // setText moves the cursor to the end, so its place is saved and put back for typing in the
    // middle. It does not emit textEdited, so the handler does not call itself.
    const int at = edit_->cursorPosition();
    edit_->setText(Text.toUpper());
    edit_->setCursorPosition(at);
  });
  layout->addWidget(edit_);
  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(buttons.row);
  CompleteCreation();
}

QString TWWAsk_Yes::Value() const { return edit_->text(); }

bool AskTypeYes(QWidget* parent) {
  TWWAsk_Yes dialog(parent);
  if (parent) dialog.setFont(parent->window()->font());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The font is already set here, so the size used for centring fits the final text.
    dialog.adjustSize();
    dialog.move(screen->availableGeometry().center() - dialog.rect().center());
  }
  return dialog.exec() == QDialog::Accepted && dialog.Value() == "YES";
}

}  // namespace strategies
