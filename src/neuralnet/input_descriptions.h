#pragma once
// The input elements of a weighted-term model (a net's inputs with the weight learnt for each):
// aspects, angles, speed differences, phases, harmonics, events, cycles and autoregressive
// terms. For each element: its one-line description (in the symbol font), its value at a bar,
// its drawing over all bars, its split into data series of (distance from exact, reference
// value) points, its set of chart objects, and the mean absolute weight of the enabled elements
// per body.
//
// Bars are numbered 1 .. BarCount. Per-bar stored data sit at position bar - 1 in the vector of
// the element's kind: signed bytes (kinds 1..4 and 27), singles (kinds 5..15 and 28), 16-bit
// integers (kinds 16, 17).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "events/event_text.h"
#include "foundation/data_series.h"
#include "foundation/object_set.h"
#include "foundation/screen_mapping.h"

class QPainter;

namespace neuralnet {

// The element kinds that have a meaning of their own.
enum NNInputKinds : uint8_t {
  InputConst = 0,
  InputAspectGeoTransit = 1,
  InputAspectGeoNatal = 2,
  InputAspectHelioTransit = 3,
  InputAspectHelioNatal = 4,
  InputPhase = 15,
  InputHarmonicGeo = 16,
  InputHarmonicHelio = 17,
  InputEvent = 27,
  InputCycleChart = 28,
  InputCycle = 29,
  InputAutoregressive = 30,
  InputFigure = 32,
  InputLinked = 100,
};

// The symbol-font codes of the mark characters, by mark index 0 .. 11 (0 unmarked, 1 marked).
inline constexpr std::array<uint8_t, 12> InputMarkGlyphs = {64,  63,  131, 133, 134, 135,
                                                            137, 138, 139, 141, 142, 143};

// The 13 bodies of the body averages, in their order: Sun to Pluto, the node, the first and the
// tenth house cusps.
inline constexpr std::array<uint8_t, 13> ProfileBodies = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 18, 27};

struct NNInputElement {
  double Weight = 0;
  uint8_t Enabled = 1;
  uint8_t Mark = 0;
  uint8_t Suppressed = 0;
  std::vector<int8_t> Bytes;
  std::vector<float> Singles;
  std::vector<int16_t> Shorts;
  double Orb = 0;    // w1: the orb, also the scale of the aspect kinds
  double Width = 0;  // w2: the kernel width of the aspect kinds
  uint8_t ObjectA = 0, ObjectB = 0;
  uint8_t Aspect = 1;
  uint8_t Side = 0;  // 0 "FRONT", 1 "BACK"
  uint8_t Wave = 0;  // 0 sine, 1 cosine
  uint8_t Harmonic = 0;
  uint8_t Kind = InputConst;
  double Lower = 0, Upper = 1;
  events::EventRecord Event;  // the event of kind 27, the cycle item's event of kind 28
  uint8_t CurveFlag = 0;
  // Kind 29: the times (days) of bar 1 and bar BarCount, and the period in days.
  double FirstTime = 0, LastTime = 0;
  double Period = 0;
  uint8_t EventMode = 0;   // kind 27: 0 values from Bytes, 1 one bit per bar in Bits
  std::vector<bool> Bits;  // bit of bar i at i - 1
  int32_t Shift = 0;       // kind 30: lag in bars
  std::span<const double> Source;  // kind 30: source value of bar j at j - 1 (1e10 missing)
  const NNInputElement* Linked = nullptr;  // kind 100
  int32_t LinkShift = 0;
  int32_t BarCount = 0;  // the bars of the model grid
};

struct NNInputModel {
  static constexpr int32_t MaxElements = 12000;
  // Elements 1 .. count at 0 .. count - 1.
  std::vector<NNInputElement> Elements;
  std::array<double, 13> Averages{};
  bool AveragesComputed = false;

  int32_t Count() const { return static_cast<int32_t>(Elements.size()); }
  // Element I (1-based).
  NNInputElement& Term(int32_t I) { return Elements[static_cast<size_t>(I - 1)]; }
  const NNInputElement& Term(int32_t I) const { return Elements[static_cast<size_t>(I - 1)]; }
};

// The description with its mark character and a blank in front, at most 255 characters.
std::string NNInputCaption(const NNInputElement& E, const events::EventTextSettings& Texts);
uint8_t NNInputKind(const NNInputElement& E);
double NNInputOrb(const NNInputElement& E);
// The stored value at bar I (1-based); 0 when the element is suppressed.
double NNInputRawValue(const NNInputElement& E, int32_t I);
// The input value at bar I: 0..1 for the mapped kinds.
double NNInputValue(const NNInputElement& E, int32_t I);
// The values at bars 1 .. BarCount as a black line (or silver marks for events drawn as marks)
// over Rect: bar 1 at the left, bar N at the right, 1 at the top, 0 at the bottom.
void DrawNNInput(const NNInputElement& E, QPainter& Canvas, const foundation::ScreenRect& Rect);
// Series := one series per stretch of bars with a non-zero raw value, each point (signed
// distance from exact, reference value of the bar); Reference[i - 1] is bar i's, 1e10 missing
// (a missing bar adds no point and does not end the stretch).
void NNInputSeries(const NNInputElement& E,
                   std::vector<std::unique_ptr<foundation::TDataSeries>>& Series,
                   std::span<const double> Reference);
// The chart objects of the element.
foundation::ObjectSet NNInputObjects(const NNInputElement& E);
// Model.Averages := the mean absolute weight of the enabled elements per body of ProfileBodies.
void AveragePlanetWeights(NNInputModel& Model);

}  // namespace neuralnet
