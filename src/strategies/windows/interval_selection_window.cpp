/*
 * Lets the user mark bars of a model by rule or by dragging over a chart, and redraws the chart
 * after each change. Both ways copy the model's mask of marks, edit the copy and apply it as a
 * whole, so the model is the one place where the marks live. The dialog adds a saved mask for
 * undo, the drag under way and a table from list items to price columns. Showing the window fills
 * the lists and resets this state, which the handlers then rely on.
 */
#include "strategies/windows/interval_selection_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/screen_mapping.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/draw_box.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"
#include "prices/price_series.h"
#include "strategies/interval_selection.h"
#include "strategies/strategy_chart.h"

namespace strategies {

namespace {

constexpr int32_t Silver = 0xC0C0C0, Red = 0x0000FF;

// The trend rules' smoothing window: asked until it is a whole number of at least 0; Cancel
// gives 0.
int32_t AskSmoothingWindow() {
  // The text is kept outside the loop, so a rejected entry is passed to the next prompt instead of
  // the initial 0.
  std::string text = "0";
  for (;;) {
    if (!platform::InputQuery("Фактор сглаживания", "Окно=", text)) return 0;
    if (text.size() > 20) text.resize(20);
    double x = 0;
    // The floor test turns away fractions such as 2.5, and the upper bound keeps the value within
    // the range of the 32-bit cast.
    if (foundation::TextToReal(text, x) && x >= 0 && x == std::floor(x) && x < 1e9)
      return static_cast<int32_t>(x);
  }
}

}  // namespace

TDD_Select::TDD_Select(const IntervalSelectionContext& Context, QWidget* parent)
    : TAjustXYForm(parent), ctx_(Context) {
  setObjectName("DD_Select");
  setWindowTitle("Select Intervals");
  auto* box = new foundation::DrawBox("PaintBox1", this);
  picture_ = box;
  box->setCursor(Qt::CrossCursor);
  box->setMinimumHeight(220);
  box->OnPaint = [this](QPainter& P, int W, int H) { Paint(P, W, H); };
  box->OnPress = [this](int X, int Y, int, int, Qt::MouseButton) { Press(X, Y); };
  box->OnMove = [this](int X, int Y, int, int, Qt::MouseButton) { Move(X, Y); };
  box->OnRelease = [this](int X, int, int W, int, Qt::MouseButton B) { Release(X, B, W); };

  auto* group = foundation::MakeControl<QGroupBox>(this, "GroupBox1", "Select Intervals Where");
  column_ = foundation::MakeControl<QComboBox>(group, "ComboBox1");
  rule_ = foundation::MakeControl<QComboBox>(group, "ComboBox2");
  // The rules are added in table order, because the item's index is later used directly as the
  // rule number.
  for (const SelectionRuleText& t : SelectionRuleTexts) rule_->addItem(QString::fromUtf8(t.Form));
  percent_panel_ = foundation::MakeControl<QWidget>(group, "Panel3");
  percent_ = foundation::MakeControl<QLineEdit>(percent_panel_, "MaskEdit1");
  percent_->setMaxLength(5);
  percent_->setText(" 1.0 ");
  percent_->setMaximumWidth(60);
  auto* percentLayout = new QHBoxLayout(percent_panel_);
  percentLayout->setContentsMargins(0, 0, 0, 0);
  percentLayout->addWidget(percent_);
  percentLayout->addWidget(new QLabel("%", percent_panel_));
  width_panel_ = foundation::MakeControl<QWidget>(group, "Panel4");
  width_ = foundation::MakeControl<foundation::TLongEditMask>(width_panel_, "LongEditMask2");
  width_->SetMinValue(1);
  width_->SetMaxValue(200);
  width_->SetValue(1);
  width_->setMaximumWidth(60);
  auto* widthLayout = new QHBoxLayout(width_panel_);
  widthLayout->setContentsMargins(0, 0, 0, 0);
  widthLayout->addWidget(new QLabel(QString::fromUtf8("±"), width_panel_));
  widthLayout->addWidget(width_);
  widthLayout->addWidget(new QLabel("ticks", width_panel_));
  auto* groupLayout = new QHBoxLayout(group);
  groupLayout->addWidget(column_);
  groupLayout->addWidget(rule_, 1);
  groupLayout->addWidget(percent_panel_);
  groupLayout->addWidget(width_panel_);

  auto* select = foundation::MakeControl<QPushButton>(this, "BitBtn1", "Select");
  auto* unselect = foundation::MakeControl<QPushButton>(this, "BitBtn2", "UnSelect");
  auto* undo = foundation::MakeControl<QPushButton>(this, "BitBtn3", "Undo");
  auto* magnify = foundation::MakeControl<QPushButton>(this, "BitBtn4", "Magnify");
  auto* ok = foundation::MakeControl<QPushButton>(this, "BitBtn5", "OK");
  strategy_ = foundation::MakeControl<QCheckBox>(this, "CheckBox1", "Strategy");
  auto* resourceLabel = foundation::MakeControl<QLabel>(this, "Label6", "Use Resource");
  info_ = foundation::MakeControl<QLabel>(this, "Label4");
  resource_ = foundation::MakeControl<QProgressBar>(this, "Gauge1");
  resource_->setRange(0, 100);
  resource_->setMaximumWidth(120);
  progress_ = foundation::MakeControl<QProgressBar>(this, "Gauge2");
  progress_->setRange(0, 100);
  progress_->setStyleSheet("QProgressBar { background: yellow; } QProgressBar::chunk { background: red; }");
  progress_->hide();
  // The button's state is settled here once, from the context given at construction.
  if (!ctx_.Magnify) {
    magnify->setEnabled(false);
    magnify->setToolTip("The magnifying window is not at hand here");
  }

  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{select, unselect, undo, magnify, strategy_})
    buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(resourceLabel);
  buttons->addWidget(resource_);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture_, 1);
  layout->addWidget(group);
  layout->addLayout(buttons);
  auto* infoRow = new QHBoxLayout;
  infoRow->addWidget(info_, 1);
  infoRow->addWidget(progress_, 1);
  layout->addLayout(infoRow);
  resize(634, 444);

  // Another column changes only the picture; the marks stay until "Select" is pressed.
  connect(column_, &QComboBox::activated, picture_, [this] { picture_->update(); });
  // activated is not emitted when code sets the index, which is why showEvent calls
  // ShowRuleParameters itself.
  connect(rule_, &QComboBox::activated, this, [this] { ShowRuleParameters(); });
  connect(select, &QPushButton::clicked, this, [this] { Select(); });
  // The saved mask is left alone here, so "Undo" can still bring back marks after they have been
  // cleared.
  connect(unselect, &QPushButton::clicked, this, [this] {
    if (ctx_.Model) ctx_.Model->ClearMarkedIntervals();
    picture_->update();
    ShowInformation();
  });
  connect(undo, &QPushButton::clicked, this, [this] {
    // The saved mask is applied but not replaced, so pressing "Undo" again gives the same marks
    // and does not redo anything.
    if (ctx_.Model) foundation::ShowFailure(ApplyMarks(*ctx_.Model, undo_));
    picture_->update();
  });
  connect(magnify, &QPushButton::clicked, this, [this] {
    if (ctx_.Magnify) ctx_.Magnify();
    picture_->update();
  });
  // OK just closes the window. Each change has already been applied to the model, so there is
  // nothing to hand over and closing in another way does not take the marks back.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(strategy_, &QCheckBox::toggled, picture_, [this] { picture_->update(); });
  CompleteCreation();
}

