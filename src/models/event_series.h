#pragma once
// EventSeries: the values of one event (or of the model formula) at every grid bar, as 4-byte
// floats, with the event they came from and their range. The model object keeps 52 of them;
// a series holds no values until its grid bars are written or drawn, and then as many as the
// largest grid it served (a bar it never held reads 0).

#include <cstdint>
#include <vector>

#include "events/event_record.h"
#include "foundation/colour_bars.h"

namespace models {

inline constexpr int NumEventSeries = 52;
// Series 0..50 are the events L1..L51; series 51 is the formula.
inline constexpr int FormulaSeries = 51;
inline constexpr int MaxModelEvents = 51;

struct EventSeries {
  // Value of bar 1.. (bar J at position J - 1); 0 for a bar the series does not hold.
  float Value(int32_t Bar) const {
    const size_t i = static_cast<size_t>(Bar - 1);
    return i < Values.size() ? Values[i] : 0.0f;
  }
  // Bar 1..Values.size() (a caller error beyond).
  void SetValue(int32_t Bar, float X) { Values[static_cast<size_t>(Bar - 1)] = X; }
  // Holds at least bars 1..Bars: new bars 0, the others kept (a series never shrinks).
  void Cover(int32_t Bars);

  std::vector<float> Values;
  // The event the series came from; its culmination flag marks an instant event (drawn as
  // marks). Of the formula series only the culmination flag is set.
  events::EventRecord Event{};
  double Minimum = 0;
  double Maximum = 1;
  // The colour-bar painter of the last drawing as colour bars.
  foundation::ColorBarsPainter Painter;
};

// Minimum and Maximum over bars 1..N (every value counts), then: both below 0 makes the maximum
// 0, both above 0 the minimum 0, both 0 the maximum 1.
void SeriesUpdateRange(EventSeries& Series, int32_t N);
// Negates bars 1..N except the missing value, then SeriesUpdateRange.
void InvertSeries(EventSeries& Series, int32_t N);
// Values 1..N := X.
void FillSeries(EventSeries& Series, int32_t N, float X);

}  // namespace models
