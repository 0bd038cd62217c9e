/*
 * Searches the single clicked grid bar for the events of the given list and shows what it finds. A
 * click message replaces the stored occurrences and then broadcasts that they changed; the lines
 * themselves are rewritten only when that second message arrives or the window is shown. The
 * stored occurrences are thus the link between the search and the list.
 */
#include "eventtests/windows/logical_model_info_window.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include "events/event_scan.h"
#include "events/logical_model.h"
#include "foundation/message_codes.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "models/marked_moment.h"

namespace eventtests {

TSS_S3::TSS_S3(const LogicalModelInfoContext& Context, QWidget* parent)
    : foundation::TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), ctx_(Context) {
  using foundation::MakeControl;
  setObjectName("SS_S3");
  setWindowTitle("Information Window");
  caption_ = MakeControl<QLabel>(this, "Label1", "Logical Model");
  list_ = MakeControl<QListWidget>(this, "ListBox1");
  // The event texts carry the glyphs of the planets and signs.
  list_->setFont(foundation::SymbolFont(10));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->addWidget(caption_);
  column->addWidget(list_, 1);
  resize(420, 300);
  CompleteCreation();
}

void TSS_S3::showEvent(QShowEvent* e) {
  foundation::TAjustXYForm::showEvent(e);
  // The flag limits the centring to one showing, so a position the user gives the window later is
  // kept.
  if (!placed_ && screen()) {
    placed_ = true;
    move(screen()->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  setWindowTitle("Информационное Окно");
  caption_->setText("Логическая модель");
  Refill();
}

void TSS_S3::ClearList() { list_->clear(); }

void TSS_S3::Refill() {
  std::vector<std::string> lines;
  found_.ToStrings(lines, true, ctx_.Texts());
  list_->clear();
  for (const std::string& line : lines) list_->addItem(QString::fromStdString(line));
}

void TSS_S3::OnMessage(int msg, int wparam, intptr_t lparam) {
  if (msg == foundation::MsgTimeClicked) {
    if (!isVisible()) return;
    found_.Clear();
    const int32_t bar = ctx_.Clicked.Bar;
    // Bars count from 1 here. With a bar of 0, a bar past the last one or an empty event list, the
    // occurrences stay cleared, and the broadcast below still goes out so that the old lines
    // disappear.
    if (ctx_.Events.Count() > 0 && bar >= 1 && bar <= ctx_.Model.DynBarCount())
      ctx_.Model.FindEventsInRange(ctx_.Events, bar, bar, found_, ctx_.Scan());
    foundation::BroadcastToForms(foundation::MsgFoundEventsChanged, 0, 0);
  } else if (msg == foundation::MsgFoundEventsChanged) {
    if (isVisible()) Refill();
  } else {
    foundation::TAjustXYForm::OnMessage(msg, wparam, lparam);
  }
}

}  // namespace eventtests
