#pragma once
// A back-testing scenario (TBack_Testing_Info): the input models a net is trained on in turn, the
// outputs it is trained towards, the criteria its forecasts are judged by, and how the
// learning-bound cursor moves between the passes. Stored as Lib/*.bt: the outputs as an outputs
// file, then the section "BT_OPTIONS".

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/glyphs.h"
#include "foundation/outcome.h"
#include "foundation/solution_style.h"
#include "neuralnet/net_outputs.h"

namespace neuralnet {

// One input model of a scenario.
struct TBT_Model_Info {
  // An events file in Lib/, a name whose first "@"-word is "Spectral NN Model" or
  // "Astro NN Model", or "Current Model".
  std::string ModelFile;
  int32_t ModelRegime = 0;  // 0 all bars, 1 the last N bars before the LBC, 2 multiframe
  int32_t ModelBars = 0;
  double ModelSmoothing = 5.0;
  int32_t TrainSteps = 0;
  int32_t RetrainSteps = 0;  // continued training at the later cursor positions
  int32_t HiddenUnits = 32;
  int32_t ModelKind = 0;     // 0 "NN+LIN", 1 "NN", 2 "LIN"
  foundation::SpectrumModelOptions RangeOptions;  // of a spectral model
  foundation::CompositeCriteria TrainingOptions;  // of an astronomical model

  friend bool operator==(const TBT_Model_Info&, const TBT_Model_Info&) = default;
};

// The range of an integer field as the scenario editor and its dialogs enter it; a scenario file
// holding a value outside it is refused (the run's counts and estimates rest on these bounds).
struct ScenarioFieldRange {
  int32_t Min = 0, Max = 0;
  bool Admits(int64_t N) const { return N >= Min && N <= Max; }
};
inline constexpr ScenarioFieldRange ModelRegimeRange{0, 2};
inline constexpr ScenarioFieldRange ModelBarsRange{0, 10'000'000};
inline constexpr ScenarioFieldRange TrainStepsRange{100, 1'000'000};  // also the retraining steps
inline constexpr ScenarioFieldRange HiddenUnitsRange{3, 10'000};
inline constexpr ScenarioFieldRange ModelKindRange{0, 2};
inline constexpr ScenarioFieldRange CriterionKindRange{0, 2};
inline constexpr ScenarioFieldRange CriterionBarsRange{1, 10'000'000};
inline constexpr ScenarioFieldRange IncrementLBCTimesRange{0, 500};
inline constexpr ScenarioFieldRange IncrementShiftRange{1, 1000};
inline constexpr ScenarioFieldRange LBCShiftModeRange{0, 2};

struct BTCriterion {
  int32_t CriterionKind = 0;  // 0 correlation, 1 next trade day price movement, 2 coincidence
  int32_t CriterionBars = 0;  // N bars after the LBC

  friend bool operator==(const BTCriterion&, const BTCriterion&) = default;
};
static_assert(sizeof(BTCriterion) == 8);

inline constexpr const char* SpectralModelName = "Spectral NN Model";
inline constexpr const char* AstroModelName = "Astro NN Model";
inline constexpr const char* CurrentModelName = "Current Model";

// The first "@"-word of ModelFile is the spectral (astronomical) model's name.
bool IsSpectralModel(const TBT_Model_Info& Model);
bool IsAstroModel(const TBT_Model_Info& Model);
bool IsSpecialModel(const TBT_Model_Info& Model);

// The "BT_InputL_<n>" value: ten fields joined by ";".
std::string ModelToText(const TBT_Model_Info& Model);
// The fields as ";"-separated words over the current option groups (Spectrum, Astro); false
// with Failed saying what is wrong with which field when an integer field is empty, no number
// or outside its range, or when the model's events file is not a bare file name (Model then
// half-read).
bool ModelFromText(TBT_Model_Info& Model, std::string_view Text,
                   const foundation::SpectrumModelOptions& Spectrum,
                   const foundation::CompositeCriteria& Astro, std::string& Failed);
std::string CriterionToText(const BTCriterion& Criterion);
bool CriterionFromText(BTCriterion& Criterion, std::string_view Text, std::string& Failed);

// The texts of a model (formats 0, 1, >= 2 and the special 100, 101, 102, 108, 1001) and of a
// criterion; byte codes 2 (red), 21 (bold) and 5 (black) switch the coded text drawer, and the
// plain forms have none.
std::string ModelInfoText(const TBT_Model_Info& Model, int Format, const foundation::GlyphSettings& Glyphs);
std::string CriterionText(const BTCriterion& Criterion, bool Plain);

enum ScenarioFailure : int {
  ScenarioUnreadable = 1,
  // "<text>" (<field>) is not a valid integer value / is outside <min>..<max> / is not a file
  // name inside Lib, in the line <key>=<value> of <file>
  ScenarioBadField = 2,
};

class TBack_Testing_Info {
 public:
  uint8_t Preview = 0;
  uint8_t CreatePictures = 0;
  std::vector<TBT_Model_Info> Models;
  OutputList Outputs;
  int32_t IncrementLBCTimes = 5;
  std::vector<BTCriterion> Criteria;
  int32_t IncrementShift = 20;
  uint8_t RandomizeBeforeTraining = 1;
  std::vector<std::string> About;
  std::string ScenarioFile;
  std::string ReportFile;  // the report of the last run
  int32_t CurrentModel = 0;
  int32_t CurrentIncrement = 0;
  uint8_t LBCShiftMode = 0;  // 0 "Constant Shift", 1 "Normalized (Zero point)", 2 "Random"

  // Frees models, criteria and outputs, empties About and ScenarioFile.
  void Clear();
  // Models x outputs x (IncrementLBCTimes + 1) x criteria is 0.
  bool IsEmpty() const;

  // Reads the file into a new scenario and takes it over only when every line reads; the
  // scalar keys default to this scenario's values, the option groups of the models to the
  // current ones. A bad field (an integer that does not read or lies outside its range, a model
  // file that is no bare name) reports the file and its line, and nothing changes.
  foundation::Outcome LoadScenario(const std::string& FileName, prices::TTime_Set& Prices,
                                   const foundation::TCorvaDoubleList& Times,
                                   const foundation::SpectrumModelOptions& Spectrum,
                                   const foundation::CompositeCriteria& Astro);
  foundation::Outcome SaveScenario(const std::string& FileName) const;

  // The names of the models whose events file Lib/<name> is missing (or whose name is no bare
  // file name), each followed by ";" (at most 255 characters); "Current Model" and the special
  // models are not files.
  std::string MissingModelFiles() const;
  // The largest criterion span (1 for kind 1) plus the shifts of all cursor positions, held at
  // the int32 limits.
  int32_t BarsNeeded() const;
  // The largest span of the criteria of kinds 0 and 2, at least 1.
  int32_t MaxForecastBars() const;
  // The training steps of the current model at the current cursor position.
  int32_t StepsForCurrentModel() const;
  // Some model trains the net.
  bool UsesNet() const;
  // Inputs x steps x hidden units, held at the int64 limits; the inputs of an events file are
  // counted from Lib/<name> (none for a name that is no bare file name).
  int64_t ModelWorkEstimate(const TBT_Model_Info& Model) const;

  static void SetModelSmoothing(TBT_Model_Info& Model, double X);
  static void SetModelBars(TBT_Model_Info& Model, int32_t N);
  static void SetModelHidden(TBT_Model_Info& Model, int32_t N);
};

}  // namespace neuralnet
