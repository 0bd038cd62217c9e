#include "prices/windows/chaos_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/axes.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/text_toolbox.h"
#include "prices/bar_quantities.h"
#include "prices/price_series.h"

namespace prices {

using foundation::IsMissing;
using foundation::MissingValue;
using foundation::PercentRect0;
using foundation::ScreenRect;

namespace {

// A flicker-free paint box that hands its painting and its pointer moves to the window.
class ChaosPaintBox final : public QWidget {
 public:
  ChaosPaintBox(const char* Name, std::function<void(QPainter&, int, int)> Paint,
                std::function<void(int, int)> Move, bool Cross)
      : paint_(std::move(Paint)), move_(std::move(Move)) {
    setObjectName(Name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(static_cast<bool>(move_));
    if (Cross) setCursor(Qt::CrossCursor);
    setMinimumSize(160, 90);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    paint_(canvas, width(), height());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (move_) move_(e->position().toPoint().x(), width());
  }

 private:
  std::function<void(QPainter&, int, int)> paint_;
  std::function<void(int, int)> move_;
};

QWidget* Titled(const char* Title, QWidget* Box) {
  auto* group = new QGroupBox(Title);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(Box);
  return group;
}

QString Fixed3(const char* Prefix, double V) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%5.3f", Prefix, V);
  return QString::fromLatin1(text);
}


// The duration of N bars in days over the series' span.
double BarsDuration(const TTime_Set& S, double N) {
  if (S.Count() < 1 || IsMissing(S.TimeMin) || IsMissing(S.TimeMax)) return 0;
  return N * (S.TimeMax - S.TimeMin) / (S.Count() * (1.0 / 36525));
}

// The position of Period on the logarithmic axis Shortest..Longest over Left..Right.
int PeriodPixel(double Period, double Shortest, double Longest, int Left, int Right) {
  if (!(Shortest > 0) || !(Longest > Shortest)) return Left;
  return Left + static_cast<int>(std::lround((Right - Left) * std::log(Period / Shortest) /
                                             std::log(Longest / Shortest)));
}

}  // namespace

TWW_QVMemoryStatus::TWW_QVMemoryStatus(TTime_Set& Series, ChaosTimeTexts Texts, QWidget* parent)
    : TCorvaFontForm(parent), series_(Series), texts_(std::move(Texts)) {
  setObjectName("WW_QVMemoryStatus");
  setWindowTitle("Quarvel: Chaos Theory");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_DeleteOnClose);

  // ---- Page "Hurst Exponent" ----
  auto* hurst = new QWidget;
  target_ = new TFrame_Stock_Index;
  target_->setObjectName("Frame_Stock_Index1");
  algorithm_ = new QComboBox;
  algorithm_->setObjectName("ComboBox1");
  for (const char* name : ChaosAlgorithmNames) algorithm_->addItem(name);
  overlap_ = new QComboBox;
  overlap_->setObjectName("ComboBox2");
  overlap_->addItems({"0%", "50%", "66%", "75%", "90%"});
  overlap_->setCurrentIndex(2);
  calculate_ = new QPushButton("Calculate");
  calculate_->setObjectName("BitBtn1");

  auto* indexGroup = new QGroupBox("Index");
  (new QVBoxLayout(indexGroup))->addWidget(target_);
  auto* algorithmGroup = new QGroupBox("Algorithm");
  auto* algorithmLayout = new QHBoxLayout(algorithmGroup);
  algorithmLayout->addWidget(algorithm_);
  algorithmLayout->addWidget(new QLabel("Overlap"));
  algorithmLayout->addWidget(overlap_);
  auto* controls = new QVBoxLayout;
  controls->addWidget(indexGroup);
  controls->addWidget(algorithmGroup);
  controls->addWidget(calculate_);
  controls->addStretch(1);

