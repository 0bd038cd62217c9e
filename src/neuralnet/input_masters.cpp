/*
 * Expands a master's choice into event records, one for each combination of grade, lag, step or
 * period that its loops visit. The builders pass every record to a Sink, so a counting call and a
 * real build run the same loops and agree. The period functions produce lists in the form
 * BuildWaveletEvents takes, and the signature functions put a choice into one line of text. Most
 * records start from a default EventRecord; the calendar ones start from the caller's template.
 */
#include "neuralnet/input_masters.h"

#include <algorithm>
#include <cmath>

#include "events/event_periods.h"
#include "foundation/chart_record.h"
#include "models/events_model_list.h"
#include "prices/bar_quantities.h"
#include "prices/price_change_spec.h"

namespace neuralnet {

namespace {

using events::EventRecord;

// The builders' one way out: count, and append when there is a list.
struct Sink {
  models::TEvList* List;
  int32_t Count = 0;
  void operator()(const EventRecord& e) {
    ++Count;
    if (List) AppendMasterEvent(*List, e);
  }
};

prices::PriceChangeSpec Graded(int32_t Grade, int32_t Grades) {
  return {prices::PriceChangeGrade, 0.0, Grade, Grades};
}
prices::PriceChangeSpec NotUsed() { return {prices::PriceChangeNotUsed, 0.0, 0, 1}; }

// Both ends of a range are included, so {8, 8} matches the single quantity 8.
bool InRanges(int q, std::initializer_list<std::pair<int, int>> Ranges) {
  for (const auto& [lo, hi] : Ranges)
    if (q >= lo && q <= hi) return true;
  return false;
}

}  // namespace

void AppendMasterEvent(models::TEvList& List, const EventRecord& Event) {
  List.AddEvent(Event, std::nullopt, models::EventItemValues{1.0});
}

// ---- Autoregression ----

bool IsLevelQuantity(int q) { return InRanges(q, {{6, 9}, {14, 82}}); }

// The builder consults this for level quantities only, since the others are graded on both sides
// anyway. Each range here lies within those of IsLevelQuantity.
bool IsSymmetricQuantity(int q) {
  return InRanges(q, {{8, 8}, {15, 27}, {37, 40}, {45, 48}, {57, 66}, {69, 80}, {82, 82}});
}

// With MaxLag 2 and Grade 4, one order step yields 18 events for a quantity with lags (2 lags x 9
// grades), 9 for a symmetric level and 5 for a one-sided level.
int32_t BuildAutoRegressionEvents(const AutoRegressionChoice& Choice, models::TEvList* List) {
  Sink out{List};
  for (int32_t i = 1; i <= Choice.Order; ++i)
    for (int q : Choice.Quantities) {
      const bool level = IsLevelQuantity(q);
      // A level runs the lag loop once, with lag 0. Other quantities start at lag 1, so a MaxLag
      // of 0 gives them no events.
      const int lag_from = level ? 0 : 1, lag_to = level ? 0 : Choice.MaxLag;
      const int grade_from = !level || IsSymmetricQuantity(q) ? -Choice.Grade : 0;
      for (int lag = lag_from; lag <= lag_to; ++lag)
        for (int g = grade_from; g <= Choice.Grade; ++g) {
          EventRecord e;
          e._T = events::KindPriceRegression;
          e.PriceRegression.PRICE0 = i;
          // The lag is narrowed to 8 bits, so MaxLag has to stay within 255 to keep the lags
          // distinct.
          e.PriceRegression.PRICE2 = static_cast<uint8_t>(lag);
          e.PriceRegression.PRICE5 = q;
          e.PriceRegression.PRICE3 = Graded(g, Choice.Grade);
          out(e);
        }
    }
  return out.Count;
}

// Integer division: Order 15 gives 7, and Order 1 gives 0, which is raised to 1.
int32_t PredictionHorizon(int32_t Order) { return Order / 2 == 0 ? 1 : Order / 2; }

std::string AutoRegressionSignature(const AutoRegressionChoice& Choice) {
  std::string names;
  for (int q : Choice.Quantities)
    names += (names.empty() ? "" : ",") + std::string(prices::BarQuantityShortName(q));
  return "AutoRegression:: Horizon=" + std::to_string(Choice.Order / 2) + "; Indicators:" + names +
         "  [Order=" + std::to_string(Choice.Order) + " M Lag=" + std::to_string(Choice.MaxLag) +
         " Grade=" + std::to_string(Choice.Grade) + "]";
}

// ---- Price bar ----

std::string PriceBarModelPattern(int32_t Model) {
  // The position is the model number, which also picks the case in BuildPriceBarEvents and the
  // formula in PriceBarEventCount; the three have to change together.
  static const char* const patterns[NumPriceBarModels] = {"(HL,CO,OL)", "(HL,CO) + (OL)", "(HL) + (CO,OL)",
                                                          "(HL,OL) + (CO)", "(HL) + (CO) + (OL)"};
  return Model >= 0 && Model < NumPriceBarModels ? patterns[Model] : "";
}

// Must match the loops of BuildPriceBarEvents: proportions graded jointly multiply, separate
// groups add. CO counts 2C + 1 grades because it runs on both sides of zero. With H 4, C 3, L 3
// the factors are 5, 7 and 4, so model 4 has 16 events a step, or 240 for Order 15, and model 0
// has 140 a step.
int32_t PriceBarEventCount(const PriceBarChoice& c) {
  const int32_t h = c.H + 1, co = 2 * c.C + 1, l = c.L + 1;
  const int32_t per_step[NumPriceBarModels] = {h * co * l, h * co + l, h + co * l, h * l + co, h + co + l};
  return c.Model >= 0 && c.Model < NumPriceBarModels ? c.Order * per_step[c.Model] : 0;
}

int32_t BuildPriceBarEvents(const PriceBarChoice& c, models::TEvList* List) {
  Sink out{List};
  // One event: a grade for each proportion asked (nullptr: not used).
  auto put = [&](int32_t Step, const int* h, const int* co, const int* l) {
    EventRecord e;
    e._T = events::KindBarProportions;
    e.BarProportions.PRICE1 = Step;
    e.BarProportions.PRICE3 = h ? Graded(*h, c.H) : NotUsed();
    e.BarProportions.PRICE5 = co ? Graded(*co, c.C) : NotUsed();
    e.BarProportions.PRICE7 = l ? Graded(*l, c.L) : NotUsed();
    out(e);
  };
  for (int32_t i = 1; i <= c.Order; ++i) {
    switch (c.Model) {
      case 0:
        for (int h = 0; h <= c.H; ++h)
          for (int co = -c.C; co <= c.C; ++co)
            for (int l = 0; l <= c.L; ++l) put(i, &h, &co, &l);
        break;
      case 1:
        for (int h = 0; h <= c.H; ++h)
          for (int co = -c.C; co <= c.C; ++co) put(i, &h, &co, nullptr);
        for (int l = 0; l <= c.L; ++l) put(i, nullptr, nullptr, &l);
        break;
      case 2:
        for (int h = 0; h <= c.H; ++h) put(i, &h, nullptr, nullptr);
        for (int co = -c.C; co <= c.C; ++co)
          for (int l = 0; l <= c.L; ++l) put(i, nullptr, &co, &l);
        break;
      case 3:
        for (int h = 0; h <= c.H; ++h)
          for (int l = 0; l <= c.L; ++l) put(i, &h, nullptr, &l);
        for (int co = -c.C; co <= c.C; ++co) put(i, nullptr, &co, nullptr);
        break;
      case 4:
        for (int h = 0; h <= c.H; ++h) put(i, &h, nullptr, nullptr);
        for (int co = -c.C; co <= c.C; ++co) put(i, nullptr, &co, nullptr);
        for (int l = 0; l <= c.L; ++l) put(i, nullptr, nullptr, &l);
        break;
      // An unknown model builds nothing, in line with the 0 of PriceBarEventCount.
      default:
        break;
    }
  }
  return out.Count;
}

std::string PriceBarSignature(const PriceBarChoice& c) {
  return "Price Bar:: Horizon=" + std::to_string(c.Order / 2) + ";  Model: " + PriceBarModelPattern(c.Model) +
         "  [Order=" + std::to_string(c.Order) + " Grades: HL=" + std::to_string(c.H) +
         " CO=" + std::to_string(c.C) + " OL=" + std::to_string(c.L) + "]";
}

// ---- Seasonal ----

const std::vector<std::string> AnnualAccuracyTexts = {"12 hours", "1 day", "2 days", "3 days", "5 days"};
// The positions match moon_steps in BuildSeasonalEvents; adding a text also needs a step there and
// a wider clamp.
const std::vector<std::string> MoonAccuracyTexts = {"12 hours", "1 day", "2 days"};

int32_t BuildSeasonalEvents(const SeasonalChoice& Choice, const EventRecord& Calendar, models::TEvList* List) {
  // Degrees, in the order of AnnualAccuracyTexts: the Sun moves about one degree a day, so 12
  // hours is 0.5.
  static constexpr double annual_steps[] = {0.5, 1, 2, 3, 5};
  // Degrees again, but the Moon gains about 12 degrees a day on the Sun, so 12 hours is 6.
  static constexpr double moon_steps[] = {6, 12, 24};
  Sink out{List};
  // Goes round the circle with one event per Step, and AN6 carries the same Step. A step of 2
  // degrees makes 180 events, a step of 6 makes 60.
  auto angles = [&](int Second, double Step) {
    // Whole multiples, so a half-degree step does not drift over 720 additions.
    for (int n = 0; n * Step < 360.0; ++n) {
      EventRecord e;
      e._T = events::KindAngleDifference;
      e._COF = 100;
      e.AngleDifference.AN1 = 1;
      e.AngleDifference.AN2.Include(foundation::SlotSun);
      e.AngleDifference.AN3 = 1;
      e.AngleDifference.AN4.Include(Second);
      e.AngleDifference.AN5 = n * Step;
      e.AngleDifference.AN6 = Step;
      out(e);
    }
  };
  auto calendar = [&](uint8_t Mode, int Last) {
    for (int d = 1; d <= Last; ++d) {
      // Copying the template keeps its fields that are not set below. The day set in use is
      // emptied first, so that it holds day d alone and not the template's days as well.
      EventRecord e = Calendar;
      e._T = events::KindCalendar;
      e._CM = 0;
      e._C = 0;
      e.Calendar.DAY1 = Mode;
      if (Mode == 1) {
        e.Calendar.DAY3 = {};
        e.Calendar.DAY3.Include(d);
      } else {
        e.Calendar.DAY2 = {};
        e.Calendar.DAY2.Include(d);
      }
      out(e);
    }
  };
  // An accuracy outside the table is clamped to its nearest entry. The default choice gives 180
  // annual events plus 7 weekdays, 187 in all.
  if (Choice.Annual) angles(foundation::SlotSun, annual_steps[std::clamp(Choice.AnnualAccuracy, 0, 4)]);
  if (Choice.DaysOfMonth) calendar(1, 31);
  if (Choice.DaysOfWeek) calendar(0, 7);
  if (Choice.MoonPhases) angles(foundation::SlotMoon, moon_steps[std::clamp(Choice.MoonAccuracy, 0, 2)]);
  return out.Count;
}

// ---- Divisors ----

std::vector<int32_t> AllDivisors(int32_t MaxDivisor) {
  std::vector<int32_t> ks;
  for (int32_t k = 2; k <= MaxDivisor; ++k) ks.push_back(k);
  return ks;
}

// Simple mode makes k events with one number each. Compact mode groups the numbers 0 .. k - 1 by
// the largest proper divisor: 12 gives two events, 0..5 and 6..11, while a prime such as 7 finds
// no divisor above 1 and stays at seven single events.
int32_t BuildDivisorEvents(const DivisorsChoice& Choice, models::TEvList* List) {
  Sink out{List};
  for (int32_t k : Choice.Divisors) {
    int32_t d = 1;
    if (Choice.Compact)
      for (int32_t j = k / 2; j > 1; --j)
        if (k % j == 0) {
          d = j;
          break;
        }
    const int32_t width = Choice.Compact ? d : 1;
    // width divides k, so the last group ends exactly at k - 1.
    for (int32_t from = 0; from < k; from += width) {
      EventRecord e;
      e._T = events::KindPriceItself;
      e.PriceItself.PR_M0 = Choice.CountingMode;
      e.PriceItself.PR_M1 = k;
      for (int32_t r = from; r < from + width; ++r) e.PriceItself.PR_M2.Include(r);
      out(e);
    }
  }
  return out.Count;
}

// ---- Wavelets ----

std::vector<double> EvenWaveletPeriods(double Min, double Max, int32_t N, WaveletScale Scale) {
  std::vector<double> periods;
  for (int32_t i = 1; i <= N; ++i) {
    // Runs from 0 to 1 over the periods; a single period stays at 0, which selects Min and avoids
    // dividing by zero.
    const double f = N > 1 ? double(i - 1) / (N - 1) : 0.0;
    switch (Scale) {
      // Interpolates the reciprocals, so both limits must be non-zero: three periods from 10 to 40
      // are 10, 16 and 40, where EvenPeriod gives 10, 25 and 40.
      case WaveletScale::EvenFrequency: periods.push_back(1.0 / (1.0 / Min + (1.0 / Max - 1.0 / Min) * f)); break;
      case WaveletScale::EvenPeriod: periods.push_back(Min + (Max - Min) * f); break;
      // Neighbours keep a constant ratio, and the exponent stops short of 1: three periods for 10
      // and 80 are 10, 20 and 40.
      case WaveletScale::Logarithm: periods.push_back(Min * std::pow(Max / Min, double(i - 1) / N)); break;
    }
  }
  return periods;
}

// With period 30, four overtones and a minimum of 10, the result is 30, 15 and 10, and 7.5 is
// dropped. The period itself is j = 1 and faces the same limit. Equal values reached from
// different periods are all kept.
std::vector<double> OvertonePeriods(const std::vector<double>& Periods, int32_t Overtones, double MinPeriodDays) {
  std::vector<double> out;
  for (double P : Periods)
    for (int32_t j = 1; j <= Overtones; ++j)
      if (P / j >= MinPeriodDays) out.push_back(P / j);
  return out;
}

int32_t BuildWaveletEvents(const std::vector<double>& Periods, const WaveletChoice& Choice, models::TEvList* List) {
  Sink out{List};
  for (double p : Periods) {
    if (!Choice.Regular) {
      // Both waves are built, so each period adds two events; StepDegrees and Shape play no part
      // here.
      for (int wave = 0; wave < 2; ++wave) {
        EventRecord e;
        events::MakeTimeSineEvent(wave, e, p);
        out(e);
      }
      continue;
    }
    // A zero or negative step would never bring the loop below to 360.
    if (Choice.StepDegrees <= 0) continue;
    // Phases start at 0 and stay below 360: a step of 120 gives 0, 120 and 240, a step of 100
    // gives four phases up to 300.
    for (int n = 0; n * Choice.StepDegrees < 360.0; ++n) {
      EventRecord e;
      e._T = events::KindWavelet;
      e._COF = 100;
      e.Wavelet.INTERACT_1 = p;
      e.Wavelet.INTERACT_2 = n * Choice.StepDegrees;
      e.Wavelet.INTERACT_3 = Choice.StepDegrees;
      e.Wavelet.INTERACT_4 = Choice.Shape;
      out(e);
    }
  }
  return out.Count;
}

}  // namespace neuralnet
