/*
 * Builds the tabbed dialog that edits a MetricOptions value and previews the planetary time of the
 * chosen pair. A row change in one of the three planetary lists runs Recompute, which reads the
 * choice back through Options(), samples the curve, sets the status label and asks for a repaint.
 * PaintCurve then draws from curve_, t0_ and t_end_ without asking the tables again.
 * EditTimeMetric runs the dialog modally and copies the choice out on OK.
 */
#include "spectrum/windows/time_metric_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/event_services.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/planetary_time_source.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"

namespace spectrum {

using foundation::IsMissing;
using foundation::MakeControl;

namespace {

// Leaves its drawing to the given function, which runs at each paint event and so has to stay
// callable as long as the box is shown.
class CurveBox : public QWidget {
 public:
  CurveBox(const TDD_Metric* Dialog, std::function<void(QPainter&, int, int)> Paint, QWidget* Parent)
      : QWidget(Parent), paint_(std::move(Paint)) {
    (void)Dialog;
    setObjectName("PaintBox1");
    setMinimumSize(260, 140);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p, width(), height());
  }

 private:
  std::function<void(QPainter&, int, int)> paint_;
};

QListWidget* List(QWidget* Parent, const char* Name, const QStringList& Items, int Current) {
  auto* l = MakeControl<QListWidget>(Parent, Name);
  l->addItems(Items);
  // An index out of range goes to the nearest row: 12 in a list of ten selects row 9. Items must
  // not be empty, since clamp needs an upper bound of at least 0.
  l->setCurrentRow(std::clamp(Current, 0, static_cast<int>(Items.size()) - 1));
  return l;
}

}  // namespace

TDD_Metric::TDD_Metric(const foundation::MetricOptions& Options, const foundation::GlyphSettings& Glyphs,
                       foundation::PlanetaryTimeSource* Tables, QWidget* parent)
    : TCorvaFontForm(parent), tables_(Tables) {
  setObjectName("DD_Metric");
  setWindowTitle("Time Metrics");
  QStringList bodies;
  // The row number later goes to SynodicPeriod and PairTime as the body number, so the rows must
  // keep the order of the slots.
  for (int b = 0; b < 10; ++b) bodies << QString::fromStdString(Glyphs.ObjectSlotNames[static_cast<size_t>(b)]);
  auto* layout = new QVBoxLayout(this);
  pages_ = MakeControl<QTabWidget>(this, "PageControl1");
  auto* planetary = MakeControl<QWidget>(pages_, "TabSheet1");
  first_ = List(planetary, "ListBox1", bodies, Options.FirstBody);
  second_ = List(planetary, "ListBox2", bodies, Options.SecondBody);
  geo_helio_ = List(planetary, "ListBox3", {"Geo", "Helio"}, Options.CoordKind);
  geo_helio_->setMaximumHeight(50);
  status_ = MakeControl<QLabel>(planetary, "Panel1");
  status_->setAutoFillBackground(true);
  graph_ = new CurveBox(this, [this](QPainter& P, int W, int H) { PaintCurve(P, W, H); }, planetary);
  auto* lists = new QHBoxLayout;
  lists->addWidget(first_);
  lists->addWidget(second_);
  auto* side = new QVBoxLayout;
  side->addWidget(geo_helio_);
  side->addWidget(status_);
  side->addStretch(1);
  lists->addLayout(side);
  auto* pv = new QVBoxLayout(planetary);
  pv->addLayout(lists);
  pv->addWidget(graph_, 1);
  pages_->addTab(planetary, "Planetary Time (PT)");
  auto* price = MakeControl<QWidget>(pages_, "TabSheet2");
  market_ = List(price, "ListBox4",
                 {"Abs. Commutative True Range", "Commutative Valatility", "Commutative ADX",
                  "Commutative Norm Volume"},
                 Options.MarketKind);
  auto* mv = new QVBoxLayout(price);
  mv->addWidget(market_);
  mv->addWidget(MakeControl<QLabel>(price, "Label1", "Under Construction"));
  pages_->addTab(price, "Price Time Metric");
  pages_->setCurrentIndex(Options.Kind == foundation::MetricMarket ? 1 : 0);
  layout->addWidget(pages_, 1);
  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(buttons.row);
  // Connected after the lists are filled, so setting the first rows runs no Recompute; the call
  // below does it once, when the label and the graph exist. The market list is left out because
  // the curve does not depend on it.
  for (QListWidget* l : {first_, second_, geo_helio_})
    connect(l, &QListWidget::currentRowChanged, this, [this] { Recompute(); });
  Recompute();
  resize(520, 380);
}

foundation::MetricOptions TDD_Metric::Options() const {
  foundation::MetricOptions o;
  o.Kind = pages_->currentIndex() == 1 ? foundation::MetricMarket : foundation::MetricPlanetaryTime;
  // currentRow() is -1 when no row is selected; max turns that into row 0.
  o.FirstBody = std::max(0, first_->currentRow());
  o.SecondBody = std::max(0, second_->currentRow());
  o.CoordKind = std::max(0, geo_helio_->currentRow());
  o.MarketKind = std::max(0, market_->currentRow());
  return o;
}

