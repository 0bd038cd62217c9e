/*
 * Answers everything that differs by index kind from one constant table, whose row number is the
 * kind number. A caller's definition picks the row, and its function pointers give the names,
 * classification, column title and computation. A computation loads price fields into the Result
 * or a scratch column of IndexWork, smooths and combines them in place, and leaves one value per
 * bar in Result. ComputeIndexKind fills Result with missing values before the kinds that need it,
 * so their computations may skip bars or return early. The parameter rows reach the definition's
 * fields by byte offset, which lets ini reading and comparison treat all kinds alike.
 */
#include "prices/index_kinds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "foundation/text_toolbox.h"
#include "prices/bar_quantities.h"
#include "prices/filtered_wave.h"
#include "prices/price_series.h"

namespace prices {

// Each type is widened to double, which holds every int32 exactly, so an integer field survives a
// trip through ValueIn and SetIn. Flag and Byte give the raw byte, 0 to 255. The final 0 answers a
// Type outside the enumeration.
double IndexParameter::ValueIn(const IndexDefinition& d) const {
  const auto* at = reinterpret_cast<const unsigned char*>(&d) + Offset;
  switch (Type) {
    case IndexParameterType::Int32: {
      int32_t v = 0;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case IndexParameterType::Real: {
      double v = 0;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case IndexParameterType::Flag:
    case IndexParameterType::Byte: return *at;
  }
  return 0;
}

// Int32 and Byte drop the fraction, so 7.9 is stored as 7, and a Flag becomes 1 for anything but
// zero. Min and Max are not consulted here; Admits is the separate check. V must fit the field's
// type, because C++ leaves an out-of-range conversion from double undefined.
void IndexParameter::SetIn(IndexDefinition& d, double V) const {
  auto* at = reinterpret_cast<unsigned char*>(&d) + Offset;
  switch (Type) {
    case IndexParameterType::Int32: {
      const int32_t v = static_cast<int32_t>(V);
      std::memcpy(at, &v, sizeof v);
      return;
    }
    case IndexParameterType::Real: std::memcpy(at, &V, sizeof V); return;
    case IndexParameterType::Flag: *at = V != 0 ? 1 : 0; return;
    case IndexParameterType::Byte: *at = static_cast<unsigned char>(V); return;
  }
}

// Both arguments are held by reference and must outlive this object. Bars is fixed here and also
// sizes the scratch columns, so the series must keep its count while the work is in use.
IndexWork::IndexWork(const TTime_Set& S, TTempArray& R) : Series(S), Result(R), Bars(S.Count()) {
  Result.SetCount(Bars);
}

// Plain sums over the window, taken afresh for each position, with no smoothing carried from one
// to the next. For closes 10, 11, 10.5, 12 and N = 3 the last position has gains 1 + 1.5 = 2.5 and
// losses 0.5, a ratio of 5, and so 100 - 100 / 6 = 83.33.
std::vector<double> RsiOf(const std::vector<double>& Closes, int32_t N) {
  const int32_t count = static_cast<int32_t>(Closes.size());
  std::vector<double> out(Closes.size(), foundation::MissingValue);
  for (int32_t i = 0; i < count; ++i) {
    double up = 0, down = 0;
    int32_t taken = 0;
    // A difference needs the close before it, so j starts at 1 at the earliest, and the first
    // positions work with a shorter window.
    for (int32_t j = std::max(1, i - N + 1); j <= i; ++j) {
      const double a = Closes[static_cast<size_t>(j - 1)], b = Closes[static_cast<size_t>(j)];
      // A gap in the closes removes the two differences that touch it; the window is not extended
      // backwards to make up for them.
      if (foundation::IsMissing(a) || foundation::IsMissing(b)) continue;
      const double d = b - a;
      ++taken;
      if (d > 0) up += d;
      if (d < 0) down -= d;
    }
    // The division N / 2 is an integer one: with N = 14 at least 8 differences are needed, so
    // without gaps position 8 is the first that can have a value. The test of down also keeps the
    // ratio from dividing by zero.
    if (taken > N / 2 && down != 0) out[static_cast<size_t>(i)] = 100 - 100 / (up / down + 1);
  }
  return out;
}

namespace {

using foundation::FormatFixed;
using foundation::IsMissing;
using foundation::MissingValue;
using D = IndexDefinition;
using Text = std::optional<std::string>;

bool Present(double x) { return !IsMissing(x); }
std::string Int(int32_t N) { return std::to_string(N); }

// ---------------------------------------------------------------------------------------------
// Parameters

constexpr const char* kK1 = "IIINNDEX_K1";
constexpr const char* kK2 = "IIINNDEX_K2";
constexpr const char* kK3 = "IIINNDEX_K3";
constexpr const char* kK4 = "IIINNDEX_K4";
constexpr const char* kK5 = "IIINNDEX_K5";
constexpr const char* kK6 = "IIINNDEX_K6";
constexpr const char* kK7 = "IIINNDEX_K7";
constexpr const char* kHurstKindKey = "Kind_11_Hurst_Kind";

// The window of kinds 10 and 11 when the section has none.
constexpr int32_t kDefaultWindow = 14;

using T = IndexParameterType;
// A double, like Min and Max, so that 2 / (kWindows + 1) below is not an integer division.
constexpr double kWindows = MaxIndexWindow;
constexpr IndexParameter kQuantityGroup[] = {{kK1, offsetof(D, Quantity), T::Int32}};
// The values after the type are FixedDefault, Default, Min and Max in member order. With
// FixedDefault false the Default of 0 plays no part; it is only there to reach the limits. A row
// that stops at the type keeps the wide limits of the struct.
constexpr IndexParameter kMaGroup[] = {
    {kK1, offsetof(D, MaWindow), T::Int32, false, 0, 0, kWindows},
    {kK2, offsetof(D, MaMethod), T::Int32},
    {kK3, offsetof(D, MaField), T::Int32}};
constexpr IndexParameter kOscGroup[] = {
    {kK1, offsetof(D, OscWindow), T::Int32, false, 0, 0, kWindows},
    {kK2, offsetof(D, OscMethod), T::Int32},
    {kK3, offsetof(D, OscField), T::Int32}};
constexpr IndexParameter kRpoGroup[] = {
    {kK1, offsetof(D, RpoWindow1), T::Int32, false, 0, 0, kWindows},
    {kK2, offsetof(D, RpoWindow2), T::Int32, false, 0, 0, kWindows},
    {kK3, offsetof(D, RpoWindow3), T::Int32, false, 0, 0, kWindows},
    {kK4, offsetof(D, RpoMethod), T::Int32},
    {kK5, offsetof(D, RpoField), T::Int32}};
// K7 stands before K6 on purpose: the rows are in the order of writing, so sorting them by key
// would change the order in the section.
constexpr IndexParameter kZigzagGroup[] = {
    {kK1, offsetof(D, ZzHighLow), T::Flag},
    {kK2, offsetof(D, ZzField), T::Int32},
    {kK3, offsetof(D, ZzSmoothPasses), T::Int32, false, 0, 0, MaxSmoothPasses},
    {kK4, offsetof(D, ZzCriticalChange), T::Real},
    {kK5, offsetof(D, ZzSubKind), T::Int32},
    {kK7, offsetof(D, ZzCurvature), T::Real, true, 1.0},
    {kK6, offsetof(D, ZzSkipGaps), T::Flag}};
// The smoothing factor alpha gives the window 2 / alpha - 1.
constexpr IndexParameter kVolatilityGroup[] = {
    {kK1, offsetof(D, VolSource), T::Int32},
    {kK2, offsetof(D, VolMethod), T::Int32},
    {kK3, offsetof(D, VolAlpha), T::Real, false, 0, 2 / (kWindows + 1), 2},
    {kK4, offsetof(D, VolZeroBelow), T::Real}};
// The limits 0 and 255 are those of the one byte that SetIn stores the mode in.
constexpr IndexParameter kBigGroup[] = {{kK1, offsetof(D, BigMode), T::Byte, false, 0, 0, 255},
                                        {kK2, offsetof(D, BigMinChange), T::Real}};
// The lower limit is 1 because ComputeAdx gives no values for a smaller window.
constexpr IndexParameter kAdxGroup[] = {
    {kK1, offsetof(D, AdxWindow), T::Int32, true, kDefaultWindow, 1, kWindows}};
constexpr IndexParameter kHurstGroup[] = {
    {kK1, offsetof(D, HurstWindow), T::Int32, true, kDefaultWindow, 1, kWindows},
    {kHurstKindKey, offsetof(D, HurstKind), T::Int32, true, 0}};

// ---------------------------------------------------------------------------------------------
// Names

// The name of price field F; empty outside the table.
std::string Field(int32_t F) {
  return F >= 0 && F < static_cast<int32_t>(PriceFieldNames.size())
             ? std::string(PriceFieldNames[static_cast<size_t>(F)])
             : std::string();
}

// "%5.2f"
std::string Percent52(double X) { return FormatFixed(X, 5, 2); }

// The opening words of the zigzag names by sub-kind 0..4, long and short.
constexpr std::array<std::string_view, 5> kZigzagLong = {
    "Zigzag (", "Detrend. Zigzag (", "Up/Down Trend Zones (", "Half way zones (", "Trend Phase ("};
// Indexed by the same sub-kind as kZigzagLong, so the two lists must change together. The bracket
// stays open; the name functions add the percentage and close it.
constexpr std::array<std::string_view, 5> kZigzagShort = {
    "ZIGZAG (", "DETR ZIGZAG(", "UP/DOWN TR. ZONES (", "HALF WAY TR. ZONES (", "TREND PHASE ("};

// Guards the lookups in both lists. Sub-kinds 5 to 10 count as oscillators but have no name here,
// so the name functions return no text for them.
bool ZigzagNamed(int32_t SubKind) { return SubKind >= 0 && SubKind <= 4; }

// Closes the bracket opened by the caller. A minimum change of 1.5 gives " 1.50 pt)" in mode 0 and
// " 1.50%)" in any other mode.
std::string BigChangesTail(const D& d) {
  return Percent52(d.BigMinChange) + (d.BigMode == 0 ? " pt)" : "%)");
}

// To be asked before indexing the name and scale group tables of the quantities, since a
// definition can hold any number.
bool QuantityNamed(const D& d) { return d.Quantity >= 0 && d.Quantity < NumBarQuantities; }

// The name of value column C of the series; empty outside the table.
std::string ColumnNameOf(const TTime_Set& S, int32_t C) {
  return C >= 0 && C < NumValueColumns ? S.PriceColumnTable[static_cast<size_t>(C)].ColumnName
                                       : std::string();
}

// ---------------------------------------------------------------------------------------------
// Classification

bool Never(const D&) { return false; }
bool Always(const D&) { return true; }
// The ramps and zones built on the zigzag line (sub-kinds 1..10) are oscillators.
bool ZigzagOscillates(const D& d) { return d.ZzSubKind >= 1 && d.ZzSubKind <= 10; }

// ---------------------------------------------------------------------------------------------
// Computations (smooth(w, m): TTempArray::Smooth)

// Column := Source smoothed.
void SmoothedCopy(TTempArray& Column, const TTempArray& Source, int32_t Window, int32_t Kind,
                  TTempArray& Scratch) {
  // The source is left as it is, so one loaded field can feed several averages. Column, Source and
  // Scratch must be three different columns, as Column is overwritten first.
  Column.Assign(Source);
  Column.Smooth(Window, Kind, Scratch);
}

// Result still has its earlier content here, because the row sets WritesEveryBar and the fill with
// missing values is skipped.
void ComputeQuantity(IndexWork& w, const D& d) { LoadBarQuantity(w.Result, w.Series, d.Quantity); }

void ComputeMovingAverage(IndexWork& w, const D& d) {
  LoadField(w.Result, w.Series, d.MaField);
  // A window of 0 means no average: the field itself is the result.
  if (d.MaWindow != 0) w.Result.Smooth(d.MaWindow, d.MaMethod, w.Scratch());
}

// The field minus its average.
void ComputeOscillator(IndexWork& w, const D& d) {
  LoadField(w.Result, w.Series, d.OscField);
  // The average goes to A so that Result keeps the raw field for the subtraction. A field of 105
  // with an average of 102 gives 3.
  SmoothedCopy(w.A(), w.Result, d.OscWindow, d.OscMethod, w.Scratch());
  w.Result.Combine(w.A(), 1, -1);
}

// (MA1 - MA2) / |MA3|, or MA1 - MA2 without a third window; MA1 symmetric above 3 bars.
void ComputeRelativeOscillator(IndexWork& w, const D& d) {
  TTempArray &r = w.Result, &c = w.C();
  // ColRsi in this field does not select an RSI but the typical price, (H+L+C)/3. The code stays
  // -1 for a field that is neither a column up to ColOpenInt nor ColRsi.
  int32_t code = -1;
  if (d.RpoField >= 0 && d.RpoField <= ColOpenInt) code = LoadColumnOffset + d.RpoField;
  if (d.RpoField == ColRsi) code = LoadTypicalPrice;
  LoadField(c, w.Series, code);
  // A first window of 4 or more overrides the chosen method with the symmetric one; 3 or less
  // keeps RpoMethod. The other two windows use RpoMethod whatever their length.
  SmoothedCopy(r, c, d.RpoWindow1, d.RpoWindow1 > 3 ? SmoothSymmetric : d.RpoMethod, w.Scratch());
  SmoothedCopy(w.A(), c, d.RpoWindow2, d.RpoMethod, w.Scratch());
  r.Combine(w.A(), 1, -1);
  if (d.RpoWindow3 == 0) return;
  // Smoothed in place, which is possible only now: both earlier averages needed the raw field in
  // c.
  c.Smooth(d.RpoWindow3, d.RpoMethod, w.Scratch());
  for (int32_t i = 1; i <= w.Bars; ++i) {
    const double x = r[i], m = c[i];
    // Dividing by the absolute value keeps the sign of the difference when the average is
    // negative. A difference of 2 over an average of -50 gives 0.04, and an average of zero gives
    // a missing value.
    r[i] = Present(x) && Present(m) && m != 0 ? x / std::fabs(m) : MissingValue;
  }
}

// The histogram of the MACD (12, 26, 9) of the close.
void ComputeMacd(IndexWork& w, const D&) {
  // The column a serves twice: first for the slow average, then, once that is subtracted, for the
  // 9-bar average of the difference. With averages of 103 and 101 the line is 2, and with a signal
  // of 1.5 the result is 0.5.
  TTempArray &r = w.Result, &c = w.C(), &a = w.A();
  LoadField(c, w.Series, ColClose);
  SmoothedCopy(r, c, 12, SmoothExponent, w.Scratch());
  SmoothedCopy(a, c, 26, SmoothExponent, w.Scratch());
  r.Combine(a, 1, -1);
  SmoothedCopy(a, r, 9, SmoothExponent, w.Scratch());
  r.Combine(a, 1, -1);
}

// The zigzag line, or the ramp or zones of its sub-kind.
void ComputeTurningPoints(IndexWork& w, const D& d) {
  ComputeZigzagLine(w.Series, d, w.Result, nullptr);
  std::vector<int8_t> marks;
  // The turns are marked while Result still holds the plain zigzag line, before ApplyZigzagSubKind
  // is given that column. For the other sub-kinds marks stays empty.
  if (ZigzagOscillates(d)) w.Result.MarkTurns(marks);
  ApplyZigzagSubKind(w.Series, marks, d.ZzSubKind, d.ZzCurvature, w.Result);
}

// Close minus the first Close of the bar's segment; none in the first segment, nothing at all
// without segments.
void ComputeIntradayChange(IndexWork& w, const D&) {
  const TTime_Set& s = w.Series;
  bool segments = false;
  // Stops at the first bar with a nonzero segment; one is enough to go on.
  for (int32_t i = 1; i <= w.Bars && !segments; ++i) segments = s.Segment(i) != 0;
  if (!segments) return;
  int32_t first = 1;
  for (int32_t i = 1; i <= w.Bars; ++i) {
    // Moved even where the bar is then skipped, so the reference is right when a numbered segment
    // begins. Segments 0, 0, 1, 1 with closes 10, 11, 12, 15 give missing, missing, 0 and 3.
    if (i > 1 && s.Segment(i) != s.Segment(i - 1)) first = i;
    if (s.Segment(i) == 0) continue;
    const double c = s.Bar(i).Close(), c0 = s.Bar(first).Close();
    if (Present(c) && Present(c0)) w.Result[i] = c - c0;
  }
}

// The smoothed deviation of the true range or the close changes from their average.
void ComputeVolatility(IndexWork& w, const D& d) {
  // The window of the smoothing factor; none for a factor that gives no window.
  const double window = 2 / d.VolAlpha - 1;
  // Written as a negation so that a factor that is not a number is refused too. The return leaves
  // the column all missing, as ComputeIndexKind filled it.
  if (!(d.VolAlpha > 0) || !std::isfinite(window) || (d.VolSource != 0 && d.VolSource != 1)) return;
  // The cap keeps the conversion to int32 in range for a tiny factor. A factor of 0.1 gives 2 /
  // 0.1 - 1 = 19 bars.
  const int32_t n = static_cast<int32_t>(foundation::Round(std::min(window, 1e9)));
  TTempArray &r = w.Result, &c = w.C(), &a = w.A();
  if (d.VolSource == 0)
    c.LoadTrueRange(w.Series, 1);
  else
    c.LoadIntradayChange(w.Series, 1);
  // Only the size of a move counts from here on, so a fall of 3 and a rise of 3 weigh the same.
  for (double& x : c.Items())
    if (Present(x)) x = std::fabs(x);
  // The average is made in a second column because the loop needs the bar's own value beside it.
  SmoothedCopy(a, c, n, d.VolMethod, w.Scratch());
  for (int32_t i = 1; i <= w.Bars; ++i) {
    const double x = c[i], m = a[i];
    r[i] = Present(x) && Present(m) ? std::fabs(x - m) : MissingValue;
  }
  // A second pass with the same window and method, now over the deviations.
  r.Smooth(n, d.VolMethod, w.Scratch());
  // Small values become 0, not missing. With a limit of 0.5 a value of 0.3 turns into 0 and 0.5
  // itself stays.
  for (double& x : r.Items())
    if (Present(x) && x < d.VolZeroBelow) x = 0;
}

void ComputeRsi(IndexWork& w, const D&) {
  std::vector<double> closes(static_cast<size_t>(w.Bars));
  // Bars count from 1 and RsiOf from 0, hence the shift by one. The values are copied back in the
  // same order, and the sizes agree because Result has Bars entries.
  for (int32_t i = 1; i <= w.Bars; ++i)
    closes[static_cast<size_t>(i - 1)] = w.Series.Bar(i).Close();
  const std::vector<double> rsi = RsiOf(closes, 14);
  std::copy(rsi.begin(), rsi.end(), w.Result.Items().begin());
}

// +1, -1 or 0 by the size of the intraday change; the last bar stays missing.
void ComputeBigChanges(IndexWork& w, const D& d) {
  TTempArray& c = w.C();
  c.LoadIntradayChange(w.Series, d.BigMode);
  // Stopping one short keeps the missing value that the fill put in the last bar.
  for (int32_t i = 1; i < w.Bars; ++i) {
    const double v = c[i];
    // The limit itself counts as big: with a minimum of 2 the changes 2, -3 and 1.5 give 1, -1 and
    // 0. A bar whose change is missing also gets 0.
    if (Present(v) && std::fabs(v) >= d.BigMinChange)
      w.Result[i] = v > 0 ? 1 : -1;
    else
      w.Result[i] = 0;
  }
}

// Runs three exponential averages through the bars in time order: the true range, and the upward
// and downward moves as percentages of it. The result is the smoothed relative distance between
// the two move averages.
void ComputeAdx(IndexWork& w, const D& d) {
  const int32_t window = d.AdxWindow;
  if (window < 1) return;
  // The usual exponential factor for a window: 14 bars give 2 / 15, about 0.133.
  const double alpha = 2.0 / (window + 1.0);
  double atr = 0, plus = 0, minus = 0;
  for (int32_t i = 1; i <= w.Bars; ++i) {
    const double dm = DirectionalMove(w.Series, i);
    const double tr = BarTrueRange(w.Series, i, false, false);
    // A bar without a move or a range leaves all three averages as they were. Leaving out a zero
    // range also keeps atr from being 0 when it first divides below.
    if (Present(dm) && Present(tr) && tr != 0) {
      // Must come before the divisions, which use the average including this bar. With a window of
      // 3 alpha is 0.5, so a first bar with a range of 2 and a move of 1 gives atr = 1 and plus =
      // 50.
      atr = (1 - alpha) * atr + alpha * tr;
      if (dm > 0) {
        plus = alpha * std::fabs(100 * dm / atr) + (1 - alpha) * plus;
        // The side that did not move decays towards 0. A move of exactly 0 changes neither side,
        // only atr.
        minus = (1 - alpha) * minus;
      } else if (dm < 0) {
        minus = alpha * std::fabs(100 * dm / atr) + (1 - alpha) * minus;
        plus = (1 - alpha) * plus;
      }
    }
    // The first window bars stay missing, since the averages start from 0 and need time to settle.
    // Averages of 30 and 10 give 20 * 100 / 40 = 50.
    if (i > window && plus + minus != 0)
      w.Result[i] = std::fabs(plus - minus) * 100 / (plus + minus);
  }
  w.Result.Smooth(window, SmoothExponent, w.Scratch());
}

void ComputeHurst(IndexWork& w, const D& d) {
  for (int32_t i = 1; i <= w.Bars; ++i) w.Result[i] = HurstExponent(w.Series, i, d.HurstWindow);
}

// ---------------------------------------------------------------------------------------------
// Columns

constexpr size_t kSuffixMax = 20;

std::string NoSuffix(const TTime_Set&, const D&) { return {}; }
uint8_t OwnScale(const D&) { return 0; }
uint8_t FixedScale(const D&) { return FixedScaleGroup; }

// Declared ahead because IndexKindOps names it as a default, while its body reads kOps, which is
// made of IndexKindOps.
std::string IndexColumnTitleOf(const TTime_Set& S, const D& d);

// An operation every row must give: it has no default, so a row without it does not compile.
template <typename Fn>
struct Given {
  // Left implicit so that a row can assign a lambda or a function directly; the lambda must
  // capture nothing to become the plain pointer in Call.
  template <typename F>
  constexpr Given(F f) : Call(f) {}
  Fn Call;
};

// The per-kind operations. A row leaves out what the kind answers with the common answer (no
// parameters, not an oscillator, no signals, drawn with the prices, no name suffix, a scale of
// its own, the kind's name and suffix as the column's name); its names, display names and
// computation are given by every row.
struct IndexKindOps {
  using Property = bool (*)(const D&);
  using Name = Text (*)(const D&);

  // The default is not a row number, so a row that forgets its kind fails the check in
  // RowsInKindOrder.
  int32_t Kind = IndexKindFree;
  std::string_view ListName;    // IndexKindNames
  std::string_view ColumnName;  // ColumnKindNames
  std::span<const IndexParameter> Parameters = {};
  Given<Name> LongName;
  Given<Name> ShortName;
  Property OscillatorKind = Never;  // oscillator-like values (IndexIsOscillatorKind)
  Property Signals = Never;         // buy and sell signals can be built on it
  Property Apart = Never;           // drawn apart from the prices (IndexIsOscillator)
  Given<void (*)(IndexWork&, const D&)> Compute;
  std::string (*Suffix)(const TTime_Set&, const D&) = NoSuffix;
  uint8_t (*ScaleGroup)(const D&) = OwnScale;
  std::string (*ColumnTitle)(const TTime_Set&, const D&) = IndexColumnTitleOf;
  bool ThinLine = false;
  // The computation writes every bar's value (the others start from missing values).
  bool WritesEveryBar = false;
};

Text MovingAverageName(const D& d) {
  return "MA(" + Field(d.MaField) + " W=" + Int(d.MaWindow) + ")";
}

// "(W=" window "," the field's column name ")" of the moving average and the oscillator.
std::string WindowSuffix(const TTime_Set& S, int32_t Window, int32_t Field) {
  // A window of 20 gives "(W=20,", the column's name in this series and ")". The name comes from
  // the series' own table, so the same definition can be titled differently in two series.
  return "(W=" + Int(Window) + "," + ColumnNameOf(S, Field) + ")";
}

// The position of a row is its kind number, and the initialisers in a row must follow the member
// order of IndexKindOps. A new kind needs a row here and a higher NumIndexKinds.
constexpr std::array<IndexKindOps, NumIndexKinds> kOps = {{
    {.Kind = IndexKindQuantity,
     .ListName = "Standard",
     .ColumnName = "",  // the quantity's own name serves
     .Parameters = kQuantityGroup,
     .LongName = [](const D& d) -> Text {
       // No text, as opposed to an empty one, makes SetText leave the caller's string alone.
       if (!QuantityNamed(d)) return {};
       return std::string(BarQuantityNames[static_cast<size_t>(d.Quantity)]);
     },
     .ShortName = [](const D& d) -> Text {
       if (!QuantityNamed(d)) return {};
       return std::string(BarQuantityShortName(d.Quantity));
     },
     .OscillatorKind = [](const D& d) { return OscillatorQuantitySet.Contains(d.Quantity); },
     .Signals =
         [](const D& d) {
           const int32_t q = d.Quantity;
           // Positions in the bar quantity table, so renumbering the quantities means revising
           // these ranges.
           return (q >= 0 && q <= 3) || (q >= 10 && q <= 13) || (q >= 72 && q <= 82);
         },
     .Apart = [](const D& d) { return PaneQuantitySet.Contains(d.Quantity); },
     .Compute = ComputeQuantity,
     .ScaleGroup = [](const D& d) -> uint8_t {
       return QuantityNamed(d) ? BarQuantityScaleGroups[static_cast<size_t>(d.Quantity)] : 0;
     },
     .ColumnTitle = [](const TTime_Set&, const D& d) -> std::string {
       // Replaces the common title because ColumnName is empty for this kind; the whole title is
       // the quantity's name.
       if (!QuantityNamed(d)) return {};
       return foundation::CutToChars(BarQuantityNames[static_cast<size_t>(d.Quantity)],
                                     ColumnNameMax);
     },
     .WritesEveryBar = true},
    {.Kind = IndexKindMovingAverage,
     .ListName = "Moving Average",
     .ColumnName = "Moving Average",
     .Parameters = kMaGroup,
     .LongName = MovingAverageName,
     .ShortName = MovingAverageName,
     .Signals = Always,
     .Compute = ComputeMovingAverage,
     .Suffix = [](const TTime_Set& S,
                  const D& d) { return WindowSuffix(S, d.MaWindow, d.MaField); },
     .ScaleGroup = [](const D& d) -> uint8_t {
       // Fields up to ColClose share the scale of the prices; an average of a later one, such as
       // the open interest, gets a scale of its own.
       return d.MaField <= ColClose ? PriceScaleGroup : 0;
     }},
    {.Kind = IndexKindOscillator,
     .ListName = "Oscillator",
     .ColumnName = "Price Oscillator",
     .Parameters = kOscGroup,
     .LongName = [](const D& d) -> Text {
       return "Osc.(" + Field(d.OscField) + " W=" + Int(d.OscWindow) + ")";
     },
     .ShortName = [](const D& d) -> Text { return "OSC(W=" + Int(d.OscWindow) + ")"; },
     .OscillatorKind = Always,
     .Signals = Always,
     .Apart = Always,
     .Compute = ComputeOscillator,
     .Suffix = [](const TTime_Set& S,
                  const D& d) { return WindowSuffix(S, d.OscWindow, d.OscField); }},
    {.Kind = IndexKindRelativeOscillator,
     .ListName = "Relative Price Oscillator",
     .ColumnName = "Relative Price Oscillator",
     .Parameters = kRpoGroup,
     .LongName = [](const D& d) -> Text {
       return "Rel. Osc.(" + Int(d.RpoWindow1) + "," + Int(d.RpoWindow2) + "," + Int(d.RpoWindow3) +
              " " + (d.RpoField == 6 ? std::string("(H+L+C)/3") : Field(d.RpoField)) + ")";
     },
     .ShortName = [](const D& d) -> Text {
       return "RPO(" + Int(d.RpoWindow1) + "," + Int(d.RpoWindow2) + "," + Int(d.RpoWindow3) + ")";
     },
     .OscillatorKind = Always,
     .Signals = Always,
     .Apart = Always,
     .Compute = ComputeRelativeOscillator,
     .Suffix = [](const TTime_Set& S, const D& d) -> std::string {
       const std::string windows =
           "(" + Int(d.RpoWindow1) + "," + Int(d.RpoWindow2) + "," + Int(d.RpoWindow3) + ",";
       // Makes the same choice of field as ComputeRelativeOscillator, so the title says what was
       // really loaded. Change both together.
       if (d.RpoField >= 0 && d.RpoField <= ColOpenInt)
         return windows + ColumnNameOf(S, d.RpoField) + ")";
       if (d.RpoField == ColRsi) return windows + "(H+L+C)/3";
       return "";
     },
     .ThinLine = true},
    {.Kind = IndexKindMacd,
     .ListName = "MACD(12,26,9)",
     .ColumnName = "MACD Histogram (12,26,9)",
     .LongName = [](const D&) -> Text { return "MACD(12,26,9)"; },
     .ShortName = [](const D&) -> Text { return "MACD"; },
     .OscillatorKind = Always,
     .Apart = Always,
     .Compute = ComputeMacd},
    {.Kind = IndexKindTurningPoints,
     .ListName = "Turning Points (Zigzag)",
     .ColumnName = "Filtered Wave (Zigzag)",
     .Parameters = kZigzagGroup,
     .LongName = [](const D& d) -> Text {
       // Sub-kind 0 with a critical change of 5 reads "Zigzag ( 5.00%)". Only sub-kind 1 adds the
       // curvature, with three decimals here and two in the short name.
       if (!ZigzagNamed(d.ZzSubKind)) return {};
       if (d.ZzSubKind == 1)
         return std::string(kZigzagLong[1]) + Percent52(d.ZzCriticalChange) +
                "%), Curv=" + FormatFixed(d.ZzCurvature, 5, 3) + ")";
       return std::string(kZigzagLong[static_cast<size_t>(d.ZzSubKind)]) +
              Percent52(d.ZzCriticalChange) + "%)";
     },
     .ShortName = [](const D& d) -> Text {
       if (!ZigzagNamed(d.ZzSubKind)) return {};
       return std::string(kZigzagShort[static_cast<size_t>(d.ZzSubKind)]) +
              Percent52(d.ZzCriticalChange) +
              (d.ZzSubKind == 1 ? "% Curv=" + Percent52(d.ZzCurvature) + ")" : std::string("%)"));
     },
     .OscillatorKind = ZigzagOscillates,
     .Signals = [](const D& d) { return d.ZzSubKind == 0 || d.ZzSubKind == 1; },
     .Apart = ZigzagOscillates,
     .Compute = ComputeTurningPoints,
     .ScaleGroup = [](const D& d) -> uint8_t { return ZigzagOscillates(d) ? 0 : PriceScaleGroup; }},
    {.Kind = IndexKindIntradayChange,
     .ListName = "Intraday Change",
     .ColumnName = "Intraday Change",
     .LongName = [](const D&) -> Text { return "Intraday Change"; },
     .ShortName = [](const D&) -> Text { return "Intr Ch"; },
     .Signals = Always,
     .Apart = Always,
     .Compute = ComputeIntradayChange},
    {.Kind = IndexKindVolatility,
     .ListName = "Volatility",
     .ColumnName = "(VX) Volatility",
     .Parameters = kVolatilityGroup,
     .LongName = [](const D&) -> Text { return "Volatility"; },
     .ShortName = [](const D&) -> Text { return "VX"; },
     .OscillatorKind = Always,
     .Apart = Always,
     .Compute = ComputeVolatility,
     .Suffix = [](const TTime_Set&, const D& d) -> std::string {
       if (d.VolSource == 0) return "(True Range,a=" + FormatFixed(d.VolAlpha) + ")";
       if (d.VolSource == 1) return "(Close-prev Close=" + FormatFixed(d.VolAlpha) + ")";
       return "";
     }},
    {.Kind = IndexKindRsi,
     .ListName = "RSI",
     .ColumnName = "(RSI) Relative Strength Ind.",
     .LongName = [](const D&) -> Text { return "RSI"; },
     .ShortName = [](const D&) -> Text { return "RSI"; },
     .OscillatorKind = Always,
     .Apart = Always,
     .Compute = ComputeRsi,
     .ScaleGroup = FixedScale},
    {.Kind = IndexKindBigChanges,
     .ListName = "Big Changes",
     .ColumnName = "Big Changes",
     .Parameters = kBigGroup,
     .LongName = [](const D& d) -> Text { return "Big Changes (" + BigChangesTail(d); },
     .ShortName = [](const D& d) -> Text { return "Big Ch (" + BigChangesTail(d); },
     .OscillatorKind = Always,
     .Apart = Always,
     .Compute = ComputeBigChanges,
     .Suffix =
         [](const TTime_Set&, const D& d) {
           return "(" + FormatFixed(d.BigMinChange) + (d.BigMode == 0 ? " points)" : "%)");
         }},
    {.Kind = IndexKindAdx,
     .ListName = "ADX",
     .ColumnName = "(ADX) Av. Directional Mov.",
     .Parameters = kAdxGroup,
     .LongName = [](const D& d) -> Text { return "ADX " + Int(d.AdxWindow); },
     .ShortName = [](const D& d) -> Text { return "ADX " + Int(d.AdxWindow); },
     .OscillatorKind = Always,
     .Apart = Always,
     .Compute = ComputeAdx,
     .Suffix = [](const TTime_Set&, const D& d) { return "ADX (" + Int(d.AdxWindow) + ")"; },
     .ScaleGroup = FixedScale},
    {.Kind = IndexKindHurst,
     .ListName = "Hurst Exponent",
     .ColumnName = "Hurst Exponent",
     .Parameters = kHurstGroup,
     .LongName = [](const D& d) -> Text { return "Hurst " + Int(d.HurstWindow); },
     .ShortName = [](const D& d) -> Text { return "HURST " + Int(d.HurstWindow); },
     .OscillatorKind = Always,
     .Apart = Always,
     .Compute = ComputeHurst,
     .Suffix = [](const TTime_Set&, const D& d) { return "Hurst (" + Int(d.HurstWindow) + ")"; }},
}};

// OpsOf indexes by kind without looking at Kind, so two swapped rows would silently answer for
// each other. This stops the build instead.
consteval bool RowsInKindOrder() {
  for (int k = 0; k < NumIndexKinds; ++k)
    if (kOps[static_cast<size_t>(k)].Kind != k) return false;
  return true;
}
static_assert(RowsInKindOrder(), "every kind has its row, in kind order");

// The one place where a kind number is checked before the table is read. The row is constant and
// lasts as long as the program; null means the number is no kind.
const IndexKindOps* OpsOf(int32_t Kind) {
  return IsIndexKind(Kind) ? &kOps[static_cast<size_t>(Kind)] : nullptr;
}

// Reads the table without a check, so d.Kind must be valid. It is reached through the ColumnTitle
// of a row that OpsOf has already found.
std::string IndexColumnTitleOf(const TTime_Set& S, const D& d) {
  const IndexKindOps& ops = kOps[static_cast<size_t>(d.Kind)];
  // The suffix is cut first and the whole afterwards, so a long column name in the suffix cannot
  // take more than kSuffixMax characters.
  return foundation::CutToChars(
      std::string(ops.ColumnName) + foundation::CutToChars(ops.Suffix(S, d), kSuffixMax),
      ColumnNameMax);
}

// Takes the member to collect as a template argument, so both public name lists come from the rows
// and cannot drift from them.
template <std::string_view IndexKindOps::*Name>
constexpr std::array<std::string_view, NumIndexKinds> NamesOfKinds() {
  std::array<std::string_view, NumIndexKinds> names{};
  for (size_t k = 0; k < names.size(); ++k) names[k] = kOps[k].*Name;
  return names;
}

// The parameter Text hides the alias of the same name, which is why the optional type is spelled
// out.
void SetText(std::string& Text, const std::optional<std::string>& S) {
  if (S) Text = foundation::CutToChars(*S);
}

}  // namespace

const std::array<std::string_view, NumIndexKinds> IndexKindNames =
    NamesOfKinds<&IndexKindOps::ListName>();
const std::array<std::string_view, NumIndexKinds> ColumnKindNames =
    NamesOfKinds<&IndexKindOps::ColumnName>();

bool IsIndexKind(int32_t Kind) { return Kind >= IndexKindQuantity && Kind < NumIndexKinds; }

std::span<const IndexParameter> IndexKindParameters(int32_t Kind) {
  const IndexKindOps* ops = OpsOf(Kind);
  return ops ? ops->Parameters : std::span<const IndexParameter>{};
}

void ComputeIndexKind(IndexWork& Work, const IndexDefinition& d) {
  const IndexKindOps* ops = OpsOf(d.Kind);
  if (!ops) return;
  // Has to precede the call: several computations return early or skip bars and count on the
  // missing values being there.
  if (!ops->WritesEveryBar) Work.Result.Fill(MissingValue);
  ops->Compute.Call(Work, d);
}

std::string IndexColumnTitle(const TTime_Set& Series, const IndexDefinition& d) {
  const IndexKindOps* ops = OpsOf(d.Kind);
  return ops ? ops->ColumnTitle(Series, d) : std::string();
}

std::string IndexColumnSuffix(const TTime_Set& Series, const IndexDefinition& d) {
  const IndexKindOps* ops = OpsOf(d.Kind);
  return ops ? ops->Suffix(Series, d) : std::string();
}

// A number that is no kind answers 0, the same as a column with its own scale.
uint8_t IndexColumnScaleGroup(const IndexDefinition& d) {
  const IndexKindOps* ops = OpsOf(d.Kind);
  return ops ? ops->ScaleGroup(d) : 0;
}

bool IndexColumnThinLine(const IndexDefinition& d) {
  const IndexKindOps* ops = OpsOf(d.Kind);
  return ops && ops->ThinLine;
}

// Text keeps its former content when the kind is unknown or the row has no name for the
// definition, so a caller that reuses a string should set it first.
void IndexDefinitionName(const IndexDefinition& d, std::string& Text) {
  if (const IndexKindOps* ops = OpsOf(d.Kind)) SetText(Text, ops->LongName.Call(d));
}

void IndexDefinitionShortName(const IndexDefinition& d, std::string& Text) {
  if (const IndexKindOps* ops = OpsOf(d.Kind)) SetText(Text, ops->ShortName.Call(d));
}

// Tells about the values, whereas IndexIsOscillator tells where the index is drawn. The two differ
// for the intraday change, which is drawn apart but is not an oscillator kind.
bool IndexIsOscillatorKind(const IndexDefinition& d) {
  const IndexKindOps* ops = OpsOf(d.Kind);
  return ops && ops->OscillatorKind(d);
}

// Depends on the definition and not on the kind alone: a zigzag allows signals for sub-kinds 0 and
// 1 only.
bool IndexSupportsSignals(const IndexDefinition& d) {
  const IndexKindOps* ops = OpsOf(d.Kind);
  return ops && ops->Signals(d);
}

bool IndexIsOscillator(const IndexDefinition& d) {
  const IndexKindOps* ops = OpsOf(d.Kind);
  return ops && ops->Apart(d);
}

}  // namespace prices
