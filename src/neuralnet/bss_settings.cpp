#include "neuralnet/bss_settings.h"

#include "foundation/text_toolbox.h"

namespace neuralnet {

std::string BSSSettingsToText(const BSSSettings& S) {
  return foundation::CutToChars(foundation::RealToText(S.MinChange) + ";" + std::to_string(S.Algorithm) + ";" +
                                std::to_string(S.Period) + ";" + foundation::RealToText(S.LowerLevel) + ";" +
                                foundation::RealToText(S.UpperLevel));
}

void BSSSettingsFromText(std::string_view Text, BSSSettings& Settings) {
  const BSSSettings defaults;
  auto word = [&](int N) { return foundation::ExtractWordStr(N, Text, ";"); };
  auto real = [&](int N, double Default) {
    double x = Default;
    foundation::TextToRealDef(word(N), x, Default);
    return x;
  };
  Settings.MinChange = real(1, defaults.MinChange);
  Settings.Algorithm = foundation::StrToIntDef(word(2), defaults.Algorithm);
  Settings.Period = foundation::StrToIntDef(word(3), defaults.Period);
  Settings.LowerLevel = real(4, defaults.LowerLevel);
  Settings.UpperLevel = real(5, defaults.UpperLevel);
}

}  // namespace neuralnet
