#include "prices/windows/bad_line_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/windows/window_builder.h"
#include "prices/price_import.h"

namespace prices {

TFF_Err::TFF_Err(const std::string& Line, int32_t LineNumber, QWidget* parent)
    : TCorvaFontForm(parent) {
  setObjectName("FF_Err");
  setWindowTitle(QString("Ошибка в строке номер %1").arg(LineNumber));
  auto* label = foundation::MakeControl<QLabel>(this, "Label1", QString::fromStdString(Line));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  exit_ = foundation::MakeControl<QPushButton>(this, "BitBtn1", "Exit");
  ignore_ = foundation::MakeControl<QPushButton>(this, "BitBtn2", "Ignore");
  ignore_all_ = foundation::MakeControl<QPushButton>(this, "BitBtn3", "Ignore All");
  connect(exit_, &QPushButton::clicked, this, [this] { Choose(BadLineExit); });
  connect(ignore_, &QPushButton::clicked, this, [this] { Choose(BadLineIgnore); });
  connect(ignore_all_, &QPushButton::clicked, this, [this] { Choose(BadLineIgnoreAll); });
  SetCancelButton(exit_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(exit_);
  buttons->addWidget(ignore_);
  buttons->addWidget(ignore_all_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addLayout(buttons);
  resize(480, 140);
  CompleteCreation();
}

void TFF_Err::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  exit_->setText("Отмена");
  ignore_->setText("Игнорировать");
  ignore_all_->setText("Игнорировать все");
  answer_ = BadLineExit;
}

void TFF_Err::Choose(int answer) {
  answer_ = answer;
  accept();
}

int AskBadLine(QWidget* Owner, const std::string& Line, int32_t LineNumber) {
  TFF_Err dialog(Line, LineNumber, Owner);
  if (Owner) dialog.setFont(Owner->font());
  dialog.exec();
  return dialog.Value();
}

}  // namespace prices
