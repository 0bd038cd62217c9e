/*
 * Holds one constant row per coordinate and finds rows by a linear scan under any of three
 * numberings. The pointers returned lead into that one table, so a caller never frees them. A
 * number that no row carries gives null, which the caller has to test for.
 */
#include "spectrum/astro_coordinates.h"

#include "events/event_kinds.h"

namespace spectrum {

namespace {

const std::array<TermCoordinate, TermCoordinateCount> Rows = {{
    {0, 0, "Geo", "", "Geo", events::ArrayGeoLon, true, true, 0, 0,
     " geo", " GEO", 'G'},
    {1, 1, "Right Asc", "R ASC", "R Asc", events::ArrayRightAsc, true,
     true, -1, -1, "", "", ' '},
    {2, 2, "Helio", "HELIO", "Helio", events::ArrayHelioLon, true, true, 2, 1,
     " helio", " HELIO", 'H'},
    {3, 5, "Decl", "DECL", " Declination", events::ArrayDeclination,
     false, false, -1, -1, "", "", ' '},
    {4, 4, "Geo Lat", "GEO LAT", " Geo Latitude", events::ArrayGeoLat,
     false, false, -1, -1, "", "", ' '},
    {5, 7, "Phase", "PHASE", " Phase", events::ArrayPhase, false, true, 7,
     3, " phase", " PHASE", 'P'},
    {6, 8, "In Mundo", "IN MUNDO", " In Mundo", events::ArrayMundane,
     false, true, -1, -1, "", "", ' '},
}};

}  // namespace

const std::array<TermCoordinate, TermCoordinateCount>& TermCoordinates() { return Rows; }

const TermCoordinate* CoordinateOfItem(int Item) {
  for (const TermCoordinate& c : Rows)
    if (c.SelectorItem == Item) return &c;
  return nullptr;
}

const TermCoordinate* CoordinateOfCode(int Code) {
  for (const TermCoordinate& c : Rows)
    if (c.Code == Code) return &c;
  return nullptr;
}

const TermCoordinate* CoordinateOfCycleKind(int Kind) {
  // Four rows carry -1 as their cycle kind; without the sign test a search for -1 would return the
  // Right Asc row instead of null.
  for (const TermCoordinate& c : Rows)
    if (c.CycleKind >= 0 && c.CycleKind == Kind) return &c;
  return nullptr;
}

// The bodies are tested under the coordinate's code, not its selector item: for Decl that is 5,
// not 3.
bool BodiesAllowed(const TermCoordinate& Coordinate, int A, int B) {
  return events::ObjectSlotForCoordinate(Coordinate.Code, A) &&
         events::ObjectSlotForCoordinate(Coordinate.Code, B);
}

}  // namespace spectrum
