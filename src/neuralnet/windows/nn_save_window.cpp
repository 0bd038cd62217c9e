/*
 * Builds two modal dialogs and the two functions that run them. EditNetSaveFacts opens the larger
 * one on a copy of the caller's facts. Its text, list, spin and check widgets hold their own edits
 * until Value() collects them, while the three training intervals live in facts_ and change only
 * through EditOne, which opens the smaller dialog. Intervals are passed and kept in days; years
 * exist only as a unit on the small dialog. Cancel in either dialog gives nullopt, so the caller
 * keeps what it had.
 */
#include "neuralnet/windows/nn_save_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/text_toolbox.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "prices/windows/number_input.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {

// The position is the number kept in the Strategy set: row 2 of the list is strategy 2. Reordering
// the names would change the meaning of sets already saved.
const char* const StrategyNames[] = {"Short", "Medium", "Long Term", "All"};

QString PeriodText(double Days) { return QString::fromStdString(foundation::TrimShort(foundation::PeriodToText(0, Days))); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// "Time Interval"

TDD_Period::TDD_Period(double Days, const QString& Caption, QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName("DD_Period");
  setWindowTitle(Caption);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  // The limit is 1.5 * 365.24219879, about 547.86 days: 500 opens as 500 "Days", 730 as about
  // 1.9987 "Years".
  const bool days = Days < 1.5 * DaysPerYear;
  number_ = new prices::NumberInput("NumInp1", 0, 1000000, 5, days ? Days : Days / DaysPerYear, this);
  unit_ = MakeControl<QComboBox>(this, "ComboBox1");
  // The order of the two entries counts: Value() takes index 1 as years and anything else as days.
  unit_->addItems({"Days", "Years"});
  unit_->setCurrentIndex(days ? 0 : 1);
  row->addWidget(number_);
  row->addWidget(unit_);
  layout->addLayout(row);
  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(buttons.row);
  CompleteCreation();
}

// The result is in days whatever the unit: 2 with "Years" gives about 730.48, and the same 2 after
// a switch to "Days" gives 2.
double TDD_Period::Value() const {
  // The number is read in the unit chosen now: switching the unit converts nothing.
  return unit_->currentIndex() == 1 ? number_->Value() * DaysPerYear : number_->Value();
}

std::optional<double> EditInterval(QWidget* parent, double Days, const QString& Caption) {
  TDD_Period dialog(Days, Caption, parent);
  if (parent) dialog.setFont(parent->font());
  foundation::PlaceNearCursor(&dialog, true, true);
  // exec() blocks until the dialog closes. The dialog lives on the stack, so its value has to be
  // read before the return destroys the widgets.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Value();
}

// ---------------------------------------------------------------------------------------------
// "Save Neural Net"

TWWQV_NN_Write::TWWQV_NN_Write(const NNSaveFacts& Facts, QWidget* parent) : TCorvaFontForm(parent), facts_(Facts) {
  setObjectName("WWQV_NN_Write");
  setWindowTitle("Save Neural Net");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  author_ = MakeControl<QLineEdit>(this, "Edit1");
  // The limit also cuts text set by code: a longer author shows only its first 100 characters, and
  // OK returns the shortened text.
  author_->setMaxLength(100);
  author_->setText(QString::fromStdString(Facts.Author));
  created_ = MakeControl<QLineEdit>(this, "Edit2");
  created_->setMaxLength(100);
  created_->setText(QString::fromStdString(Facts.Created));
  form->addRow("Author", author_);
  form->addRow("Created", created_);
  layout->addLayout(form);

  auto* strategy = new QGroupBox("Recommended Strategy", this);
  auto* sv = new QVBoxLayout(strategy);
  strategies_ = MakeControl<QListWidget>(strategy, "CheckListBox1");
  // The count must match StrategyNames. Giving the list to the item's constructor appends it, so
  // row i stays strategy i, which Value() relies on.
  for (int i = 0; i < 4; ++i) {
    auto* item = new QListWidgetItem(StrategyNames[i], strategies_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Facts.Strategy.Contains(i) ? Qt::Checked : Qt::Unchecked);
  }
  strategies_->setMaximumHeight(80);
  sv->addWidget(strategies_);
  layout->addWidget(strategy);

  auto* stepsBox = new QGroupBox("Recommended number of steps for re-traing NN", this);
  auto* st = new QHBoxLayout(stepsBox);
  steps_ = MakeControl<QSpinBox>(stepsBox, "SpinEdit1");
  steps_->setRange(100, 100000);
  // A stored number outside the range is pulled to its nearer end: 0 opens as 100, and OK then
  // returns 100.
  steps_->setValue(std::clamp(Facts.RetrainSteps, 100, 100000));
  st->addWidget(steps_);
  layout->addWidget(stepsBox);

  auto* memoBox = new QGroupBox("Memo", this);
  auto* mv = new QVBoxLayout(memoBox);
  memo_ = MakeControl<QPlainTextEdit>(memoBox, "Memo1");
  // The memo is stored with CR between lines and the editor wants LF; Value() turns them back.
  memo_->setPlainText(QString::fromStdString(Facts.Memo).replace('\r', '\n'));
  mv->addWidget(memo_);
  layout->addWidget(memoBox);

  auto* interval = new QGroupBox("Recommended Training Interval", this);
  auto* ig = new QGridLayout(interval);
  min_button_ = MakeControl<QPushButton>(interval, "BitBtn3");
  opt_button_ = MakeControl<QPushButton>(interval, "BitBtn4");
  max_button_ = MakeControl<QPushButton>(interval, "BitBtn5");
  use_min_ = MakeControl<QCheckBox>(interval, "CheckBox1", "Use");
  use_max_ = MakeControl<QCheckBox>(interval, "CheckBox2", "Use");
  use_min_->setChecked(Facts.UseMin);
  use_max_->setChecked(Facts.UseMax);
  ig->addWidget(new QLabel("Training Min Interval", interval), 0, 0);
  ig->addWidget(min_button_, 0, 1);
  ig->addWidget(use_min_, 0, 2);
  ig->addWidget(new QLabel("Training Optimal Interval", interval), 1, 0);
  ig->addWidget(opt_button_, 1, 1);
  ig->addWidget(new QLabel("Training Max Interval", interval), 2, 0);
  ig->addWidget(max_button_, 2, 1);
  ig->addWidget(use_max_, 2, 2);
  layout->addWidget(interval);

  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(buttons.row);

  // EditOne gets a reference into facts_, so an accepted interval is stored there at once and
  // needs no collecting in Value().
  connect(min_button_, &QPushButton::clicked, this, [this] { EditOne(facts_.MinInterval, "Training Min Interval"); });
  connect(opt_button_, &QPushButton::clicked, this,
          [this] { EditOne(facts_.OptimalInterval, "Training Optimal Interval"); });
  connect(max_button_, &QPushButton::clicked, this, [this] { EditOne(facts_.MaxInterval, "Training Max Interval"); });
  // clicked comes from the user's press and not from setChecked, so the first state of the buttons
  // needs the Refresh() call below.
  connect(use_min_, &QCheckBox::clicked, this, [this] { Refresh(); });
  connect(use_max_, &QCheckBox::clicked, this, [this] { Refresh(); });
  Refresh();
  CompleteCreation();
}

// Days is one of the intervals in facts_ and stays untouched when the small dialog is cancelled.
void TWWQV_NN_Write::EditOne(double& Days, const QString& Caption) {
  if (std::optional<double> v = EditInterval(this, Days, Caption)) Days = *v;
  Refresh();
}

void TWWQV_NN_Write::Refresh() {
  min_button_->setText(PeriodText(facts_.MinInterval));
  opt_button_->setText(PeriodText(facts_.OptimalInterval));
  max_button_->setText(PeriodText(facts_.MaxInterval));
  // Clearing "Use" only disables the button. The number stays in facts_ and returns with the check
  // mark; the optimal interval has no such switch.
  min_button_->setEnabled(use_min_->isChecked());
  max_button_->setEnabled(use_max_->isChecked());
}

// Starts from facts_ because the edited intervals are only there, then overwrites the other fields
// from their widgets.
NNSaveFacts TWWQV_NN_Write::Value() const {
  NNSaveFacts f = facts_;
  f.Author = author_->text().toStdString();
  f.Created = created_->text().toStdString();
  // Emptied first, or a strategy the user has unchecked would survive from the copy.
  f.Strategy = {};
  for (int i = 0; i < strategies_->count(); ++i)
    if (strategies_->item(i)->checkState() == Qt::Checked) f.Strategy.Include(i);
  f.RetrainSteps = steps_->value();
  // The line breaks become CR before the cut, so the 1500 limit applies to the text in its stored
  // form. The replacement works on a temporary string and leaves the editor alone.
  f.Memo = foundation::CutToChars(memo_->toPlainText().replace('\n', '\r').toStdString(), 1500);
  f.UseMin = use_min_->isChecked();
  f.UseMax = use_max_->isChecked();
  return f;
}

std::optional<NNSaveFacts> EditNetSaveFacts(QWidget* parent, const NNSaveFacts& Facts) {
  TWWQV_NN_Write dialog(Facts, parent);
  if (parent) dialog.setFont(parent->font());
  foundation::PlaceNearCursor(&dialog, true, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Value();
}

}  // namespace neuralnet