  periodogram_box_ = new ChaosPaintBox(
      "PaintBoxPeriodogram", [this](QPainter& c, int w, int h) { PaintPeriodogram(c, w, h); },
      nullptr, false);
  distribution_box_ = new ChaosPaintBox(
      "PaintBoxDistribution", [this](QPainter& c, int w, int h) { PaintDistribution(c, w, h); },
      nullptr, false);
  view_box_ = new ChaosPaintBox(
      "PaintBoxView", [this](QPainter& c, int w, int h) { PaintIndexView(c, w, h); }, nullptr,
      false);
  diagram_box_ = new ChaosPaintBox(
      "PaintBoxDiagram", [this](QPainter& c, int w, int h) { PaintDiagram(c, w, h); },
      [this](int x, int w) { DiagramMouseMove(x, w); }, true);
  auto* charts = new QGridLayout;
  charts->addWidget(Titled("Index Periodogram", periodogram_box_), 0, 0);
  charts->addWidget(Titled("Index Distribution (covers 95%)", distribution_box_), 1, 0);
  charts->addWidget(Titled("Index View", view_box_), 2, 0);
  charts->addWidget(Titled("Diagram", diagram_box_), 0, 1, 3, 1);
  charts->setColumnStretch(0, 2);
  charts->setColumnStretch(1, 3);
  auto* hurstLayout = new QHBoxLayout(hurst);
  hurstLayout->addLayout(controls);
  hurstLayout->addLayout(charts, 1);

  // ---- Page "Phase Space" ----
  auto* phasePage = new QWidget;
  phase_y_frame_ = new TFrame_Stock_Index;
  phase_y_frame_->setObjectName("Frame_Stock_Index2");
  phase_x_frame_ = new TFrame_Stock_Index;
  phase_x_frame_->setObjectName("Frame_Stock_Index3");
  y_lag_ = new QSpinBox;
  y_lag_->setObjectName("SpinEdit1");
  y_lag_->setRange(0, 10000);
  y_lag_->setValue(100);
  x_lag_ = new QSpinBox;
  x_lag_->setObjectName("SpinEdit2");
  x_lag_->setRange(0, 5000);
  x_lag_->setValue(0);
  calculate_phase_ = new QPushButton("Calculate");
  calculate_phase_->setObjectName("BitBtn2");
  const auto coordinate = [](const char* Title, QWidget* Frame, QSpinBox* Lag) {
    auto* group = new QGroupBox(Title);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(Frame);
    auto* lag = new QHBoxLayout;
    lag->addWidget(new QLabel("Shift Lag"));
    lag->addWidget(Lag, 1);
    layout->addLayout(lag);
    return group;
  };
  auto* phaseControls = new QVBoxLayout;
  phaseControls->addWidget(coordinate("Y Coordinate", phase_y_frame_, y_lag_));
  phaseControls->addWidget(coordinate("X Coordinate", phase_x_frame_, x_lag_));
  phaseControls->addWidget(calculate_phase_);
  phaseControls->addStretch(1);
  phase_box_ = new ChaosPaintBox(
      "PaintBoxPhase", [this](QPainter& c, int w, int h) { PaintPhase(c, w, h); }, nullptr, false);
  strip_box_ = new ChaosPaintBox(
      "PaintBox1", [this](QPainter& c, int w, int h) { PaintTimeStrip(c, w, h); },
      [this](int x, int w) { TimeStripMouseMove(x, w); }, true);
  // The time axis sizes its slanted labels by the strip's height: tall enough to read them.
  strip_box_->setMinimumHeight(70);
  strip_box_->setMaximumHeight(80);
  auto* phaseCharts = new QVBoxLayout;
  phaseCharts->addWidget(phase_box_, 1);
  phaseCharts->addWidget(strip_box_);
  auto* phaseLayout = new QHBoxLayout(phasePage);
  phaseLayout->addLayout(phaseControls);
  phaseLayout->addLayout(phaseCharts, 1);

  pages_ = new QTabWidget;
  pages_->setObjectName("PageControl1");
  pages_->addTab(hurst, "Hurst Exponent");
  pages_->addTab(phasePage, "Phase Space");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  resize(1000, 680);

  // Opening: the target the bar quantity "Ln Gain" (no notices), the phase indices relative
  // oscillators 5/100/100 that tell this window of each change.
  const foundation::ObjectSet every = foundation::ObjectSet::Range(0, NumIndexKinds - 1);
  target_definition_ = DefaultIndexDefinition();
  target_definition_.Kind = IndexKindQuantity;
  target_definition_.Quantity = 82;
  target_->Setup(-1, this, texts_.Zigzag, every, target_definition_);
  phase_y_definition_ = DefaultIndexDefinition();
  phase_y_definition_.RpoWindow1 = 5, phase_y_definition_.RpoWindow2 = 100;
  phase_y_definition_.RpoWindow3 = 100;
  phase_x_definition_ = phase_y_definition_;
  phase_y_frame_->Setup(foundation::MsgChaosIndexChanged, this, texts_.Zigzag, every, phase_y_definition_);
  phase_x_frame_->Setup(foundation::MsgChaosIndexChanged, this, texts_.Zigzag, every, phase_x_definition_);

