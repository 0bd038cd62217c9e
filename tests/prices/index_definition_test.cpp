// Index definitions: the ini section of every kind, the defaults of missing keys, group-wise
// comparison, display names, and the tests that place an index in the chart panes.

#include "prices/index_definition.h"
#include "prices_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "prices/price_series.h"
#include "support/test_support.h"

namespace {

using namespace prices;

// A definition whose every group holds distinct values.
IndexDefinition Filled(int32_t Kind) {
  IndexDefinition d;
  d.Kind = Kind;
  d.Quantity = 29;
  d.MaWindow = 10, d.MaMethod = 1, d.MaField = 2;
  d.OscWindow = 7, d.OscMethod = 2, d.OscField = 1;
  d.RpoWindow1 = 1, d.RpoWindow2 = 10, d.RpoWindow3 = 20, d.RpoMethod = 3, d.RpoField = 6;
  d.ZzHighLow = true, d.ZzField = 2, d.ZzSmoothPasses = 3, d.ZzCriticalChange = 2.75;
  d.ZzSubKind = 1, d.ZzCurvature = 0.5, d.ZzSkipGaps = true;
  d.VolSource = 1, d.VolMethod = 1, d.VolAlpha = 0.15, d.VolZeroBelow = 0.3;
  d.BigMode = 1, d.BigMinChange = 2.5;
  d.AdxWindow = 21;
  d.HurstWindow = 50, d.HurstKind = 0;
  return d;
}

class IndexDefinitionIni : public testing::Test {
 protected:
  std::string path = testing_support::TestHome() + "index.ini";
};

TEST_F(IndexDefinitionIni, EveryKindRoundTripsItsOwnGroup) {
  for (int32_t kind = IndexKindFree; kind < NumIndexKinds; ++kind) {
    SCOPED_TRACE(kind);
    const IndexDefinition written = Filled(kind);
    {
      foundation::TSpecIniFile ini(path);
      ini.EraseAllSections();
      WriteIndexDefinition(ini, "INDEX7", written);
      ASSERT_TRUE(ini.UpdateFile());
    }
    const foundation::TSpecIniFile ini(path);
    IndexDefinition read;  // every other field keeps its default
    ReadIndexDefinition(ini, "INDEX7", read);
    EXPECT_TRUE(IndexDefinitionsEqual(read, written));
    // Only the kind's own keys were written: the other groups stay as they were.
    EXPECT_EQ(read.Quantity, kind == IndexKindQuantity ? written.Quantity : 0);
    EXPECT_EQ(read.ZzCriticalChange, kind == IndexKindTurningPoints ? written.ZzCriticalChange : 0);
    EXPECT_EQ(read.MaWindow, kind == IndexKindMovingAverage ? written.MaWindow : 0);
  }
}

TEST_F(IndexDefinitionIni, ParameterlessKindsWriteTheKindAlone) {
  {
    foundation::TSpecIniFile ini(path);
    WriteIndexDefinition(ini, "S", Filled(IndexKindMacd));
    ASSERT_TRUE(ini.UpdateFile());
  }
  std::vector<std::string> keys;
  foundation::TSpecIniFile(path).ReadSection("S", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"IIINNDEX_Kind"}));
}

TEST_F(IndexDefinitionIni, AZigzagReadIntoAnotherKindKeepsTheOtherGroups) {
  {
    foundation::TSpecIniFile ini(path);
    WriteIndexDefinition(ini, "S", Filled(IndexKindTurningPoints));
    ASSERT_TRUE(ini.UpdateFile());
  }
  IndexDefinition d;
  d.Kind = IndexKindRelativeOscillator;
  d.RpoWindow1 = 5, d.RpoWindow2 = 100, d.RpoWindow3 = 100;
  ReadIndexDefinition(foundation::TSpecIniFile(path), "S", d);
  EXPECT_EQ(d.Kind, IndexKindTurningPoints);
  EXPECT_TRUE(IndexDefinitionsEqual(d, Filled(IndexKindTurningPoints)));
  EXPECT_EQ(d.RpoWindow2, 100);
}

