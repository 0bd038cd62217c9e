#include "prices/windows/add_indicator.h"

#include <array>
#include <string>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/text_toolbox.h"
#include "prices/bar_quantities.h"
#include "prices/index_kinds.h"
#include "prices/price_series.h"
#include "prices/windows/indicator_dialogs.h"

namespace prices {
namespace {

constexpr int kFirstIndexColumn = 7;

// What the dialogs of a choice work with: the series and the column the index goes into, the
// remembered parameters, the owner of the dialogs and the filtered-wave window.
struct ChoiceContext {
  TTime_Set& Series;
  PriceColumnEntry& Column;
  IndicatorChoices& Remembered;
  QWidget* Owner;
  const ZigzagDialog& Zigzag;
  const std::string Caption;  // the column's name before the choice
};

// An operation every row must give: it has no default, so a row without it does not compile.
template <typename Fn>
struct Given {
  template <typename F>
  constexpr Given(F f) : Call(f) {}
  Fn Call;
};

std::string NoSuffix(const TTime_Set&, const IndexDefinition&) { return {}; }
// The column scale of the index computation.
uint8_t ComputedScale(const TTime_Set&, const IndexDefinition& d) {
  return IndexColumnScaleGroup(d);
}
// No parameters to ask.
bool Confirmed(ChoiceContext&, IndexDefinition&) { return true; }

// Window, method and field of the moving average (Oscillator false) or the oscillator, from
// and into the remembered values.
bool AskAverage(ChoiceContext& c, IndexDefinition& d, bool Oscillator) {
  IndicatorChoices& r = c.Remembered;
  const std::optional<SmoothingParams> p =
      AskSmoothingParams(c.Owner, c.Caption, {r.MaWindow, r.Method, r.Field},
                         Oscillator ? "Oscillator=Price-Moving Average" : "Moving Average");
  if (!p) return false;
  const int32_t window = p->Window, method = p->Method, field = p->Field;
  r.MaWindow = window, r.Method = method, r.Field = field;
  if (Oscillator)
    d.OscWindow = window, d.OscMethod = method, d.OscField = field;
  else
    d.MaWindow = window, d.MaMethod = method, d.MaField = field;
  return true;
}

// The window of the ADX or the Hurst exponent, method and field hidden.
bool AskWindow(ChoiceContext& c, int32_t& Window, const char* Panel) {
  const std::optional<SmoothingParams> p =
      AskSmoothingParams(c.Owner, c.Caption, {Window, -1, -1}, Panel);
  if (p) Window = p->Window;
  return p.has_value();
}

// The choices of the add-indicator window: choice k adds index kind k + 1. A row asks the
// kind's parameters into the column's definition (only the kind's own group changes) and names
// the suffix of the column's name and its scale group (by default none and the computation's).
struct ChoiceRow {
  int32_t Kind;
  // False when the dialog was cancelled.
  Given<bool (*)(ChoiceContext&, IndexDefinition&)> Ask;
  std::string (*Suffix)(const TTime_Set&, const IndexDefinition&) = NoSuffix;
  uint8_t (*ScaleGroup)(const TTime_Set&, const IndexDefinition&) = ComputedScale;
};

constexpr std::array<ChoiceRow, NumIndexKinds - 1> kChoices = {{
    {.Kind = IndexKindMovingAverage,
     .Ask = [](ChoiceContext& c, IndexDefinition& d) { return AskAverage(c, d, false); },
     .Suffix = IndexColumnSuffix},
    {.Kind = IndexKindOscillator,
     .Ask = [](ChoiceContext& c, IndexDefinition& d) { return AskAverage(c, d, true); },
     .Suffix = IndexColumnSuffix},
    {.Kind = IndexKindRelativeOscillator,
     .Ask =
         [](ChoiceContext& c, IndexDefinition& d) {
           IndicatorChoices& r = c.Remembered;
           PriceColumnEntry& e = c.Column;
           const std::optional<RpoParams> asked =
               AskRpoParams(c.Owner, c.Caption,
                            {r.RpoWindow1, r.RpoWindow2, r.RpoWindow3, r.Method, r.Field,
                             e.ColumnColor, e.ColumnWidth});
           if (!asked) return false;
           const RpoParams& p = *asked;
           r.RpoWindow1 = p.Window1, r.RpoWindow2 = p.Window2, r.RpoWindow3 = p.Window3;
           r.Method = p.Method, r.Field = p.Field;
           d.RpoWindow1 = p.Window1, d.RpoWindow2 = p.Window2, d.RpoWindow3 = p.Window3;
           d.RpoMethod = p.Method, d.RpoField = p.Field;
           e.ColumnColor = p.Colour;
           e.ColumnSelectColor = p.Colour;
           e.ColumnWidth = static_cast<uint8_t>(p.Width);
           return true;
         },
     .Suffix = IndexColumnSuffix},
    {.Kind = IndexKindMacd, .Ask = Confirmed},
    {.Kind = IndexKindTurningPoints,
     // The filtered-wave window works on the program's turning-point definition; whatever it
     // answered, the column shows that definition: the line on the price scale, the ramps and
     // zones on their own.
     .Ask =
         [](ChoiceContext& c, IndexDefinition& d) {
           if (c.Zigzag) d = c.Zigzag();
           return true;
         },
     .ScaleGroup =
         [](const TTime_Set& S, const IndexDefinition& d) -> uint8_t {
           return IndexIsOscillator(d) ? 0 : S.PriceColumnTable[ColClose].ColumnScaleGroup;
         }},
    {.Kind = IndexKindIntradayChange, .Ask = Confirmed},
    {.Kind = IndexKindVolatility,
     .Ask =
         [](ChoiceContext& c, IndexDefinition& d) {
           const auto p = EditVolatility(c.Owner, VolatilityParams{});
           if (!p) return false;
           d.VolSource = p->Source, d.VolMethod = p->Method;
           d.VolAlpha = p->Alpha, d.VolZeroBelow = p->ZeroBelow;
           return true;
         },
     .Suffix = [](const TTime_Set&, const IndexDefinition& d) -> std::string {
       if (d.VolSource == 0) return "(C=" + foundation::FormatFixed(d.VolAlpha) + ")";
       if (d.VolSource == 1) return "(relative,a=" + foundation::FormatFixed(d.VolAlpha) + ")";
       return "";
     }},
    {.Kind = IndexKindRsi, .Ask = Confirmed},
    {.Kind = IndexKindBigChanges,
     .Ask =
         [](ChoiceContext& c, IndexDefinition& d) {
           const auto p = EditBigChanges(c.Owner, BigChangeParams{});
           if (!p) return false;
           d.BigMode = p->Mode, d.BigMinChange = p->MinChange;
           return true;
         }},
    {.Kind = IndexKindAdx,
     .Ask =
         [](ChoiceContext& c, IndexDefinition& d) {
           int32_t window = 14;
           if (!AskWindow(c, window, "ADX")) return false;
           d.AdxWindow = window;
           return true;
         },
     .Suffix = [](const TTime_Set&, const IndexDefinition& d) {
       return " (" + std::to_string(d.AdxWindow) + ")";
     }},
    {.Kind = IndexKindHurst,
     .Ask =
         [](ChoiceContext& c, IndexDefinition& d) {
           int32_t window = 28;
           if (!AskWindow(c, window, "Hurst Exponent")) return false;
           d.HurstWindow = window;
           d.HurstKind = 0;
           return true;
         },
     .Suffix = IndexColumnSuffix},
}};

consteval bool ChoicesInKindOrder() {
  for (size_t k = 0; k < kChoices.size(); ++k)
    if (kChoices[k].Kind != static_cast<int32_t>(k) + 1) return false;
  return true;
}
static_assert(ChoicesInKindOrder(), "choice k adds kind k + 1, every kind but the quantity");

}  // namespace

int32_t AddIndexInteractive(TTime_Set& S, int Choice, IndicatorChoices& R, QWidget* Owner,
                            const ZigzagDialog& Zigzag) {
  int c = -1;
  for (int k = kFirstIndexColumn; k < NumValueColumns && c < 0; ++k)
    if (S.PriceColumnTable[static_cast<size_t>(k)].ColumnName.empty()) c = k;
  if (c < 0) return -1;
  S.StoreColumn(c, {});  // every bar missing
  if (Choice < 0 || Choice >= static_cast<int>(kChoices.size())) return c;

  const ChoiceRow& row = kChoices[static_cast<size_t>(Choice)];
  PriceColumnEntry& e = S.PriceColumnTable[static_cast<size_t>(c)];
  ChoiceContext context{S, e, R, Owner, Zigzag, e.ColumnName};
  IndexDefinition d = e.ColumnDefinition;
  if (!row.Ask.Call(context, d)) return c;
  d.Kind = row.Kind;
  e.ColumnDefinition = d;
  e.ColumnScaleGroup = row.ScaleGroup(S, d);
  S.SetColumnIndex(c, d);
  e.ColumnName = foundation::CutToChars(
      std::string(ColumnKindNames[static_cast<size_t>(row.Kind)]) + row.Suffix(S, d),
      ColumnNameMax);
  S.VisibleColumns.Include(c);
  return c;
}

}  // namespace prices

namespace prices {

void SetColumnToQuantity(TTime_Set& S, int c, int q) {
  if (c <= ColRsi || c >= NumValueColumns || q < 0 || q >= NumBarQuantities) return;
  PriceColumnEntry& e = S.PriceColumnTable[static_cast<size_t>(c)];
  e.ColumnScaleGroup = BarQuantityScaleGroups[static_cast<size_t>(q)];
  e.ColumnName = foundation::CutToChars(BarQuantityNames[static_cast<size_t>(q)], ColumnNameMax);
  e.ColumnDefinition = QuantityDefinition(q);
  std::vector<double> values(static_cast<size_t>(S.Count()));
  for (int32_t i = 1; i <= S.Count(); ++i) values[static_cast<size_t>(i - 1)] = BarQuantity(S, i, q);
  S.VisibleColumns.Include(c);
  S.StoreColumn(c, values);
}

}  // namespace prices
