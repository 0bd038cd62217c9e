/*
 * Builds a running coordinate for the bars of a model grid, either a planetary time or an
 * accumulated market activity, and measures how strongly a series oscillates along it. Build first
 * fills the metric with missing values, then lets one of two builders overwrite them and set the
 * period and the units per bar. SpectrumAmplitude later reads those values as phases, so it needs
 * a built metric. The options that choose the coordinate can be written to one separated line and
 * read back, and they also supply the long and short captions.
 */
#include "foundation/bar_metric.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/glyphs.h"
#include "foundation/planetary_time_source.h"
#include "foundation/point_formula.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"

namespace foundation {
namespace {

constexpr char kFieldSeparator = '\x04';

bool IsPresent(double x) { return !IsMissing(x); }

// The name and glyph of an object slot; empty outside the slots.
std::string SlotName(int32_t slot, const GlyphSettings& glyphs) {
  return slot >= 0 && slot < NumObjectSlots ? glyphs.ObjectSlotNames[slot] : std::string();
}
std::string SlotGlyph(int32_t slot, const GlyphSettings& glyphs) {
  return slot >= 0 && slot < NumObjectSlots
             ? GlyphText(static_cast<uint8_t>(glyphs.ObjectFontSpecs[slot].Ch))
             : std::string();
}

// Without tables all values stay missing. The values are written before the period is worked out,
// so an early return further down still leaves a usable curve, only with PeriodDays and
// UnitsPerBar missing.
void BuildPlanetaryTime(TMetric& metric, const ModelGridView& model, int32_t n,
                        PlanetaryTimeSource* tables) {
  if (!tables) return;
  const MetricOptions& o = metric.Options;
  // Ordering the pair makes the values independent of which body was chosen first.
  const int32_t low = std::min(o.FirstBody, o.SecondBody);
  const int32_t high = std::max(o.FirstBody, o.SecondBody);
  auto values = metric.Values.Values();
  for (int32_t i = 1; i <= n; ++i)
    values[i] = tables->PairTime(low, high, o.CoordKind, model.BarTime(i));
  if (n < 1 || !IsPresent(values[1]) || !IsPresent(values[n])) return;
  const double synodic = SynodicPeriod(static_cast<uint8_t>(o.FirstBody),
                                       static_cast<uint8_t>(o.SecondBody),
                                       o.CoordKind == 1 ? 2 : 0);
  // Without a period (or a price series for the step) the metric has no period.
  if (!IsPresent(synodic) || synodic == 0) return;
  const PriceSeriesView* prices = model.PriceSet();
  if (!prices) return;
  metric.PeriodDays = synodic / OneDay;
  // Degrees gained in one bar step: a synodic period of 30 steps gives 360 / 30 = 12.
  metric.UnitsPerBar = 360.0 * prices->Tick() / synodic;
}

// The raw activity of bar j of a market metric; MissingValue when it has none.
double MarketValue(const PriceSeriesView& prices, int32_t kind, int32_t j,
                   const TCorvaDoubleList& smoothedVolume) {
  switch (kind) {
    case MarketTrueRange:
      return prices.BarTrueRange(j, false, true);
    case MarketVolatility:
      return prices.BarDerivedValue(j, 1);
    case MarketAdx:
      return prices.BarDerivedValue(j, 3);
    case MarketNormVolume: {
      const double volume = prices.BarVolume(j);
      const double smoothed = smoothedVolume.Get(j);
      // Zero volumes count as missing too, which also keeps the division below from dividing by
      // zero. A volume of 300 over a smoothed 200 gives 1.5.
      if (volume == 0 || smoothed == 0 || !IsPresent(volume) || !IsPresent(smoothed))
        return MissingValue;
      return volume / smoothed;
    }
    default:
      return MissingValue;
  }
}

// Sums the absolute activity of the price bars, then samples that sum at the time of each grid
// bar. The price series and the grid have separate indexes, linked only by time. With no prices,
// all values stay missing.
void BuildMarketMetric(TMetric& metric, const ModelGridView& model, int32_t n) {
  const PriceSeriesView* prices = model.PriceSet();
  if (!prices || prices->Count() < 1) return;
  const int32_t count = prices->Count();
  const int32_t kind = metric.Options.MarketKind;

  TCorvaDoubleList smoothedVolume;
  if (kind == MarketNormVolume) {
    smoothedVolume.Reserve(count + 1);
    // A filler at index 0 keeps the list in step with the price bars, which count from 1.
    smoothedVolume.Add(MissingValue);
    for (int32_t j = 1; j <= count; ++j) smoothedVolume.Add(prices->BarVolume(j));
    smoothedVolume.Smooth(14, 1);
  }

  std::vector<double> cumulative(static_cast<size_t>(count) + 1, 0.0);
  TCorvaDoubleList absolute;
  double sum = 0;
  for (int32_t j = 1; j <= count; ++j) {
    const double a = MarketValue(*prices, kind, j, smoothedVolume);
    if (IsPresent(a)) {
      sum += std::fabs(a);
      absolute.Add(std::fabs(a));
    }
    // A bar without activity repeats the previous sum and is left out of the mean. Activities 2,
    // missing, 3 give sums 2, 2, 5 and a mean of 2.5.
    cumulative[j] = sum;
  }
  const double mean = absolute.Mean();
  const double last = prices->LastTime();
  const double tick = prices->Tick();

  auto values = metric.Values.Values();
  for (int32_t i = 1; i <= n; ++i) {
    const double t = model.BarTime(i);
    if (t > last) {
      // Beyond the data the metric grows at its mean rate per bar step; without a rate it has
      // no value there.
      values[i] = IsPresent(mean) && tick > 0 ? sum + (t - last) * mean / tick : MissingValue;
      continue;
    }
    // Times before the first price bar take that bar's sum, because the index is raised to at
    // least 1.
    const int32_t bar = std::clamp(prices->IndexAtOrBefore(0, t), 1, count);
    values[i] = cumulative[bar];
  }
  metric.PeriodDays = 365.0;
  metric.UnitsPerBar = mean;
}

}  // namespace

// Can be called again, since everything from an earlier build is reset first. Only the address of
// model is kept.
void TMetric::Build(const ModelGridView& model, const MetricOptions& options,
                    PlanetaryTimeSource* Tables) {
  Model = &model;
  Options = options;
  PeriodDays = MissingValue;
  UnitsPerBar = MissingValue;
  const int32_t n = std::max(0, model.GridCount());
  Values.Clear();
  Values.Reserve(n + 1);
  // Entries 0 to n must exist before the builders run, because they assign by index. Entry 0 stays
  // missing so that indexes match the bars, which count from 1.
  for (int32_t i = 0; i <= n; ++i) Values.Add(MissingValue);
  if (Options.Kind == MetricPlanetaryTime)
    BuildPlanetaryTime(*this, model, n, Tables);
  else if (Options.Kind == MetricMarket)
    BuildMarketMetric(*this, model, n);
}

// Treats each value as a vector turned by its metric position within Period and returns the length
// of the vector sum. The sum is not divided by the number of bars, so longer ranges can give
// larger results. With Period 90, equal values at metric 0 and 45 point to 0 and 180 degrees and
// cancel out.
double TMetric::SpectrumAmplitude(std::span<const double> values, int32_t First, double Period,
                                  int32_t Last) const {
  const int32_t n = Values.Count() - 1;
  if (n < 1 || Period == 0) return 0;
  First = std::clamp(First, 1, n);
  Last = std::clamp(Last, 1, n);
  if (Last < First) return 0;
  const auto m = Values.Values();
  constexpr double kRadians = std::numbers::pi / 180.0;
  double c = 0, s = 0;
  for (int32_t i = First; i <= Last; ++i) {
    if (static_cast<size_t>(i) >= values.size()) break;
    const double v = values[i];
    // A gap in either series drops the bar, so the missing marker never enters the sums.
    if (!IsPresent(v) || !IsPresent(m[i])) continue;
    const double angle = RealMod(360, m[i] * 360.0 / Period) * kRadians;
    c += v * std::cos(angle);
    s += v * std::sin(angle);
  }
  return std::sqrt(c * c + s * s);
}

// Normalised volume is a plain ratio and gets no symbol.
std::string TMetric::UnitSymbol() const {
  if (Options.Kind == MetricPlanetaryTime) return "°";
  if (Options.Kind == MetricMarket && Options.MarketKind >= MarketTrueRange &&
      Options.MarketKind <= MarketAdx)
    return "%";
  return {};
}

std::string MetricOptionsToText(const MetricOptions& Options) {
  // The closing zero makes the separator a C string that can be appended with +.
  const char sep[] = {kFieldSeparator, 0};
  return std::to_string(Options.Kind) + sep + std::to_string(Options.FirstBody) + sep +
         std::to_string(Options.SecondBody) + sep + std::to_string(Options.CoordKind) + sep +
         std::to_string(Options.MarketKind);
}

void MetricOptionsFromText(MetricOptions& Options, std::string_view S) {
  const CharSet delims(std::string_view(&kFieldSeparator, 1));
  // The defaults go in first because each field then serves as its own fallback when its word is
  // not a number. The word order must match MetricOptionsToText.
  Options = DefaultMetricOptions;
  auto word = [&](int k) { return ExtractWordStr(k, S, delims); };
  Options.Kind = static_cast<uint8_t>(StrToIntDef(word(1), Options.Kind));
  Options.FirstBody = StrToIntDef(word(2), Options.FirstBody);
  Options.SecondBody = StrToIntDef(word(3), Options.SecondBody);
  Options.CoordKind = StrToIntDef(word(4), Options.CoordKind);
  Options.MarketKind = StrToIntDef(word(5), Options.MarketKind);
}

namespace {

struct MarketCaption {
  const char* Long;
  const char* Short;
};
// Indexed directly by MarketKind, so the rows must stay in the order of those constants.
constexpr MarketCaption kMarketCaptions[] = {
    {"Abs. Commulative True Range", "ABS. COMMUL. TR"},
    {"Commulative Valatility", "COMMUL. VX"},
    {"Commulative ADX", "COMMUL. ADX"},
    {"Commulative Norm Volume", "COMMUL. NORM VOLUME"},
};

// Null for other metric kinds and for a MarketKind outside the table, which the callers turn into
// an empty caption.
const MarketCaption* MarketCaptionOf(const MetricOptions& o) {
  if (o.Kind != MetricMarket || o.MarketKind < 0 || o.MarketKind > MarketNormVolume)
    return nullptr;
  return &kMarketCaptions[o.MarketKind];
}

}  // namespace

std::string MetricOptionsCaption(const MetricOptions& Options, const GlyphSettings& Glyphs) {
  if (Options.Kind == MetricPlanetaryTime) {
    std::string s = SlotName(Options.FirstBody, Glyphs);
    // A pair of identical bodies is named once.
    if (Options.SecondBody != Options.FirstBody) s += "-" + SlotName(Options.SecondBody, Glyphs);
    if (Options.CoordKind == 1) s += " Helio";
    return s + " Time";
  }
  const MarketCaption* c = MarketCaptionOf(Options);
  return c ? c->Long : std::string();
}

// Unlike the long caption, this one does not show the coordinate kind.
std::string MetricOptionsShortCaption(const MetricOptions& Options,
                                      const GlyphSettings& Glyphs) {
  if (Options.Kind == MetricPlanetaryTime) {
    std::string s = SlotGlyph(Options.FirstBody, Glyphs);
    if (Options.SecondBody != Options.FirstBody) s += "-" + SlotGlyph(Options.SecondBody, Glyphs);
    return s + " " + " TIME ";
  }
  const MarketCaption* c = MarketCaptionOf(Options);
  return c ? c->Short : std::string();
}

}  // namespace foundation
