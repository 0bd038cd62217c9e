/*
 * Builds a modal window that adds up the strategy's curves by weight and draws the result over the
 * price chart. The first show makes one row per sum curve of the shared table, and ComputeSum
 * fills sum_ from those rows. SetView then fixes the viewed bars and their times, from which Paint
 * draws. Mouse turns pixels into times and bars through the price area the last paint stored, so
 * painting has to come before mouse input. OK hands sum_ to the strategy protocol, which may place
 * it in the same table.
 */
#include "strategies/windows/strategy_sum_window.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/colour.h"
#include "foundation/predictor_profile.h"
#include "foundation/time_scale.h"
#include "foundation/windows/window_builder.h"
#include "strategies/strategy_chart.h"
#include "strategies/windows/chart_box.h"
#include "strategies/windows/strategy_dialog.h"

namespace strategies {

using foundation::MissingValue;
using foundation::ScreenRect;

namespace {

inline constexpr int32_t RowColor = foundation::Rgb(255, 255, 169);

}  // namespace

// The bar count is raised to at least 1, so the bounds of the sum array do not run backwards
// (1..0) for a model without bars. The rows are not made here but on the first show, when the
// table is read.
TSS_StratS::TSS_StratS(StrategiesContext& Context, const StrategyWindowInputs& Inputs,
                       QWidget* parent)
    : foundation::TCorvaFontForm(parent),
      context_(Context),
      in_(Inputs),
      sum_(1, std::max(Inputs.Chart.Model->DynBarCount(), 1)) {
  setObjectName("SS_StratS");
  setWindowTitle("Sum");

  auto* top = foundation::MakeControl<QWidget>(this, "Panel2");
  auto* topRow = new QHBoxLayout(top);
  topRow->setContentsMargins(2, 2, 2, 2);
  const std::tuple<const char*, const char*, ViewStep> steps[] = {
      {"SpeedButton8", "[ ]", ViewStep::Whole},   {"SpeedButton7", "< >", ViewStep::Widen},
      {"SpeedButton9", "> <", ViewStep::Narrow},  {"SpeedButton10", ">>", ViewStep::Later},
      {"SpeedButton11", "<<", ViewStep::Earlier}};
  for (const auto& [name, text, step] : steps) {
    auto* b = foundation::MakeControl<QToolButton>(top, name, text);
    b->setAutoRaise(true);
    // The step is copied into the lambda, because the array it comes from is gone by the time the
    // button can be clicked.
    connect(b, &QToolButton::clicked, this, [this, s = step] {
      if (std::optional<BarView> v = StepStrategyView(s, view_, in_.Chart.Model->DynBarCount()))
        SetView(*v);
      chart_->update();
    });
    topRow->addWidget(b);
  }
  topRow->addStretch(1);

  chart_ = new ChartBox("PaintBox1", this);
  chart_->setMinimumSize(320, 220);
  chart_->OnPaint = [this](QPainter& p, const QRect& r) {
    Paint(p, {r.left(), r.top(), r.right(), r.bottom()});
  };
  chart_->OnMouse = [this](int kind, QMouseEvent& e) { Mouse(kind, e); };

  auto* group = foundation::MakeControl<QGroupBox>(this, "GroupBox1", "Strategy Elements");
  auto* scroll = foundation::MakeControl<QScrollArea>(group, "ScrollBox1");
  scroll->setWidgetResizable(true);
  rows_box_ = new QWidget;
  rows_layout_ = new QVBoxLayout(rows_box_);
  rows_layout_->setContentsMargins(0, 0, 0, 0);
  rows_layout_->setSpacing(1);
  // The stretch stays last: BuildRows inserts at index 0, so the rows gather at the top of the
  // scroll box.
  rows_layout_->addStretch(1);
  scroll->setWidget(rows_box_);
  auto* bottom = foundation::MakeControl<QWidget>(group, "Panel1");
  moment_label_ = foundation::MakeControl<QLabel>(bottom, "Label1", "....");
  auto* tryButton = foundation::MakeControl<QPushButton>(bottom, "BitBtn1", "Try");
  auto* ok = foundation::MakeControl<QPushButton>(bottom, "BitBtn2", "OK");
  auto* cancel = foundation::MakeControl<QPushButton>(bottom, "BitBtn3", "Cancel");
  draw_stock_ = foundation::MakeControl<QCheckBox>(bottom, "CheckBox1", "Draw Stock");
  strategy_ = foundation::MakeControl<QCheckBox>(bottom, "CheckBox2", "Strategy");
  strategy_->setChecked(true);
  auto* bottomLayout = new QVBoxLayout(bottom);
  bottomLayout->addWidget(moment_label_);
  bottomLayout->addWidget(draw_stock_);
  bottomLayout->addWidget(strategy_);
  auto* buttonRow = new QHBoxLayout;
  for (QPushButton* b : {tryButton, ok, cancel}) buttonRow->addWidget(b);
  bottomLayout->addLayout(buttonRow);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(scroll, 1);
  groupLayout->addWidget(bottom);
  group->setFixedWidth(240);

  auto* body = new QHBoxLayout;
  body->addWidget(chart_, 1);
  body->addWidget(group);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(top);
  layout->addLayout(body, 1);
  resize(760, 460);

  connect(tryButton, &QPushButton::clicked, this, [this] {
    ComputeSum();
    chart_->update();
  });
  connect(ok, &QPushButton::clicked, this, &TSS_StratS::accept);
  connect(cancel, &QPushButton::clicked, this, &TSS_StratS::reject);
  SetCancelButton(cancel);
  // Both boxes change just what Paint draws, so a toggle asks for a redraw and leaves sum_ as it
  // is.
  for (QCheckBox* c : {draw_stock_, strategy_})
    connect(c, &QCheckBox::toggled, chart_, qOverload<>(&QWidget::update));
  CompleteCreation();
}

TSS_StratS::~TSS_StratS() = default;

void TSS_StratS::showEvent(QShowEvent* e) {
  foundation::TCorvaFontForm::showEvent(e);
  // A window can be shown again, for instance after it was minimised, and a second BuildRows would
  // add another set of rows beside the edited ones.
  if (shown_) return;
  shown_ = true;
  BuildRows();
  // Reads rows_, so it has to follow BuildRows.
  ComputeSum();
  SetView({1, std::max(in_.Chart.Model->DynBarCount(), 1)});
  press_ = {-10000, 0};
}

// Rows borrow their elements from the table, so no slot may be freed while the window is open.
// rows_ and the layout are both filled at the front, which keeps them in the same order: with
// curves in slots 2 and 5, slot 5 goes in first and slot 2 then lands above it.
void TSS_StratS::BuildRows() {
  const int32_t count = CountSumCurves(context_.table);
  // From the last slot to the first, each row placed at the top: they read in slot order.
  for (int32_t s = StrategySlotCount; s >= 1; --s) {
    const TStrategyElement* e = context_.table.At(s);
    if (!IsSumCurve(e)) continue;
    TElement row;
    row.Element = e;
    row.Panel = new QFrame(rows_box_);
    row.Panel->setAutoFillBackground(true);
    QPalette palette = row.Panel->palette();
    palette.setColor(QPalette::Window, foundation::BgrToQColor(RowColor));
    row.Panel->setPalette(palette);
    row.Label = new QLabel(QString::fromStdString(e->Name), row.Panel);
    QFont bold = row.Label->font();
    bold.setBold(true);
    row.Label->setFont(bold);
    // A curve in the row's own pale yellow would be unreadable, so its name is written in colour
    // 0, black.
    foundation::SetTextColour(row.Label, foundation::BgrToQColor(e->Color == RowColor ? 0 : e->Color));
    row.Use = new QCheckBox(row.Panel);
    row.Use->setChecked(true);
    row.Weight = new QDoubleSpinBox(row.Panel);
    row.Weight->setRange(-1e10, 1e10);
    // Set before the value, because the spin box rounds to its decimals: 1/3 becomes 0.3333333
    // here but would be 0.33 with Qt's default of two.
    row.Weight->setDecimals(7);
    row.Weight->setFont(bold);
    row.Weight->setFixedWidth(90);
    row.Weight->setValue(1.0 / count);
    auto* rowLayout = new QHBoxLayout(row.Panel);
    rowLayout->setContentsMargins(3, 2, 3, 1);
    rowLayout->addWidget(row.Label, 1);
    rowLayout->addWidget(row.Use);
    rowLayout->addWidget(row.Weight);
    rows_layout_->insertWidget(0, row.Panel);
    row.Panel->show();
    // The signals are connected after the first tick and weight are set, so building the rows does
    // not start a sum for each of them. A row whose element is not a TCurveElement gets no
    // handler; a change in it waits for the next ComputeSum, such as a click on Try.
    if (dynamic_cast<const TCurveElement*>(e)) {
      auto redo = [this] {
        ComputeSum();
        chart_->update();
      };
      connect(row.Use, &QCheckBox::toggled, this, redo);
      connect(row.Weight, &QDoubleSpinBox::valueChanged, this, redo);
    }
    rows_.insert(rows_.begin(), row);
  }
}

// Takes a fresh snapshot of the controls at each call, with unticked rows passed on under their
// flag. It does not redraw, so a caller whose sum is already on screen updates the chart itself.
void TSS_StratS::ComputeSum() {
  std::vector<StrategySumRow> rows;
  rows.reserve(rows_.size());
  for (const TElement& r : rows_) rows.push_back({r.Element, r.Weight->value(), r.Use->isChecked()});
  ComputeStrategySum(rows, *in_.Chart.Model, sum_);
}

void TSS_StratS::SetView(const BarView& View) {
  view_ = View;
  const models::TFindDynamic& m = *in_.Chart.Model;
  // The whole range takes the model's own start and end, other ranges the times of their outer
  // bars. With 100 bars, 1..100 runs from StartTime to EndTime and 1..99 from BarTime(1) to
  // BarTime(99).
  if (View.First == 1 && View.Last == m.DynBarCount()) {
    view_start_ = m.StartTime;
    view_end_ = m.EndTime;
  } else {
    view_start_ = m.BarTime(View.First);
    view_end_ = m.BarTime(View.Last);
  }
  chart_->update();
}

void TSS_StratS::Paint(QPainter& Canvas, const ScreenRect& Rect) {
  Canvas.fillRect(QRect(QPoint(Rect.Left, Rect.Top), QPoint(Rect.Right, Rect.Bottom)), Qt::white);
  const StrategyChartLayout layout = LayoutStrategyChart(Rect, true, false);
  // Stored before the early return, since Mouse converts pixels by it even when there are no
  // prices to draw.
  price_area_ = layout.Price;
  if (in_.Chart.Model->Prices().Count() == 0) return;
  double lo = 0, hi = 0;
  DrawStrategyPriceChart(Canvas, layout, in_.Chart, {false, draw_stock_->isChecked()}, view_start_,
                         view_end_, lo, hi);
  // One box shows or hides all the curves together; a row's own tick goes to the sum and is not
  // looked at here.
  if (strategy_->isChecked())
    for (const TElement& r : rows_)
      const_cast<TStrategyElement*>(r.Element)->DrawRange(Canvas, layout.Price, view_.First,
                                                          view_.Last);
  Canvas.setPen(QPen(Qt::red, 3));
  // Refreshed for the viewed bars first, as Min and Max are handed on as the vertical scale: the
  // red line has its own scale, not that of the prices. A flat sum has Max equal to Min, gives no
  // scale and is not drawn.
  sum_.UpdateMinMaxInRange(view_.First, view_.Last);
  if (sum_.Max > sum_.Min)
    sum_.DrawRangePolyline(Canvas, layout.Price, sum_.Min, sum_.Max, view_.First, view_.Last);
  Canvas.setPen(QPen(Qt::black, 1));
  if (in_.Chart.Profile)
    in_.Chart.Profile->DrawTrainingEndMarker(Canvas, layout.Price, view_start_, view_end_);
}

// Kind 0 is a press, 1 a move and anything else a release. An x of -10000 in press_ means that no
// press is pending, so a release without one is ignored.
void TSS_StratS::Mouse(int Kind, QMouseEvent& E) {
  const QPoint p = E.position().toPoint();
  const models::TFindDynamic& m = *in_.Chart.Model;
  if (Kind == 0) {
    press_ = p;
  } else if (Kind == 1) {
    if (press_.x() != -10000 && (E.buttons() & Qt::LeftButton)) chart_->SetFocusRect(QRect(press_, p));
    // Linear between the edges of the price area: with a view from 10 to 20 and edges at 0 and
    // 100, x = 25 reads 12.5.
    const double t = static_cast<double>(
        foundation::LinearInterp(view_start_, view_end_, price_area_.Left, price_area_.Right, p.x()));
    moment_label_->setText(QString::fromStdString(m.TimeToText(t, false, true, true, in_.Chart.Texts())));
  } else if (press_.x() != -10000) {
    const BarView b = DraggedBars(view_, price_area_, press_.x(), p.x(), m.DynBarCount());
    // A zoom takes at least three bars: 10..12 is accepted, 10..11 leaves the view as it was.
    if (b.Last - b.First > 1) SetView(b);
    press_ = {-10000, 0};
    chart_->SetFocusRect({});
    chart_->update();
  }
}

void TSS_StratS::accept() {
  // The sum goes to the table as a new curve; a full table or a cancelled name sends nothing.
  models::TFindDynamic& model = *in_.Chart.Model;
  SendStrategyElement(this, context_, "Sum Curve", [&](const std::string& Name) {
    return TCurveElement::CreateFromArray(model, -1, Name, sum_);
  });
  // Reached whatever SendStrategyElement returned, so the window closes even when the name was
  // cancelled.
  foundation::TCorvaFontForm::accept();
}

}  // namespace strategies
