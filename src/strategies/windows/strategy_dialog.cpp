/*
 * Asks for the name, colour and width of a strategy element and stores the element in the strategy
 * table. SendStrategyElement runs the whole path: check for a free slot, show the dialog, make the
 * element, store it and tell the open windows. A result of -1 or an empty optional means that
 * nothing was stored. Colours are kept as an index from 0 to 15 into ViewGridColors, and the
 * context remembers which one to offer next.
 */
#include "strategies/windows/strategy_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/message_codes.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/colour_grid.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/window_builder.h"

namespace strategies {

namespace {

// Gives the first index holding this colour, or -1 for a colour outside the grid, which
// StrategyChoice::Color later turns into entry 0.
int32_t GridIndexOf(int32_t Colour) {
  for (int k = 0; k < 16; ++k)
    if (foundation::ViewGridColors[k] == Colour) return k;
  return -1;
}

}  // namespace

// An index outside 0 to 15 falls back to entry 0: 3 gives entry 3, while -1 and 16 both give entry
// 0.
int32_t StrategyChoice::Color() const {
  return foundation::ViewGridColors[ColorIndex >= 0 && ColorIndex < 16 ? ColorIndex : 0];
}

TSS_S31::TSS_S31(const StrategyChoice& Values, QWidget* parent)
    : foundation::TCorvaFontForm(parent) {
  setObjectName("SS_S31");
  setWindowTitle("Strategy");
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  name_edit_ = foundation::MakeControl<QLineEdit>(this, "Edit1");
  colours_ = new foundation::ColourGrid(this);
  width_spin_ = foundation::MakeControl<QSpinBox>(this, "SpinEdit1");
  width_spin_->setRange(1, 10);
  width_spin_->setValue(Values.Width);
  colours_->Select(Values.Color());

  const QString name = QString::fromStdString(Values.Name);
  // Only the second part of a name split at "@" is shown. symbol_name_ records this, so that
  // Value() can put the marker back in front.
  if (name.contains(SymbolFontNameMarker)) {
    // A glyph name: the symbol font shows its second word, which the user does not change.
    symbol_name_ = true;
    name_edit_->setFont(QFont(foundation::SymbolFontFamily, font().pointSize()));
    name_edit_->setText(QString::fromStdString(
        foundation::ExtractWordStr(2, Values.Name, foundation::CharSet("@"))));
    name_edit_->setEnabled(false);
  } else {
    name_edit_->setText(name);
  }

  auto* fields = new QFormLayout;
  auto* nameLabel = foundation::MakeControl<QLabel>(this, "Label1", "Strategy Name");
  auto* colourLabel = foundation::MakeControl<QLabel>(this, "Label2", "Color");
  auto* widthLabel = foundation::MakeControl<QLabel>(this, "Label3", "Width");
  fields->addRow(nameLabel, name_edit_);
  fields->addRow(colourLabel, colours_);
  fields->addRow(widthLabel, width_spin_);
  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons.row);
  resize(260, 150);
  CompleteCreation();
}

StrategyChoice TSS_S31::Value() const {
  StrategyChoice v;
  v.Name = name_edit_->text().toStdString();
  if (symbol_name_) v.Name = SymbolFontNameMarker + v.Name;
  v.ColorIndex = GridIndexOf(colours_->Selected());
  v.Width = width_spin_->value();
  return v;
}

std::optional<StrategyChoice> EditStrategyChoice(QWidget* Parent, const std::string& Name,
                                                 uint8_t& NextColor) {
  StrategyChoice offered;
  offered.Name = Name;
  offered.ColorIndex = NextColor;
  TSS_S31 dialog(offered, Parent);
  std::optional<StrategyChoice> chosen = foundation::ShowModal(dialog);
  // Taken from the dialog and not from the result, so the offered colour is updated after a cancel
  // too.
  NextColor = NextStrategyColorAfter(dialog.Value().ColorIndex);
  return chosen;
}

std::optional<StrategyChoice> ChooseStrategyElement(QWidget* Parent, StrategiesContext& Context,
                                                    const std::string& DefaultName) {
  // Checked before the dialog opens, so the user is not asked for values that have no place to go.
  // The slot is not reserved.
  if (Context.table.FindFreeStrategySlot() == -1) return std::nullopt;
  return EditStrategyChoice(Parent, DefaultName, Context.next_strategy_color);
}

int32_t PutStrategyElement(StrategiesContext& Context, std::unique_ptr<TStrategyElement> Element,
                           const StrategyChoice& Choice) {
  // The slot is searched again, since the earlier check kept no number. With a full table or a
  // null element the result is -1, and the element is freed with its pointer.
  const int32_t slot = Context.table.FindFreeStrategySlot();
  if (slot == -1 || !Element) return -1;
  Element->Color = Choice.Color();
  Element->Width = Choice.Width;
  Element->SetName(Choice.Name);
  // Must come last, because the pointer is empty once the element has been moved into the table.
  Context.table.Store(slot, std::move(Element));
  return slot;
}

void BroadcastStrategyChanged() {
  foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
  foundation::BroadcastToForms(foundation::MsgStrategyChanged, 0, 0);
}

// Make runs only after the dialog was accepted and gets the name chosen there. It may return null,
// which ends in -1. The broadcast follows the storing, so windows that read the table then find
// the new element.
int32_t SendStrategyElement(
    QWidget* Parent, StrategiesContext& Context, const std::string& DefaultName,
    const std::function<std::unique_ptr<TStrategyElement>(const std::string& Name)>& Make) {
  const std::optional<StrategyChoice> choice = ChooseStrategyElement(Parent, Context, DefaultName);
  if (!choice) return -1;
  const int32_t slot = PutStrategyElement(Context, Make(choice->Name), *choice);
  if (slot != -1) BroadcastStrategyChanged();
  return slot;
}

}  // namespace strategies
