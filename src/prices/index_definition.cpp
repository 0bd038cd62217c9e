#include "prices/index_definition.h"

#include <span>
#include <type_traits>
#include <variant>

#include "foundation/spec_ini_file.h"
#include "foundation/text_toolbox.h"
#include "prices/bar_quantities.h"
#include "prices/price_series.h"

namespace prices {

const std::array<std::string_view, NumIndexKinds> IndexKindNames = {
    "Standard",
    "Moving Average",
    "Oscillator",
    "Relative Price Oscillator",
    "MACD(12,26,9)",
    "Turning Points (Zigzag)",
    "Intraday Change",
    "Volatility",
    "RSI",
    "Big Changes",
    "ADX",
    "Hurst Exponent",
};

const std::array<std::string_view, NumIndexKinds> ColumnKindNames = {
    "",
    "Moving Average",
    "Price Oscillator",
    "Relative Price Oscillator",
    "MACD Histogram (12,26,9)",
    "Filtered Wave (Zigzag)",
    "Intraday Change",
    "(VX) Volatility",
    "(RSI) Relative Strength Ind.",
    "Big Changes",
    "(ADX) Av. Directional Mov.",
    "Hurst Exponent",
};

const std::array<std::string_view, 7> PriceFieldNames = {
    "Open", "High", "Low", "Close", "Volume", "Open Int", "RSI",
};

namespace {

using foundation::FormatFixed;

const char* const kKindKey = "IIINNDEX_Kind";
const char* const kK1 = "IIINNDEX_K1";
const char* const kK2 = "IIINNDEX_K2";
const char* const kK3 = "IIINNDEX_K3";
const char* const kK4 = "IIINNDEX_K4";
const char* const kK5 = "IIINNDEX_K5";
const char* const kK6 = "IIINNDEX_K6";
const char* const kK7 = "IIINNDEX_K7";
const char* const kHurstKindKey = "Kind_11_Hurst_Kind";

// The window of kinds 10 and 11 when the section has none.
constexpr int32_t kDefaultWindow = 14;

std::string Int(int32_t N) { return std::to_string(N); }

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
constexpr std::array<std::string_view, 5> kZigzagShort = {
    "ZIGZAG (", "DETR ZIGZAG(", "UP/DOWN TR. ZONES (", "HALF WAY TR. ZONES (", "TREND PHASE ("};

bool ZigzagNamed(int32_t SubKind) { return SubKind >= 0 && SubKind <= 4; }

std::string BigChangesTail(const IndexDefinition& d) {
  return Percent52(d.BigMinChange) + (d.BigMode == 0 ? " pt)" : "%)");
}

void SetText(std::string& Text, const std::string& S) { Text = foundation::CutToChars(S); }

bool ZigzagOscillates(const IndexDefinition& d) { return d.ZzSubKind >= 1 && d.ZzSubKind <= 10; }

}  // namespace

void IndexDefinitionName(const IndexDefinition& d, std::string& Text) {
  switch (d.Kind) {
    case IndexKindQuantity:
      if (d.Quantity >= 0 && d.Quantity < NumBarQuantities)
        SetText(Text, std::string(BarQuantityNames[static_cast<size_t>(d.Quantity)]));
      break;
    case IndexKindMovingAverage:
      SetText(Text, "MA(" + Field(d.MaField) + " W=" + Int(d.MaWindow) + ")");
      break;
    case IndexKindOscillator:
      SetText(Text, "Osc.(" + Field(d.OscField) + " W=" + Int(d.OscWindow) + ")");
      break;
    case IndexKindRelativeOscillator:
      SetText(Text, "Rel. Osc.(" + Int(d.RpoWindow1) + "," + Int(d.RpoWindow2) + "," +
                        Int(d.RpoWindow3) + " " +
                        (d.RpoField == 6 ? std::string("(H+L+C)/3") : Field(d.RpoField)) + ")");
      break;
    case IndexKindMacd: SetText(Text, "MACD(12,26,9)"); break;
    case IndexKindTurningPoints:
      if (!ZigzagNamed(d.ZzSubKind)) break;
      if (d.ZzSubKind == 1)
        SetText(Text, std::string(kZigzagLong[1]) + Percent52(d.ZzCriticalChange) +
                          "%), Curv=" + FormatFixed(d.ZzCurvature, 5, 3) + ")");
      else
        SetText(Text, std::string(kZigzagLong[static_cast<size_t>(d.ZzSubKind)]) +
                          Percent52(d.ZzCriticalChange) + "%)");
      break;
    case IndexKindIntradayChange: SetText(Text, "Intraday Change"); break;
    case IndexKindVolatility: SetText(Text, "Volatility"); break;
    case IndexKindRsi: SetText(Text, "RSI"); break;
    case IndexKindBigChanges: SetText(Text, "Big Changes (" + BigChangesTail(d)); break;
    case IndexKindAdx: SetText(Text, "ADX " + Int(d.AdxWindow)); break;
    case IndexKindHurst: SetText(Text, "Hurst " + Int(d.HurstWindow)); break;
    default: break;
  }
}

void IndexDefinitionShortName(const IndexDefinition& d, std::string& Text) {
  switch (d.Kind) {
    case IndexKindQuantity:
      if (d.Quantity >= 0 && d.Quantity < NumBarQuantities)
        SetText(Text, std::string(BarQuantityShortName(d.Quantity)));
      break;
    case IndexKindMovingAverage: IndexDefinitionName(d, Text); break;
    case IndexKindOscillator: SetText(Text, "OSC(W=" + Int(d.OscWindow) + ")"); break;
    case IndexKindRelativeOscillator:
      SetText(Text,
              "RPO(" + Int(d.RpoWindow1) + "," + Int(d.RpoWindow2) + "," + Int(d.RpoWindow3) + ")");
      break;
    case IndexKindMacd: SetText(Text, "MACD"); break;
    case IndexKindTurningPoints:
      if (!ZigzagNamed(d.ZzSubKind)) break;
      SetText(Text, std::string(kZigzagShort[static_cast<size_t>(d.ZzSubKind)]) +
                        Percent52(d.ZzCriticalChange) +
                        (d.ZzSubKind == 1 ? "% Curv=" + Percent52(d.ZzCurvature) + ")"
                                          : std::string("%)")));
      break;
    case IndexKindIntradayChange: SetText(Text, "Intr Ch"); break;
    case IndexKindVolatility: SetText(Text, "VX"); break;
    case IndexKindRsi: SetText(Text, "RSI"); break;
    case IndexKindBigChanges: SetText(Text, "Big Ch (" + BigChangesTail(d)); break;
    case IndexKindAdx: SetText(Text, "ADX " + Int(d.AdxWindow)); break;
    case IndexKindHurst: SetText(Text, "HURST " + Int(d.HurstWindow)); break;
    default: break;
  }
}

namespace {

// One parameter of a kind: its ini key and its field. Fields of every width are written in
// decimal (the flags as 0 and 1, the reals with ten decimals).
using FieldRef = std::variant<int32_t IndexDefinition::*, bool IndexDefinition::*,
                              double IndexDefinition::*, uint8_t IndexDefinition::*>;
struct GroupField {
  const char* Key;
  FieldRef Field;
  // Read with this default instead of the field's current value.
  bool FixedDefault = false;
  double Default = 0;
};

using D = IndexDefinition;
const GroupField kQuantityGroup[] = {{kK1, &D::Quantity}};
const GroupField kMaGroup[] = {{kK1, &D::MaWindow}, {kK2, &D::MaMethod}, {kK3, &D::MaField}};
const GroupField kOscGroup[] = {{kK1, &D::OscWindow}, {kK2, &D::OscMethod}, {kK3, &D::OscField}};
const GroupField kRpoGroup[] = {{kK1, &D::RpoWindow1},
                                {kK2, &D::RpoWindow2},
                                {kK3, &D::RpoWindow3},
                                {kK4, &D::RpoMethod},
                                {kK5, &D::RpoField}};
const GroupField kZigzagGroup[] = {{kK1, &D::ZzHighLow},      {kK2, &D::ZzField},
                                   {kK3, &D::ZzSmoothPasses}, {kK4, &D::ZzCriticalChange},
                                   {kK5, &D::ZzSubKind},      {kK7, &D::ZzCurvature, true, 1.0},
                                   {kK6, &D::ZzSkipGaps}};
const GroupField kVolatilityGroup[] = {
    {kK1, &D::VolSource}, {kK2, &D::VolMethod}, {kK3, &D::VolAlpha}, {kK4, &D::VolZeroBelow}};
const GroupField kBigGroup[] = {{kK1, &D::BigMode}, {kK2, &D::BigMinChange}};
const GroupField kAdxGroup[] = {{kK1, &D::AdxWindow, true, kDefaultWindow}};
const GroupField kHurstGroup[] = {{kK1, &D::HurstWindow, true, kDefaultWindow},
                                  {kHurstKindKey, &D::HurstKind, true, 0}};

// The parameters of a kind, in the order they are written; none for kinds 4, 6, 8 and -1.
std::span<const GroupField> Group(int32_t Kind) {
  switch (Kind) {
    case IndexKindQuantity: return kQuantityGroup;
    case IndexKindMovingAverage: return kMaGroup;
    case IndexKindOscillator: return kOscGroup;
    case IndexKindRelativeOscillator: return kRpoGroup;
    case IndexKindTurningPoints: return kZigzagGroup;
    case IndexKindVolatility: return kVolatilityGroup;
    case IndexKindBigChanges: return kBigGroup;
    case IndexKindAdx: return kAdxGroup;
    case IndexKindHurst: return kHurstGroup;
    default: return {};
  }
}

}  // namespace

void WriteIndexDefinition(foundation::TSpecIniFile& Ini, const std::string& Section,
                          const IndexDefinition& d) {
  Ini.WriteInteger(Section, kKindKey, d.Kind);
  for (const GroupField& f : Group(d.Kind)) {
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(d.*field)>;
          if constexpr (std::is_same_v<T, double>)
            Ini.WriteReal(Section, f.Key, d.*field);
          else if constexpr (std::is_same_v<T, bool>)
            Ini.WriteBool(Section, f.Key, d.*field);
          else
            Ini.WriteInteger(Section, f.Key, d.*field);
        },
        f.Field);
  }
}

