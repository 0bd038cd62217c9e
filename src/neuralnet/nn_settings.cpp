/*
 * Moves the three orb-learning options between memory and an ini file. Loading passes each current
 * value as its own default, and saving writes the same section and key pairs, so a saved set reads
 * back into the same fields.
 */
#include "neuralnet/nn_settings.h"

#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"

namespace neuralnet {

namespace {

// The section names are those of the stored files, the first one misspelt.
constexpr const char* RatioSection = "OTIONS";
constexpr const char* StepsSection = "OPTIONS";
constexpr const char* ShiftRatioKey = "shift_orb_ratio";
constexpr const char* AvSumKey = "OrbOpt_AvSum";
constexpr const char* RecalcKey = "Orb_Optimization_Step_Recalcualte_LR_After_Global_Step";

}  // namespace

std::string NNAdvancedOptionsFile() { return foundation::ProgramFolder() + "QVNN_Advanced_Opt1.ini"; }

void LoadNNAdvancedOptions(NNOrbOptions& Options, const std::string& FileName) {
  const foundation::TSpecIniFile ini(FileName);
  double x = 0;
  // ReadReal delivers its result through x, so each value is copied to its option before x is
  // reused.
  ini.ReadReal(RatioSection, ShiftRatioKey, x, Options.OrbShiftRatio);
  Options.OrbShiftRatio = x;
  ini.ReadReal(RatioSection, AvSumKey, x, Options.OrbOptAvSum);
  Options.OrbOptAvSum = x;
  Options.OrbRecalcSteps = ini.ReadInteger(StepsSection, RecalcKey, Options.OrbRecalcSteps);
}

foundation::Outcome SaveNNAdvancedOptions(const NNOrbOptions& Options, const std::string& FileName) {
  foundation::TSpecIniFile ini(FileName);
  ini.WriteReal(RatioSection, ShiftRatioKey, Options.OrbShiftRatio);
  ini.WriteReal(RatioSection, AvSumKey, Options.OrbOptAvSum);
  ini.WriteInteger(StepsSection, RecalcKey, Options.OrbRecalcSteps);
  // The write calls report nothing here; the caller learns the result from UpdateFile alone.
  return ini.UpdateFile();
}

}  // namespace neuralnet
