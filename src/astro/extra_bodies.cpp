/*
 * Fills the chart slots of five extra bodies from the first source that serves: readings taken
 * beforehand, the ephemeris library, or the caller's routine. ReadExtraBodies takes such readings
 * for one moment, and ComputeExtraBodies can later write them into a chart, shifted in longitude
 * by their speed. For many charts over a span, an ExtraBodyTable samples the library once at daily
 * nodes; its lookups then interpolate, and refuse where the library must be asked directly. Only
 * flagged slots are written.
 */
#include "astro/extra_bodies.h"

#include <cmath>

#include "astro/houses.h"
#include "astro/planet_series.h"
#include "astro/position_drivers.h"
#include "astro/swiss_ephemeris.h"
#include "foundation/chart_accessors.h"
#include "foundation/missing_value.h"
#include "foundation/parallel_pieces.h"
#include "foundation/time_scale.h"

namespace astro {

using foundation::ChartRecord;
using foundation::IsMissing;
using foundation::MissingValue;
using Flags = std::array<int16_t, foundation::NumObjectSlots>;

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr int kFirstSlot = foundation::SlotChiron;
constexpr int kLastSlot = foundation::SlotVesta;
// Routine codes and library bodies of slots 10..14.
constexpr int32_t kCodeOfSlot[] = {16, 11, 14, 12, 13};
// Both tables are indexed by slot - kFirstSlot and must keep the same order: slot 12 has index 2,
// routine code 14 and library body 19.
constexpr int32_t kSwissBodyOfSlot[] = {15, 17, 19, 18, 20};

bool Ask(ExtraBodyProvider& provider, int32_t code, double jd, int32_t mode,
         const ExtraBodyObserver& observer, ExtraBodyOutput& out) {
  // An exception from the routine counts as no answer; out may then be half written, so callers
  // read it only after true.
  try {
    return provider.BodyPosition(code, jd, mode, observer, out);
  } catch (...) {
    return false;
  }
}

void KeepPresent(double& target, double value) {
  if (!IsMissing(value)) target = value;
}

// Values read from the library into slot Slot as SwissBodyIntoChart puts them, the longitude
// moved on by its speed over ShiftDays; true when there is a longitude.
bool PutValues(ChartRecord& c, int slot, const SwissBodyValues& v, double shiftDays) {
  double lon = v.GeoLon;
  if (shiftDays != 0 && !IsMissing(lon) && !IsMissing(v.GeoLonSpeed))
    lon = ReduceLongitude(lon + v.GeoLonSpeed * shiftDays);
  KeepPresent(c.GeoLon[slot], lon);
  KeepPresent(c.HelioLon[slot], v.HelioLon);
  KeepPresent(c.GeoLat[slot], v.GeoLat);
  KeepPresent(c.HelioLat[slot], v.HelioLat);
  KeepPresent(c.HelioDistance[slot], v.HelioDistance);
  KeepPresent(c.GeoDistance[slot], v.GeoDistance);
  // The values above are already stored when this answers false, so a later source replaces only
  // what it supplies itself.
  if (IsMissing(lon)) return false;
  double ra, decl;
  EclipticToEquatorial(c.T, lon, v.GeoLat, ra, decl);
  c.RightAscension[slot] = ra;
  c.Declination[slot] = decl;
  return true;
}

// The library's bodies for the flagged slots (through the nodes where they give them); false
// when any of them fails.
bool FromLibrary(ChartRecord& c, const Flags& flags, const SwissFunctionTableRecord& library,
                 const CalcOptionsRecord& calc, const ExtraBodyTable* nodes) {
  bool ok = true;
  double psi = 0;
  if (nodes && !nodes->NutationAt(c.T, psi)) nodes = nullptr;
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
    if (flags[slot] == 0) continue;
    SwissBodyValues v;
    // The table may refuse a single body, for instance near the Sun; that one is asked from the
    // library while the others keep their interpolated values.
    if (nodes && nodes->At(slot, c.T, psi, v)) {
      if (!PutValues(c, slot, v, 0)) ok = false;
    } else if (!SwissBodyIntoChart(library, calc, c, kSwissBodyOfSlot[slot - kFirstSlot], slot)) {
      ok = false;
    }
  }
  return ok;
}

