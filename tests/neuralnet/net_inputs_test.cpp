// The inputs of a net: the storage mode of each kind of event and what each mode gives back,
// the value a net reads (orbs, price events, disabled inputs), normalising and counting, and the
// calculation of an events model's inputs over a real grid on one and on several threads.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/aspect_definitions.h"
#include "chartdata/option_arrays.h"
#include "events/event_kinds.h"
#include "events/orb_strength.h"
#include "foundation/rulerships.h"
#include "models_test_support.h"
#include "neuralnet/input_calculation.h"
#include "neuralnet/net_inputs.h"

namespace {

using events::EventRecord;
using foundation::MissingValue;
using neuralnet::TSimpleInputSSearch;

const foundation::GlyphSettings& Glyphs() { return models_test::TestGlyphs(); }

// Starts from the default record of the kind, so a test sets just the fields it is about. The
// second argument matters for storage: a zodiac event with 1 there is kept sparsely, with 0 as
// singles.
EventRecord OfKind(int Kind, uint8_t Culmination = 0) {
  EventRecord e = events::DefaultEventRecord(Kind, Glyphs());
  e._CM = Culmination;
  return e;
}

// Leaving OrbProp at MissingValue gives an item without an orb of its own, and its value is then
// read without an orb strength.
models::ModelEventItem ItemOf(const EventRecord& Event, double OrbProp = MissingValue,
                              double OrbShift = MissingValue) {
  models::ModelEventItem item;
  item.Event = Event;
  item.OrbProp = OrbProp;
  item.OrbShift = OrbShift;
  return item;
}

// Builds a scan result by hand, so that storing and reading back can be tested without a grid or
// positions.
events::ScanResult ScanOf(int32_t Hits, double Total, double Deviation = 0) {
  events::ScanResult r;
  r.Hits = Hits;
  r.Total = Total;
  r.DeviationSum = Deviation;
  return r;
}

const neuralnet::InputSettings kSettings;

TEST(NetInputStorage, EachKindKeepsItsValuesInItsMode) {
  struct Case {
    const char* what;
    EventRecord event;
    int32_t mode;
  };
  EventRecord zodiac = OfKind(events::KindZodiac);
  const Case cases[] = {
      {"zodiac", zodiac, neuralnet::StoreSingles},
      {"zodiac ingress", OfKind(events::KindZodiac, 1), neuralnet::StoreSparse},
      {"towards/from", OfKind(events::KindTowardsFrom), neuralnet::StoreBits},
      {"stellium", OfKind(events::KindStellium), neuralnet::StoreBits},
      {"static cycle", OfKind(events::KindStaticCycle), neuralnet::StoreFixed},
      {"price regression", OfKind(events::KindPriceRegression), neuralnet::StoreSparse},
      {"void of course", OfKind(events::KindVoidOfCourse), neuralnet::StoreSparse},
      {"wave", OfKind(events::KindWave, 1), neuralnet::StoreSingles},
  };
  // The mode is derived from the whole event and not from the kind alone, which is why zodiac
  // appears twice with different modes.
  for (const Case& c : cases) EXPECT_EQ(neuralnet::StorageModeOf(c.event, kSettings.Events), c.mode) << c.what;

  struct Stored {
    const char* what;
    EventRecord event;
    double total;
    double readBack;
  };
  // The 16-bit store keeps value x 30000 rounded: 0.123456 gives 3703.68, held as 3704. 2.0 would
  // need 60000 and is held at 32767, and -5.0 at -32767. Singles go through float, so 0.3 comes
  // back as 0.3f and not as the double 0.3.
  const Stored stored[] = {
      {"a bit set by 0.7", OfKind(events::KindTowardsFrom), 0.7, 1.0},
      {"no bit for 0", OfKind(events::KindTowardsFrom), 0, MissingValue},
      {"16 bits of 0.123456", OfKind(events::KindStaticCycle), 0.123456, 3704 / 30000.0},
      {"16 bits held at their end", OfKind(events::KindStaticCycle), 2.0, 32767 / 30000.0},
      {"16 bits held at their other end", OfKind(events::KindStaticCycle), -5.0, -32767 / 30000.0},
      {"a single", OfKind(events::KindWave), 0.3, static_cast<double>(0.3f)},
      {"a sparse record", OfKind(events::KindZodiac, 1), 0.75, 0.75},
  };
  for (const Stored& s : stored) {
    TSimpleInputSSearch e(ItemOf(s.event), kSettings);
    e.SetBarCount(3);
    e.StoreScan(2, ScanOf(1, s.total));
    EXPECT_EQ(e.StoredValue(2), s.readBack) << s.what;
  }

  // A sparse element never evaluated reads missing everywhere and has no hits.
  TSimpleInputSSearch sparse(ItemOf(OfKind(events::KindZodiac, 1)), kSettings);
  sparse.SetBarCount(4);
  // The hit count decides whether a record is made, not the total: 0.4 with no hits leaves nothing
  // behind.
  sparse.StoreScan(1, ScanOf(0, 0.4));  // no hit: no record
  // The loop includes index 4, equal to the bar count, which must read as missing like the others.
  for (int32_t b = 0; b <= 4; ++b) {
    EXPECT_EQ(sparse.StoredValue(b), MissingValue);
    EXPECT_EQ(sparse.HitAt(b), nullptr);
  }
  // Two hits with a total of 0.4 read back as 0.4; the total is neither multiplied nor divided by
  // the hits.
  sparse.StoreScan(3, ScanOf(2, 0.4));
  ASSERT_NE(sparse.HitAt(3), nullptr);
  EXPECT_EQ(sparse.HitAt(3)->Value, 0.4);
  EXPECT_EQ(sparse.StoredValue(3), 0.4);
  EXPECT_EQ(sparse.StoredValue(5), MissingValue);  // beyond the store
}

TEST(NetInputValue, OrbsPriceOffsetsAndDisabledInputs) {
  // A single-pair aspect stores its hit count and reads it times the strength of its own orb.
  EventRecord conjunction = models_test::TransitConjunction(foundation::ObjectSet{0}, foundation::ObjectSet{1}, 6);
  TSimpleInputSSearch aspect(ItemOf(conjunction, 4, 0.5), kSettings);
  ASSERT_TRUE(aspect.OrbLearnable);
  aspect.SetBarCount(5);
  // For this aspect the hit count of 1 is stored and the total of 0.9 is not. The deviation is
  // kept with the hit because the strength is worked out from it at each reading.
  aspect.StoreScan(2, ScanOf(1, 0.9, 1.5));
  EXPECT_EQ(aspect.StoredValue(2), 1);
  ASSERT_NE(aspect.HitAt(2), nullptr);
  EXPECT_EQ(aspect.HitAt(2)->Deviation, 1.5);
  const chartdata::OrbFigureRecord& figure = kSettings.OrbFigure;
  EXPECT_DOUBLE_EQ(aspect.Value(2, 0), events::OrbStrength(figure.OrbFigureKind, 4, 0.5, aspect.Item.KernelWidth,
                                                           1.5, figure.OrbFigureExpEqZero));
  // Without this check the comparison above could hold with a strength of 1 on both sides, and the
  // orb would have shown no effect.
  EXPECT_LT(aspect.Value(2, 0), 1);
  // The change takes effect with no new StoreScan, since the item's orb is looked up when the
  // value is read.
  aspect.Item.OrbProp = MissingValue;  // orb learning off: the count itself
  EXPECT_EQ(aspect.Value(2, 0), 1);
  aspect.Enabled = 0;
  EXPECT_EQ(aspect.Value(2, 0), MissingValue);

  // A price event reads nothing beyond the cursor plus its own bar offset.
  EventRecord price = OfKind(events::KindPriceRegression);
  price.PriceRegression.PRICE0 = 5;
  price.PriceRegression.PRICE3.Type = prices::PriceChangePercent;
  TSimpleInputSSearch priced(ItemOf(price), kSettings);
  priced.SetBarCount(20);
  // Each index gets the same value, so a missing reading below can come from the cursor limit and
  // not from a gap in the store.
  for (int32_t b = 0; b <= 20; ++b) priced.StoreScan(b, ScanOf(1, 0.25));
  // With the cursor at 10 and an offset of 5, index 15 is the last that may be read; 16 would look
  // ahead of what is known at the cursor.
  EXPECT_EQ(priced.Value(10 + 5, 10), 0.25);
  EXPECT_EQ(priced.Value(10 + 6, 10), MissingValue);
}

TEST(NetInputValue, NormalizeAndOccurrences) {
  // A continuous input goes to 0..1; all equal values stay; the constant is neither scaled nor
  // counted.
  TSimpleInputSSearch wave(ItemOf(OfKind(events::KindWave)), kSettings);
  wave.SetBarCount(3);
  const double values[] = {2, 4, 6};
  for (int32_t b = 0; b < 3; ++b) wave.StoreScan(b, ScanOf(1, values[b]));
  // The smallest value, 2, and the largest, 6, set the scale: 4 becomes (4 - 2) / (6 - 2) = 0.5.
  wave.Normalize();
  EXPECT_EQ(wave.StoredValue(0), 0);
  EXPECT_EQ(wave.StoredValue(1), 0.5f);
  EXPECT_EQ(wave.StoredValue(2), 1);
  wave.CountOccurrences(0, 2);
  // A continuous input has no separate hits to count, so it gets a fixed 1000, far above the
  // minimums used in these tests.
  EXPECT_EQ(wave.Occurrences, 1000);

  TSimpleInputSSearch flat(ItemOf(OfKind(events::KindWave)), kSettings);
  flat.SetBarCount(3);
  for (int32_t b = 0; b < 3; ++b) flat.StoreScan(b, ScanOf(1, 0.4));
  // Largest minus smallest is 0 here, so there is no range to divide by and the values have to
  // stay as they are.
  flat.Normalize();
  EXPECT_EQ(flat.StoredValue(1), 0.4f);

  EventRecord constant = OfKind(events::KindStaticCycle);
  // NEV1 = 0 is what makes a static cycle the constant. Its two stored values differ on purpose:
  // scaling would turn 0.5 and 0.25 into 1 and 0.
  constant.StaticCycle.NEV1 = 0;
  TSimpleInputSSearch constantInput(ItemOf(constant), kSettings);
  constantInput.SetBarCount(2);
  constantInput.StoreScan(0, ScanOf(1, 0.5));
  constantInput.StoreScan(1, ScanOf(1, 0.25));
  constantInput.Normalize();
  EXPECT_EQ(constantInput.StoredValue(1), 0.25);

  // Runs of hits count as occurrences.
  TSimpleInputSSearch bits(ItemOf(OfKind(events::KindTowardsFrom)), kSettings);
  bits.SetBarCount(9);
  // The hits form the runs 1-2, 5 and 7-8, hence 3 occurrences. Up to index 4 there is just the
  // run 1-2, and the second count replaces the first instead of adding to it.
  for (int32_t b : {1, 2, 5, 7, 8}) bits.StoreScan(b, ScanOf(1, 1));
  bits.CountOccurrences(0, 9);
  EXPECT_EQ(bits.Occurrences, 3);
  bits.CountOccurrences(0, 4);
  EXPECT_EQ(bits.Occurrences, 1);
}

// The model fixture's daily history with 30 days ahead, its positions computed.
class NetInputsOnGrid : public testing::Test {
 protected:
  // Lays the grid before computing positions on it, then builds the matching times: one for each
  // price bar, counted from 1, and one for each of the 30 days ahead. The number of days must
  // agree with LayGrid, because inputs are stored by index into these times.
  void SetUp() override {
    f.LayGrid(30);
    f.model->UseWorkerThreads = false;
    ASSERT_TRUE(f.model->ComputePositions(false, f.Positions()));
    for (int32_t i = 1; i <= f.prices.Count(); ++i) times.Add(f.prices.Bar(i).Time);
    for (int k = 1; k <= 30; ++k) times.Add(f.prices.TimeMax + k * foundation::OneDay);

    EventRecord ingress = OfKind(events::KindZodiac, 1);
    ingress.Zodiac.P0 = events::ChartTransit;
    ingress.Zodiac.P1 = foundation::ObjectSet{1};
    ingress.Zodiac.P3 = foundation::ObjectSet::Range(1, 12);
    EventRecord towards = OfKind(events::KindTowardsFrom);
    towards.TowardsFrom.CT1 = events::ChartTransit;
    towards.TowardsFrom.CT2 = foundation::ObjectSet{1};
    towards.TowardsFrom.CT3 = events::ChartTransit;
    towards.TowardsFrom.CT4 = 0;
    towards.TowardsFrom.CT6 = 180;
    EventRecord cycle = OfKind(events::KindStaticCycle);
    // A value other than 0 keeps this event apart from the constant, so it is scaled.
    cycle.StaticCycle.NEV1 = 4;
    cycle.StaticCycle.NEV3 = 27;
    // This order fixes the indices used by the tests: 0 new moon, 1 ingress, 2 towards/from, 3
    // cycle, 4 constant. A new event belongs at the end, with its mode added to the expected
    // modes.
    for (const EventRecord& e : {newMoon, ingress, towards, cycle, models_test::ConstantEvent()})
      model.AddEvent(e, std::nullopt, {1, MissingValue, MissingValue, 2.7});
  }
  events::ScanSettings Scan() const { return {aspects, orbFigure, rulerships, f.calc, f.zones, f.eventOptions}; }
  // Gives each call a fresh run whose last index is that of the final time. Tests that need a
  // minimum of occurrences or a progress function set it on their copy.
  neuralnet::NetInputsRun Run(bool Parallel) {
    neuralnet::NetInputsRun run{*f.model, times, nullptr, 0, 0, true, {}};
    run.LbcIndex = times.Count() - 1;
    run.UseWorkerThreads = Parallel;
    return run;
  }

