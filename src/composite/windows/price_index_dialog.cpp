/*
 * Edits one price index definition in a modal dialog around the shared index frame. The definition
 * goes into the frame on construction, and Value merges the frame's fields back into a kept copy,
 * which ShowPriceIndexDialog returns after OK.
 */
#include "composite/windows/price_index_dialog.h"

#include <QVBoxLayout>

#include "foundation/windows/window_builder.h"

namespace composite {

TDD_Stock_Index::TDD_Stock_Index(const prices::IndexDefinition& Definition, prices::ZigzagEditor Zigzag,
                                 QWidget* parent)
    : TCorvaFontForm(parent), definition_(Definition) {
  setObjectName("DD_Stock_Index");
  setWindowTitle("Price Index");
  auto* layout = new QVBoxLayout(this);
  frame_ = foundation::MakeControl<prices::TFrame_Stock_Index>(this, "Frame_Stock_Index1");
  // The last kind is NumIndexKinds - 1, as kinds count from 0. The zigzag editor is moved into the
  // frame and is not kept here.
  frame_->Setup(-1, nullptr, std::move(Zigzag), foundation::ObjectSet::Range(0, prices::NumIndexKinds - 1),
                Definition);
  frame_->SetDefinition(Definition);
  layout->addWidget(frame_);
  const foundation::OkCancelRow row = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(row.row);
  resize(420, 300);
  CompleteCreation();
}

prices::IndexDefinition TDD_Stock_Index::Value() const {
  // Begins with the original definition, so whatever the frame does not write survives the edit.
  prices::IndexDefinition d = definition_;
  frame_->GetDefinition(d);
  return d;
}

std::optional<prices::IndexDefinition> ShowPriceIndexDialog(QWidget* Parent,
                                                            const prices::IndexDefinition& Definition,
                                                            prices::ZigzagEditor Zigzag) {
  TDD_Stock_Index dialog(Definition, std::move(Zigzag), Parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Value();
}

}  // namespace composite