  connect(calculate_, &QPushButton::clicked, this, [this] { CalculateHurst(); });
  connect(calculate_phase_, &QPushButton::clicked, this, [this] { CalculatePhase(); });
  const auto cleared = [this] {
    diagram_.Points.Clear();
    diagram_box_->update();
  };
  connect(algorithm_, &QComboBox::currentIndexChanged, this, cleared);
  connect(overlap_, &QComboBox::currentIndexChanged, this, cleared);
  connect(y_lag_, &QSpinBox::valueChanged, this, [this] { CalculatePhase(); });
  connect(x_lag_, &QSpinBox::valueChanged, this, [this] { CalculatePhase(); });
  setting_up_ = false;
  CompleteCreation();
}

TWW_QVMemoryStatus::~TWW_QVMemoryStatus() = default;

void TWW_QVMemoryStatus::OnMessage(int msg, int wparam, intptr_t lparam) {
  if (msg == foundation::MsgChaosIndexChanged) {
    if (lparam == reinterpret_cast<intptr_t>(static_cast<QWidget*>(this))) CalculatePhase();
  } else if (msg == foundation::MsgPriceDataReplaced) {
    close();
  } else {
    TCorvaFontForm::OnMessage(msg, wparam, lparam);
  }
}

void TWW_QVMemoryStatus::SetTargetDefinition(const IndexDefinition& Definition) {
  target_definition_ = Definition;
  target_->SetDefinition(Definition);
}

void TWW_QVMemoryStatus::SetPhaseDefinitions(const IndexDefinition& Y, const IndexDefinition& X) {
  phase_y_definition_ = Y;
  phase_x_definition_ = X;
  phase_y_frame_->SetDefinition(Y);
  phase_x_frame_->SetDefinition(X);
}

void TWW_QVMemoryStatus::ClearDiagram() {
  const double longest = diagram_.LongestPeriod;
  diagram_ = HurstDiagram{};
  diagram_.LongestPeriod = longest;
  lower_fit_.Clear();
  upper_fit_.Clear();
  lower_text_.clear();
  upper_text_.clear();
  period_under_mouse_ = MissingValue;
  split_x_ = -10000;
  present_.Clear();
  periodogram_.clear();
}

bool TWW_QVMemoryStatus::CalculateHurst() {
  calculate_->setEnabled(false);
  ClearDiagram();
  target_->GetDefinition(target_definition_);
  series_.CalcIndex(target_definition_, &index_);
  diagram_.ShortestPeriod = BarsDuration(series_, 10);
  for (int32_t i = 1; i <= index_.Count(); ++i)
    if (!IsMissing(index_[i])) present_.Add(index_[i]);

  foundation::ShowProgress("Quarvel: Chaos Theory", "Calculate ...", true);
  bool done = ComputeHurstDiagram(index_, series_.TimeMin, series_.TimeMax,
                                  algorithm_->currentIndex(),
                                  ChaosOverlapDivisors[static_cast<size_t>(
                                      std::clamp(overlap_->currentIndex(), 0, 4))],
                                  diagram_);
  if (done) {
    TTempArray times;
    times.LoadTimes(series_);
    periodogram_ = IndexPeriodogram(index_, times, diagram_.ShortestPeriod,
                                    diagram_.LongestPeriod);
    done = !periodogram_.empty();
  }
  foundation::HideProgress();
  calculate_->setEnabled(true);
  RepaintHurst();
  return done;
}

void TWW_QVMemoryStatus::RepaintHurst() {
  diagram_box_->update();
  periodogram_box_->update();
  distribution_box_->update();
  view_box_->update();
}

