/*
 * Edits a training regime in a modal dialog, including a weight for each bar that the user paints
 * with the mouse over a price picture. The dialog works on copies, regime_ and weights_; Edited
 * joins them with the controls, and ShowTrainingRegime writes the result back only on OK. A drag
 * goes from pixels to bar numbers through view_, then to times, which select the weights to paint.
 * PaintPicture draws from the same view_ and weights_, so changes to either are followed by a
 * repaint. Bar numbers run from 1 to n_, and a drag_x_ of -1000 means that no drag is on.
 */
#include "neuralnet/windows/training_regime_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/colour.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "prices/price_series.h"
#include "prices/windows/number_input.h"

namespace neuralnet {

namespace {

using foundation::MakeControl;

// One index serves for the combo item, the page and the stored RegimeKind, so the order here must
// stay in step with the Regime constants.
constexpr const char* KindNames[] = {"All Price Bars", "Use Last %x Price Bars before LBC",
                                     "Use Last %x Linear Distributed Price Bars before LBC", "Multiframe Training",
                                     "Manually"};
constexpr const char* WeightNames[] = {"De-Emphasize", "Regular", "Emphasize"};

QToolButton* Tool(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = MakeControl<QToolButton>(parent, name, text);
  b->setToolTip(hint);
  return b;
}

}  // namespace

// Weight 0 is grey, 2 is full red, and 1 or a value outside 0 to 2 is pale red. The swatches and
// the picture both take their colours from here.
int32_t RegimeWeightColour(int32_t Weight) {
  switch (Weight) {
    case 0:
      return foundation::Rgb(209, 209, 207);
    case 2:
      return foundation::Rgb(255, 0, 0);
    default:
      return foundation::Rgb(255, 191, 189);
  }
}

TMM_NN_DistrLearn::TMM_NN_DistrLearn(const RegimeWindowLinks& Links, const TTrainingRegime& Regime, QWidget* parent)
    : TCorvaFontForm(parent), links_(Links), weights_(foundation::TCorvaIntegerList::CreateCopy(Regime.BarWeights)) {
  regime_.AssignStored(Regime);
  setObjectName("MM_NN_DistrLearn");
  setWindowTitle("Training Regime");
  // Weights belong to the bar times by position, so a list of another length cannot be matched.
  // With 500 weights for 620 times the whole list is replaced by uniform weights, not padded.
  if (links_.BarTimes && weights_.Count() != links_.BarTimes->Count()) {
    TTrainingRegime uniform;
    uniform.SetUniformWeights(*links_.BarTimes);
    weights_ = foundation::TCorvaIntegerList::CreateCopy(uniform.BarWeights);
  }
  // At least one bar, so that view_ and the clamp in BarAtX have a valid range even without a
  // model.
  n_ = links_.Model ? std::max(1, links_.Model->GridCount()) : 1;
  view_ = {1, n_};

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Kind", this));
  combo_box1_ = MakeControl<QComboBox>(this, "ComboBox1");
  for (const char* k : KindNames) combo_box1_->addItem(k);
  top->addWidget(combo_box1_, 1);
  layout->addLayout(top);

  panel_bars_ = MakeControl<QWidget>(this, "Panel5");
  auto* pb = new QHBoxLayout(panel_bars_);
  pb->setContentsMargins(0, 0, 0, 0);
  pb->addWidget(new QLabel("Use Last", panel_bars_));
  spin_edit1_ = MakeControl<QSpinBox>(panel_bars_, "SpinEdit1");
  spin_edit1_->setRange(35, 10000000);
  // A stored count below the range is raised: 10 is shown as 35, and Edited then returns 35.
  spin_edit1_->setValue(std::clamp(Regime.RegimeBars, 35, 10000000));
  pb->addWidget(spin_edit1_);
  pb->addWidget(new QLabel("Price Bars", panel_bars_));
  pb->addStretch(1);
  layout->addWidget(panel_bars_);

  panel_memory_ = MakeControl<QWidget>(this, "Panel10");
  auto* pm = new QHBoxLayout(panel_memory_);
  pm->setContentsMargins(0, 0, 0, 0);
  pm->addWidget(new QLabel("Stock Market Memory", panel_memory_));
  num_inp1_ = new prices::NumberInput("NumInp1", 2, 1000, 1, std::clamp(Regime.Smoothing, 2.0, 1000.0), panel_memory_);
  pm->addWidget(num_inp1_);
  pm->addStretch(1);
  layout->addWidget(panel_memory_);

  // The pages follow the kind; their tabs are not offered.
  pages_ = MakeControl<QTabWidget>(this, "PageControl1");
  pages_->tabBar()->hide();
  // Four empty pages fill indexes 0 to 3 so that the manual page lands on index 4. Edited reads
  // the kind from the page index and relies on this.
  for (int k = 0; k < 4; ++k) pages_->addTab(new QWidget(pages_), KindNames[k]);
  auto* manual = MakeControl<QWidget>(pages_, "TabSheet5");
  auto* mv = new QVBoxLayout(manual);
  auto* tools = new QHBoxLayout;
  paint_tool_ = Tool(manual, "SpeedButton5", "Paint", "Paint the weights of the bars dragged over");
  zoom_tool_ = Tool(manual, "SpeedButton6", "Zoom", "Show the bars dragged over");
  for (QToolButton* b : {paint_tool_, zoom_tool_}) {
    b->setCheckable(true);
    // The two tools switch each other off in their clicked handlers below. A click on the checked
    // tool therefore leaves both off, which an exclusive pair would not allow.
    b->setAutoExclusive(false);
    tools->addWidget(b);
  }
  paint_tool_->setChecked(true);
  struct ViewTool {
    const char* name;
    const char* text;
    const char* hint;
    RegimeViewStep step;
  } const viewTools[] = {{"SpeedButton8", "All", "Show all bars", RegimeViewStep::Whole},
                         {"SpeedButton7", "-", "Widen the view", RegimeViewStep::Widen},
                         {"SpeedButton9", "+", "Narrow the view", RegimeViewStep::Narrow},
                         {"SpeedButton11", "<", "Move the view left", RegimeViewStep::Left},
                         {"SpeedButton10", ">", "Move the view right", RegimeViewStep::Right}};
  for (const ViewTool& t : viewTools) {
    QToolButton* b = Tool(manual, t.name, t.text, t.hint);
    // The step is captured by value because viewTools is a local array that is gone once the
    // constructor returns.
    connect(b, &QToolButton::clicked, this, [this, s = t.step] { Step(s); });
    tools->addWidget(b);
  }
  static_text1_ = MakeControl<QLabel>(manual, "StaticText1");
  static_text1_->setMinimumWidth(140);
  tools->addWidget(static_text1_, 1);
  mv->addLayout(tools);
  picture_ = MakeControl<NNPaintBox>(manual, "PaintBox1");
  picture_->setMinimumHeight(200);
  picture_->Paint = [this](QPainter& p, const QRect& r) { PaintPicture(p, r); };
  picture_->MouseDown = [this](int X, int, Qt::MouseButton) { drag_x_ = drag_now_ = X; };
  // The time text and PointerMoved follow the pointer with or without a drag; only the drag
  // rectangle needs a repaint.
  picture_->MouseMove = [this](int X, int, Qt::MouseButtons) {
    if (drag_x_ != -1000) {
      drag_now_ = X;
      picture_->update();
    }
    const double t = TimeAtX(X);
    if (links_.TimeToText) static_text1_->setText(QString::fromStdString(links_.TimeToText(t)));
    if (links_.PointerMoved) links_.PointerMoved(t);
  };
  picture_->MouseUp = [this](int X, int, Qt::MouseButton) { MouseUp(X); };
  mv->addWidget(picture_, 1);
  auto* use = MakeControl<QGroupBox>(manual, "RadioGroup1", "Use");
  auto* uv = new QHBoxLayout(use);
  auto* group = new QButtonGroup(use);
  // The loop index is the weight itself: ChosenWeight returns the position of the checked button,
  // and RegimeWeightColour gives its swatch the same colour as in the picture.
  for (int w = 0; w < 3; ++w) {
    auto* swatch = MakeControl<QLabel>(use, w == 0 ? "Shape1" : (w == 1 ? "Shape2" : "Shape3"));
    swatch->setFixedSize(14, 14);
    swatch->setAutoFillBackground(true);
    QPalette pal = swatch->palette();
    pal.setColor(QPalette::Window, foundation::BgrToQColor(RegimeWeightColour(w)));
    swatch->setPalette(pal);
    weight_buttons_[w] = new QRadioButton(WeightNames[w], use);
    group->addButton(weight_buttons_[w]);
    uv->addWidget(swatch);
    uv->addWidget(weight_buttons_[w]);
  }
  weight_buttons_[1]->setChecked(true);
  auto* setAll = MakeControl<QPushButton>(use, "BitBtn1", "Set All to");
  // Acts on the whole weight list, whatever part of it view_ shows.
  connect(setAll, &QPushButton::clicked, this, [this] {
    weights_.Fill(ChosenWeight());
    picture_->Invalidate();
  });
  uv->addStretch(1);
  uv->addWidget(setAll);
  mv->addWidget(use);
  pages_->addTab(manual, KindNames[4]);
  layout->addWidget(pages_, 1);

  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn2", "BitBtn3");
  layout->addLayout(buttons.row);
  // activated is sent only for a choice by the user, so the setCurrentIndex inside ChooseKind does
  // not call back into it.
  connect(combo_box1_, &QComboBox::activated, this, [this](int K) { ChooseKind(K); });
  connect(paint_tool_, &QToolButton::clicked, this, [this](bool On) {
    if (On) zoom_tool_->setChecked(false);
  });
  // clicked is not sent by setChecked, so these two handlers do not set each other off.
  connect(zoom_tool_, &QToolButton::clicked, this, [this](bool On) {
    if (On) paint_tool_->setChecked(false);
  });
  resize(640, 165);
  CompleteCreation();
  // Comes last because it touches the combo, both panels and the pages. A stored kind above 4
  // opens as "Manually".
  ChooseKind(std::clamp<int>(Regime.RegimeKind, 0, 4));
}

// Keeps the combo and the page on the same index and shows only the input the kind uses. The
// window grows to 477 for the manual picture and shrinks to 165 for the others, keeping its width.
void TMM_NN_DistrLearn::ChooseKind(int Kind) {
  combo_box1_->setCurrentIndex(Kind);
  pages_->setCurrentIndex(Kind);
  panel_bars_->setVisible(Kind == RegimeLastBars || Kind == RegimeLinearBars);
  panel_memory_->setVisible(Kind == RegimeMultiframe);
  pages_->setVisible(Kind == RegimeManual);
  resize(width(), Kind == RegimeManual ? 477 : 165);
}

// Starts from the stored regime and then overwrites the four edited fields, so the order matters.
// The weights are returned for each kind, not only the manual one, and as a copy separate from
// weights_.
TTrainingRegime TMM_NN_DistrLearn::Edited() const {
  TTrainingRegime r;
  r.AssignStored(regime_);
  r.RegimeKind = static_cast<uint8_t>(pages_->currentIndex());
  r.RegimeBars = spin_edit1_->value();
  r.Smoothing = num_inp1_->Value();
  r.BarWeights = foundation::TCorvaIntegerList::CreateCopy(weights_);
  return r;
}

void TMM_NN_DistrLearn::Step(RegimeViewStep S) {
  if (StepRegimeView(view_, S, n_)) picture_->Invalidate();
}

// The fallback of 1 is the regular weight.
int32_t TMM_NN_DistrLearn::ChosenWeight() const {
  for (int w = 0; w < 3; ++w)
    if (weight_buttons_[w]->isChecked()) return w;
  return 1;
}

// Spreads bars 1 to n_ evenly between the model's StartTime and EndTime. With n_ 101, start 1000
// and end 1200, bar 51 falls on 1000 + 50 * 200 / 100 = 1100. A single bar gives StartTime, which
// also avoids dividing by zero, and without a model the result is 0.
double TMM_NN_DistrLearn::TimeOfBar(int32_t Bar) const {
  if (!links_.Model || n_ < 2) return links_.Model ? links_.Model->StartTime : 0;
  const models::TFindDynamic& m = *links_.Model;
  return m.StartTime + (Bar - 1) * (m.EndTime - m.StartTime) / (n_ - 1);
}

// Maps pixel 0 to the first bar in view and the last pixel to the last one. X is not held to the
// picture, so a pointer outside it gives a time beyond the view.
double TMM_NN_DistrLearn::TimeAtX(int X) const {
  const int w = std::max(1, picture_->width() - 1);
  const double tL = TimeOfBar(view_.First), tR = TimeOfBar(view_.Last);
  return tL + (tR - tL) * X / w;
}

// Rounds to the nearest bar: for a view of 11 to 31 in a picture 201 wide, X 57 gives 11 + 20 * 57
// / 200 = 16.7, hence 17. The result is held to 1 to n_ and not to the view, so X -20 gives bar 9.
int32_t TMM_NN_DistrLearn::BarAtX(int X) const {
  const int w = std::max(1, picture_->width() - 1);
  const double bar = view_.First + static_cast<double>(view_.Last - view_.First) * X / w;
  return std::clamp(static_cast<int32_t>(std::lround(bar)), 1, n_);
}

// Ends the drag and applies it. Both bars are worked out before the drag marks are reset, and
// swapped after a drag to the left. A zoom needs at least 5 bars: 20 to 24 is taken, 20 to 23
// leaves the view alone. Painting passes times rather than bar numbers, because weights_ goes with
// BarTimes and not with the even grid of the view.
void TMM_NN_DistrLearn::MouseUp(int X) {
  if (drag_x_ == -1000) return;
  int32_t a = BarAtX(drag_x_), b = BarAtX(X);
  drag_x_ = drag_now_ = -1000;
  if (a > b) std::swap(a, b);
  if (zoom_tool_->isChecked()) {
    if (b - a + 1 >= 5) view_ = {a, b};
  } else if (links_.BarTimes) {
    PaintBarWeights(weights_, *links_.BarTimes, TimeOfBar(a), TimeOfBar(b), ChosenWeight());
  }
  picture_->Invalidate();
}

void TMM_NN_DistrLearn::PaintPicture(QPainter& P, const QRect& R) {
  P.fillRect(R, Qt::white);
  if (!links_.Model || !links_.BarTimes) return;
  const double tL = TimeOfBar(view_.First), tR = TimeOfBar(view_.Last);
  // A view of no length has no scale to map times with, so only the white ground is drawn.
  if (tR <= tL) return;
  // The upper three quarters hold the weights and the closes, the rest the time axis: a height of
  // 200 from top 0 puts the border at 150.
  const int band = R.top() + R.height() * 3 / 4;
  auto xOf = [&](double T) {
    return foundation::ValueToPixel(R.left(), R.right(), tL, tR, T);
  };
  // The runs of equal weight.
  const foundation::TCorvaDoubleList& times = *links_.BarTimes;
  const int32_t count = std::min(times.Count(), weights_.Count());
  const double step = links_.Model->Prices().Tick > 0 ? links_.Model->Prices().Tick : 0;
  // Each pass takes the longest run of equal weights from a to b: 1 1 2 2 2 gives 0 to 1, then 2
  // to 4. These indexes start at 0, unlike the bar numbers. Runs wholly outside the view are
  // skipped, and the others are widened by step on both sides and cut at the picture's edges.
  for (int32_t a = 0; a < count;) {
    int32_t b = a;
    while (b + 1 < count && weights_.Get(b + 1) == weights_.Get(a)) ++b;
    if (b > a && times.Get(b) >= tL && times.Get(a) <= tR) {
      const int x1 = std::clamp(xOf(times.Get(a) - step), R.left(), R.right());
      const int x2 = std::clamp(xOf(times.Get(b) + step), R.left(), R.right());
      P.fillRect(QRect(QPoint(x1, R.top()), QPoint(x2, band)), foundation::BgrToQColor(RegimeWeightColour(weights_.Get(a))));
    }
    a = b + 1;
  }
  // The closes over the view.
  const prices::TTime_Set& prices = links_.Model->Prices();
  // The starting values make the first close in view replace both. With no close in view, hi stays
  // below lo, and the test below skips the line.
  double lo = 1e300, hi = -1e300;
  for (int32_t i = 1; i <= prices.Count(); ++i) {
    const double t = prices.Bar(i).Time;
    if (t < tL || t > tR) continue;
    const double c = prices.Bar(i).Values[prices::ColClose];
    lo = std::min(lo, c);
    hi = std::max(hi, c);
  }
  // Also keeps a range of zero, where all closes in view are equal, out of the scaling.
  if (hi > lo) {
    P.setPen(QPen(Qt::black, 1));
    QPolygon line;
    for (int32_t i = 1; i <= prices.Count(); ++i) {
      const double t = prices.Bar(i).Time;
      if (t < tL || t > tR) continue;
      // The lower pixel is given with lo and the upper with hi, so higher closes stand higher,
      // with a margin of 2 pixels at each end.
      line << QPoint(xOf(t), foundation::ValueToPixel(band - 2, R.top() + 2, lo, hi, prices.Bar(i).Values[prices::ColClose]));
    }
    P.drawPolyline(line);
  }
  if (links_.DrawTimeAxis) links_.DrawTimeAxis(P, {R.left(), band, R.right(), R.bottom()}, tL, tR);
  if (links_.Lbc >= tL && links_.Lbc <= tR) {
    P.setPen(QPen(Qt::black, 1));
    const int x = xOf(links_.Lbc);
    P.drawLine(x, R.top(), x, R.bottom());
  }
  // The start of the drag may lie to the right of the pointer, so the corners are sorted before
  // the dotted frame is drawn.
  if (drag_x_ != -1000) {
    P.setPen(QPen(Qt::black, 1, Qt::DotLine));
    P.setBrush(Qt::NoBrush);
    P.drawRect(QRect(QPoint(std::min(drag_x_, drag_now_), R.top()), QPoint(std::max(drag_x_, drag_now_), band)));
  }
}

// Cancel leaves Regime untouched. On OK only the kind, bars, smoothing and weights are written,
// and the rest of the caller's regime stays as it is. The weights are copied again because edited
// is gone after the return.
bool ShowTrainingRegime(const RegimeWindowLinks& Links, TTrainingRegime& Regime, QWidget* parent) {
  TMM_NN_DistrLearn window(Links, Regime, parent);
  if (parent) window.setFont(parent->font());
  foundation::PlaceNearCursor(&window, true, true);
  if (window.exec() != QDialog::Accepted) return false;
  const TTrainingRegime edited = window.Edited();
  Regime.RegimeKind = edited.RegimeKind;
  Regime.RegimeBars = edited.RegimeBars;
  Regime.Smoothing = edited.Smoothing;
  Regime.BarWeights = foundation::TCorvaIntegerList::CreateCopy(edited.BarWeights);
  return true;
}

}  // namespace neuralnet