void TDD_Select::showEvent(QShowEvent* e) {
  TAjustXYForm::showEvent(e);
  // The three lookups cover the control types used below, since a group box takes a title and the
  // others a text. A lookup of the wrong type finds nothing and is skipped.
  const auto set = [this](const char* Name, const char* Text) {
    if (auto* w = findChild<QGroupBox*>(Name)) w->setTitle(QString::fromUtf8(Text));
    if (auto* w = findChild<QLabel*>(Name)) w->setText(QString::fromUtf8(Text));
    if (auto* w = findChild<QAbstractButton*>(Name)) w->setText(QString::fromUtf8(Text));
  };
  set("GroupBox1", "Выделяем интервалы где :");
  set("Label6", "Ресурсы");
  set("BitBtn1", "Выделить");
  set("BitBtn2", "Очистить");
  set("BitBtn3", "Отмена");
  set("BitBtn4", "Увеличение");
  // Texts are replaced in place, so the item indices keep matching the rule numbers.
  for (int i = 0; i < SelectionRuleCount; ++i)
    rule_->setItemText(i, QString::fromUtf8(SelectionRuleTexts[static_cast<size_t>(i)].Shown));
  // -1000 in press_x_ means that no drag is under way; Paint, Move and Release all test for it.
  press_x_ = -1000;
  // The list and columns_ are cleared and filled together, because an item's index must lead to
  // its column number.
  column_->clear();
  columns_.clear();
  if (ctx_.Model) {
    const prices::TTime_Set& series = ctx_.Model->Prices();
    for (int c = 0; c < prices::NumValueColumns; ++c) {
      const std::string& name = series.PriceColumnTable[static_cast<size_t>(c)].ColumnName;
      // Columns without a name are left out, so the two numberings can differ: if column 1 has no
      // name, item 1 stands for column 2.
      if (name.empty()) continue;
      column_->addItem(QString::fromStdString(name));
      columns_.push_back(c);
    }
  }
  // The fourth item is preselected when there is one; a shorter list stays on its first item,
  // which Qt selects when the list is filled.
  if (column_->count() > 3) column_->setCurrentIndex(3);
  rule_->setCurrentIndex(RuleIncreases);
  ShowRuleParameters();
  ShowInformation();
  // Taken at each showing, so "Undo" has the opening marks to return to before the first "Select".
  undo_ = ctx_.Model ? ctx_.Model->MarkedMask() : std::vector<uint8_t>{};
}

