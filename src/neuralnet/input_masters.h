#pragma once
// The input masters' event builders: the neural-net inputs generated from the price history
// itself (autoregression over the bar quantities, price-bar proportions) and from cycles
// (seasons, bar-count divisors, regular wavelets). Each builder appends its events to a
// criteria list the way every master does (no comment, weight 1, own orbs unset, kernel 2.7)
// and returns how many it built; with no list it only counts.

#include <cstdint>
#include <string>
#include <vector>

#include "events/event_record.h"

namespace models {
class TEvList;
}

namespace neuralnet {

// Appends Event to List with the masters' values (no comment, weight 1, orbs unset, kernel 2.7).
void AppendMasterEvent(models::TEvList& List, const events::EventRecord& Event);

// ---- Autoregression (kind 34) ----
// Bar quantities read as a level (no momentum lag) and those graded on both sides of zero.
bool IsLevelQuantity(int Quantity);
bool IsSymmetricQuantity(int Quantity);

struct AutoRegressionChoice {
  std::vector<int> Quantities;  // the checked bar quantities, in list order
  int32_t Order = 15;
  int32_t MaxLag = 2;
  int32_t Grade = 4;
};
int32_t BuildAutoRegressionEvents(const AutoRegressionChoice& Choice, models::TEvList* List);
// "AutoRegression:: Horizon=..; Indicators:..  [Order=.. M Lag=.. Grade=..]".
std::string AutoRegressionSignature(const AutoRegressionChoice& Choice);
// Order div 2, shown as 1 when it is 0.
int32_t PredictionHorizon(int32_t Order);

// ---- Price bar proportions (kind 35) ----
struct PriceBarChoice {
  int32_t H = 4, C = 3, L = 3;
  int32_t Order = 15;
  int32_t Model = 4;  // 0 (HL,CO,OL) .. 4 (HL) + (CO) + (OL)
};
inline constexpr int NumPriceBarModels = 5;
// The word pattern of a model: "(HL,CO,OL)", ..., "(HL) + (CO) + (OL)".
std::string PriceBarModelPattern(int32_t Model);
// Order x the events of one order step.
int32_t PriceBarEventCount(const PriceBarChoice& Choice);
int32_t BuildPriceBarEvents(const PriceBarChoice& Choice, models::TEvList* List);
std::string PriceBarSignature(const PriceBarChoice& Choice);

// ---- Seasonal cycles (kinds 8 and 14) ----
struct SeasonalChoice {
  bool Annual = true, DaysOfMonth = false, DaysOfWeek = true, MoonPhases = false;
  int AnnualAccuracy = 2;  // "12 hours", "1 day", "2 days", "3 days", "5 days"
  int MoonAccuracy = 0;    // "12 hours", "1 day", "2 days"
};
extern const std::vector<std::string> AnnualAccuracyTexts;
extern const std::vector<std::string> MoonAccuracyTexts;
// Calendar is the calendar-kind template (the events editor's buffer of that page).
int32_t BuildSeasonalEvents(const SeasonalChoice& Choice, const events::EventRecord& Calendar,
                            models::TEvList* List);

// ---- Divisors (kind 37) ----
struct DivisorsChoice {
  std::vector<int32_t> Divisors;  // the checked divisors, increasing
  bool Compact = false;           // "Compact" (else "Simple")
  int32_t CountingMode = 0;       // 0 "Straight Counting", 1 "Intraday Counting"
};
inline constexpr int32_t DefaultMaxDivisor = 57;
// 2 .. MaxDivisor.
std::vector<int32_t> AllDivisors(int32_t MaxDivisor);
int32_t BuildDivisorEvents(const DivisorsChoice& Choice, models::TEvList* List);

// ---- Regular wavelets (kinds 40 and 30) ----
enum class WaveletScale { EvenFrequency = 0, EvenPeriod = 1, Logarithm = 2 };
// N periods in days from Min to Max.
std::vector<double> EvenWaveletPeriods(double Min, double Max, int32_t N, WaveletScale Scale);
// Each period P with its overtones P/j (j = 1 .. Overtones) not shorter than MinPeriodDays.
std::vector<double> OvertonePeriods(const std::vector<double>& Periods, int32_t Overtones, double MinPeriodDays);
struct WaveletChoice {
  bool Regular = false;  // "Regular Wavelet" (else "Sin/Cos Wave ")
  double StepDegrees = 120;
  uint8_t Shape = 0;     // 0 "Bell", 1 "Mexican Hat"
};
int32_t BuildWaveletEvents(const std::vector<double>& Periods, const WaveletChoice& Choice, models::TEvList* List);

}  // namespace neuralnet