TEST_F(IndexDefinitionIni, MissingKeysTakeTheirDefaults) {
  const std::string text =
      "[ADX]\r\nIIINNDEX_Kind=10\r\n[HURST]\r\nIIINNDEX_Kind=11\r\n"
      "[ZZ]\r\nIIINNDEX_Kind=5\r\nIIINNDEX_K4=3,5\r\n[NONE]\r\n";
  const foundation::TSpecIniFile ini(testing_support::WriteHomeFile("defaults.ini", text));
  IndexDefinition d = Filled(IndexKindQuantity);
  ReadIndexDefinition(ini, "ADX", d);
  EXPECT_EQ(d.AdxWindow, 14);
  d = Filled(IndexKindQuantity);
  d.HurstKind = 3;
  ReadIndexDefinition(ini, "HURST", d);
  EXPECT_EQ(d.HurstWindow, 14);
  EXPECT_EQ(d.HurstKind, 0);
  d = Filled(IndexKindQuantity);
  ReadIndexDefinition(ini, "ZZ", d);
  EXPECT_EQ(d.ZzCurvature, 1.0);
  EXPECT_EQ(d.ZzCriticalChange, 3.5);  // a decimal comma reads
  EXPECT_EQ(d.ZzSubKind, 1);           // kept
  d = Filled(IndexKindRsi);
  ReadIndexDefinition(ini, "NONE", d);
  EXPECT_EQ(d.Kind, IndexKindRsi);
}

TEST_F(IndexDefinitionIni, WindowsAndPassesBeyondTheirLimitsAreNotRead) {
  // The largest values a file may give, then one step beyond (refused: the default stays).
  const std::string text =
      "[ZZ]\r\nIIINNDEX_Kind=5\r\nIIINNDEX_K3=2147483647\r\n"
      "[ZZ_MOST]\r\nIIINNDEX_Kind=5\r\nIIINNDEX_K3=1000\r\n"
      "[ZZ_LESS]\r\nIIINNDEX_Kind=5\r\nIIINNDEX_K3=-1\r\n"
      "[MA]\r\nIIINNDEX_Kind=1\r\nIIINNDEX_K1=25001\r\nIIINNDEX_K2=2\r\n"
      "[MA_MOST]\r\nIIINNDEX_Kind=1\r\nIIINNDEX_K1=25000\r\n"
      "[RPO]\r\nIIINNDEX_Kind=3\r\nIIINNDEX_K2=2147483647\r\nIIINNDEX_K3=-5\r\n"
      "[OSC]\r\nIIINNDEX_Kind=2\r\nIIINNDEX_K1=-2147483648\r\n"
      "[ADX]\r\nIIINNDEX_Kind=10\r\nIIINNDEX_K1=2147483647\r\n"
      "[HURST]\r\nIIINNDEX_Kind=11\r\nIIINNDEX_K1=0\r\n"
      "[VOL]\r\nIIINNDEX_Kind=7\r\nIIINNDEX_K3=0,00001\r\n";
  const foundation::TSpecIniFile ini(testing_support::WriteHomeFile("limits.ini", text));
  const IndexDefinition f = Filled(IndexKindQuantity);
  IndexDefinition d = f;
  ReadIndexDefinition(ini, "ZZ", d);
  EXPECT_EQ(d.ZzSmoothPasses, f.ZzSmoothPasses);
  ReadIndexDefinition(ini, "ZZ_MOST", d);
  EXPECT_EQ(d.ZzSmoothPasses, MaxSmoothPasses);
  ReadIndexDefinition(ini, "ZZ_LESS", d);
  EXPECT_EQ(d.ZzSmoothPasses, MaxSmoothPasses);
  ReadIndexDefinition(ini, "MA", d);
  EXPECT_EQ(d.MaWindow, f.MaWindow);
  EXPECT_EQ(d.MaMethod, 2);  // the other keys still read
  ReadIndexDefinition(ini, "MA_MOST", d);
  EXPECT_EQ(d.MaWindow, MaxIndexWindow);
  ReadIndexDefinition(ini, "RPO", d);
  EXPECT_EQ(d.RpoWindow2, f.RpoWindow2);
  EXPECT_EQ(d.RpoWindow3, f.RpoWindow3);
  ReadIndexDefinition(ini, "OSC", d);
  EXPECT_EQ(d.OscWindow, f.OscWindow);
  ReadIndexDefinition(ini, "ADX", d);
  EXPECT_EQ(d.AdxWindow, 14);  // the fixed default of the key
  ReadIndexDefinition(ini, "HURST", d);
  EXPECT_EQ(d.HurstWindow, 14);
  ReadIndexDefinition(ini, "VOL", d);
  EXPECT_EQ(d.VolAlpha, f.VolAlpha);  // a window of 199,999
  for (const char* section : {"ZZ", "MA", "RPO", "OSC", "ADX", "HURST", "VOL"}) {
    IndexDefinition read = f;
    ReadIndexDefinition(ini, section, read);
    EXPECT_TRUE(IndexDefinitionInRange(read)) << section;
  }
}

