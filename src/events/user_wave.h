#pragma once
// The user wave of kind 41: up to twelve harmonics on an angle built from up to four objects, or
// on time with a fixed period. Its stored text (key UWAVE), display text, comparison, objects and
// value.

#include <optional>
#include <string>
#include <string_view>

#include "events/event_subrecords.h"
#include "foundation/glyphs.h"
#include "foundation/object_set.h"

namespace events {

// The display text: the period and " WAVE" for a wave in time; the object terms, " WAVE", the
// period of a single harmonic with " SIN" or " COS", and " WAVE" for a wave on objects; "" for
// another wave type.
std::string WaveText(const UserWave& Wave, const foundation::GlyphSettings& Glyphs);

// The stored text: WaveType, Period, Coordinate, Coef1..Coef4, Obj1..Obj4, each followed by
// character 1, then the twelve harmonics as A, B and N separated by character 2, each harmonic
// followed by character 1.
std::string UserWaveIniText(const UserWave& Wave);
// Reads the stored text. A field that is not a number gives 0, the period 30, a harmonic's N 1;
// a number that does not fit its field (an object or coefficient beyond its byte, a harmonic
// beyond the range of a float) gives nothing.
std::optional<UserWave> ParseUserWaveIniText(std::string_view Text);

// Same type and, in time, the same period; on objects the same coordinate, coefficients and
// objects (the harmonics are not compared). Other wave types are never the same.
bool SameWave(const UserWave& A, const UserWave& B);
// The objects of the terms whose coefficient is not 0.
foundation::ObjectSet WaveObjects(const UserWave& Wave);
// Sets the twelve harmonics to 0.
void ClearWave(UserWave& Wave);

// The sum over the harmonics of A sin(N x) + B cos(N x), x in degrees.
double WaveAtAngle(const UserWave& Wave, double X);
// The same with the angle N * 360 * T / Period (T in Julian centuries, the period in days);
// 0 for a wave without a period.
double WaveAtTime(const UserWave& Wave, double T);

}  // namespace events
