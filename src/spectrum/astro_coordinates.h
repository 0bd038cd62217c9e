#pragma once
// The coordinates in which astronomical terms are measured, in one table under the three
// numberings the program gives them: the item of the composite window's coordinate selector, the
// coordinate code of composites, composite terms and angle events, and, for the three that
// astronomical cycles use, the cycle kind of the cycle search with the coordinate of the
// planetary wave (kind-41 event) made from such a cycle. Every window and computation that turns
// one numbering into another reads this table.

#include <array>
#include <cstdint>
#include <string_view>

#include "events/position_record.h"

namespace spectrum {

struct TermCoordinate {
  int SelectorItem;            // the item of the coordinate selector (0..6)
  uint8_t Code;                // the coordinate code
  std::string_view Caption;    // the selector's text
  std::string_view Tag;        // the term names' tag: "" for "Geo", "R ASC", ...
  std::string_view TitleWord;  // the word closing a composite's title
  events::PositionArray Array; // where a bar's record holds the values
  // A harmonic other than 1 may be chosen.
  bool HarmonicOffered;
  // The values are angles on the circle (longitudes, the phase angle, the mundane position), not
  // a latitude or the declination.
  bool Circular;
  // -1 when the cycle search does not use the coordinate.
  int CycleKind;
  int WaveCoordinate;          // the planetary wave's coordinate code (UserWave::Coordinate)
  std::string_view CycleWord;       // " geo", " helio", " phase"
  std::string_view CycleShortWord;  // " GEO", " HELIO", " PHASE"
  char TableLetter;                 // 'G', 'H', 'P'
};

inline constexpr int TermCoordinateCount = 7;

// The rows in selector order: "Geo", "Right Asc", "Helio", "Decl", "Geo Lat", "Phase",
// "In Mundo".
const std::array<TermCoordinate, TermCoordinateCount>& TermCoordinates();
// The row of a selector item, of a coordinate code, of a cycle kind; null when none has it.
const TermCoordinate* CoordinateOfItem(int Item);
const TermCoordinate* CoordinateOfCode(int Code);
const TermCoordinate* CoordinateOfCycleKind(int Kind);

// The cycle kinds of the cycle search, in the order it runs them.
inline constexpr std::array<int, 3> CycleKinds = {0, 2, 7};

// Both bodies may be used in the coordinate (a body with itself: the one body), by the event
// engine's table of the slots of each coordinate: heliocentrically the Earth in the Sun's slot,
// Mercury to the extra bodies, the node and the planetary picture.
bool BodiesAllowed(const TermCoordinate& Coordinate, int A, int B);

}  // namespace spectrum
