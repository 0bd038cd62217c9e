#pragma once
// Helpers of the spectrum tests: an analysis over a synthetic target series with the
// analyzer's settings, one sample per day.

#include <functional>
#include <vector>

#include "events/position_record.h"
#include "spectrum/periodogram.h"

namespace spectrum_test {

// Samples j = 0..N-1 of F(j) as the target of one day per tick, the basic interval's axis from
// 0 to (N - 1) days, prepared and computed with Settings (the metric's time unless it says).
void Compute(spectrum::SpectrumAnalysis& Analysis, const spectrum::PeriodogramSettings& Settings,
             int N, const std::function<double(int)>& F);

// sin(2 pi j / Period).
std::function<double(int)> Sine(double Period, double Amplitude = 1);

// The index of the largest value of the list (the first of equal ones).
int ArgMax(const foundation::TCorvaDoubleList& List);

// Settings of a grid from 6 to MaxDays days.
spectrum::PeriodogramSettings DaySettings(int MaxDays, int Quality = 1800);

}  // namespace spectrum_test

#include <memory>

#include "astro/time_zones.h"
#include "foundation/chart_record.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/predictor_profile.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/price_series_view.h"
#include "prices/price_settings.h"
#include "spectrum/cycle_box.h"
#include "spectrum/windows/spectrum_analyzer_window.h"

namespace spectrum_test {

// The synodic month of RegularSky, days (the event engine's Sun-Moon period).
double SynodicMonthDays();
// How far the Moon stands ahead of the Sun in RegularSky, T days after the first bar.
double MoonSunAngle(double Days);
// A sky of regular motions T days after the first bar, so that a test knows every bar's
// angles: the Sun at 280° plus a year's motion, the Moon MoonSunAngle(T) ahead of it, Mercury
// swinging 25° about the Sun, Mars and Jupiter at their mean speeds (right ascension as the
// longitude), the Earth opposite the Sun heliocentrically, declinations of the Sun and the Moon,
// the Moon's latitude, mundane positions turning once a day, and the Moon's phase angle.
void RegularSky(double Days, events::PositionRecord& R);

// How a test history is laid: weekdays only or every day, the grid's days after the last bar,
// the High and Low about the close, and the sky of the grid bars (none: the positions stay
// empty; the model counts as computed either way).
struct HistoryShape {
  bool WeekdaysOnly = false;
  int AheadDays = 30;
  double HighLowSpread = 0.5;
  std::function<void(double Days, events::PositionRecord&)> Sky;
};

// A daily history of bars from 2010-01-04, every day or (WeekdaysOnly) Monday to Friday, whose
// close t days after the first day is Close(t) (no bar where Close gives MissingValue; Bars
// counts the days then), with the model grid laid over it one day a step and the training end
// at 85 % of the history: what the analyzer opens on.
struct HistoryFixture {
  HistoryFixture(int Bars, const std::function<double(double Days)>& Close, bool WeekdaysOnly,
                 const std::function<void(double, events::PositionRecord&)>& Sky = {});
  HistoryFixture(int Bars, const std::function<double(double Days)>& Close, const HistoryShape& Shape);

  prices::PriceRecords records;
  prices::TTime_Set prices;
  foundation::ChartTableArray charts{};
  prices::TimeSetView view{prices};
  std::unique_ptr<models::TFindDynamic> model;
  foundation::PredictorProfileOptions profileOptions;
  std::unique_ptr<foundation::TPredictorProfile> profile;
  spectrum::CycleBoxState box;
  models::TEvList clipboard;
  foundation::GlyphSettings glyphs;
  astro::T_TZ zones;
  foundation::DateOptions dates;

  spectrum::SpectrumAnalyzerContext Context();
};

// 100 + 5 sin(2 pi t / Period) over t days from the first bar.
std::function<double(double)> SineCloses(double PeriodDays);

}  // namespace spectrum_test