TEST(IndexDefinitionLimits, InRange) {
  IndexDefinition d = Filled(IndexKindTurningPoints);
  EXPECT_TRUE(IndexDefinitionInRange(d));
  d.ZzSmoothPasses = 2147483647;
  EXPECT_FALSE(IndexDefinitionInRange(d));
  d.Kind = IndexKindMovingAverage;  // only the kind's own group counts
  EXPECT_TRUE(IndexDefinitionInRange(d));
  d.MaWindow = MaxIndexWindow + 1;
  EXPECT_FALSE(IndexDefinitionInRange(d));
  d.Kind = IndexKindAdx;
  d.AdxWindow = 0;
  EXPECT_FALSE(IndexDefinitionInRange(d));
  d.Kind = IndexKindVolatility;
  d.VolAlpha = 0;
  EXPECT_FALSE(IndexDefinitionInRange(d));
  d.VolAlpha = 2.0 / 15;
  EXPECT_TRUE(IndexDefinitionInRange(d));
  EXPECT_TRUE(IndexDefinitionInRange(IndexDefinition{}));
}

TEST(IndexDefinitionCompare, GroupWise) {
  IndexDefinition a = Filled(IndexKindMacd), b = Filled(IndexKindMacd);
  b.MaWindow = 99;
  EXPECT_TRUE(IndexDefinitionsEqual(a, b));  // no parameters
  a = Filled(IndexKindRelativeOscillator), b = a;
  b.RpoMethod = 0;
  EXPECT_FALSE(IndexDefinitionsEqual(a, b));
  a = Filled(IndexKindTurningPoints), b = a;
  b.ZzSkipGaps = false;
  EXPECT_FALSE(IndexDefinitionsEqual(a, b));
  b = a, b.Kind = IndexKindRsi;
  EXPECT_FALSE(IndexDefinitionsEqual(a, b));
}

// Another value of a field.
template <class T>
T Changed(T V) {
  return static_cast<T>(V + 1);
}

