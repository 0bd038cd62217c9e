/*
 * Keeps two moments, the training end and the verifying end, that cut a price history into three
 * intervals, and paints that split as a strip, as chart shading and as a marker. The verifying end
 * is derived: methods that move the training end either recompute it through UpdateVerifyingEnd or
 * make both ends equal. Grid results go through GridPoint, price-bar results through two binary
 * searches, and the cycle window functions step back from the training end. Projection windows
 * register themselves on construction, and the drawing, counting and colour functions walk copies
 * of that list in order. The interval stack owns the heap items it holds.
 */
#include "foundation/predictor_profile.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <array>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/time_scale.h"

namespace foundation {

namespace {

bool IsSet(double t) { return !IsMissing(t); }

// The highest bar whose time is at or before T; 0 when none (bars are in time order).
int32_t LastBarAtOrBefore(const PriceSeriesView& prices, double t) {
  // Bars below lo are known to be at or before t and bars above hi to be later. With times 10, 20,
  // 30 and t = 25, mid 2 is recorded, mid 3 is rejected, and 2 is returned. An empty series starts
  // with hi = 0, so the loop is skipped.
  int32_t lo = 1, hi = prices.Count(), found = 0;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (prices.BarTime(mid) <= t) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return found;
}

// The lowest bar whose time is at or after T; Count + 1 when none.
int32_t FirstBarAtOrAfter(const PriceSeriesView& prices, double t) {
  int32_t lo = 1, hi = prices.Count(), found = prices.Count() + 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (prices.BarTime(mid) >= t) {
      found = mid;
      // A match is recorded and the search goes on to its left, so the lowest index wins among
      // equal times.
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return found;
}

// A QRect built from two corner points includes both of them, while Right and Bottom of a
// ScreenRect are exclusive; hence the - 1. Left 0 and Right 10 give a width of 10.
QRect ToQRect(const ScreenRect& r) {
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// The pixel of moment T between Left and Right, kept inside them; an unset moment gives Right.
int32_t StripPixel(const ScreenRect& rect, double first, double last, double t) {
  if (!IsSet(t)) return rect.Right;
  return std::clamp(ValueToPixel(rect.Left, rect.Right, first, last, t), rect.Left, rect.Right);
}

// Label centred in its part when it fits, else the short label when that fits, else nothing.
void StripLabel(QPainter& canvas, const ScreenRect& part, const char* label,
                const char* shortLabel) {
  // The comparisons below are strict, so a part of zero width gets no text.
  const QFontMetrics metrics(canvas.font());
  const int width = part.Right - part.Left;
  if (metrics.horizontalAdvance(QString::fromUtf8(label)) < width)
    TextOutAligned(canvas, part, label, 0);
  else if (metrics.horizontalAdvance(QString::fromUtf8(shortLabel)) < width)
    TextOutAligned(canvas, part, shortLabel, 0);
}

// The open projection windows; only the window thread touches it.
std::vector<ProjectionWindow*>& Registry() {
  // Being local to the function, the list is built on first use, so it is ready even for a window
  // constructed during static initialisation.
  static std::vector<ProjectionWindow*> windows;
  return windows;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TPredictorProfile

TPredictorProfile::TPredictorProfile(const ModelGridView* Model, PredictorProfileOptions& Options)
    : model_(Model), options_(&Options) {}

const PriceSeriesView* TPredictorProfile::Prices() const {
  return model_ ? model_->PriceSet() : nullptr;
}

// Absent prices turn into MissingValue here and in LastDate, so callers test the moment with IsSet
// instead of the pointer.
double TPredictorProfile::FirstDate() const {
  const PriceSeriesView* p = Prices();
  return p ? p->FirstTime() : MissingValue;
}

double TPredictorProfile::LastDate() const {
  const PriceSeriesView* p = Prices();
  return p ? p->LastTime() : MissingValue;
}

int32_t TPredictorProfile::GridPoint(double T) const {
  // The result 1 also stands for an unset moment or no model; a caller cannot tell these from the
  // first grid point.
  if (!model_ || !IsSet(T)) return 1;
  const int32_t n = model_->GridCount();
  // std::clamp needs its lower bound not to exceed its upper one, so an empty grid must return
  // before the call below.
  if (n < 1) return 1;
  return std::clamp(ValueToPixel(1, n, model_->GridStart(), model_->GridEnd(), T), 1, n);
}

// Date is stored as given, without being held to the price dates. Passing MissingValue unsets both
// ends.
void TPredictorProfile::SetTrainingEnd(double Date) {
  trainingEnd_ = Date;
  UpdateVerifyingEnd();
}

void TPredictorProfile::SetTrainingPercent(double Percent) {
  const double first = FirstDate(), last = LastDate();
  // With prices from 1.00 to 1.20 and Percent 75 the training end becomes 1.15.
  trainingEnd_ = IsSet(first) && IsSet(last)
                     ? static_cast<double>(LinearInterp(first, last, 0, 100, Percent))
                     : MissingValue;
  // This is the one place that sets start_; the other ways of moving the training end leave it as
  // it was.
  start_ = first;
  UpdateVerifyingEnd();
}

double TPredictorProfile::TrainingPercent() const {
  const double first = FirstDate(), last = LastDate();
  // Equal first and last dates would make the division below divide by zero.
  if (!IsSet(trainingEnd_) || !IsSet(first) || !IsSet(last) || last == first) return MissingValue;
  return (trainingEnd_ - first) * 100 / (last - first);
}

void TPredictorProfile::UpdateVerifyingEnd() {
  // Cleared first, so that both early returns leave the verifying end unset rather than stale.
  // With a training end of 1.10, a last date of 1.20 and 50 percent, the result is 1.15.
  verifyingEnd_ = MissingValue;
  if (!IsSet(trainingEnd_)) return;
  const double last = LastDate();
  if (!IsSet(last)) return;
  verifyingEnd_ =
      static_cast<double>(LinearInterp(trainingEnd_, last, 0, 100, options_->VerifyingPercent));
  // Over an empty span the two ends are made exactly equal, whatever the interpolation returned.
  if (trainingEnd_ == last) verifyingEnd_ = trainingEnd_;
}

void TPredictorProfile::DropVerifying() {
  if (!IsSet(verifyingEnd_)) return;
  trainingEnd_ = verifyingEnd_;
  // The zero percent keeps the verifying interval empty when UpdateVerifyingEnd runs again. The
  // options object is not owned, so its other users see the change too.
  options_->VerifyingPercent = 0;
}

// Without prices both ends become unset.
void TPredictorProfile::UseAllForTraining() { trainingEnd_ = verifyingEnd_ = LastDate(); }

void TPredictorProfile::SetTestingLastBars(int32_t N) {
  const PriceSeriesView* p = Prices();
  if (!p) return;
  // Widened to 64 bits so that the subtraction cannot overflow. Count 100 and N 10 give bar 89; a
  // result of 1 or less leaves both ends unchanged.
  const int64_t i = static_cast<int64_t>(p->Count()) - N - 1;
  if (i > 1) trainingEnd_ = verifyingEnd_ = p->BarTime(static_cast<int32_t>(i));
}

bool TPredictorProfile::ShiftTrainingEnd(int32_t Bars) {
  const PriceSeriesView* p = Prices();
  const double tick = p ? p->Tick() : 0;
  const double t = trainingEnd_ + Bars * tick;
  const double last = LastDate();
  // A negative Bars moves the end back; the last price date is the only limit applied.
  trainingEnd_ = t > last ? last : t;
  UpdateVerifyingEnd();
  return true;
}

int32_t TPredictorProfile::TrainingEndBar() const { return GridPoint(trainingEnd_); }
int32_t TPredictorProfile::VerifyingEndBar() const { return GridPoint(verifyingEnd_); }
int32_t TPredictorProfile::LastBar() const { return GridPoint(LastDate()); }

int32_t TPredictorProfile::TrainingEndIndex() const {
  const PriceSeriesView* p = Prices();
  if (!p || !IsSet(trainingEnd_)) return -1;
  const int32_t bar = LastBarAtOrBefore(*p, trainingEnd_);
  // The search reports "none" as 0, which becomes -1 for callers. This index counts price bars,
  // unlike TrainingEndBar, which counts grid points.
  return bar >= 1 ? bar : -1;
}

// Neighbouring intervals share their boundary point. With the training end at point 60, the
// verifying end at 80 and 100 grid points, modes 0, 1 and 3 give 1..60, 60..80 and 80..100.
void TPredictorProfile::IntervalBars(uint8_t Mode, int32_t X, int32_t A, int32_t B, int32_t C,
                                     int32_t& First, int32_t& Last) const {
  const int32_t n = model_ ? model_->GridCount() : 1;
  switch (Mode) {
    case IntervalTraining:
      First = 1, Last = TrainingEndBar();
      break;
    case IntervalVerifying:
      First = TrainingEndBar(), Last = VerifyingEndBar();
      break;
    case IntervalTrainingAndVerifying:
      First = 1, Last = VerifyingEndBar();
      break;
    case IntervalTesting:
      First = VerifyingEndBar(), Last = n;
      break;
    case IntervalVerifyingAndTesting:
      First = TrainingEndBar(), Last = n;
      break;
    case IntervalFirstGiven:
      First = X, Last = A;
      break;
    case IntervalSecondGiven:
      First = B, Last = C;
      break;
    default:
      break;
  }
}

int32_t TPredictorProfile::CountBarsIn(uint8_t Mode, int32_t X, int32_t A, int32_t B,
                                       int32_t C) const {
  const PriceSeriesView* p = Prices();
  // An unknown mode must stop here, because IntervalBars would leave both points at 0, which is
  // not a grid point.
  if (!p || !model_ || Mode > IntervalSecondGiven) return 0;
  int32_t first = 0, last = 0;
  IntervalBars(Mode, X, A, B, C, first, last);
  // Grid points and price bars are numbered independently, so the interval is turned into moments
  // before the bars are searched.
  const double t1 = model_->BarTime(first), t2 = model_->BarTime(last);
  if (t2 < t1) return 0;
  const int32_t a = FirstBarAtOrAfter(*p, t1), b = LastBarAtOrBefore(*p, t2);
  // Bars 5 to 9 count as 5. When no bar lies between the moments, the first search ends above the
  // second and the count is 0.
  return b >= a ? b - a + 1 : 0;
}

// In mode 0 a Start of 10 tries 80 percent training, leaving 10 each for verifying and testing,
// then 78, 76 and so on. In mode 1 it tries 90, 89 and so on, and verifying takes the whole rest.
void TPredictorProfile::FitVerifyingBars(int32_t MinBars, uint8_t Mode, double Start) {
  if (Mode > 1) return;
  options_->VerifyingPercent = Mode == 0 ? 50 : 100;
  while (true) {
    const double p = Mode == 0 ? 100 - 2 * Start : 100 - Start;
    // The share is applied before either exit is tested, so the last one tried stays in force,
    // even one below 50. From 50 in mode 0 the next step leaves 48.
    SetTrainingPercent(p);
    Start += 1;
    if (p < 50) break;
    if (CountBarsIn(IntervalVerifying) >= MinBars) break;
  }
}

int32_t PredictorProfileOptions::TrainingColor() const {
  return Rgb(TrainingColorRed, TrainingColorGreen, 255);
}

int32_t PredictorProfileOptions::TestingColor() const {
  return Rgb(255, TestingColorGreen, TestingColorBlue);
}

int32_t PredictorProfileOptions::VerifyingColor() const {
  // Position 0 is the training colour and 1 the testing colour. Dividing by 100.0 keeps the
  // fraction, which integer division would drop.
  return BlendColor(TrainingColor(), TestingColor(), 0, 1, VerifyingBlendPercent / 100.0);
}

void TPredictorProfile::DrawStrip(QPainter& Canvas, const ScreenRect& Rect) const {
  Canvas.save();
  QFont font(ChartFontName, 8);
  font.setBold(true);
  Canvas.setFont(font);
  Canvas.setPen(Qt::black);
  const double first = FirstDate(), last = LastDate();
  const int32_t x1 = StripPixel(Rect, first, last, trainingEnd_);
  // Keeps the verifying end from falling left of the training end, so the three parts join without
  // overlapping.
  const int32_t x2 = std::max(x1, StripPixel(Rect, first, last, verifyingEnd_));
  const PredictorProfileOptions& o = *options_;
  // The whole strip gets the training colour first; the other two parts are then painted over it.
  Canvas.fillRect(ToQRect(Rect), BgrToQColor(o.TrainingColor()));
  const ScreenRect training{Rect.Left, Rect.Top, x1, Rect.Bottom};
  const ScreenRect verifying{x1, Rect.Top, x2, Rect.Bottom};
  const ScreenRect testing{x2, Rect.Top, Rect.Right, Rect.Bottom};
  if (x2 > x1) Canvas.fillRect(ToQRect(verifying), BgrToQColor(o.VerifyingColor()));
  if (Rect.Right > x2) Canvas.fillRect(ToQRect(testing), BgrToQColor(o.TestingColor()));
  StripLabel(Canvas, training, "Training", "Tr");
  StripLabel(Canvas, verifying, "Verifying", "Ver");
  StripLabel(Canvas, testing, "Testing", "Tst");
  Canvas.restore();
}

void TPredictorProfile::DrawIntervalsOnChart(QPainter& Canvas, const ScreenRect& Rect,
                                             double TimeLeft, double TimeRight) const {
  if (!IsSet(trainingEnd_) || !IsSet(verifyingEnd_)) return;
  // Clamping limits the shading to the visible time range and needs TimeLeft to be no later than
  // TimeRight.
  const double a = std::clamp(trainingEnd_, TimeLeft, TimeRight);
  const double b = std::clamp(verifyingEnd_, TimeLeft, TimeRight);
  // Equal values mean that the interval is empty or lies wholly off one side; then the end lines
  // are left out too.
  if (a == b) return;
  const int32_t xa = ValueToPixel(Rect.Left, Rect.Right, TimeLeft, TimeRight, a);
  const int32_t xb = ValueToPixel(Rect.Left, Rect.Right, TimeLeft, TimeRight, b);
  // A training end set past the last price date puts the verifying end before it, so the edges are
  // ordered here.
  Canvas.fillRect(ToQRect(ScreenRect{std::min(xa, xb), Rect.Top, std::max(xa, xb), Rect.Bottom}),
                  BgrToQColor(options_->VerifyingColor()));
  const QPen old = Canvas.pen();
  QPen dash(BgrToQColor(BlendColor(options_->TrainingColor(), options_->TestingColor(), 0, 1, 0.5)),
            1, Qt::DashDotLine);
  Canvas.setPen(dash);
  Canvas.setBrush(Qt::gray);
  for (double t : {trainingEnd_, verifyingEnd_}) {
    // The unclamped moments are tested, so an end outside the chart gets no line. On a chart from
    // 1.00 to 1.20, ends at 0.95 and 1.10 shade from the left edge to 1.10 and draw one line.
    if (!(t > TimeLeft && t < TimeRight)) continue;
    const int32_t x = ValueToPixel(Rect.Left, Rect.Right, TimeLeft, TimeRight, t);
    Canvas.drawLine(x, Rect.Bottom, x, Rect.Top);
  }
  QPen restored = old;
  // The pen returns with its colour and width, but with a solid style whatever it had before.
  restored.setStyle(Qt::SolidLine);
  Canvas.setPen(restored);
}

void TPredictorProfile::DrawTrainingEndMarker(QPainter& Canvas, const ScreenRect& Rect,
                                              double TimeLeft, double TimeRight) const {
  if (!IsSet(trainingEnd_)) return;
  const QFont oldFont = Canvas.font();
  QFont font = oldFont;
  font.setFamily(ChartFontName);
  font.setPointSize(9);
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  Canvas.setFont(font);
  Canvas.setBackgroundMode(Qt::TransparentMode);
  const int textHeight = QFontMetrics(font).height();
  const int tx = Rect.Left + 1, ty = Rect.Bottom - textHeight - 1;
  if (trainingEnd_ < TimeLeft) {
    TextOutCoded(Canvas, tx, ty, std::string{CodeRed, CodeBold, '?'});
  } else if (trainingEnd_ > TimeRight) {
    TextOutCoded(Canvas, tx, ty, std::string{CodeBlue, CodeBold, '!'});
  } else {
    const int32_t x = ValueToPixel(Rect.Left, Rect.Right, TimeLeft, TimeRight, trainingEnd_);
    const QPen oldPen = Canvas.pen();
    const QBrush oldBrush = Canvas.brush();
    Canvas.setPen(QPen(QColor(0, 128, 128), 1));
    Canvas.drawLine(x, Rect.Bottom, x, Rect.Top);
    const int top = Rect.Top;
    Canvas.setPen(QPen(Qt::red, 1));
    Canvas.setBrush(Qt::red);
    // Both triangles have their upright side on the line, from top + 2 to top + 12; the red tip
    // points 5 pixels right and the blue one 5 pixels left, matching the colours of "?" and "!"
    // below.
    Canvas.drawPolygon(QPolygon({QPoint(x, top + 2), QPoint(x + 5, top + 7), QPoint(x, top + 12)}));
    Canvas.setPen(QPen(Qt::blue, 1));
    Canvas.setBrush(Qt::blue);
    Canvas.drawPolygon(QPolygon({QPoint(x, top + 2), QPoint(x - 5, top + 7), QPoint(x, top + 12)}));
    Canvas.setPen(oldPen);
    Canvas.setBrush(oldBrush);
    TextOutCoded(Canvas, tx, ty,
                 std::string{CodeBlue, CodeBold, '!', CodeRestore, '/', CodeRed, CodeBold, '?'});
  }
  Canvas.setFont(oldFont);
}

// ---------------------------------------------------------------------------------------------
// Projection windows

ProjectionWindow::ProjectionWindow() { Registry().push_back(this); }

ProjectionWindow::~ProjectionWindow() {
  auto& r = Registry();
  // remove closes the gap without reordering the rest, so the remaining windows keep their
  // construction order and thus their strip order.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// Returns a copy, so a window opened or destroyed during a walk does not invalidate the loop. The
// pointers are not owned, and one whose window has since been destroyed must not be used.
std::vector<ProjectionWindow*> ProjectionWindows() { return Registry(); }

ProjectionBands SplitChartArea(const ScreenRect& Area, int32_t StripCount) {
  // A negative count would shrink the divisor below, and -3 would make it zero.
  StripCount = std::max(0, StripCount);
  const double unit = static_cast<double>(Area.Bottom - Area.Top) / (StripCount + 3);
  // Edges are rounded from multiples of unit, so rounding errors do not add up and neighbouring
  // bands meet. For a height of 500 and two strips, unit is 100: price 0..200, indicators
  // 200..300, strips 300..400 and 400..500, before the tops move down by 6, 3, 3 and 3.
  auto band = [&](int first, int units) {
    ScreenRect r{Area.Left, Area.Top + static_cast<int32_t>(Round(first * unit)), Area.Right,
                 Area.Top + static_cast<int32_t>(Round((first + units) * unit))};
    r.Top += static_cast<int32_t>(Round(0.03 * (r.Bottom - r.Top)));
    return r;
  };
  ProjectionBands bands;
  bands.Price = band(0, 2);
  bands.Indicators = band(2, 1);
  for (int32_t k = 0; k < StripCount; ++k) bands.Strips.push_back(band(k + 3, 1));
  return bands;
}

namespace {

// IsClosing is asked first, so IsUsed is not called on a closing window.
bool Drawable(ProjectionWindow* w) { return !w->IsClosing() && w->IsUsed(); }

}  // namespace

// The condition must stay the same as in DrawProjections, which hands out one strip for each
// window counted here.
int32_t CountStripProjections() {
  int32_t n = 0;
  for (ProjectionWindow* w : ProjectionWindows())
    if (Drawable(w) && w->IsServeButtonDown()) ++n;
  return n;
}

void DrawProjections(QPainter& Canvas, const ProjectionBands& Bands) {
  size_t strip = 0;
  for (ProjectionWindow* w : ProjectionWindows()) {
    if (!Drawable(w)) continue;
    // If more windows ask for a strip than Bands holds, the surplus ones draw into the price band.
    if (w->IsServeButtonDown() && strip < Bands.Strips.size()) {
      const ScreenRect& r = Bands.Strips[strip++];
      w->DrawProjection(Canvas, r, 1);
      Canvas.save();
      Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
      Canvas.drawLine(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);  // the strip's last row
      Canvas.restore();
    } else {
      w->DrawProjection(Canvas, Bands.Price, 1);
    }
  }
}

void DrawProjectionsInChart(QPainter& Canvas, const ScreenRect& Chart) {
  for (ProjectionWindow* w : ProjectionWindows())
    if (Drawable(w)) w->DrawProjection(Canvas, Chart, 1);
}

int32_t LeastUsedPredictorColor() {
  constexpr std::array<int32_t, 5> candidates = {Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(0, 163, 0),
                                                 Rgb(255, 0, 255), Rgb(0, 0, 128)};
  // Closing and unused windows count as well, since Drawable is not consulted; a colour outside
  // the candidates counts for none. Uses of 1, 0, 1, 0, 0 select blue.
  std::array<int, 5> uses{};
  for (ProjectionWindow* w : ProjectionWindows()) {
    const int32_t c = w->ProjectionColor();
    for (size_t k = 0; k < candidates.size(); ++k)
      if (candidates[k] == c) ++uses[k];
  }
  // The fewest uses; the earlier colour on a tie.
  const auto least = std::min_element(uses.begin(), uses.end());
  return candidates[static_cast<size_t>(least - uses.begin())];
}

// ---------------------------------------------------------------------------------------------
// TIntervalsStack

TIntervalsStack::~TIntervalsStack() {
  // The cast gives delete the concrete item type. Clear then empties the list, so the base
  // destructor finds no dangling pointers.
  for (int32_t i = 0; i < Count(); ++i) delete static_cast<TIntervalsStackValue*>(Item(i));
  Clear();
}

void TIntervalsStack::PushInterval(int32_t First, int32_t Last) {
  if (Count() > 0) {
    // Only the newest item is compared, so the sequence A, B, A is stored as three items.
    const auto* newest = static_cast<const TIntervalsStackValue*>(Item(Count() - 1));
    if (newest->First == First && newest->Last == Last) return;
  }
  // Push hands back the item a full stack gives up, which is freed here; deleting null does
  // nothing.
  delete static_cast<TIntervalsStackValue*>(Push(new TIntervalsStackValue{First, Last}));
}

bool TIntervalsStack::PopInterval(int32_t& First, int32_t& Last) {
  if (Count() == 0) return false;
  auto* newest = static_cast<TIntervalsStackValue*>(Item(Count() - 1));
  // The values are copied out before the item is dropped and deleted. On an empty stack First and
  // Last keep their old values.
  First = newest->First;
  Last = newest->Last;
  DropLast();
  delete newest;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Cycle windows

namespace {

struct CycleMoments {
  double VerifyEnd, FitEnd, FitStart, Period;
};

bool CycleWindowMoments(const CompositeCriteria& c, const TPredictorProfile& profile,
                        double periodDays, int32_t shift, CycleMoments& m) {
  // Written as a negated comparison so that a NaN period is rejected as well.
  if (IsMissing(periodDays) || !(periodDays > 0)) return false;
  const double e = profile.TrainingEnd();
  if (!IsSet(e)) return false;
  // A Julian century has 36525 days, and the profile's moments are in centuries.
  const double d = periodDays / 36525.0;
  const double v = c.CyclesToVerify * d;
  const double e2 = e - v;
  m.Period = d;
  // A period of 365.25 days gives d = 0.01. With E = 1.00, 2 cycles to verify and 5 to compute,
  // Shift 0 gives 1.00, 0.98 and 0.93, and Shift 1 gives 0.98, 0.96 and 0.91: each window's
  // fitting end is the next one's verifying end.
  m.VerifyEnd = e - v * shift;
  m.FitEnd = e2 - v * shift;
  m.FitStart = e2 - c.CyclesToCompute * d - v * shift;
  return true;
}

// The index and time conversions are passed in, so price bars and grid points go through the same
// tests. The three outputs are written even when the result is false.
template <typename ToIndex, typename ToTime>
bool CycleWindowOf(const CompositeCriteria& c, const CycleMoments& m, ToIndex toIndex,
                   ToTime toTime, int32_t& fitStart, int32_t& fitEnd, int32_t& verifyEnd) {
  verifyEnd = toIndex(m.VerifyEnd);
  fitEnd = toIndex(m.FitEnd);
  // Algorithm 0 fits from the first bar on, whatever CyclesToCompute says.
  fitStart = c.Algorithm == 0 ? 1 : toIndex(m.FitStart);
  // Has to come before toTime, which would otherwise be given -1 as an index.
  if (verifyEnd == -1 || fitEnd == -1 || fitStart == -1) return false;
  // Points 100, 125 and 135 just meet both length limits; a fitting end of 124 fails the first.
  // The time test is separate because a long period can pass the bar counts and still span fewer
  // than two cycles.
  return fitEnd - fitStart > 24 && verifyEnd - fitEnd > 9 &&
         (toTime(fitEnd) - toTime(fitStart)) / m.Period >= 2;
}

}  // namespace

bool FitCycleWindow(const CompositeCriteria& Criteria, const ModelGridView& Model,
                    const TPredictorProfile& Profile, double PeriodDays, int32_t Shift,
                    int32_t& FitStart, int32_t& FitEnd, int32_t& VerifyEnd) {
  const PriceSeriesView* prices = Model.PriceSet();
  CycleMoments m{};
  if (!prices || prices->Count() < 1 ||
      !CycleWindowMoments(Criteria, Profile, PeriodDays, Shift, m))
    return false;
  // Indices here are price bars, so the length limits count bars of the series.
  return CycleWindowOf(
      Criteria, m, [&](double t) { return prices->IndexAtOrBefore(0, t); },
      [&](int32_t i) { return prices->BarTime(i); }, FitStart, FitEnd, VerifyEnd);
}

bool FitCycleWindowModel(const CompositeCriteria& Criteria, const ModelGridView& Model,
                         const TPredictorProfile& Profile, double PeriodDays, int32_t Shift,
                         int32_t& FitStart, int32_t& FitEnd, int32_t& VerifyEnd) {
  CycleMoments m{};
  if (!CycleWindowMoments(Criteria, Profile, PeriodDays, Shift, m)) return false;
  // Here the limits count grid steps, and no price series is asked for.
  return CycleWindowOf(
      Criteria, m, [&](double t) { return Model.TimeToBar(t); },
      [&](int32_t i) { return Model.BarTime(i); }, FitStart, FitEnd, VerifyEnd);
}

}  // namespace foundation