void TDD_Select::ShowRuleParameters() {
  // Both panels are hidden first, so at most one is visible afterwards, and none when no rule is
  // selected.
  percent_panel_->hide();
  width_panel_->hide();
  const int rule = rule_->currentIndex();
  if (rule < 0) return;
  (RuleTakesPercentage(rule) ? percent_panel_ : width_panel_)->show();
}

void TDD_Select::ShowInformation() {
  // The text is empty without a model, so the test for empty text below also protects the use of
  // the model in the percentage.
  const std::string text = ctx_.Model ? MarkedIntervalsText(*ctx_.Model) : std::string();
  info_->setText(QString::fromStdString(text));
  resource_->setVisible(!text.empty());
  if (!text.empty())
    resource_->setValue(static_cast<int>(
        std::lround(100.0 * ctx_.Model->MarkedCount() / models::MaxMarkedIntervals)));
}

void TDD_Select::Select() {
  if (!ctx_.Model) return;
  models::TFindDynamic& model = *ctx_.Model;
  // Saved before the rule touches anything, so "Undo" returns to the marks as they stood when the
  // button was pressed.
  undo_ = model.MarkedMask();
  SelectionParameters p;
  if (!foundation::TextToReal(percent_->text().toStdString(), p.Percent)) {
    platform::MessageBox("Error in  string", "");
    return;
  }
  const int item = column_->currentIndex();
  // The list is empty without named columns and its index is then -1, which must not reach
  // columns_.
  if (item < 0 || item >= static_cast<int>(columns_.size())) return;
  p.Rule = rule_->currentIndex();
  p.HalfWidth = width_->GetValue();
  progress_->setValue(0);
  progress_->show();
  if (p.Rule >= 0) {
    const std::vector<double> values = ColumnAtGridBars(model, columns_[static_cast<size_t>(item)]);
    // The question comes up only for rules that smooth; Cancel there gives a window of 0 and the
    // selection still goes on.
    if (RuleTakesSmoothing(p.Rule)) p.Smoothing = AskSmoothingWindow();
    // The rule starts from the present marks and works on a copy, and the model sees the result
    // only in ApplyMarks.
    std::vector<uint8_t> mask = model.MarkedMask();
    MarkByRule(values, p, mask, [this](int Percent) { progress_->setValue(Percent); });
    foundation::ShowFailure(ApplyMarks(model, mask));
  }
  progress_->hide();
  picture_->update();
  ShowInformation();
}

