#pragma once
// Bar metrics: another measure of progress along the price history in place of calendar time,
// so that cycles can be sought in it. Planetary time is the continuous longitude of one body or
// angle of a pair (the planetary-time tables); a market metric accumulates activity bar by bar
// (true range, volatility, ADX or normalised volume). TMetric computes the chosen metric for
// every point of the model's time grid and answers the Fourier amplitude of a series against
// it. Its options are part of the spectrum settings of a solution style.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/double_list.h"
#include "foundation/event_services.h"
#include "foundation/missing_value.h"
#include "foundation/model_views.h"
#include "foundation/planetary_time_source.h"

namespace foundation {

struct GlyphSettings;

enum MetricKind : uint8_t { MetricPlanetaryTime = 0, MetricMarket = 1 };
enum MarketMetricKind : int32_t {
  MarketTrueRange = 0,
  MarketVolatility = 1,
  MarketAdx = 2,
  MarketNormVolume = 3,
};

struct MetricOptions {
  uint8_t Kind = MetricPlanetaryTime;
  int32_t FirstBody = 0;   // object slot 0 Sun .. 9 Pluto
  int32_t SecondBody = 0;  // equal to the first for the planetary time of one body
  int32_t CoordKind = 0;   // 0 geocentric, 1 heliocentric
  int32_t MarketKind = MarketTrueRange;

  friend bool operator==(const MetricOptions&, const MetricOptions&) = default;
};

// The geocentric planetary time of the Sun.
inline constexpr MetricOptions DefaultMetricOptions{};

class TMetric {
 public:
  TMetric() = default;
  TMetric(const TMetric&) = delete;
  TMetric& operator=(const TMetric&) = delete;

  // The model of the last Build (not owned) and its options.
  const ModelGridView* Model = nullptr;
  MetricOptions Options;
  // The cycle period in days; MissingValue when the metric has none (until built).
  double PeriodDays = MissingValue;
  // The metric's mean growth per price-bar step; MissingValue until built.
  double UnitsPerBar = MissingValue;
  // Item i (1..N) is the metric at grid point i; item 0 holds no value; MissingValue where there
  // is none.
  TCorvaDoubleList Values;

  // Computes the metric for every grid point of the model. Planetary time comes from the
  // planetary-time tables given; without them every value stays missing.
  void Build(const ModelGridView& model, const MetricOptions& options,
             PlanetaryTimeSource* Tables = nullptr);

  // |sum of Values[i] e^(i angle)| over the grid points First..Last (clamped into 1..N) where
  // Values[i] and the metric are present, angle = RealMod(360, m(i) 360/Period) degrees. 0 when
  // Last < First or Period is 0. Values is indexed by grid point.
  double SpectrumAmplitude(std::span<const double> values, int32_t First, double Period,
                           int32_t Last) const;

  // "°" for planetary time, "%" for the market kinds 0..2, empty otherwise.
  std::string UnitSymbol() const;

  // The wave event of the metric (its bodies and coordinate kind with a period) is made by the
  // event engine: events::MakeWaveEvent (events/metric_wave_event.h).
};

// The five fields as decimal integers in record order, joined by #4.
std::string MetricOptionsToText(const MetricOptions& Options);
// DefaultMetricOptions, then the five #4-separated words read as integers, each keeping its
// default when missing or not a number.
void MetricOptionsFromText(MetricOptions& Options, std::string_view S);

// "Марс Helio Time", "Солнце-Луна Time", "Commulative ADX" ...; empty for a kind outside the
// captions. The bodies are named by Glyphs.ObjectSlotNames.
std::string MetricOptionsCaption(const MetricOptions& Options, const GlyphSettings& Glyphs);
// The glyph form for planetary time ("<glyph>-<glyph>  TIME "), "COMMUL. ADX" ...
std::string MetricOptionsShortCaption(const MetricOptions& Options, const GlyphSettings& Glyphs);

}  // namespace foundation
