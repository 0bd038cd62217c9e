#pragma once
// The buy/sell signal settings of one net output: how the signal simulator turns the output's
// projection line into signals. Stored in the outputs file as one text line, fields separated by
// ";": MinChange, Algorithm, Period, LowerLevel, UpperLevel.

#include <cstdint>
#include <string>
#include <string_view>

namespace neuralnet {

enum BSSAlgorithm : int32_t {
  BSSTurningPoints = 0,        // "Turning Points"
  BSSTurningPointsDSlow = 1,   // "Turning Points + %D Slow"
  BSSTurningPointsRsi = 2,     // "Turning Points + RSI"
};

struct BSSSettings {
  double MinChange = 10.0;   // percent of the line's 0..1 scale between a bottom and a top
  int32_t Algorithm = BSSTurningPoints;
  int32_t Period = 7;        // the oscillator's period
  double LowerLevel = 40.0;  // at or below it a Buy is confirmed
  double UpperLevel = 60.0;  // at or above it a Sell is confirmed

  friend bool operator==(const BSSSettings&, const BSSSettings&) = default;
};
inline constexpr size_t BSSSettingsBytes = 32;
static_assert(sizeof(BSSSettings) == BSSSettingsBytes);

// The text form: each real by RealToText, or by the shortest text that reads back as the same
// real where RealToText's decimals cannot carry it or would not fit the line (255 characters).
std::string BSSSettingsToText(const BSSSettings& Settings);
// Every field read by itself; a missing or unreadable one takes its default.
void BSSSettingsFromText(std::string_view Text, BSSSettings& Settings);

}  // namespace neuralnet
