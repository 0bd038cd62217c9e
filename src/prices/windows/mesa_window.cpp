#include "prices/windows/mesa_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/axes.h"
#include "foundation/program_files.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/broadcast.h"
#include "prices/price_series.h"
#include "prices/windows/serve_panel_wiring.h"

namespace prices {

namespace {

QString ResultText(MesaFitResult Result, int32_t Order, int32_t TrainingEnd) {
  switch (Result) {
    case MesaFitResult::Projected:
      return QStringLiteral("%1 values projected from bar %2.").arg(Order).arg(TrainingEnd);
    case MesaFitResult::NoTrainingEnd:
      return QStringLiteral("No training end is set: no projection.");
    case MesaFitResult::TooFewValues:
      return QStringLiteral("Fewer than %1 index values up to the training end: no projection.")
          .arg(2 * Order);
    case MesaFitResult::Singular:
      return QStringLiteral("The equations of this order are singular: no projection.");
  }
  return {};
}

}  // namespace

TMM_Mesa::TMM_Mesa(TTime_Set& Series, const foundation::TPredictorProfile& Profile,
                   MesaChartLinks Links, QWidget* parent)
    : foundation::TPredictorForm(parent, Qt::Window),
      series_(Series),
      profile_(Profile),
      links_(std::move(Links)) {
  setObjectName(QStringLiteral("MM_Mesa"));
  setWindowTitle(QStringLiteral("Mesa Wavelet"));
  setAttribute(Qt::WA_DeleteOnClose);
  // In front of the main window, as the other projection windows.
  setWindowFlag(Qt::WindowStaysOnTopHint);

  frame_ = new TFrame_Stock_Index;
  frame_->setObjectName(QStringLiteral("Frame_Stock_Index1"));
  order_ = new QSpinBox;
  order_->setObjectName(QStringLiteral("SpinEdit1"));
  order_->setRange(5, 100);
  order_->setValue(15);
  info_ = new QLabel;
  info_->setObjectName(QStringLiteral("InfoShape"));
  info_->setWordWrap(true);
  info_->setMinimumHeight(40);
  info_->setStyleSheet(QStringLiteral(
      "QLabel { background: #ffffe8; border: 1px solid gray; border-radius: 8px; padding: 4px; }"));

  auto* orderRow = new QHBoxLayout;
  orderRow->addWidget(new QLabel(QStringLiteral("Order")));
  orderRow->addWidget(order_);
  orderRow->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame_);
  layout->addLayout(orderRow);
  layout->addWidget(info_, 1);
  resize(300, 420);

  connect(order_, &QSpinBox::valueChanged, this, [this](int) {
    if (shown_) Fit();
  });
}

TMM_Mesa::~TMM_Mesa() {
  const bool closedByCommand = ClosingFlag();
  const bool routed = foundation::ChartMouseWindow() == this;
  SetTag(foundation::ClosingPredictorTag);  // the broadcasts below pass over this window
  delete panel_.data();
  if (!closedByCommand) {
    StackPanelsAndRepaint();
    if (routed)
      foundation::BroadcastToForms(foundation::MsgPredictorCommand,
                                   foundation::PredictorReleaseMouse, 0);
  }
  RepaintCharts();
}

void TMM_Mesa::CreateServePanel() {
  if (panel_) return;
  panel_ = new foundation::TEEServePanel(links_.PanelBox);
  panel_->SetPanelColor(colour_);
  panel_->SetTitle(windowTitle());
  panel_->SecondButton()->setChecked(true);
  ConnectServePanel(*this, *panel_, links_.ShowIcon, links_.StripIcon);
  panel_->show();
}

void TMM_Mesa::SetProjectionColor(int32_t Colour) {
  colour_ = Colour;
  if (panel_) panel_->SetPanelColor(Colour);
}

bool TMM_Mesa::IsUsed() { return panel_ && panel_->UseCheckBox()->isChecked(); }

bool TMM_Mesa::IsServeButtonDown() { return panel_ && panel_->SecondButton()->isChecked(); }

