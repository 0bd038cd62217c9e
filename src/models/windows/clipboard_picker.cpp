#include "models/windows/clipboard_picker.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"

namespace models {

TWW_EdEvA2::TWW_EdEvA2(const TEvList& Clipboard, const events::EventTextSettings& Texts,
                       QWidget* parent)
    : TCorvaFontForm(parent) {
  setObjectName(QStringLiteral("WW_EdEvA2"));
  setWindowTitle(QStringLiteral("Clipboard"));
  events_.PasteFromClipboard(Clipboard);
  auto* layout = new QVBoxLayout(this);
  list_ = foundation::MakeControl<QListWidget>(this, "ListBox1");
  list_->setFont(foundation::SymbolFont(12));
  for (const ModelEventItem& item : events_.Items())
    list_->addItem(QString::fromStdString(events::EventText(item.Event, Texts, true)));
  if (list_->count() > 0) list_->setCurrentRow(0);
  layout->addWidget(list_, 1);
  auto buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(buttons.row);
  resize(520, 320);
}

std::optional<events::EventRecord> TWW_EdEvA2::Value() const {
  const int row = list_->currentRow();
  if (row < 0 || row >= events_.Count()) return std::nullopt;
  return events_.GetItem(row).Event;
}

std::optional<events::EventRecord> PickClipboardEvent(QWidget* Parent, const TEvList& Clipboard,
                                                      const events::EventTextSettings& Texts) {
  TWW_EdEvA2 dialog(Clipboard, Texts, Parent);
  if (Parent) dialog.setFont(Parent->font());
  const auto picked = foundation::ShowModal(dialog);
  return picked ? *picked : std::nullopt;
}

}  // namespace models
