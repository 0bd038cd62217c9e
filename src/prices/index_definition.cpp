#include "prices/index_definition.h"

#include <cstddef>
#include <cstring>
#include <span>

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

// One parameter of a kind: its ini key, where its field lies in the packed record and how wide
// it is. The record is packed, so a field is copied out and in through its bytes, never reached
// through a reference or a member pointer (either assumes an alignment the field lacks).
enum class FieldType { Int32, Flag, Real, Byte };
struct GroupField {
  const char* Key;
  size_t Offset;
  FieldType Type;
  // Read with this default instead of the field's current value.
  bool FixedDefault = false;
  double Default = 0;
  // A value read outside Min..Max is refused: the field keeps its default.
  double Min = -1e300, Max = 1e300;
};

double FieldValue(const IndexDefinition& d, const GroupField& f) {
  const auto* at = reinterpret_cast<const unsigned char*>(&d) + f.Offset;
  switch (f.Type) {
    case FieldType::Int32: {
      int32_t v = 0;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case FieldType::Real: {
      double v = 0;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case FieldType::Flag:
    case FieldType::Byte: return *at;
  }
  return 0;
}

void SetField(IndexDefinition& d, const GroupField& f, double V) {
  auto* at = reinterpret_cast<unsigned char*>(&d) + f.Offset;
  switch (f.Type) {
    case FieldType::Int32: {
      const int32_t v = static_cast<int32_t>(V);
      std::memcpy(at, &v, sizeof v);
      return;
    }
    case FieldType::Real: std::memcpy(at, &V, sizeof V); return;
    case FieldType::Flag: *at = V != 0 ? 1 : 0; return;
    case FieldType::Byte: *at = static_cast<unsigned char>(V); return;
  }
}

using D = IndexDefinition;
using T = FieldType;
constexpr double kWindows = MaxIndexWindow;
const GroupField kQuantityGroup[] = {{kK1, offsetof(D, Quantity), T::Int32}};
const GroupField kMaGroup[] = {{kK1, offsetof(D, MaWindow), T::Int32, false, 0, 0, kWindows},
                               {kK2, offsetof(D, MaMethod), T::Int32},
                               {kK3, offsetof(D, MaField), T::Int32}};
const GroupField kOscGroup[] = {{kK1, offsetof(D, OscWindow), T::Int32, false, 0, 0, kWindows},
                                {kK2, offsetof(D, OscMethod), T::Int32},
                                {kK3, offsetof(D, OscField), T::Int32}};
const GroupField kRpoGroup[] = {{kK1, offsetof(D, RpoWindow1), T::Int32, false, 0, 0, kWindows},
                                {kK2, offsetof(D, RpoWindow2), T::Int32, false, 0, 0, kWindows},
                                {kK3, offsetof(D, RpoWindow3), T::Int32, false, 0, 0, kWindows},
                                {kK4, offsetof(D, RpoMethod), T::Int32},
                                {kK5, offsetof(D, RpoField), T::Int32}};
const GroupField kZigzagGroup[] = {
    {kK1, offsetof(D, ZzHighLow), T::Flag},
    {kK2, offsetof(D, ZzField), T::Int32},
    {kK3, offsetof(D, ZzSmoothPasses), T::Int32, false, 0, 0, MaxSmoothPasses},
    {kK4, offsetof(D, ZzCriticalChange), T::Real},
    {kK5, offsetof(D, ZzSubKind), T::Int32},
    {kK7, offsetof(D, ZzCurvature), T::Real, true, 1.0},
    {kK6, offsetof(D, ZzSkipGaps), T::Flag}};
// The smoothing factor alpha gives the window 2 / alpha - 1.
const GroupField kVolatilityGroup[] = {
    {kK1, offsetof(D, VolSource), T::Int32},
    {kK2, offsetof(D, VolMethod), T::Int32},
    {kK3, offsetof(D, VolAlpha), T::Real, false, 0, 2 / (kWindows + 1), 2},
    {kK4, offsetof(D, VolZeroBelow), T::Real}};
const GroupField kBigGroup[] = {{kK1, offsetof(D, BigMode), T::Byte, false, 0, 0, 255},
                                {kK2, offsetof(D, BigMinChange), T::Real}};
const GroupField kAdxGroup[] = {
    {kK1, offsetof(D, AdxWindow), T::Int32, true, kDefaultWindow, 1, kWindows}};
const GroupField kHurstGroup[] = {
    {kK1, offsetof(D, HurstWindow), T::Int32, true, kDefaultWindow, 1, kWindows},
    {kHurstKindKey, offsetof(D, HurstKind), T::Int32, true, 0}};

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

bool WithinLimits(const GroupField& f, double V) { return V >= f.Min && V <= f.Max; }

}  // namespace

void WriteIndexDefinition(foundation::TSpecIniFile& Ini, const std::string& Section,
                          const IndexDefinition& d) {
  Ini.WriteInteger(Section, kKindKey, d.Kind);
  for (const GroupField& f : Group(d.Kind)) {
    const double v = FieldValue(d, f);
    switch (f.Type) {
      case FieldType::Real: Ini.WriteReal(Section, f.Key, v); break;
      case FieldType::Flag: Ini.WriteBool(Section, f.Key, v != 0); break;
      case FieldType::Int32:
      case FieldType::Byte: Ini.WriteInteger(Section, f.Key, static_cast<int32_t>(v)); break;
    }
  }
}

void ReadIndexDefinition(const foundation::TSpecIniFile& Ini, const std::string& Section,
                         IndexDefinition& d) {
  d.Kind = Ini.ReadInteger(Section, kKindKey, d.Kind);
  for (const GroupField& f : Group(d.Kind)) {
    const double dflt = f.FixedDefault ? f.Default : FieldValue(d, f);
    double v = dflt;
    switch (f.Type) {
      case FieldType::Real: {
        double x = dflt;
        v = Ini.ReadReal(Section, f.Key, x, dflt);
        break;
      }
      case FieldType::Flag: v = Ini.ReadBool(Section, f.Key, dflt != 0); break;
      case FieldType::Int32:
      case FieldType::Byte:
        v = Ini.ReadInteger(Section, f.Key, static_cast<int32_t>(dflt));
        break;
    }
    SetField(d, f, WithinLimits(f, v) ? v : dflt);
  }
}

bool IndexDefinitionsEqual(const IndexDefinition& a, const IndexDefinition& b) {
  if (a.Kind != b.Kind) return false;
  for (const GroupField& f : Group(a.Kind))
    if (FieldValue(a, f) != FieldValue(b, f)) return false;
  return true;  // kinds 4, 6, 8 and -1 have no parameters
}

bool IndexDefinitionInRange(const IndexDefinition& d) {
  for (const GroupField& f : Group(d.Kind))
    if (!WithinLimits(f, FieldValue(d, f))) return false;
  return true;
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

bool IndexInOscillatorPane(const IndexDefinition& d, int32_t Volume_Rect_Part) {
  return Volume_Rect_Part != 0 && IndexIsOscillator(d);
}

bool IsVolumeIndex(const IndexDefinition& d) {
  return d.Kind == IndexKindQuantity && d.Quantity == ColVolume;
}

namespace {

// The visible, non-free columns whose Test equals Flag.
template <class Test>
void ColumnsWhere(const TTime_Set& S, bool Flag, foundation::ObjectSet& Columns, Test test) {
  Columns.Clear();
  for (int c = 0; c < NumValueColumns; ++c) {
    const IndexDefinition& d = S.PriceColumnTable[static_cast<size_t>(c)].ColumnDefinition;
    if (S.VisibleColumns.Contains(c) && d.Kind != IndexKindFree && test(d) == Flag)
      Columns.Include(c);
  }
}

}  // namespace

void OscillatorPaneColumns(const TTime_Set& Series, bool Flag, foundation::ObjectSet& Columns) {
  const int32_t part = Series.Settings().Volume_Rect_Part;
  ColumnsWhere(Series, Flag, Columns,
               [part](const IndexDefinition& d) { return IndexInOscillatorPane(d, part); });
}

void OscillatorColumns(const TTime_Set& Series, bool Flag, foundation::ObjectSet& Columns) {
  ColumnsWhere(Series, Flag, Columns, IndexIsOscillator);
}

bool TTime_Set::AnyOscillatorShown() const {
  foundation::ObjectSet shown;
  OscillatorPaneColumns(*this, true, shown);
  return !shown.IsEmpty();
}

}  // namespace prices