void FromProvider(ChartRecord& c, const std::array<int16_t, foundation::NumObjectSlots>& flags,
                  ExtraBodyProvider& provider) {
  bool requested[ExtraBodyLastCode + 1] = {};
  bool any = false;
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
    if (flags[slot] != 0) any = requested[ExtraBodyCodeOfSlot(slot)] = true;
  if (!any) return;

  // The routine works in radians: the place goes in divided by kDegPerRad, and its answers are
  // multiplied by it below.
  const ExtraBodyObserver observer{0, foundation::ChartLatitude(c) / kDegPerRad,
                                   foundation::ChartLongitude(c) / kDegPerRad};
  ExtraBodyOutput out;
  // The routine is first asked once at 2049 January 1 for moments in 2049..2051; those answers
  // are not used.
  static const double kFrom2049 = foundation::DateToT(2049, 1, 1, 0);
  static const double kTo2052 = foundation::DateToT(2052, 1, 1, 0);
  if (c.T > kFrom2049 && c.T < kTo2052) {
    const double jd2049 = 36525.0 * kFrom2049 + 2415020;
    for (int32_t code = ExtraBodyFirstCode; code <= ExtraBodyLastCode; ++code)
      if (requested[code]) Ask(provider, code, jd2049, ExtraBodyGeocentric, observer, out);
  }

  const double jd = 36525.0 * c.T + 2415020;
  for (int32_t code = ExtraBodyFirstCode; code <= ExtraBodyLastCode; ++code) {
    if (!requested[code]) continue;
    const int slot = ExtraBodySlotOfCode(code);
    if (Ask(provider, code, jd, ExtraBodyGeocentric, observer, out)) {
      c.GeoLon[slot] = out.Longitude * kDegPerRad;
      c.GeoLat[slot] = out.Latitude * kDegPerRad;
      c.RightAscension[slot] = out.RightAscension * kDegPerRad;
      c.Declination[slot] = out.Declination * kDegPerRad;
    }
    // The second request reuses out, so the geocentric answer must be stored before it. Either
    // request may fail alone and then leaves its own fields as they were.
    if (Ask(provider, code, jd, ExtraBodyHeliocentric, observer, out)) {
      c.HelioLon[slot] = out.Longitude * kDegPerRad;
      c.HelioLat[slot] = out.Latitude * kDegPerRad;
    }
  }
}

}  // namespace

int32_t ExtraBodyCodeOfSlot(int slot) {
  return slot >= kFirstSlot && slot <= kLastSlot ? kCodeOfSlot[slot - kFirstSlot] : -1;
}

int ExtraBodySlotOfCode(int32_t code) {
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
    if (kCodeOfSlot[slot - kFirstSlot] == code) return slot;
  return -1;
}

ExtraBodyReadings ReadExtraBodies(const SwissFunctionTableRecord* Library,
                                  const CalcOptionsRecord& Calc, const Flags& Flags, double T) {
  ExtraBodyReadings r;
  if (!Library || !SwissAvailable(*Library)) return r;
  bool any = false, ok = true;
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
    if (Flags[slot] == 0) continue;
    any = true;
    SwissBodyValues& v = r.Values[static_cast<size_t>(slot - kFirstSlot)];
    if (!SwissBodyValuesAt(*Library, Calc, kSwissBodyOfSlot[slot - kFirstSlot], T, SwissSpeed, v) ||
        IsMissing(v.GeoLon))
      ok = false;
  }
  // True only when at least one slot was flagged and each flagged one gave a longitude, so a set
  // of readings is used whole or not at all.
  r.FromLibrary = any && ok;
  return r;
}

void ComputeExtraBodies(ChartRecord& Chart, const Flags& Flags,
                        const SwissFunctionTableRecord* Library, ExtraBodyProvider* Provider,
                        const CalcOptionsRecord& Calc, const ExtraBodySources& Sources) {
  bool any = false;
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) any = any || Flags[slot] != 0;
  if (!any) return;
  // The readings are taken without checking which slots they cover, so they must have been read
  // with at least the flags given here.
  if (Sources.Given && Sources.Given->FromLibrary) {
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
      if (Flags[slot] != 0)
        PutValues(Chart, slot, Sources.Given->Values[static_cast<size_t>(slot - kFirstSlot)],
                  Sources.GivenShiftDays);
    return;
  }
  // The library has to succeed for all flagged bodies; otherwise the routine is asked for all of
  // them, including those just written.
  if (Library && SwissAvailable(*Library) &&
      FromLibrary(Chart, Flags, *Library, Calc, Sources.Nodes))
    return;
  if (Provider) FromProvider(Chart, Flags, *Provider);
}

