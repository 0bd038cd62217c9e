// The stored text of a user wave (key UWAVE): parsed, its display text and values computed,
// written and parsed again; the second text written must be the first (the format keeps five
// decimals, so only the first write may round).

#include <cmath>
#include <cstring>

#include "events/user_wave.h"
#include "fuzz_support.h"

using namespace events;
using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2000) return 0;
  const std::optional<UserWave> read = ParseUserWaveIniText(fuzz_support::AsText(data, size));
  if (!read) return 0;
  const UserWave& wave = *read;
  WaveText(wave, foundation::GlyphSettings{});
  WaveObjects(wave);
  SameWave(wave, wave);
  for (double x : {0.0, 45.5, -720.25}) WaveAtAngle(wave, x);
  for (double t : {0.0, 1.0, -3.5}) WaveAtTime(wave, t);

  const std::string text = UserWaveIniText(wave);
  const std::optional<UserWave> back = ParseUserWaveIniText(text);
  Check(back && UserWaveIniText(*back) == text, "a written wave reads back as another");
  return 0;
}
