#include "neuralnet/bss_settings.h"

#include <charconv>

#include "foundation/text_toolbox.h"

namespace neuralnet {

namespace {

// RealToText(X) when that reads back as X in a few characters; otherwise the shortest text that
// reads back as X ("1e+240", "0.1234567891"). At most 24 characters, so the five fields always
// fit the 255 of the line.
std::string RealFieldText(double X) {
  std::string text = foundation::RealToText(X);
  double back = 0;
  if (text.size() <= 24 && foundation::TextToRealDef(text, back, 0) && back == X) return text;
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, X);
  return std::string(buf, written.ptr);
}

}  // namespace

std::string BSSSettingsToText(const BSSSettings& S) {
  return foundation::CutToChars(RealFieldText(S.MinChange) + ";" + std::to_string(S.Algorithm) + ";" +
                                std::to_string(S.Period) + ";" + RealFieldText(S.LowerLevel) + ";" +
                                RealFieldText(S.UpperLevel));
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
