#pragma once
// The solution style: the settings with which the ready-made forecasting scenarios, the
// portfolio runs and the neural-net back-testing extract cycles and train their nets. This
// holds the record, its defaults, its one-line text form with its summaries, and the settings
// file that keeps the style in force. Styles saved as files of their own use the same text.
//
// Text form: the six parts of the style joined by #2; the fields of a sub-record joined by #1;
// the input lines each followed by #3; the metric options' fields joined by #4. Reading never
// fails: a field that is missing or does not parse keeps its default.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bar_metric.h"
#include "foundation/object_set.h"
#include "foundation/outcome.h"

namespace foundation {

// How astronomical cycles are extracted and verified.
struct CompositeCriteria {
  uint8_t Algorithm = 1;             // index of the "Algorithm" choice ("1", "2")
  double CyclesToCompute = 6.0;      // cycles behind the projection line (market memory)
  int32_t Overtones = 12;
  int32_t MinimalOvertone = 7;
  double CyclesToVerify = 1.2;
  double CriticalCorrelation = 0.15;
  int32_t VerificationIntervals = 2;  // independent intervals
  ObjectSet InvolvedObjects = ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9};  // Sun, Mercury .. Pluto
  double Orb = 25.0;                 // degrees
  double OrbSunMercuryVenus = 10.0;
  double OrbMoon = 30.0;

  friend bool operator==(const CompositeCriteria&, const CompositeCriteria&) = default;
};

// A neural-net training regime.
struct TrainingRegimeRecord {
  // 0 "All Price Bars", 1 "Use Last %x Price Bars before LBC", 2 "Use Last %x Linear
  // Distributed Price Bars before LBC", 3 "Multiframe Training", 4 "Manually".
  int32_t Kind = 1;
  int32_t Bars = 1000;
  double StockMarketMemory = 6.0;
  int32_t HiddenUnits = 32;

  friend bool operator==(const TrainingRegimeRecord&, const TrainingRegimeRecord&) = default;
};

// How fixed (spectral) cycles are extracted.
struct SpectrumModelOptions {
  int32_t BasicIntervalMode = 1;  // 0 all points, 1 depending on period, 2 last bars
  int32_t LastBars = 1000;
  double Cycles = 12.0;
  int32_t Overtones = 12;
  int32_t MinimalOvertone = 7;
  int32_t MinimalPeriod = 6;
  int32_t CriticalPeriod = 600;
  int32_t MetricChoice = 0;  // 0 time, 1 bars, 2 the metric options
  MetricOptions Metric = DefaultMetricOptions;
  int32_t WaveletCycles = 0;

  friend bool operator==(const SpectrumModelOptions&, const SpectrumModelOptions&) = default;
};

inline constexpr int StyleNameMaxChars = 50;

struct T_QV_All_Options {
  std::string StyleName = "Default Style";  // at most 50 characters
  std::string Inputs;                       // lines, each followed by #3
  CompositeCriteria AstroCriteria;
  TrainingRegimeRecord AstroTraining;
  SpectrumModelOptions SpectrumModel;
  TrainingRegimeRecord SpectrumTraining;

  friend bool operator==(const T_QV_All_Options&, const T_QV_All_Options&) = default;
};

// The defaults above (a default-constructed record; the style in force is program state).
extern const T_QV_All_Options DefaultStyle;

void ResetAllOptions(T_QV_All_Options& Options);

std::string AllOptionsToText(const T_QV_All_Options& Options);
// ResetAllOptions, then the parts of S over the defaults. A first part that is a single blank
// keeps the default name; an absent first part leaves the name empty.
void AllOptionsFromText(T_QV_All_Options& Options, std::string_view S);

std::string CompositeCriteriaToText(const CompositeCriteria& Criteria);
// The defaults, then the eleven fields; an empty objects field keeps its place.
void CompositeCriteriaFromText(CompositeCriteria& Criteria, std::string_view S);
// "sm=6.00; verify=2 int 1.20 cycl.;r=0.15; ov=12 ;min=7" (the "sm=" part for algorithm 1).
std::string CompositeCriteriaSummary(const CompositeCriteria& Criteria);

std::string TrainingRegimeToText(const TrainingRegimeRecord& Regime);
// The four fields over the record's current values.
void TrainingRegimeFromText(TrainingRegimeRecord& Regime, std::string_view S);

std::string SpectrumModelToText(const SpectrumModelOptions& Options);
void SpectrumModelFromText(SpectrumModelOptions& Options, std::string_view S);
// "sm=12.00;ov=12;min=7", "all bars;metric bar;ov=..." ...
std::string SpectrumModelSummary(const SpectrumModelOptions& Options, const GlyphSettings& Glyphs);

// One line per #3-separated word of the inputs.
void AllOptionsInputsToStrings(const T_QV_All_Options& Options, std::vector<std::string>& Lines);
// The inputs := the lines, each without #1, #2 and #3 and followed by #3.
void AllOptionsInputsFromStrings(T_QV_All_Options& Options, const std::vector<std::string>& Lines);

// The settings file of the style in force: "<program folder>/Ini/QV_V1B.ini".
std::string ProjectionOptionsFile();
// Writes the style as key "INI_STR" of section "QV_OPTIONS_NEW"; the failure when the file
// cannot be read or written.
Outcome SaveAllOptions(const T_QV_All_Options& Options);
// ResetAllOptions, then the style of that key (an absent key leaves the defaults with an empty
// name).
void LoadAllOptions(T_QV_All_Options& Options);
// ResetAllOptions, then, when the file exists, the style of its first line.
void LoadAllOptionsFromFile(T_QV_All_Options& Options, const std::string& FileName);

}  // namespace foundation