TEST(IndexDefinitionCompare, EveryKindComparesExactlyTheFieldsOfItsOwnGroup) {
  // Each field of the record with the kind whose group it belongs to: a change of the field
  // tells two definitions of that kind apart and no others (the ini section, the column reuse
  // and the range test all go by the same groups).
  struct FieldCase {
    int32_t owner;
    const char* name;
    void (*change)(IndexDefinition&);
  };
#define QV_FIELD(Owner, Member) \
  FieldCase { Owner, #Member, [](IndexDefinition& d) { d.Member = Changed(d.Member); } }
  const FieldCase fields[] = {
      QV_FIELD(0, Quantity),     QV_FIELD(1, MaWindow),         QV_FIELD(1, MaMethod),
      QV_FIELD(1, MaField),      QV_FIELD(2, OscWindow),        QV_FIELD(2, OscMethod),
      QV_FIELD(2, OscField),     QV_FIELD(3, RpoWindow1),       QV_FIELD(3, RpoWindow2),
      QV_FIELD(3, RpoWindow3),   QV_FIELD(3, RpoMethod),        QV_FIELD(3, RpoField),
      QV_FIELD(5, ZzField),      QV_FIELD(5, ZzSmoothPasses),   QV_FIELD(5, ZzCriticalChange),
      QV_FIELD(5, ZzSubKind),    QV_FIELD(5, ZzCurvature),      QV_FIELD(7, VolSource),
      QV_FIELD(7, VolMethod),    QV_FIELD(7, VolAlpha),         QV_FIELD(7, VolZeroBelow),
      QV_FIELD(9, BigMode),      QV_FIELD(9, BigMinChange),     QV_FIELD(10, AdxWindow),
      QV_FIELD(11, HurstWindow), QV_FIELD(11, HurstKind),
      FieldCase{5, "ZzHighLow", [](IndexDefinition& d) { d.ZzHighLow = !d.ZzHighLow; }},
      FieldCase{5, "ZzSkipGaps", [](IndexDefinition& d) { d.ZzSkipGaps = !d.ZzSkipGaps; }},
  };
#undef QV_FIELD
  for (int32_t kind = IndexKindFree; kind < NumIndexKinds; ++kind)
    for (const FieldCase& f : fields) {
      const IndexDefinition a = Filled(kind);
      IndexDefinition b = a;
      f.change(b);
      EXPECT_EQ(IndexDefinitionsEqual(a, b), f.owner != kind) << "kind " << kind << ", " << f.name;
    }
}

TEST(IndexDefinitionNames, LongAndShort) {
  struct Case {
    IndexDefinition D;
    const char* Long;
    const char* Short;
  };
  const auto with = [](int32_t Kind, auto Set) {
    IndexDefinition d = Filled(Kind);
    Set(d);
    return d;
  };
  const std::vector<Case> cases = {
      {with(0, [](IndexDefinition& d) { d.Quantity = 12; }), "(High+Low+Close)/3", "(H+L+C)/3"},
      {with(1, [](IndexDefinition& d) { d.MaField = 3; }), "MA(Close W=10)", "MA(Close W=10)"},
      {Filled(2), "Osc.(High W=7)", "OSC(W=7)"},
      {with(3, [](IndexDefinition& d) { d.RpoWindow3 = 10; }), "Rel. Osc.(1,10,10 (H+L+C)/3)",
       "RPO(1,10,10)"},
      {with(3, [](IndexDefinition& d) { d.RpoField = 3; }), "Rel. Osc.(1,10,20 Close)",
       "RPO(1,10,20)"},
      {Filled(4), "MACD(12,26,9)", "MACD"},
      {with(5, [](IndexDefinition& d) { d.ZzSubKind = 0; }), "Zigzag ( 2.75%)", "ZIGZAG ( 2.75%)"},
      {Filled(5), "Detrend. Zigzag ( 2.75%), Curv=0.500)", "DETR ZIGZAG( 2.75% Curv= 0.50)"},
      {with(5, [](IndexDefinition& d) { d.ZzSubKind = 4; }), "Trend Phase ( 2.75%)",
       "TREND PHASE ( 2.75%)"},
      {Filled(6), "Intraday Change", "Intr Ch"},
      {Filled(7), "Volatility", "VX"},
      {Filled(8), "RSI", "RSI"},
      {with(9, [](IndexDefinition& d) { d.BigMinChange = 2; }), "Big Changes ( 2.00%)",
       "Big Ch ( 2.00%)"},
      {with(9, [](IndexDefinition& d) { d.BigMode = 0; }), "Big Changes ( 2.50 pt)",
       "Big Ch ( 2.50 pt)"},
      {Filled(10), "ADX 21", "ADX 21"},
      {Filled(11), "Hurst 50", "HURST 50"},
      // Texts these definitions do not name stay as they were.
      {with(5, [](IndexDefinition& d) { d.ZzSubKind = 7; }), "was", "was"},
      {Filled(IndexKindFree), "was", "was"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Long);
    std::string text = "was";
    IndexDefinitionName(c.D, text);
    EXPECT_EQ(text, c.Long);
    text = "was";
    IndexDefinitionShortName(c.D, text);
    EXPECT_EQ(text, c.Short);
  }
}

TEST(IndexDefinitionPanes, ClassificationAndThePaneSetting) {
  IndexDefinition intraday;
  intraday.Kind = IndexKindIntradayChange;
  EXPECT_FALSE(IndexIsOscillatorKind(intraday));
  EXPECT_TRUE(IndexIsOscillator(intraday));
  EXPECT_TRUE(IndexSupportsSignals(intraday));
  EXPECT_TRUE(IsVolumeIndex(QuantityDefinition(4)));
  EXPECT_TRUE(IndexIsOscillator(QuantityDefinition(4)));       // volume goes below the prices
  EXPECT_FALSE(IndexIsOscillatorKind(QuantityDefinition(4)));  // but has no oscillator scale
  EXPECT_FALSE(IndexIsOscillator(QuantityDefinition(3)));
  IndexDefinition zones = Filled(IndexKindTurningPoints);
  zones.ZzSubKind = 2;
  EXPECT_TRUE(IndexIsOscillator(zones));
  EXPECT_FALSE(IndexSupportsSignals(zones));
  zones.ZzSubKind = 0;
  EXPECT_FALSE(IndexIsOscillator(zones));

  prices::PriceRecords state;
  TTime_Set s(foundation::OneDay, state.Environment());
  s.VisibleColumns = foundation::ObjectSet{3, 4, 6};
  foundation::ObjectSet pane;
  OscillatorPaneColumns(s, true, pane);
  EXPECT_EQ(pane, (foundation::ObjectSet{4, 6}));
  OscillatorPaneColumns(s, false, pane);
  EXPECT_EQ(pane, (foundation::ObjectSet{3}));
  EXPECT_TRUE(s.AnyOscillatorShown());

  state.settings.Volume_Rect_Part = 0;
  OscillatorPaneColumns(s, true, pane);
  EXPECT_TRUE(pane.IsEmpty());
  EXPECT_FALSE(s.AnyOscillatorShown());
  OscillatorColumns(s, true, pane);  // still oscillators, only without a pane of their own
  EXPECT_EQ(pane, (foundation::ObjectSet{4, 6}));
}

}  // namespace