void TWW_QVMemoryStatus::CalculatePhase() {
  if (setting_up_) return;
  phase_x_frame_->GetDefinition(phase_x_definition_);
  phase_y_frame_->GetDefinition(phase_y_definition_);
  series_.CalcIndex(phase_x_definition_, &phase_x_);
  series_.CalcIndex(phase_y_definition_, &phase_y_);
  phase_.Clear();
  const int32_t xLag = x_lag_->value(), yLag = y_lag_->value();
  for (int32_t i = 1; i <= series_.Count(); ++i) {
    const double x = phase_x_.Lagged(i, xLag), y = phase_y_.Lagged(i, yLag);
    if (!IsMissing(x) && !IsMissing(y)) phase_.Add(x, y);
  }
  phase_.Bounds(phase_min_x_, phase_max_x_, phase_min_y_, phase_max_y_);
  phase_box_->update();
}

ScreenRect TWW_QVMemoryStatus::DiagramArea(int Width, int Height) const {
  const ScreenRect box{0, 0, Width, Height};
  return PercentRect0(box, 25, 3, 97, 75);
}

void TWW_QVMemoryStatus::DiagramMouseMove(int X, int Width) {
  const ScreenRect area = DiagramArea(Width, diagram_box_->height());
  const double shortest = diagram_.ShortestPeriod, longest = diagram_.LongestPeriod;
  const double share = area.Right > area.Left
                           ? static_cast<double>(X - area.Left) / (area.Right - area.Left)
                           : 0;
  period_under_mouse_ = shortest > 0 && longest > 0 ? shortest * std::pow(longest / shortest, share)
                                                    : MissingValue;
  lower_text_.clear();
  upper_text_.clear();
  lower_fit_.Clear();
  upper_fit_.Clear();
  if (!IsMissing(diagram_.H)) {
    split_x_ = -10000;
    const foundation::TCorvaDoubleAndDoubleList& points = diagram_.Points;
    if (X > area.Left && X < area.Right && points.Count() > 5) {
      split_x_ = X;
      const double first = points.Items(0).X, last = points.Items(points.Count() - 1).X;
      const double u = first + (last - first) * share;
      SplitFit lower, upper;
      SplitDiagramFits(points, u, lower, upper);
      const auto line = [&points](const SplitFit& f, foundation::TCorvaDoubleAndDoubleList& out) {
        for (const foundation::TDoubleAndDouble& p : points.Records())
          out.Add(p.X, f.Slope * p.X + f.Intercept);
      };
      if (lower.Found) {
        lower_text_ = Fixed3("H(<period)=", lower.Slope);
        line(lower, lower_fit_);
      }
      if (upper.Found) {
        upper_text_ = Fixed3("H(>period)=", upper.Slope);
        line(upper, upper_fit_);
      }
    }
  }
  diagram_box_->update();
  periodogram_box_->update();
}

void TWW_QVMemoryStatus::TimeStripMouseMove(int X, int Width) {
  if (series_.Count() < 1 || Width <= 1 || IsMissing(series_.TimeMin)) return;
  const double t = series_.TimeMin + (series_.TimeMax - series_.TimeMin) * X / (Width - 1.0);
  selected_bar_ = series_.IndexAtOrBefore(1, t);
  phase_box_->update();
}