// ---------------------------------------------------------------------------------------------
// Nodes of a grid

namespace {

// Within this many degrees of the Sun's longitude a body's apparent place is not interpolated.
constexpr double kNearSun = 5;
// Nutation is sampled every half day, twice as densely as the bodies, and kept apart from them:
// the bodies' nodes are read without it.
constexpr int kNutationPerDay = 2;

// The weights of the cubic through nodes -1, 0, 1 and 2 at t in [0, 1).
void CubicWeights(double t, double w[4]) {
  // Lagrange weights, which sum to 1: t = 0 gives 0, 1, 0, 0, the node itself, and t = 0.5 gives
  // -0.0625, 0.5625, 0.5625, -0.0625.
  const double a = t + 1, b = t, c = t - 1, d = t - 2;
  w[0] = -b * c * d / 6;
  w[1] = a * c * d / 2;
  w[2] = -a * b * d / 2;
  w[3] = a * b * c / 6;
}

// The node before T and the place of T after it, for nodes Step apart from First; false when
// the four nodes around T are not all among the Count nodes.
bool Stencil(double T, double first, double step, int64_t count, int64_t& k, double& t) {
  const double u = (T - first) / step;
  // Written as a negation so that NaN is refused too, before the conversion to an integer. With
  // six nodes u may run from 1 to just under 4: u = 3.25 gives k = 3 and t = 0.25 and uses nodes 2
  // to 5.
  if (!(u >= 1)) return false;
  k = static_cast<int64_t>(std::floor(u));
  t = u - static_cast<double>(k);
  return k + 2 < count;
}

// Angles of the four nodes made continuous with the first.
void Unwrap(double v[4]) {
  // Nodes of 359.8 and 0.1 become 359.8 and 360.1; without this the cubic would run through a jump
  // of nearly a full turn.
  for (int i = 1; i < 4; ++i) v[i] = v[0] + foundation::AngleDiff(v[0], v[i]);
}

}  // namespace

int64_t ExtraBodyTable::NodesFor(double From, double To) {
  // A reversed or NaN span has no nodes. A span of 10.5 days has 16, at days -2 to 13 counted from
  // From.
  if (!(To >= From)) return 0;
  // Two nodes before the span and three after it, so that its ends lie well inside.
  return static_cast<int64_t>(std::floor((To - From) / foundation::OneDay)) + 6;
}

ExtraBodyTable::ExtraBodyTable(const SwissFunctionTableRecord& Library,
                               const CalcOptionsRecord& Calc, const Flags& Flags, double From,
                               double To) {
  // Each early return leaves nutation_ empty, so NutationAt answers false and charts go to the
  // library.
  if (!SwissAvailable(Library)) return;
  bool any = false;
  // The assignment stands before the || so that it runs for each slot; the other way round, flags
  // after the first set one would not be stored.
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
    any = (flagged_[static_cast<size_t>(slot - kFirstSlot)] = Flags[slot] != 0) || any;
  const int64_t count = NodesFor(From, To);
  if (!any || count == 0) return;
  first_ = From - 2 * foundation::OneDay;
  values_.assign(static_cast<size_t>(count) * 5, Node{});
  // The last nutation node falls on the last body node: 16 body nodes take 31.
  const int64_t nutations = (count - 1) * kNutationPerDay + 1;
  nutation_.assign(static_cast<size_t>(nutations), MissingValue);
  const ReductionMode mode = ReductionModeOf(Calc.Use_V_Light);
  // Each piece writes only the body nodes of its own k and the two nutation nodes from k * 2 on,
  // so pieces share no element.
  const auto body = [&](int64_t begin, int64_t end) {
    for (int64_t k = begin; k < end; ++k) {
      const double T = first_ + static_cast<double>(k) * foundation::OneDay;
      const double sun = SunPosition(T, mode, PositionDetail::Ecliptic).Longitude;
      for (int i = 0; i < 5; ++i) {
        if (!flagged_[static_cast<size_t>(i)]) continue;
        Node& n = values_[static_cast<size_t>(k) * 5 + static_cast<size_t>(i)];
        SwissBodyValues v;
        // A failed reading leaves the node without Geo, and At refuses each moment whose four
        // nodes include it.
        if (!SwissBodyValuesAt(Library, Calc, kSwissBodyOfSlot[i], T, SwissNoNutation, v) ||
            IsMissing(v.GeoLon) || IsMissing(v.GeoDistance))
          continue;
        n.GeoLon = v.GeoLon;
        n.GeoLat = v.GeoLat;
        n.GeoDistance = v.GeoDistance;
        n.Geo = true;
        n.NearSun = std::fabs(foundation::AngleDiff(sun, v.GeoLon)) < kNearSun;
        n.HelioLon = v.HelioLon;
        n.HelioLat = v.HelioLat;
        n.HelioDistance = v.HelioDistance;
        n.Helio = !IsMissing(v.HelioLon) && !IsMissing(v.HelioLat) && !IsMissing(v.HelioDistance);
      }
      for (int64_t j = k * kNutationPerDay; j < (k + 1) * kNutationPerDay && j < nutations; ++j) {
        double psi;
        if (SwissNutationInLongitude(Library, Calc,
                                     first_ + static_cast<double>(j) * foundation::OneDay /
                                                  kNutationPerDay,
                                     psi))
          nutation_[static_cast<size_t>(j)] = psi;
      }
    }
  };
  // A node is some tens of microseconds in the library.
  foundation::ForPieces(count, count * 30000, body);
  nodes_ = count;
}

