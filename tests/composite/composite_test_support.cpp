/*
 * Supplies the composite tests with their inputs: a fixture that passes its bars, close and sky on
 * to the spectrum history fixture, a synthetic price, and ready options. World and Context hand
 * out pointers to members of the fixture, so the fixture must outlive the analysis or window that
 * reads them.
 */
#include "composite_test_support.h"

#include <gtest/gtest.h>

#include <QDate>
#include <cmath>
#include <numbers>

#include "events/event_periods.h"
#include "foundation/binary_io.h"
#include "foundation/chart_accessors.h"
#include "foundation/time_scale.h"

namespace composite_test {

namespace {
constexpr double Pi = std::numbers::pi;
}  // namespace

CompositeFixture::CompositeFixture(int Bars, const std::function<double(double)>& Close,
                                   bool WeekdaysOnly, int AheadDays,
                                   const std::function<void(double, events::PositionRecord&)>& Sky)
    : HistoryFixture(Bars, Close, spectrum_test::HistoryShape{WeekdaysOnly, AheadDays, 0, Sky}) {}

composite::CompositeWindowContext CompositeFixture::Context() {
  // Made at the first call and kept in the fixture, because the context holds a bare pointer to
  // it.
  if (!draw) draw = std::make_unique<models::ModelDrawSettings>(models::ModelDrawSettings{viewOptions, eventOptions, zones, {dates, trading}});
  composite::CompositeWindowContext c;
  c.Model = model.get();
  c.Profile = profile.get();
  c.Glyphs = &glyphs;
  c.Aspects = &aspects;
  c.Draw = draw.get();
  c.Random = &random;
  c.Colors = &colours;
  c.Picture = &picture;
  c.PictureOutput = &pictureOutput;
  c.Clicked = &clicked;
  c.PointerMoment = &pointer;
  c.TargetPeriodFactor = &factor;
  return c;
}

composite::CompositeWorld CompositeFixture::World() {
  composite::CompositeWorld w;
  w.Model = model.get();
  w.Profile = profile.get();
  w.Glyphs = &glyphs;
  w.Random = &random;
  return w;
}

std::function<double(double)> LunarCloses(double Phase) {
  // With Phase 70 the close is 105 at an angle of 70° and 95 at 250°. Phase is captured by value,
  // as the function outlives this call.
  return [=](double t) { return 100 * (1 + 0.05 * std::cos((MoonSunAngle(t) - Phase) * Pi / 180)); };
}

composite::CompositeOptions Options(int A, int B, uint8_t Code, int Item, int Algorithm) {
  composite::CompositeOptions o;
  o.Term.ObjectA = A;
  o.Term.ObjectB = B;
  o.Term.Code = Code;
  o.Term.Algorithm = Algorithm;
  o.Term.Index = prices::QuantityDefinition(3);
  // The item stands outside Term, so a test that passes Term alone has to set the term's Harmonic
  // itself.
  o.HarmonicItem = Item;
  return o;
}

}  // namespace composite_test