void TWW_QVMemoryStatus::PaintDiagram(QPainter& Canvas, int Width, int Height) {
  const ScreenRect box{0, 0, Width, Height};
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  const foundation::TCorvaDoubleAndDoubleList& points = diagram_.Points;
  double minX, maxX, minY, maxY;
  points.Bounds(minX, maxX, minY, maxY);
  if (points.Count() == 0 || !(maxY > minY)) return;
  const ScreenRect area = DiagramArea(Width, Height);
  const ScreenRect periodAxis = PercentRect0(box, 25, 75, 97, 100);
  const ScreenRect valueAxis = PercentRect0(box, 1, 3, 25, 75);

  Canvas.setPen(QPen(QColor(0, 255, 0), 3));
  points.DrawXYScaled(Canvas, area, minX, maxX, minY, maxY);
  // The null curve and the split fits on the diagram's scale, cut at the plotting area.
  const auto curve = [&](const foundation::TCorvaDoubleAndDoubleList& list, const QPen& pen) {
    if (list.Count() < 2) return;
    QPolygon line;
    for (const foundation::TDoubleAndDouble& p : list.Records())
      line << QPoint(foundation::ValueToPixel(area.Left, area.Right, minX, maxX, p.X),
                     foundation::ValueToPixel(area.Bottom, area.Top, minY, maxY, p.Y));
    Canvas.save();
    Canvas.setClipRect(QRect(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom)));
    Canvas.setPen(pen);
    Canvas.drawPolyline(line);
    Canvas.restore();
  };
  curve(diagram_.NullPoints, QPen(Qt::gray, 1, Qt::DashDotLine));
  curve(lower_fit_, QPen(Qt::red, 1));
  curve(upper_fit_, QPen(Qt::blue, 1));
  double vMinX, vMaxX, vMinY, vMaxY;
  diagram_.VPoints.Bounds(vMinX, vMaxX, vMinY, vMaxY);
  Canvas.setPen(QPen(QColor(255, 255, 0), 2));
  diagram_.VPoints.DrawXYScaled(Canvas, area, minX, maxX, vMinY, vMaxY);

  Canvas.setPen(QPen(Qt::black, 1));
  foundation::DrawValueAxis(Canvas, valueAxis, 1, minY, maxY, "");
  if (diagram_.ShortestPeriod > 0 && diagram_.LongestPeriod > diagram_.ShortestPeriod)
    foundation::DrawPeriodAxis(Canvas, periodAxis, 0, diagram_.ShortestPeriod,
                               diagram_.LongestPeriod, "");

  QFont bold("Arial");
  bold.setPointSize(9);
  bold.setBold(true);
  Canvas.setFont(bold);
  const int h = Canvas.fontMetrics().height();
  const int ascent = Canvas.fontMetrics().ascent();
  if (!IsMissing(diagram_.H)) {
    Canvas.setPen(Qt::black);
    Canvas.drawText(1, 1 + ascent, Fixed3("H(all)=", diagram_.H));
    Canvas.setPen(Qt::red);
    if (!IsMissing(period_under_mouse_))
      Canvas.drawText(1, h + 3 + ascent,
                      "Period=" + QString::fromStdString(
                                      foundation::PeriodToText(1, period_under_mouse_)));
    Canvas.drawText(1, 2 * h + 2 + ascent, lower_text_);
    Canvas.setPen(Qt::blue);
    Canvas.drawText(1, 3 * h + 4 + ascent, upper_text_);
  }
  if (split_x_ != -10000) {
    Canvas.setPen(QPen(Qt::red, 1, Qt::DashDotLine));
    Canvas.drawLine(split_x_, area.Top, split_x_, area.Bottom);
  }
  QFont legend("Arial");
  legend.setPointSize(8);
  Canvas.setFont(legend);
  const int lh = Canvas.fontMetrics().height();
  int y = area.Bottom - (5 * lh + 5) + Canvas.fontMetrics().ascent();
  const auto entry = [&](const QString& text, const QColor& colour) {
    Canvas.setPen(colour);
    Canvas.drawText(area.Left + 4, y, text);
    y += lh + 1;
  };
  entry(algorithm_->currentText() + " diagram", QColor(0, 160, 0));
  entry("Null", Qt::gray);
  entry("V Stat.", QColor(200, 170, 0));
}

void TWW_QVMemoryStatus::PaintPeriodogram(QPainter& Canvas, int Width, int Height) {
  const ScreenRect box{0, 0, Width, Height};
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (periodogram_.empty()) return;
  foundation::TCorvaDoubleList amplitudes;
  for (const double a : periodogram_) amplitudes.Add(a);
  const ScreenRect plot = PercentRect0(box, 1, 1, 100, 61);
  Canvas.setPen(QPen(Qt::red, 1));
  amplitudes.DrawLine(Canvas, plot);
  const double shortest = diagram_.ShortestPeriod, longest = diagram_.LongestPeriod;
  if (!(shortest > 0 && longest > shortest)) return;
  Canvas.setPen(QPen(Qt::black, 1));
  foundation::DrawPeriodAxis(Canvas, PercentRect0(box, 1, 61, 100, 100), 0, shortest,
                             longest, "");
  if (!IsMissing(period_under_mouse_)) {
    const int x = PeriodPixel(period_under_mouse_, shortest, longest, plot.Left, plot.Right);
    Canvas.setPen(QPen(Qt::red, 1, Qt::DashDotLine));
    Canvas.drawLine(x, 0, x, Height);
  }
}