void TMM_Mesa::OnMessage(int msg, int wparam, intptr_t lparam) {
  if (IsClosing()) return;
  if (msg == foundation::MsgMesaIndexChanged) {
    if (shown_) Fit();
  } else if (msg == foundation::MsgPredictorCommand) {
    if (wparam == foundation::PredictorCloseAll)
      WMClosePredictors(wparam, lparam);
    else if (shown_)
      Fit();
  }
}

void TMM_Mesa::showEvent(QShowEvent* e) {
  foundation::TPredictorForm::showEvent(e);
  if (shown_) return;
  shown_ = true;
  BuildTimeTable();
  frame_->Setup(foundation::MsgMesaIndexChanged, this, links_.Zigzag,
                foundation::ObjectSet::Range(0, NumIndexKinds - 1), definition_);
  Fit();
}

void TMM_Mesa::BuildTimeTable() {
  times_.clear();
  const int32_t n = series_.Count();
  times_.reserve(static_cast<size_t>(n));
  for (int32_t k = 1; k <= n; ++k) times_.push_back(series_.Bar(k).Time);
  const foundation::ModelGridView* model = profile_.Model();
  if (n == 0 || !model || !(series_.Tick > 0)) return;
  const double end = model->GridEnd();
  const double last = times_.back();
  // Steps from the last bar (multiplied, not summed, so that the end itself is met exactly).
  for (int64_t i = 1;; ++i) {
    const double t = last + static_cast<double>(i) * series_.Tick;
    if (t > end) break;
    if (!links_.IsNonTradingMoment || !links_.IsNonTradingMoment(t)) times_.push_back(t);
    if (t >= end) break;
  }
}

void TMM_Mesa::Fit() {
  projection_.clear();
  frame_->GetDefinition(definition_);
  series_.CalcIndex(definition_, &index_);
  training_end_ = profile_.TrainingEndIndex();
  projection_ = MesaProjection(index_, training_end_, order_->value(), result_);
  info_->setText(ResultText(result_, order_->value(), training_end_));
  RepaintCharts();
}

void TMM_Mesa::RepaintCharts() {
  if (!links_.Chart) return;
  if (links_.RepaintChart)
    links_.RepaintChart();
  else
    links_.Chart->update();
}

void TMM_Mesa::DrawProjection(QPainter& Canvas, const foundation::ScreenRect& Rect, uint8_t) {
  if (projection_.empty() || !links_.ViewStart || !links_.ViewEnd) return;
  const auto [lo, hi] = std::minmax_element(projection_.begin(), projection_.end());
  const double min = *lo, max = *hi;
  if (!(min < max)) return;
  const double viewStart = *links_.ViewStart, viewEnd = *links_.ViewEnd;
  // The moment of bar T + s, when the time table holds it and it lies in the viewed range.
  const auto moment = [&](size_t s, double& t) {
    const int64_t bar = static_cast<int64_t>(training_end_) + static_cast<int64_t>(s);
    if (bar < 1 || bar > static_cast<int64_t>(times_.size())) return false;
    t = times_[static_cast<size_t>(bar - 1)];
    return t >= viewStart && t <= viewEnd;
  };
  const auto x = [&](double t) {
    return foundation::ValueToPixel(Rect.Left, Rect.Right, viewStart, viewEnd, t);
  };
  const auto y = [&](double v) {
    return foundation::ValueToPixel(Rect.Bottom, Rect.Top, min, max, v);
  };
  Canvas.save();
  Canvas.setPen(QPen(Qt::red, 2));
  for (size_t s = 1; s < projection_.size(); ++s) {
    double t1 = 0, t2 = 0;
    if (!moment(s, t1) || !moment(s + 1, t2)) continue;
    Canvas.drawLine(x(t1), y(projection_[s - 1]), x(t2), y(projection_[s]));
  }
  Canvas.restore();
}

TMM_Mesa* ShowMesaProjection(TTime_Set& Series, const foundation::TPredictorProfile& Profile,
                             MesaChartLinks Links, const QFont& Font, QWidget* parent) {
  const int32_t colour = foundation::LeastUsedPredictorColor();
  auto* w = new TMM_Mesa(Series, Profile, std::move(Links), parent);
  w->SetTag(1);
  w->setFont(Font);
  w->SetProjectionColor(colour);
  w->CreateServePanel();
  w->show();
  StackPanelsAndRepaint();
  return w;
}

}  // namespace prices