bool ExtraBodyTable::NutationAt(double T, double& Psi) const {
  int64_t k;
  double t;
  if (!Stencil(T, first_, foundation::OneDay / kNutationPerDay,
               static_cast<int64_t>(nutation_.size()), k, t))
    return false;
  double w[4];
  CubicWeights(t, w);
  Psi = 0;
  for (int i = 0; i < 4; ++i) {
    const double v = nutation_[static_cast<size_t>(k - 1 + i)];
    if (IsMissing(v)) return false;
    Psi += w[i] * v;
  }
  return true;
}

bool ExtraBodyTable::At(int Slot, double T, SwissBodyValues& Values) const {
  double psi;
  return NutationAt(T, psi) && At(Slot, T, psi, Values);
}

bool ExtraBodyTable::At(int Slot, double T, double Psi, SwissBodyValues& Values) const {
  // Psi must be the nutation for the same T. A refusal leaves Values untouched.
  if (Slot < kFirstSlot || Slot > kLastSlot || nodes_ == 0) return false;
  const int i = Slot - kFirstSlot;
  if (!flagged_[static_cast<size_t>(i)]) return false;
  int64_t k;
  double t;
  if (!Stencil(T, first_, foundation::OneDay, nodes_, k, t)) return false;
  const Node* n[4];
  for (int j = 0; j < 4; ++j) {
    n[j] = &NodeOf(k - 1 + j, i);
    if (!n[j]->Geo || !n[j]->Helio || n[j]->NearSun) return false;
  }
  const double psi = Psi;
  double w[4];
  CubicWeights(t, w);
  const auto interpolate = [&](double Node::*field, bool angle) {
    double v[4];
    for (int j = 0; j < 4; ++j) v[j] = n[j]->*field;
    if (angle) Unwrap(v);
    return w[0] * v[0] + w[1] * v[1] + w[2] * v[2] + w[3] * v[3];
  };
  Values = {MissingValue, MissingValue, MissingValue, MissingValue,
            MissingValue, MissingValue, MissingValue};
  // The nodes carry no nutation, so it is added here, and the sum is reduced because the unwrapped
  // angles may lie outside [0, 360).
  Values.GeoLon = ReduceLongitude(interpolate(&Node::GeoLon, true) + psi);
  Values.GeoLat = interpolate(&Node::GeoLat, false);
  Values.GeoDistance = interpolate(&Node::GeoDistance, false);
  Values.HelioLon = ReduceLongitude(interpolate(&Node::HelioLon, true) + psi);
  Values.HelioLat = interpolate(&Node::HelioLat, false);
  Values.HelioDistance = interpolate(&Node::HelioDistance, false);
  return true;
}

}  // namespace astro