void TWW_QVMemoryStatus::PaintDistribution(QPainter& Canvas, int Width, int Height) {
  const ScreenRect box{0, 0, Width, Height};
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (present_.Count() < 16) return;
  double lo, hi;
  present_.MinMaxTrimmed(95, 50, lo, hi);
  if (!(lo < hi)) return;
  Canvas.setPen(QPen(QColor(0, 128, 128), 1));
  present_.DrawHistogram(Canvas, PercentRect0(box, 1, 1, 100, 55),
                         std::max(10, present_.Count() / 25), lo, hi, nullptr);
  Canvas.setPen(QPen(Qt::black, 1));
  foundation::DrawScaleAxis(Canvas, PercentRect0(box, 1, 55, 100, 97), "", lo, hi);
}

void TWW_QVMemoryStatus::PaintIndexView(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (index_.Count() < 2) return;
  foundation::TCorvaDoubleList values;
  for (int32_t i = 1; i <= index_.Count(); ++i) values.Add(index_[i]);
  Canvas.setPen(QPen(Qt::red, 1));
  values.DrawLine(Canvas, {1, 1, Width - 1, Height - 1});
}

void TWW_QVMemoryStatus::PaintPhase(QPainter& Canvas, int Width, int Height) {
  const ScreenRect box{0, 0, Width, Height};
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (phase_.Count() <= 2 || !(phase_max_x_ > phase_min_x_) || !(phase_max_y_ > phase_min_y_))
    return;
  const ScreenRect plot = PercentRect0(box, 20, 2, 98, 80);
  Canvas.setPen(QPen(QColor(192, 192, 192), 1));
  if (phase_min_x_ < 0 && phase_max_x_ > 0) {
    const int x = foundation::ValueToPixel(plot.Left, plot.Right, phase_min_x_, phase_max_x_, 0);
    Canvas.drawLine(x, plot.Top, x, plot.Bottom);
  }
  if (phase_min_y_ < 0 && phase_max_y_ > 0) {
    const int y = foundation::ValueToPixel(plot.Bottom, plot.Top, phase_min_y_, phase_max_y_, 0);
    Canvas.drawLine(plot.Left, y, plot.Right, y);
  }
  phase_.DrawXYGradient(Canvas, plot, phase_min_x_, phase_max_x_, 0x0000FF, 0xFF0000);
  Canvas.setPen(QPen(Qt::black, 1));
  foundation::DrawScaleAxis(Canvas, PercentRect0(box, 20, 80, 98, 97), "", phase_min_x_,
                            phase_max_x_);
  foundation::DrawValueAxis(Canvas, PercentRect0(box, 1, 2, 20, 80), 1, phase_min_y_,
                            phase_max_y_, "");
  if (selected_bar_ < 1) return;
  const double x = phase_x_.Lagged(selected_bar_, x_lag_->value());
  const double y = phase_y_.Lagged(selected_bar_, y_lag_->value());
  if (IsMissing(x) || IsMissing(y)) return;
  const QPoint at(foundation::ValueToPixel(plot.Left, plot.Right, phase_min_x_, phase_max_x_, x),
                  foundation::ValueToPixel(plot.Bottom, plot.Top, phase_min_y_, phase_max_y_, y));
  Canvas.setPen(QPen(Qt::red, 1));
  Canvas.setBrush(Qt::yellow);
  Canvas.drawEllipse(at, 4, 4);
  Canvas.setBrush(Qt::NoBrush);
  if (texts_.TimeToText) {
    QFont bold("Arial");
    bold.setPointSize(8);
    bold.setBold(true);
    Canvas.setFont(bold);
    Canvas.drawText(2, 2 + Canvas.fontMetrics().ascent(),
                    QString::fromStdString(texts_.TimeToText(series_.Bar(selected_bar_).Time)));
  }
}

void TWW_QVMemoryStatus::PaintTimeStrip(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (series_.Count() < 1 || IsMissing(series_.TimeMin) || !texts_.DrawTimeAxis) return;
  Canvas.setPen(QPen(Qt::black, 1));
  texts_.DrawTimeAxis(Canvas, {0, 0, Width - 1, Height - 1}, series_.TimeMin, series_.TimeMax);
}

TWW_QVMemoryStatus* ShowChaosTheory(TTime_Set& Series, ChaosTimeTexts Texts, const QFont& Font,
                                    QWidget* parent) {
  auto* w = new TWW_QVMemoryStatus(Series, std::move(Texts), parent);
  w->setFont(Font);
  w->show();
  w->CalculateHurst();
  w->CalculatePhase();
  return w;
}

}  // namespace prices
