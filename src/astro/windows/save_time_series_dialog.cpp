#include "astro/windows/save_time_series_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/file_replace.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "platform/codepage.h"
#include "platform/prompts.h"

namespace astro {

TDD_SaveTimeSeries::TDD_SaveTimeSeries(TimeSeriesExport Series, const std::string& Caption,
                                       const foundation::DateOptions& Dates,
                                       const TradingTimeSettings& Trading, QWidget* parent)
    : foundation::TCorvaFontForm(parent), series_(std::move(Series)), dates_(Dates),
      trading_(Trading) {
  using foundation::MakeControl;
  setObjectName("DD_SaveTimeSeries");
  setWindowTitle("Save ...");
  auto* panel = MakeControl<QWidget>(this, "Panel1");
  layout_box_ = MakeControl<QComboBox>(panel, "ComboBox1");
  for (const char* item : TimeSeriesLayoutTexts) layout_box_->addItem(item);
  layout_box_->setCurrentIndex(0);
  clock_box_ = MakeControl<QComboBox>(panel, "ComboBox2");
  clock_box_->addItems({"Military", "AM/PM"});
  clock_box_->setCurrentIndex(Dates.AmPmClock == 1 ? 1 : 0);
  weekends_box_ = MakeControl<QComboBox>(panel, "ComboBox3");
  weekends_box_->addItems({"Use all points", "Exclude weekends", "Mark weekends"});
  weekends_box_->setCurrentIndex(0);
  auto* fields = new QGridLayout(panel);
  fields->setContentsMargins(0, 0, 0, 0);
  fields->addWidget(new QLabel("Data", panel), 0, 0);
  fields->addWidget(new QLabel("Time Format", panel), 0, 1);
  fields->addWidget(new QLabel("Weekends", panel), 0, 2);
  fields->addWidget(layout_box_, 1, 0);
  fields->addWidget(clock_box_, 1, 1);
  fields->addWidget(weekends_box_, 1, 2);
  panel->setVisible(series_.Mode == 1);

  auto* caption = MakeControl<QLabel>(this, "Panel3", QString::fromStdString(Caption));
  caption->setFrameShape(QFrame::Panel);
  caption->setVisible(!Caption.empty());
  list_ = MakeControl<QListWidget>(this, "ListBox1");
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::Monospace);
  list_->setFont(fixed);
  auto* save = MakeControl<QPushButton>(this, "BitBtn1", "Save");
  auto* close = MakeControl<QPushButton>(this, "BitBtn2", "Close");
  SetCancelButton(close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(save);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(panel);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(460, 420);

  for (QComboBox* box : {layout_box_, clock_box_, weekends_box_})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { FillLines(); });
  connect(save, &QPushButton::clicked, this, [this] { Save(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  FillLines();
  CompleteCreation();
}

void TDD_SaveTimeSeries::showEvent(QShowEvent* e) {
  foundation::TCorvaFontForm::showEvent(e);
  weekends_box_->setCurrentIndex(0);
  FillLines();
}

void TDD_SaveTimeSeries::FillLines() {
  TimeSeriesFormat format;
  format.Layout = layout_box_->currentIndex();
  format.Weekends = static_cast<WeekendHandling>(std::max(0, weekends_box_->currentIndex()));
  format.Dates = dates_;
  format.Dates.AmPmClock = static_cast<uint8_t>(clock_box_->currentIndex() == 1 ? 1 : 0);
  lines_ = TimeSeriesLines(series_, format, trading_);
  list_->clear();
  for (const std::string& line : lines_) list_->addItem(QString::fromStdString(line));
}

void TDD_SaveTimeSeries::Save() {
  const auto name = platform::SaveFileName("Save", "", "Text File (*.txt)");
  if (!name || name->empty()) return;
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  const std::string file = foundation::WithExtension(*name, ".txt");
  // On disk in the program's code page, as every text file it writes.
  const foundation::Outcome written =
      foundation::WriteFileReplacing(file, platform::Utf8ToCp1251(text));
  if (!written) {
    platform::ShowMessage(written.message());
    return;  // the dialog stays open
  }
  accept();
}

void ShowSaveTimeSeriesDialog(QWidget* Parent, TimeSeriesExport Series, const std::string& Caption,
                              const foundation::DateOptions& Dates,
                              const TradingTimeSettings& Trading) {
  TDD_SaveTimeSeries dialog(std::move(Series), Caption, Dates, Trading, Parent);
  dialog.exec();
}

}  // namespace astro