void ReadIndexDefinition(const foundation::TSpecIniFile& Ini, const std::string& Section,
                         IndexDefinition& d) {
  d.Kind = Ini.ReadInteger(Section, kKindKey, d.Kind);
  for (const GroupField& f : Group(d.Kind)) {
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(d.*field)>;
          const T current = d.*field;  // the record is packed: read through locals
          const T dflt = f.FixedDefault ? static_cast<T>(f.Default) : current;
          if constexpr (std::is_same_v<T, double>) {
            double x = dflt;
            d.*field = Ini.ReadReal(Section, f.Key, x, dflt);
          } else if constexpr (std::is_same_v<T, bool>) {
            d.*field = Ini.ReadBool(Section, f.Key, dflt);
          } else {
            d.*field = static_cast<T>(Ini.ReadInteger(Section, f.Key, dflt));
          }
        },
        f.Field);
  }
}

bool IndexDefinitionsEqual(const IndexDefinition& a, const IndexDefinition& b) {
  if (a.Kind != b.Kind) return false;
  for (const GroupField& f : Group(a.Kind))
    if (!std::visit([&](auto field) { return a.*field == b.*field; }, f.Field)) return false;
  return true;  // kinds 4, 6, 8 and -1 have no parameters
}

bool IndexIsOscillatorKind(const IndexDefinition& d) {
  switch (d.Kind) {
    case IndexKindOscillator:
    case IndexKindRelativeOscillator:
    case IndexKindMacd:
    case IndexKindVolatility:
    case IndexKindRsi:
    case IndexKindBigChanges:
    case IndexKindAdx:
    case IndexKindHurst: return true;
    case IndexKindQuantity: return OscillatorQuantitySet.Contains(d.Quantity);
    case IndexKindTurningPoints: return ZigzagOscillates(d);
    default: return false;
  }
}