  models_test::ModelFixture f;
  foundation::TCorvaDoubleList times;
  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  EventRecord newMoon = models_test::TransitConjunction(foundation::ObjectSet{0}, foundation::ObjectSet{1}, 15);
  models::TEvList model;
};

TEST_F(NetInputsOnGrid, EveryModeFilledThroughTheScanAndTheSameOnSeveralThreads) {
  const neuralnet::InputSettings settings{f.eventOptions, orbFigure};
  neuralnet::TInputs serial(model, settings), parallel(model, settings);
  ASSERT_TRUE(neuralnet::CalculateNetInputs(serial, Run(false), Scan()).ok());
  ASSERT_TRUE(neuralnet::CalculateNetInputs(parallel, Run(true), Scan()).ok());
  // One mode for each event of the fixture's model, in the same order.
  const int32_t modes[] = {neuralnet::StoreSingles, neuralnet::StoreSparse, neuralnet::StoreBits,
                           neuralnet::StoreFixed, neuralnet::StoreFixed};
  for (int32_t i = 0; i < serial.Count(); ++i) {
    EXPECT_EQ(serial.At(i).Mode(), modes[i]) << i;
    EXPECT_EQ(serial.At(i).BarCount(), times.Count());
    int32_t hits = 0;
    for (int32_t q = 0; q < times.Count(); ++q) {
      // The comparison is exact, with no tolerance, because splitting the work among threads must
      // not change a single stored value.
      ASSERT_EQ(serial.At(i).StoredValue(q), parallel.At(i).StoredValue(q)) << i << " " << q;
      ASSERT_EQ(serial.At(i).HitAt(q) != nullptr, parallel.At(i).HitAt(q) != nullptr);
      // Zero is not counted, since an input can hold a number at a bar where its event does not
      // occur. The cursor of 0 cuts nothing off here, as the model has no price event.
      if (serial.Value(i, q, 0) != MissingValue && serial.Value(i, q, 0) != 0) ++hits;
    }
    EXPECT_GT(hits, 0) << i;
    // The first three events come and go, so they must be absent at some bars; the cycle and the
    // constant may hold at each one.
    if (i <= 2) {
      EXPECT_LT(hits, times.Count()) << i << " holds at every bar";
    }
  }
  // The Moon within 15 degrees of the Sun: runs of bars at the new moons of the trading days.
  const double moons[] = {
      foundation::DateToT(2003, 1, 2, 20.4),  foundation::DateToT(2003, 2, 1, 10.8),
      foundation::DateToT(2003, 3, 3, 2.6),   foundation::DateToT(2003, 4, 1, 19.3),
      foundation::DateToT(2003, 5, 1, 12.25), foundation::DateToT(2003, 5, 31, 4.3),
      foundation::DateToT(2003, 6, 29, 18.7), foundation::DateToT(2003, 7, 29, 6.9),
      foundation::DateToT(2003, 8, 27, 17.4), foundation::DateToT(2003, 9, 26, 3.15),
      foundation::DateToT(2003, 10, 25, 12.8), foundation::DateToT(2003, 11, 23, 23),
      foundation::DateToT(2003, 12, 23, 9.7), foundation::DateToT(2004, 1, 21, 21.1),
      foundation::DateToT(2004, 2, 20, 9.3),  foundation::DateToT(2004, 3, 20, 22.7),
      foundation::DateToT(2004, 4, 19, 13.35)};
  for (int32_t q = 0; q < times.Count(); ++q) {
    const TSimpleInputSSearch::Hit* hit = serial.At(0).HitAt(q);
    if (!hit) continue;
    EXPECT_LE(std::abs(hit->Deviation), 15);
    double nearest = 1e9;
    for (double m : moons) nearest = std::min(nearest, std::abs(times.Get(q) - m));
    // The Moon gains about 12 degrees a day on the Sun, so an orb of 15 degrees lasts a little
    // over a day on either side of the new moon. A day and a half allows for its changing speed.
    EXPECT_LT(nearest, 1.5 * foundation::OneDay) << q;
  }
  // A run without a minimum does not count occurrences, so the count is still 0 until it is asked
  // for in the next line. Of the 17 dates above, 14 remain.
  EXPECT_EQ(serial.At(0).Occurrences, 0);
  serial.At(0).CountOccurrences(0, times.Count() - 1);
  EXPECT_EQ(serial.At(0).Occurrences, 14);  // three new moons fell on days without a bar
  // The constant stores 1 everywhere; the cycle is scaled to 0..1.
  EXPECT_EQ(serial.Value(4, 100, 0), 1);
  // Both starting values lie outside 0 to 1 on the wrong side, so the first reading replaces them.
  double lo = 2, hi = -1;
  for (int32_t q = 0; q < times.Count(); ++q) {
    lo = std::min(lo, serial.Value(3, q, 0));
    hi = std::max(hi, serial.Value(3, q, 0));
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 1);
}

TEST_F(NetInputsOnGrid, OccurrencesDisableRareInputsAndAStopLeavesNoValues) {
  const neuralnet::InputSettings settings{f.eventOptions, orbFigure};
  neuralnet::TInputs inputs(model, settings);
  neuralnet::NetInputsRun run = Run(false);
  // The new moon's 14 occurrences fall short of 30 and the input is disabled, while the cycle
  // passes with its fixed 1000.
  run.MinOccurrences = 30;
  ASSERT_TRUE(neuralnet::CalculateNetInputs(inputs, run, Scan()).ok());
  EXPECT_EQ(inputs.At(0).Enabled, 0);  // 14 new moons
  EXPECT_EQ(inputs.At(3).Enabled, 1);  // continuous: 1000
  EXPECT_EQ(inputs.Value(0, 0, 0), MissingValue);
  // Counted again with a lower minimum, the input disabled before comes back.
  run.MinOccurrences = 10;
  // The same inputs object is used again: 14 now exceeds the minimum of 10, so being disabled by
  // an earlier count must not keep an input from being calculated and counted.
  ASSERT_TRUE(neuralnet::CalculateNetInputs(inputs, run, Scan()).ok());
  EXPECT_EQ(inputs.At(0).Enabled, 1);

  int calls = 0;
  // Returning false asks for a stop. Calls in the calculating stage are let through twice and the
  // third stops; a call from another stage stops at once without being counted.
  run.Progress = [&](int Stage, int) { return Stage == neuralnet::StageCalculating && ++calls < 3; };
  const foundation::Outcome stopped = neuralnet::CalculateNetInputs(inputs, run, Scan());
  EXPECT_EQ(stopped.code(), neuralnet::InputsStopped);

  // A kind that is not evaluated refuses the calculation with the scan's message.
  models::TEvList unknown;
  EventRecord beyond;
  // NumEventKinds serves as a kind number that the scan does not evaluate.
  beyond._T = events::NumEventKinds;
  unknown.AddEvent(beyond, std::nullopt, {1, MissingValue, MissingValue, 2.7});
  neuralnet::TInputs refused(unknown, settings);
  const foundation::Outcome o = neuralnet::CalculateNetInputs(refused, Run(false), Scan());
  EXPECT_EQ(o.code(), neuralnet::InputsKindRefused);
  // Only the presence of a message is required, which leaves its wording free to change.
  EXPECT_FALSE(o.message().empty());
}

// An input whose event needs objects the grid has no positions of is named and left out: never
// scanned, disabled, reading missing at every index; the others are computed as without it.
TEST_F(NetInputsOnGrid, InputsOnObjectsTheGridDidNotComputeAreLeftOut) {
  // The objects are taken from the model after its positions were computed; the same model then
  // decides which inputs are left out.
  const foundation::ObjectSet grid = neuralnet::GridObjects(*f.model);
  // A daily grid without the extra bodies: the planets and the nodes, no Chiron, no house cusps.
  for (int slot : {foundation::SlotSun, foundation::SlotMoon, foundation::SlotPluto, foundation::SlotNorthNode,
                   foundation::SlotSouthNode})
    EXPECT_TRUE(grid.Contains(slot)) << slot;
  for (int slot : {foundation::SlotChiron, foundation::SlotVesta, foundation::SlotAscendant}) EXPECT_FALSE(grid.Contains(slot)) << slot;

  EventRecord inHouse = OfKind(events::KindZodiac, 1);
  inHouse.Zodiac.P0 = events::ChartTransit;
  inHouse.Zodiac.P1 = foundation::ObjectSet{1};
  inHouse.Zodiac.P2 = foundation::ObjectSet{1};
  inHouse.Zodiac.P5 = 1;  // the houses of the transit moment
  // The field missing lists the objects that the grid lacks for this event, and an empty set means
  // the input is calculated. For the Moon or Vesta only Vesta is listed, yet the whole input is
  // left out. The house event names one house, but the full range of cusps is reported.
  struct Case {
    const char* what;
    EventRecord event;
    foundation::ObjectSet missing;
  } cases[] = {
      {"the Sun with Chiron", models_test::TransitConjunction(foundation::ObjectSet{0}, foundation::ObjectSet{10}, 15),
       foundation::ObjectSet{10}},
      {"the Sun with the Moon or Vesta",
       models_test::TransitConjunction(foundation::ObjectSet{0}, foundation::ObjectSet{1, 14}, 15), foundation::ObjectSet{14}},
      {"the Moon in a transit house", inHouse, foundation::ObjectSet::Range(foundation::SlotFirstCusp, foundation::SlotLastCusp)},
      {"the Sun with the south node", models_test::TransitConjunction(foundation::ObjectSet{0}, foundation::ObjectSet{31}, 15),
       foundation::ObjectSet{}},
      {"the new moon", newMoon, foundation::ObjectSet{}},
  };
  models::TEvList mixed;
  // The events are added in the order of the cases, so index i means the same in cases, inputs and
  // the results below.
  for (const Case& c : cases) mixed.AddEvent(c.event, std::nullopt, {1, MissingValue, MissingValue, 2.7});
  const neuralnet::InputSettings settings{f.eventOptions, orbFigure};
  neuralnet::TInputs inputs(mixed, settings);
  const std::vector<neuralnet::LeftOutInput> leftOut = neuralnet::InputsNeedingUncomputedObjects(inputs, *f.model);
  // Walks the cases and the left-out list together; this needs the list in ascending index order.
  // k moves on only after a match, so a missing, extra or misplaced entry fails at its own case.
  size_t k = 0;
  for (int32_t i = 0; i < inputs.Count(); ++i) {
    const Case& c = cases[i];
    const bool out = !c.missing.IsEmpty();
    // An assertion that ends the test is needed, because the next lines read leftOut[k], which is
    // sure to exist only when this holds.
    ASSERT_EQ(k < leftOut.size() && leftOut[k].Index == i, out) << c.what;
    if (out) {
      EXPECT_EQ(leftOut[k].Missing, c.missing) << c.what;
      ++k;
    }
  }

  // Three of the five inputs cannot be computed, and the calculation still succeeds, unlike the
  // refusal of an unknown kind.
  ASSERT_TRUE(neuralnet::CalculateNetInputs(inputs, Run(false), Scan()).ok());
  neuralnet::TInputs alone(model, settings);  // the new moon among the fixture's events
  ASSERT_TRUE(neuralnet::CalculateNetInputs(alone, Run(false), Scan()).ok());
  for (int32_t i = 0; i < inputs.Count(); ++i) {
    const bool out = !cases[i].missing.IsEmpty();
    EXPECT_EQ(inputs.At(i).Enabled, out ? 0 : 1) << cases[i].what;
    int32_t valued = 0;
    // Reading each index with the cursor on that same index keeps the cursor from hiding anything.
    // Bars without a hit count too: a calculated conjunction gives a number at each index, a
    // left-out one at none.
    for (int32_t q = 0; q < times.Count(); ++q) valued += inputs.Value(i, q, q) != MissingValue;
    EXPECT_EQ(valued, out ? 0 : times.Count()) << cases[i].what;
  }
  // The new moon is index 4 here and index 0 in the fixture's model. Equal values show that the
  // inputs left out before it neither shift nor alter its results.
  for (int32_t q = 0; q < times.Count(); ++q) ASSERT_EQ(inputs.Value(4, q, q), alone.Value(0, q, q)) << q;
}

}  // namespace