void TDD_Metric::Recompute() {
  const foundation::MetricOptions o = Options();
  t0_ = foundation::DateToT(1950, 1, 1, 0);
  const double t1 = foundation::DateToT(2050, 1, 1, 0);
  // The synodic period's coordinate: 0 geocentric, 2 heliocentric longitude.
  const double period = foundation::SynodicPeriod(static_cast<uint8_t>(o.FirstBody), static_cast<uint8_t>(o.SecondBody),
                                                  o.CoordKind == 1 ? 2 : 0);
  // Times are in centuries: a period of 0.02 is two years, and four of them end the curve eight
  // years after 1950. The clamp stops it at 2050, and a missing period takes the whole century.
  t_end_ = IsMissing(period) ? t1 : std::clamp(t0_ + 4 * period, t0_, t1);
  curve_.clear();
  // Without tables, or with a period of zero, the curve stays empty and the status reads "Not
  // available".
  if (tables_ && t_end_ > t0_) {
    for (int i = 0; i <= 100; ++i)
      curve_.push_back(tables_->PairTime(o.FirstBody, o.SecondBody, o.CoordKind, t0_ + (t_end_ - t0_) * i / 100));
    // The curve rises: a falling least-squares slope turns it over.
    double sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0;
    for (int i = 0; i <= 100; ++i) {
      const double y = curve_[static_cast<size_t>(i)];
      if (IsMissing(y)) continue;
      sx += i;
      sy += y;
      sxx += double(i) * i;
      sxy += i * y;
      n += 1;
    }
    // The values 4, 2, 0 at i = 0, 1, 2 give (3*2 - 3*6) / (3*5 - 3*3) = -2, so they become -4,
    // -2, 0. Fewer than two values would make the divisor zero, hence the test on n.
    const double slope = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0;
    if (slope < 0)
      for (double& y : curve_)
        if (!IsMissing(y)) y = -y;
  }
  // The first sample decides for the whole curve. PaintCurve makes the same test, so the label and
  // the picture agree.
  const bool available = !curve_.empty() && !IsMissing(curve_.front());
  status_->setText(available ? "Available" : "Not available");
  QPalette pal = status_->palette();
  pal.setColor(QPalette::Window, available ? QColor(255, 178, 178) : QColor(255, 255, 128));
  status_->setPalette(pal);
  graph_->update();
}

void TDD_Metric::PaintCurve(QPainter& P, int W, int H) const {
  const bool none = curve_.empty() || IsMissing(curve_.front());
  P.fillRect(0, 0, W, H, none ? QColor(192, 192, 192) : Qt::white);
  if (none) return;
  double lo = 0, hi = 0;
  bool first = true;
  for (double y : curve_)
    if (!IsMissing(y)) {
      lo = first ? y : std::min(lo, y);
      hi = first ? y : std::max(hi, y);
      first = false;
    }
  // A flat curve would divide by zero below; with this range it lies on the bottom line.
  if (hi <= lo) hi = lo + 1;
  // For a box of 300 by 100 the curve spans x 9 to 291 and y 2 to 70; the strip below is left for
  // the years.
  const int left = W * 3 / 100, right = W - W * 3 / 100, top = 2, bottom = H * 70 / 100;
  P.setPen(QPen(Qt::red, 1));
  QPoint last;
  bool have = false;
  for (size_t i = 0; i < curve_.size(); ++i) {
    if (IsMissing(curve_[i])) {
      // A missing value breaks the line, and the next valid point starts a new piece instead of
      // being joined across the gap.
      have = false;
      continue;
    }
    // The 100 is the last index of the 101 samples, so the last one lands on the right edge. Pixel
    // rows grow downwards, so the value is taken off the bottom.
    const QPoint p(left + static_cast<int>((right - left) * double(i) / 100),
                   bottom - static_cast<int>((bottom - top) * (curve_[i] - lo) / (hi - lo)));
    if (have) P.drawLine(last, p);
    last = p;
    have = true;
  }
  // The span of the curve in years below it.
  P.setPen(Qt::black);
  P.drawLine(left, bottom + 4, right, bottom + 4);
  // Centuries to years: a span of 0.08 writes 1958 at the right end.
  const int years = static_cast<int>(std::lround((t_end_ - t0_) * 100));
  P.drawText(QRect(left, bottom + 6, right - left, H - bottom - 6), Qt::AlignLeft | Qt::AlignTop, "1950");
  P.drawText(QRect(left, bottom + 6, right - left, H - bottom - 6), Qt::AlignRight | Qt::AlignTop,
             QString::number(1950 + years));
}

bool EditTimeMetric(QWidget* Parent, foundation::MetricOptions& Options, const foundation::GlyphSettings& Glyphs,
                    foundation::PlanetaryTimeSource* Tables) {
  TDD_Metric dialog(Options, Glyphs, Tables, Parent);
  if (Parent) dialog.setFont(Parent->font());
  if (dialog.exec() != QDialog::Accepted) return false;
  Options = dialog.Options();
  return true;
}

}  // namespace spectrum
