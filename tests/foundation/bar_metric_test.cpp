/*
 * Tests a metric that turns a model's time grid into a running value per grid point, either summed
 * from price bars or read from a planetary time source. Build takes a model, five options and, for
 * the planetary kind, a source; the tests then read the values, the period and the units per bar.
 * Small fixtures supply bars and planetary times simple enough to work out by hand. The synodic
 * period comes from a routine installed globally, so the planetary fixture puts back the previous
 * one after each test.
 */
#include "foundation/bar_metric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/glyphs.h"
#include "foundation/planetary_time_source.h"
#include "foundation/time_scale.h"
#include "projection_fakes.h"

namespace {

using namespace foundation;
using projection_fakes::FakeModel;
using projection_fakes::FakePrices;

TEST(MetricOptionsText, FiveFieldsJoinedByFour) {
  // Each field has its own literal because a hex escape takes every hex digit after it: "\x040"
  // would be read as one escape, not as the separator and a zero.
  EXPECT_EQ(MetricOptionsToText(DefaultMetricOptions), std::string("0\x04"
                                                                   "0\x04"
                                                                   "0\x04"
                                                                   "0\x04"
                                                                   "0"));
  const MetricOptions o{1, 4, 6, 1, 3};
  // Each starting value differs from the one in o, so a field that the parser failed to write
  // would show up in the comparison.
  MetricOptions back{0, 9, 9, 9, 9};
  MetricOptionsFromText(back, MetricOptionsToText(o));
  EXPECT_EQ(back, o);

  // An unreadable field does not stop the parse: "x" gives 0, the 5 after it still lands in the
  // third field, and the two absent fields are 0.
  MetricOptions partial;
  MetricOptionsFromText(partial,
                        "1\x04"
                        "x\x04"
                        "5");
  EXPECT_EQ(partial, (MetricOptions{1, 0, 5, 0, 0}));
}

TEST(MetricOptionsText, Captions) {
  const GlyphSettings glyphs;
  const std::string sun = GlyphText(static_cast<uint8_t>(glyphs.ObjectFontSpecs[0].Ch));
  const std::string moon = GlyphText(static_cast<uint8_t>(glyphs.ObjectFontSpecs[1].Ch));
  const std::string mars = GlyphText(static_cast<uint8_t>(glyphs.ObjectFontSpecs[4].Ch));
  struct Case {
    MetricOptions o;
    std::string caption, shortCaption, unit;
  };
  // The first field picks the kind: 0 is planetary, 1 is market, and 2 gives empty texts. Two
  // equal bodies (4, 4) are named once, while 0 and 1 are joined by a hyphen. The heliocentric
  // flag shows only in the long caption.
  const Case cases[] = {
      {{0, 4, 4, 1, 0}, "Марс Helio Time", mars + "  TIME ", "°"},
      {{0, 0, 1, 0, 0}, "Солнце-Луна Time", sun + "-" + moon + "  TIME ", "°"},
      {{1, 0, 0, 0, 0}, "Abs. Commulative True Range", "ABS. COMMUL. TR", "%"},
      {{1, 0, 0, 0, 1}, "Commulative Valatility", "COMMUL. VX", "%"},
      {{1, 0, 0, 0, 2}, "Commulative ADX", "COMMUL. ADX", "%"},
      {{1, 0, 0, 0, 3}, "Commulative Norm Volume", "COMMUL. NORM VOLUME", ""},
      {{1, 0, 0, 0, 4}, "", "", ""},
      {{2, 0, 0, 0, 0}, "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MetricOptionsCaption(c.o, glyphs), c.caption);
    EXPECT_EQ(MetricOptionsShortCaption(c.o, glyphs), c.shortCaption);
    // UnitSymbol depends on the options alone, so no Build is needed before it.
    TMetric m;
    m.Options = c.o;
    EXPECT_EQ(m.UnitSymbol(), c.unit);
  }
}

// A market metric of four daily bars over a grid that reaches four days past the last bar.
struct MarketFixture {
  // Stands before the model, which takes its address: members are initialised in the order of
  // their declaration.
  FakePrices prices = FakePrices::Daily(4);
  FakeModel model{&prices, 0.0, 7 * OneDay, 8};  // grid points one day apart

  MarketFixture() {
    // The third bar has no range, so a sum must step over it and a mean must divide by three bars,
    // not four.
    const double ranges[] = {1, 2, MissingValue, 3};
    for (int i = 0; i < 4; ++i) prices.Bars[i].TrueRange = ranges[i];
  }
};

TEST(MetricBuild, MarketMetricAccumulatesAndGrowsAtTheMeanRate) {
  MarketFixture f;
  TMetric m;
  m.Build(f.model, MetricOptions{1, 0, 0, 0, MarketTrueRange});
  // Eight grid points give nine values, because points count from 1 and slot 0 stays missing.
  ASSERT_EQ(m.Values.Count(), 9);
  EXPECT_TRUE(IsMissing(m.Values.Get(0)));
  // The missing third range leaves the sum at 3. The rate after the data is 6 / 3 = 2, taken over
  // the bars that have a range; dividing by all four bars would give 1.5.
  const double expected[] = {1, 3, 3, 6, 8, 10, 12, 14};  // mean 2 per bar after the data
  for (int i = 1; i <= 8; ++i) EXPECT_NEAR(m.Values.Get(i), expected[i - 1], 1e-9) << i;
  EXPECT_EQ(m.PeriodDays, 365.0);
  EXPECT_EQ(m.UnitsPerBar, 2.0);
}

TEST(MetricBuild, NormalisedVolumeSkipsZeroVolume) {
  FakePrices prices = FakePrices::Daily(3);
  const double volumes[] = {100, 0, 100};
  for (int i = 0; i < 3; ++i) prices.Bars[i].Volume = volumes[i];
  FakeModel model(&prices, 0.0, 2 * OneDay, 3);
  TMetric m;
  m.Build(model, MetricOptions{1, 0, 0, 0, MarketNormVolume});
  // Smoothed volume: 100, then 100 + (0 - 100) 2/15, then that + (100 - it) 2/15.
  const double s3 = 100 - 200.0 / 15 + (100 - (100 - 200.0 / 15)) * 2 / 15;
  EXPECT_DOUBLE_EQ(m.Values.Get(1), 1.0);
  EXPECT_DOUBLE_EQ(m.Values.Get(2), 1.0);  // the zero-volume bar adds nothing
  EXPECT_NEAR(m.Values.Get(3), 1.0 + 100 / s3, 1e-12);
}

TEST(MetricBuild, DerivedValuesAndEmptyPrices) {
  MarketFixture f;
  for (auto& b : f.prices.Bars) b.Adx = -4;  // absolute values accumulate
  TMetric m;
  m.Build(f.model, MetricOptions{1, 0, 0, 0, MarketAdx});
  // Three bars of |-4| give 12. Point 5 is one bar past the data: 4 * 4 = 16, plus the mean rate
  // of 4, gives 20.
  EXPECT_NEAR(m.Values.Get(3), 12, 1e-9);
  EXPECT_NEAR(m.Values.Get(5), 20, 1e-9);

  // Volatility is never computed here: nothing accumulates and there is no rate beyond the data.
  m.Build(f.model, MetricOptions{1, 0, 0, 0, MarketVolatility});
  EXPECT_EQ(m.Values.Get(3), 0);
  EXPECT_TRUE(IsMissing(m.Values.Get(6)));

  // Without bars there is no first value to start from, so even the points inside the grid are
  // missing, and so is the period.
  FakePrices none;
  FakeModel empty(&none, 0, 1, 5);
  m.Build(empty, MetricOptions{1, 0, 0, 0, MarketTrueRange});
  for (int i = 0; i <= 5; ++i) EXPECT_TRUE(IsMissing(m.Values.Get(i)));
  EXPECT_TRUE(IsMissing(m.PeriodDays));
}

// Planetary time rising one degree a day, missing after LastDay.
class LinearTables : public PlanetaryTimeSource {
 public:
  double LastDay = 1e9;
  // The call count and the last arguments are kept so that a test can check what Build asked for,
  // not only what it stored.
  int Calls = 0;
  int32_t Body1 = -1, Body2 = -1, Kind = -1;
  double PairTime(int32_t b1, int32_t b2, int32_t kind, double T) override {
    ++Calls;
    Body1 = b1, Body2 = b2, Kind = kind;
    const double day = T / OneDay;
    // The comparison is strict, so the day equal to LastDay still has a value.
    return day > LastDay ? MissingValue : day;
  }
};

// Gives a different period for kind 2 than for the others, so PeriodDays reveals which kind was
// requested. The result is in the units of T, hence the division by OneDay in the tests.
double TestSynodic(uint8_t, uint8_t, int32_t kind) { return kind == 2 ? 2.0 : 0.5; }

struct PlanetaryFixture : ::testing::Test {
  LinearTables tables;
  // Installs the test routine and keeps the one it replaces in a single step. The destructor
  // restores it even when a test has installed nullptr in the meantime.
  SynodicPeriodRoutine previousSynodic = SetSynodicPeriodRoutine(&TestSynodic);
  FakePrices prices = FakePrices::Daily(10);
  FakeModel model{&prices, 0.0, 9 * OneDay, 10};
  ~PlanetaryFixture() override { SetSynodicPeriodRoutine(previousSynodic); }
};

TEST_F(PlanetaryFixture, PlanetaryTimeOfEveryGridPoint) {
  TMetric m;
  // The bodies are given as 6 and 2 to show that Build puts them in order before it asks the
  // source, which is called once for each of the ten grid points.
  m.Build(model, MetricOptions{0, 6, 2, 1, 0}, &tables);
  EXPECT_EQ(tables.Calls, 10);
  EXPECT_EQ(tables.Body1, 2);  // the smaller body first
  EXPECT_EQ(tables.Body2, 6);
  EXPECT_EQ(tables.Kind, 1);
  for (int i = 1; i <= 10; ++i) EXPECT_NEAR(m.Values.Get(i), i - 1, 1e-9);
  EXPECT_DOUBLE_EQ(m.PeriodDays, 2.0 / OneDay);  // heliocentric: synodic kind 2
  // One period is a full turn of 360 degrees, so a daily bar covers 360 * OneDay / period.
  EXPECT_DOUBLE_EQ(m.UnitsPerBar, 360 * OneDay / 2.0);

  m.Build(model, MetricOptions{0, 6, 2, 0, 0}, &tables);
  EXPECT_DOUBLE_EQ(m.PeriodDays, 0.5 / OneDay);
}

TEST_F(PlanetaryFixture, MissingEndsOrPeriodLeaveNoPeriod) {
  TMetric m;
  // Point 10 lies at day 9, past LastDay. The period is dropped although the synodic routine could
  // still supply one.
  tables.LastDay = 8;  // the last grid point has no value
  m.Build(model, MetricOptions{0, 3, 3, 0, 0}, &tables);
  EXPECT_TRUE(IsMissing(m.Values.Get(10)));
  EXPECT_TRUE(IsMissing(m.PeriodDays));
  EXPECT_TRUE(IsMissing(m.UnitsPerBar));

  tables.LastDay = 1e9;
  SetSynodicPeriodRoutine(nullptr);  // no event engine: no period
  m.Build(model, MetricOptions{0, 3, 3, 0, 0}, &tables);
  EXPECT_NEAR(m.Values.Get(10), 9, 1e-9);
  EXPECT_TRUE(IsMissing(m.PeriodDays));
}

TEST_F(PlanetaryFixture, SpectrumAmplitude) {
  TMetric m;
  // The metric serves as the phase in degrees, so the cosine below is periodic in the metric's own
  // units, not in bars.
  m.Build(model, MetricOptions{0, 0, 0, 0, 0}, &tables);  // metric m(i) = i - 1 degrees
  // A cosine of period 4 degrees over whole periods gives N/2; a missing value is skipped.
  std::vector<double> series(11, MissingValue);
  for (int i = 1; i <= 8; ++i) series[i] = std::cos((i - 1) * 2 * std::numbers::pi / 4);
  // The arguments after the series are the first index, the period and the last index. The samples
  // run 1, 0, -1, 0 twice over, so their products with the cosine sum to 4, half of the eight
  // points.
  EXPECT_NEAR(m.SpectrumAmplitude(series, 1, 4, 8), 4.0, 1e-9);
  EXPECT_NEAR(m.SpectrumAmplitude(series, -5, 4, 8), 4.0, 1e-9);  // First clamped to 1
  series[9] = 100;                                                // beyond Last: not used
  EXPECT_NEAR(m.SpectrumAmplitude(series, 1, 4, 8), 4.0, 1e-9);
  // An empty range (6 to 5) and a zero period both give 0; the latter must be caught before the
  // phase is divided by it.
  EXPECT_EQ(m.SpectrumAmplitude(series, 6, 4, 5), 0);
  EXPECT_EQ(m.SpectrumAmplitude(series, 1, 0, 8), 0);
}

}  // namespace
