#include "mainwin/windows/add_indicator_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/colour_grid.h"
#include "foundation/windows/ini_controls.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "platform/path_resolver.h"
#include "platform/prompts.h"
#include "prices/bar_quantities.h"

namespace mainwin {
namespace {

QPointer<TSS_AddIndex> current_window;

std::string SettingsFile() { return foundation::ProgramFolder() + AddIndexWinFile; }

void NotifyIndexes() {
  foundation::BroadcastToForms(foundation::MsgIndexesChanged, 0, 0);
  foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
}

}  // namespace

TSS_AddIndex::TSS_AddIndex(prices::TTime_Set& Series, QWidget* parent)
    : foundation::TAjustXYForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      series_(Series) {
  setObjectName("SS_AddIndex");
  setWindowTitle("Add Indicator");
  kinds_ = foundation::MakeControl<QListWidget>(this, "ListBox1");
  quantities_ = foundation::MakeControl<QListWidget>(this, "ListBox2");
  quantities_->setEnabled(false);
  preview_ = foundation::MakeControl<QCheckBox>(this, "CheckBox1", "Preview");
  preview_->setChecked(true);
  grid_ = new foundation::ColourGrid(this);
  width_label_ = foundation::MakeControl<QLabel>(this, "Label1", "Width");
  width_ = foundation::MakeControl<QSpinBox>(this, "SpinEdit1");
  width_->setRange(1, 10);

  auto* lists = new QHBoxLayout;
  lists->addWidget(kinds_);
  lists->addWidget(quantities_);
  auto* look = new QHBoxLayout;
  look->addWidget(preview_);
  look->addWidget(grid_);
  look->addWidget(width_label_);
  look->addWidget(width_);
  look->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addLayout(look);
  layout->addLayout(foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2").row);
  resize(520, 420);

  connect(kinds_, &QListWidget::currentRowChanged, this, &TSS_AddIndex::ListBox1Click);
  connect(quantities_, &QListWidget::currentRowChanged, this, &TSS_AddIndex::ListBox2Click);
  connect(preview_, &QCheckBox::clicked, this, &TSS_AddIndex::CheckBox1Click);
  connect(grid_, &foundation::ColourGrid::Chosen, this, &TSS_AddIndex::ApplyLook);
  connect(width_, qOverload<int>(&QSpinBox::valueChanged), this, &TSS_AddIndex::ApplyLook);
  current_window = this;
  CompleteCreation();
}

TSS_AddIndex::~TSS_AddIndex() = default;

TSS_AddIndex* TSS_AddIndex::Current() { return current_window.data(); }

void TSS_AddIndex::FillLists(const std::vector<std::string>& Kinds, int KindRow,
                             const std::vector<std::string>& Quantities, int QuantityRow) {
  const QSignalBlocker a(kinds_), b(quantities_);
  kinds_->clear();
  for (const std::string& k : Kinds) kinds_->addItem(QString::fromStdString(k));
  quantities_->clear();
  for (const std::string& q : Quantities) quantities_->addItem(QString::fromStdString(q));
  kinds_->setCurrentRow(KindRow);
  quantities_->setCurrentRow(QuantityRow);
}

int TSS_AddIndex::KindEntry() const { return kinds_->currentRow(); }
int TSS_AddIndex::QuantityEntry() const { return quantities_->currentRow(); }

bool TSS_AddIndex::Previewed(int Entry) {
  return Entry == 3 || Entry == 5 || Entry == 7 || Entry == MoreEntry;
}

void TSS_AddIndex::RemovePreview() {
  if (preview_column_ >= 0) series_.ClearColumn(preview_column_);
  preview_column_ = -1;
}

void TSS_AddIndex::DropPreview() {
  RemovePreview();
  NotifyIndexes();
}

void TSS_AddIndex::ListBox1Click() {
  quantities_->setEnabled(KindEntry() == MoreEntry);
  if (preview_->isChecked()) UpdatePreview();
}

void TSS_AddIndex::ListBox2Click() {
  if (preview_->isChecked()) UpdatePreview();
}

void TSS_AddIndex::UpdatePreview() {
  const bool previewed = Previewed(KindEntry());
  if (previewed)
    foundation::BroadcastToForms(foundation::MsgAddIndexPreview, 0, 0);
  else
    DropPreview();
  preview_->setEnabled(previewed);
  grid_->setVisible(previewed);
  width_label_->setVisible(previewed);
  width_->setVisible(previewed);
}

void TSS_AddIndex::CheckBox1Click() {
  if (preview_->isChecked())
    UpdatePreview();
  else
    DropPreview();
}

void TSS_AddIndex::RefreshColour() {
  if (preview_column_ < 0) return;
  const prices::PriceColumnEntry& e = series_.PriceColumnTable[static_cast<size_t>(preview_column_)];
  grid_->Select(e.ColumnColor);
  if (grid_->Selected() != e.ColumnColor) return;
  const QSignalBlocker block(width_);
  width_->setValue(e.ColumnWidth);
}

void TSS_AddIndex::ApplyLook() {
  if (preview_column_ < 0) return;
  prices::PriceColumnEntry& e = series_.PriceColumnTable[static_cast<size_t>(preview_column_)];
  if (const int32_t colour = grid_->Selected(); colour >= 0) {
    e.ColumnColor = colour;
    e.ColumnSelectColor = colour;
  }
  e.ColumnWidth = static_cast<uint8_t>(width_->value());
  foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
}

void TSS_AddIndex::showEvent(QShowEvent* e) {
  foundation::TAjustXYForm::showEvent(e);
  const std::string file = platform::ResolvePath(SettingsFile());
  if (!QFileInfo::exists(QString::fromStdString(file))) return;
  const foundation::TSpecIniFile ini(SettingsFile());
  {
    const QSignalBlocker a(kinds_), b(quantities_);
    foundation::ReadControls(ini, "OPTIONS", {kinds_, quantities_});
  }
  ListBox1Click();
}

void TSS_AddIndex::done(int r) {
  foundation::TSpecIniFile ini(SettingsFile());
  foundation::WriteControls(ini, "OPTIONS", {kinds_, quantities_});
  (void)ini.UpdateFile();  // a settings file that cannot be written is no reason to complain
  foundation::TAjustXYForm::done(r);
}

void AnswerAddIndexPreview(prices::TTime_Set& Series, prices::IndicatorChoices& Remembered) {
  TSS_AddIndex* w = TSS_AddIndex::Current();
  if (!w) return;
  w->RemovePreview();
  const int entry = w->KindEntry();
  if (!TSS_AddIndex::Previewed(entry)) return;
  int c = prices::AddIndexInteractive(Series, entry, Remembered, w);
  if (c > 0 && entry == MoreEntry)
    prices::SetColumnToQuantity(Series, c, w->QuantityEntry() + FirstMoreQuantity);
  if (c > 0 && Series.PriceColumnTable[static_cast<size_t>(c)].ColumnName.empty()) c = -1;
  w->SetPreviewColumn(c);
  Series.ComputeRanges();
  w->RefreshColour();
  foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
}

void AddIndicator(QWidget* Owner, prices::TTime_Set& Series, prices::IndicatorChoices& Remembered,
                  const prices::ZigzagDialog& Zigzag, const std::function<void()>& Repaint) {
  TSS_AddIndex window(Series, Owner);
  if (Owner) window.setFont(Owner->font());
  std::vector<std::string> kinds;
  for (int k = 1; k < prices::NumIndexKinds; ++k)
    kinds.emplace_back(prices::ColumnKindNames[static_cast<size_t>(k)]);
  kinds.emplace_back("More ...");
  std::vector<std::string> quantities;
  for (int q = FirstMoreQuantity; q < prices::NumBarQuantities; ++q)
    quantities.emplace_back(prices::BarQuantityNames[static_cast<size_t>(q)]);
  window.FillLists(kinds, 2, quantities, 0);
  window.ListBox1Click();
  foundation::PlaceNearCursor(&window, true, true);
  const bool ok = window.exec() == QDialog::Accepted;
  window.RemovePreview();
  if (ok) {
    const int entry = window.KindEntry();
    const int c = prices::AddIndexInteractive(Series, entry, Remembered, Owner, Zigzag);
    if (c <= 0) {
      platform::MessageBox(TooManyIndexesMessage);
    } else {
      if (entry == MoreEntry)
        prices::SetColumnToQuantity(Series, c, window.QuantityEntry() + FirstMoreQuantity);
      Series.ComputeRanges();
      if (Repaint) Repaint();
    }
  }
  NotifyIndexes();
}

}  // namespace mainwin