// Paints in layers, from the background up to the drag rectangle, so the order of the calls
// decides what covers what. The size is passed in at each call, and the areas are worked out anew
// from it.
void TDD_Select::Paint(QPainter& P, int W, int H) {
  P.fillRect(0, 0, W, H, Qt::white);
  const int item = column_->currentIndex();
  if (!ctx_.Model || item < 0 || item >= static_cast<int>(columns_.size())) return;
  models::TFindDynamic& model = *ctx_.Model;
  const foundation::ScreenRect client{0, 0, W, H};
  const foundation::ScreenRect chart = foundation::PercentRect0(client, 0, 0, 100, 75);
  const foundation::ScreenRect axis = foundation::PercentRect0(client, 0, 75, 100, 100);
  // The strip lies just above the time axis, over the lowest part of the chart: with the axis
  // starting at 300 it runs from 293 to 299.
  const foundation::ScreenRect strip{axis.Left, axis.Top - 7, axis.Right, axis.Top - 1};
  // The marks are drawn before the column, so that its curve lies over them.
  model.DrawMarkedIntervals(P, chart, Silver);
  model.DrawMarkedIntervals(P, strip, Red);
  prices::TTime_Set& series = model.Prices();
  // A model without prices still gets its background and marks, but no curve, axis or drag
  // rectangle.
  if (series.Count() == 0) return;
  series.DrawColumn(P, chart, columns_[static_cast<size_t>(item)], 0, 1, model.StartTime,
                    model.EndTime);
  P.setPen(QPen(Qt::black, 1));
  P.drawLine(chart.Left, chart.Bottom, chart.Right, chart.Bottom);
  // The filter accepts every element, so the check box shows or hides them all together.
  if (strategy_->isChecked() && ctx_.Strategies)
    DrawStrategyElements(P, chart, *ctx_.Strategies, [](int32_t) { return true; }, nullptr);
  if (ctx_.Draw) model.DrawTimeAxis(P, axis, model.StartTime, model.EndTime, nullptr, *ctx_.Draw);
  if (press_x_ != -1000) {  // the dragged range
    QStyleOptionFocusRect o;
    // The corners may come in any order, as in a drag to the left or upwards; normalized turns
    // them into a proper rectangle.
    o.rect = QRect(QPoint(press_x_, press_y_), QPoint(current_x_, current_y_)).normalized();
    P.setPen(QPen(Qt::black, 1, Qt::DotLine));
    P.drawRect(o.rect);
  }
}

// Maps the pixels 0..W evenly onto the bars 1..n, so the left edge is bar 1 and the right edge bar
// n. With 101 bars and a width of 500, pixel 250 gives bar 51. Without a model, bars or width the
// answer is 1, which also avoids a division by zero.
int32_t TDD_Select::BarAt(int X, int W) const {
  const int32_t n = ctx_.Model ? ctx_.Model->DynBarCount() : 0;
  if (n < 1 || W <= 0) return 1;
  const int32_t b = 1 + static_cast<int32_t>(std::lround(static_cast<double>(X) * (n - 1) / W));
  // A drag may end outside the picture: pixel -40 in the same example gives -7 and is held at bar
  // 1.
  return std::clamp(b, 1, n);
}

void TDD_Select::Press(int X, int Y) {
  // Both corners start at the same point, so a click without movement covers a single bar, and an
  // old end point is not drawn.
  press_x_ = current_x_ = X;
  press_y_ = current_y_ = Y;
}

void TDD_Select::Move(int X, int Y) {
  // Moves without a press before them are ignored and cause no repaint.
  if (press_x_ == -1000) return;
  current_x_ = X;
  current_y_ = Y;
  picture_->update();
}

void TDD_Select::Release(int X, Qt::MouseButton Button, int W) {
  // A release whose press came elsewhere marks nothing.
  if (press_x_ == -1000 || !ctx_.Model) return;
  current_x_ = X;
  models::TFindDynamic& model = *ctx_.Model;
  std::vector<uint8_t> mask = model.MarkedMask();
  // The bars follow the direction of the drag, so b1 is the greater one after a drag to the left.
  const int32_t b1 = BarAt(press_x_, W), b2 = BarAt(X, W);
  // The left button writes 1 and the right one 0 into the copied mask; another button leaves the
  // copy unchanged.
  if (Button == Qt::LeftButton) MarkBars(mask, b1, b2, model.DynBarCount(), 1);
  else if (Button == Qt::RightButton) MarkBars(mask, b1, b2, model.DynBarCount(), 0);
  // The drag ends before the marks are applied, so a repaint from here on no longer draws its
  // rectangle.
  press_x_ = -1000;
  foundation::ShowFailure(ApplyMarks(model, mask));
  picture_->update();
}

void ShowIntervalSelection(QWidget* Parent, const IntervalSelectionContext& Context) {
  // The context is copied into the dialog, but its pointers are not followed, so the model, the
  // draw settings and the strategy table must outlive the modal loop.
  TDD_Select dialog(Context, Parent);
  if (Parent) dialog.setFont(Parent->font());
  dialog.exec();
}

}  // namespace strategies