bool IndexSupportsSignals(const IndexDefinition& d) {
  switch (d.Kind) {
    case IndexKindQuantity: {
      const int32_t q = d.Quantity;
      return (q >= 0 && q <= 3) || (q >= 10 && q <= 13) || (q >= 72 && q <= 82);
    }
    case IndexKindMovingAverage:
    case IndexKindOscillator:
    case IndexKindRelativeOscillator:
    case IndexKindIntradayChange: return true;
    case IndexKindTurningPoints: return d.ZzSubKind == 0 || d.ZzSubKind == 1;
    default: return false;
  }
}

bool IndexIsOscillator(const IndexDefinition& d) {
  if (d.Kind == IndexKindQuantity) return PaneQuantitySet.Contains(d.Quantity);
  if (d.Kind == IndexKindTurningPoints) return ZigzagOscillates(d);
  return (d.Kind >= IndexKindOscillator && d.Kind <= IndexKindMacd) ||
         (d.Kind >= IndexKindIntradayChange && d.Kind <= IndexKindHurst);
}

bool IndexInOscillatorPane(const IndexDefinition& d) {
  return Volume_Rect_Part != 0 && IndexIsOscillator(d);
}

bool IsVolumeIndex(const IndexDefinition& d) {
  return d.Kind == IndexKindQuantity && d.Quantity == ColVolume;
}

namespace {

// The visible, non-free columns whose Test equals Flag.
template <class Test>
void ColumnsWhere(bool Flag, foundation::ObjectSet& Columns, Test test) {
  Columns.Clear();
  for (int c = 0; c < NumValueColumns; ++c) {
    const IndexDefinition& d = PriceColumnTable[static_cast<size_t>(c)].ColumnDefinition;
    if (VisibleColumns.Contains(c) && d.Kind != IndexKindFree && test(d) == Flag)
      Columns.Include(c);
  }
}

}  // namespace

void OscillatorPaneColumns(bool Flag, foundation::ObjectSet& Columns) {
  ColumnsWhere(Flag, Columns, IndexInOscillatorPane);
}

void OscillatorColumns(bool Flag, foundation::ObjectSet& Columns) {
  ColumnsWhere(Flag, Columns, IndexIsOscillator);
}

bool TTime_Set::AnyOscillatorShown() const {
  foundation::ObjectSet shown;
  OscillatorPaneColumns(true, shown);
  return !shown.IsEmpty();
}

}  // namespace prices
