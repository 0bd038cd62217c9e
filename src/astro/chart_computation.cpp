#include "astro/chart_computation.h"

#include <cmath>
#include <numbers>

#include "astro/calc_options.h"
#include "astro/extra_bodies.h"
#include "astro/houses.h"
#include "astro/phases.h"
#include "astro/position_drivers.h"
#include "astro/series_terms.h"
#include "astro/swiss_ephemeris.h"
#include "foundation/chart_accessors.h"
#include "foundation/dignities.h"
#include "foundation/missing_value.h"
#include "foundation/point_formula.h"
#include "foundation/time_scale.h"

namespace astro {

using foundation::ChartRecord;
using foundation::IsMissing;
using foundation::MissingValue;

thread_local bool ChartBusy = false;

ChartBusyGuard::ChartBusyGuard() : acquired_(!ChartBusy) {
  if (acquired_) ChartBusy = true;
}

ChartBusyGuard::~ChartBusyGuard() {
  if (acquired_) ChartBusy = false;
}

namespace {

using Flags = std::array<int16_t, foundation::NumObjectSlots>;

constexpr double kDeg = 180 / std::numbers::pi;

// Barycentre masses in units of the Sun's: the Earth-Moon system and 1 / these for Mercury to
// Pluto.
constexpr double kEarthMoonMass = 3.0359148729469627e-06;
constexpr double kPlanetReciprocalMass[8] = {6023650, 408523, 3098710, 1047.346,
                                             3498.5,  22869,  19314,   3000000};

// The eclipse points of consecutive charts share their searches.
thread_local SolarEclipseCache t_eclipse_cache;

bool Flagged(const Flags& f, int slot) { return f[slot] != 0; }
void Force(Flags& f, int slot) {
  if (f[slot] == 0) f[slot] = foundation::ObjectPrimary;
}

bool NeedsHouses(const Flags& f) {
  for (int s = foundation::SlotFirstCusp; s <= foundation::SlotLastCusp; ++s)
    if (Flagged(f, s)) return true;
  return Flagged(f, foundation::SlotPartOfFortune) || Flagged(f, foundation::SlotAscMarsSaturn);
}

// The house system of a computation, settled before the computation starts, so that the
// high-latitude question never runs inside one.
int HouseSystemOfChart(const ChartRecord& c, const ChartSettings& settings) {
  const int system = settings.Calc.House_System;
  return NeedsHouses(c.ObjectFlags) ? HouseSystemFor(c, system, settings.Polar) : system;
}

// Flags of the slots that flagged slots need.
Flags EffectiveFlags(const Flags& kept, const foundation::PointFormula& picture) {
  using namespace foundation;
  Flags f = kept;
  // The picture first, so that what it names brings in its own needs.
  if (Flagged(f, SlotPlanetaryPicture)) {
    ObjectSet objects;
    FormulaObjects(picture, objects);
    for (int s = 0; s < NumObjectSlots; ++s)
      if (objects.Contains(s)) Force(f, s);
  }
  if (Flagged(f, SlotPartOfFortune)) {
    Force(f, SlotAscendant);
    Force(f, SlotMoon);
  }
  if (Flagged(f, SlotAscMarsSaturn)) {
    Force(f, SlotMars);
    Force(f, SlotSaturn);
    Force(f, SlotAscendant);
  }
  if (Flagged(f, SlotNorthNode))
    for (int s = SlotSun; s <= SlotPluto; ++s) Force(f, s);
  return f;
}

void ResetPositions(ChartRecord& c) {
  for (auto* a : {&c.GeoLat, &c.RightAscension, &c.Declination, &c.GeoDistance, &c.HelioLat,
                  &c.HelioDistance, &c.MundanePosition, &c.Speed, &c.Altitude})
    a->fill(MissingValue);
  for (auto* a : {&c.GeoLon, &c.HelioLon, &c.SiderealLon, &c.DraconicLon, &c.DeclinationPoint})
    a->fill(MissingValue);
  c.PhaseAngle.fill(MissingValue);
}

double NorthNode(double T, bool meanNode) {
  const double t = T - 1.0000000127;
  double node = 125.044555 - 1934.1361849 * t + 0.0020762 * t * t + t * t * t / 467410 -
                t * t * t * t / 60616000;
  if (!meanNode) {
    const double Te = foundation::UtToEt(T);
    const double D = 350.737486 + 445267.1142 * Te - 0.001436 * Te * Te + 0.0000019 * Te * Te * Te;
    const double F = 11.250889 + 483202.0251 * Te - 0.003211 * Te * Te - 0.0000003 * Te * Te * Te;
    node -= 1.6 * SinDeg(2 * D - 2 * F);
  }
  return node;
}

double LinearWhiteMoon(double T) {
  static const double k1800 = foundation::DateToT(1800, 1, 1, 0);
  return 36.13333333333 + 0.1408138 * ((T - k1800) / foundation::OneDay);
}

// Asc + a - b by day, Asc - a + b by night (when the day/night switch is on).
double PartOf(const ChartRecord& c, int a, int b, bool day) {
  const double asc = c.GeoLon[foundation::SlotAscendant];
  const double va = c.GeoLon[a], vb = c.GeoLon[b];
  if (IsMissing(asc) || IsMissing(va) || IsMissing(vb)) return MissingValue;
  return day ? asc + va - vb : asc - va + vb;
}

void Barycentre(ChartRecord& c) {
  using namespace foundation;
  double M = 1 + kEarthMoonMass;
  const double earthLon = c.GeoLon[SlotSun] + 180;
  double X = kEarthMoonMass * c.HelioDistance[SlotSun] * CosDeg(earthLon);
  double Y = kEarthMoonMass * c.HelioDistance[SlotSun] * SinDeg(earthLon);
  for (int s = SlotMercury; s <= SlotPluto; ++s) {
    if (IsMissing(c.HelioLon[s]) || IsMissing(c.HelioDistance[s])) {
      c.HelioLon[SlotNorthNode] = MissingValue;
      return;
    }
    const double m = 1 / kPlanetReciprocalMass[s - SlotMercury];
    M += m;
    X += m * c.HelioDistance[s] * CosDeg(c.HelioLon[s]);
    Y += m * c.HelioDistance[s] * SinDeg(c.HelioLon[s]);
  }
  c.HelioLon[SlotNorthNode] = ArcTan2Deg(Y / M, X / M);
}

// DeclinationPointOf with the obliquity and its sine known.
double DeclinationPointFor(double eps, double sinEps, double Lon, double Decl) {
  if (IsMissing(Decl)) return Lon;
  double d = Decl;
  if (d > eps)
    d = 2 * eps - d;
  else if (d < -eps)
    d = std::fabs(eps + d) - eps;
  double lambda = std::asin(SinDeg(d) / sinEps) * kDeg;
  if (!std::isfinite(lambda)) lambda = 0;
  if (Lon > 90 && Lon < 270) lambda = 180 - lambda;
  return ReduceLongitude(lambda);
}

// Whether the outside library gives the Sun and the planets (status 2), not their series.
bool SwissGivesPlanets(const ChartSettings& settings) {
  return settings.Calc.Use_Swiss_Ephem_Status == 2 && settings.Library &&
         SwissAvailable(*settings.Library);
}

// The bodies at the chart's T: the Sun, the Moon, the nodes and the White and Black Moon
// always, the planets and extra bodies of flags F, made topocentric when parallax is on. With
// PositionDetail::Ecliptic only what a speed is read from: the geocentric longitude (with the
// latitude and distance parallax needs). Given holds the Sun, the Moon and the flagged planets
// when they were already computed for this moment and detail; Extra says where the extra bodies
// come from besides the library and the provider.
void ComputeBodies(ChartRecord& c, const Flags& f, double latitude, double longitude,
                   PositionDetail detail, const ChartSettings& settings,
                   const BodyPositions* given, const ExtraBodySources& extra) {
  using namespace foundation;
  const CalcOptionsRecord& calc = settings.Calc;
  const double T = c.T;
  const ReductionMode mode = ReductionModeOf(calc.Use_V_Light);
  const bool swiss = settings.Library && SwissAvailable(*settings.Library);

  const SunPositionResult sun = given ? given->Sun : SunPosition(T, mode, detail);
  c.GeoLon[SlotSun] = sun.Longitude;
  c.GeoLat[SlotSun] = sun.Latitude;
  c.RightAscension[SlotSun] = sun.RightAscension;
  c.Declination[SlotSun] = sun.Declination;
  c.HelioLat[SlotSun] = sun.HelioLatitude;
  c.HelioDistance[SlotSun] = sun.Distance;
  c.GeoDistance[SlotSun] = sun.Distance;
  c.HelioLon[SlotSun] = ReduceLongitude(sun.Longitude + 180);

  const MoonPositionResult moon = given ? given->Moon : MoonPosition(T, sun, detail);
  c.GeoLon[SlotMoon] = moon.Longitude;
  c.GeoLat[SlotMoon] = moon.Latitude;
  c.GeoDistance[SlotMoon] = moon.Distance;
  c.RightAscension[SlotMoon] = moon.RightAscension;
  c.Declination[SlotMoon] = moon.Declination;
  c.GeoLon[SlotBlackMoon] = moon.Apogee;
  c.GeoLon[SlotWhiteMoon] = moon.Apogee + 180;

  c.GeoLon[SlotNorthNode] = NorthNode(T, calc.Mean_Moon_Node);
  c.GeoLon[SlotSouthNode] = c.GeoLon[SlotNorthNode] + 180;

  const bool linearWhiteMoon =
      calc.Algorithm_Calculate_White_Moon == 1 && Flagged(f, SlotWhiteMoon);
  if (linearWhiteMoon) c.GeoLon[SlotWhiteMoon] = LinearWhiteMoon(T);

  // The planets.
  c.PlutoApproximate = false;
  if (SwissGivesPlanets(settings)) {
    for (int s = SlotSun; s <= SlotPluto; ++s)
      if (Flagged(f, s)) SwissBodyIntoChart(*settings.Library, calc, c, s, s);
    if (Flagged(f, SlotNorthNode) || Flagged(f, SlotSouthNode)) {
      SwissBodyIntoChart(*settings.Library, calc, c, calc.Mean_Moon_Node ? 10 : 11, SlotNorthNode);
      c.GeoLon[SlotSouthNode] = c.GeoLon[SlotNorthNode] + 180;
    }
    if (Flagged(f, SlotWhiteMoon) || Flagged(f, SlotBlackMoon)) {
      SwissBodyIntoChart(*settings.Library, calc, c, 12, SlotBlackMoon);
      c.GeoLon[SlotWhiteMoon] = c.GeoLon[SlotBlackMoon] + 180;
      if (linearWhiteMoon) c.GeoLon[SlotWhiteMoon] = LinearWhiteMoon(T);
    }
  } else {
    for (int s = SlotMercury; s <= SlotPluto; ++s) {
      if (!Flagged(f, s)) continue;
      const PlanetPositionResult p =
          given ? given->Planets[s] : PlanetPosition(s, T, sun, mode, detail);
      c.HelioLon[s] = p.HelioLongitude;
      c.HelioLat[s] = p.HelioLatitude;
      c.HelioDistance[s] = p.HelioDistance;
      c.GeoLon[s] = p.Longitude;
      c.GeoLat[s] = p.Latitude;
      c.GeoDistance[s] = p.Distance;
      c.RightAscension[s] = p.RightAscension;
      c.Declination[s] = p.Declination;
    }
    static const double k1890 = DateToT(1890, 1, 1, 0);
    static const double k2100 = DateToT(2100, 1, 1, 0);
    c.PlutoApproximate = Flagged(f, SlotPluto) && (T < k1890 || T > k2100);
  }
  if (Flagged(f, SlotPluto) && calc.Use_Swiss_Ephem_Status == 1 && swiss) {
    static const double k1897 = DateToT(1897, 1, 1, 0);
    static const double k2050 = DateToT(2050, 1, 1, 0);
    if ((T < k1897 || T > k2050) &&
        SwissBodyIntoChart(*settings.Library, calc, c, SlotPluto, SlotPluto))
      c.PlutoApproximate = false;
  }

  // Parallax.
  if (calc.Paralaks_Detect) {
    for (int s = 0; s < NumBodySlots; ++s) {
      if (!Flagged(f, s) || IsMissing(c.GeoLon[s]) || IsMissing(c.GeoLat[s]) ||
          IsMissing(c.GeoDistance[s]))
        continue;
      Topocentric(c.GeoLon[s], c.GeoLat[s], c.GeoLon[s], c.GeoLat[s], latitude, longitude, T,
                  c.GeoDistance[s]);
    }
  }
  ComputeExtraBodies(c, f, settings.Library, settings.ExtraBodies, calc, extra);
}

// Every present geocentric longitude into [0, 360), flagged or not.
void ReduceLongitudes(ChartRecord& c) {
  for (double& lon : c.GeoLon)
    if (!IsMissing(lon)) lon = ReduceLongitude(lon);
}

// The sidereal and draconic forms of every present longitude.
void SiderealAndDraconic(ChartRecord& c, int32_t siderealMode) {
  c.SiderealOffset = -foundation::Ayanamsa(c.T, siderealMode);
  const double node = c.GeoLon[foundation::SlotNorthNode];
  for (int s = 0; s < foundation::NumObjectSlots; ++s) {
    if (IsMissing(c.GeoLon[s])) continue;
    c.SiderealLon[s] = c.GeoLon[s] + c.SiderealOffset;
    c.DraconicLon[s] = ReduceLongitude(c.GeoLon[s] - node);
  }
}

// What a speed is read from, at the chart's T: the longitudes of the bodies of the caller's
// flags (and of the nodes and the White and Black Moon that come with them), with their
// sidereal and draconic forms. Nothing else of the chart is computed.
void ComputeSpeedLongitudes(ChartRecord& c, const ChartSettings& settings,
                            const BodyPositions& given, const ExtraBodySources& extra) {
  using namespace foundation;
  // Only what this pass reads or keeps starts empty: the full pass at T resets the rest.
  for (auto* a : {&c.GeoLon, &c.SiderealLon, &c.DraconicLon}) a->fill(MissingValue);
  for (auto* a : {&c.GeoLat, &c.GeoDistance}) a->fill(MissingValue);
  ComputeBodies(c, c.ObjectFlags, ChartLatitude(c), ChartLongitude(c), PositionDetail::Ecliptic,
                settings, &given, extra);
  ReduceLongitudes(c);
  SiderealAndDraconic(c, settings.Calc.CurrentSiderialMode);
}

// Every position array of the chart for its T and place, with the house system settled (and
// the bodies, when given, computed for T with the full detail).
void ComputePositions(ChartRecord& c, int houseSystem, const ChartSettings& settings,
                      const BodyPositions* given = nullptr,
                      const ExtraBodyReadings* extraGiven = nullptr) {
  using namespace foundation;
  const CalcOptionsRecord& calc = settings.Calc;
  const PointFormula& picture = settings.Picture.PlanetaryPictureFormula;
  c.LastEclipseT = c.NextEclipseT = MissingValue;
  const Flags& kept = c.ObjectFlags;
  ResetPositions(c);
  const Flags f = EffectiveFlags(kept, picture);

  const double T = c.T;
  const double latitude = ChartLatitude(c);
  const double longitude = ChartLongitude(c);

  ComputeBodies(c, f, latitude, longitude, PositionDetail::Full, settings, given,
                {settings.ExtraBodyNodes, extraGiven, 0});

  c.TopoMoonLon = c.TopoMoonLat = MissingValue;
  if (calc.Paralaks_Detect) {
    c.TopoMoonLon = c.GeoLon[SlotMoon];
    c.TopoMoonLat = c.GeoLat[SlotMoon];
  } else if (Flagged(f, SlotMoon)) {
    Topocentric(c.TopoMoonLon, c.TopoMoonLat, c.GeoLon[SlotMoon], c.GeoLat[SlotMoon], latitude,
                longitude, T, c.GeoDistance[SlotMoon]);
  }

  if (Flagged(f, SlotCalendarPoint)) c.GeoLon[SlotCalendarPoint] = CalendarPoint(T);

  // Houses and the parts built on them.
  if (NeedsHouses(f)) {
    HouseCuspArray cusps;
    cusps.fill(MissingValue);
    HouseCuspsOfSystem(houseSystem, c, cusps, T, longitude, latitude);
    for (int n = 1; n <= 12; ++n)
      if (!IsMissing(cusps[n])) c.GeoLon[CuspSlot(n)] = ReduceLongitude(cusps[n]);
  }
  const bool dayNight = calc.Pars_UseDayNight;
  const bool day = !dayNight || IsDayChart(c);
  if (Flagged(f, SlotPartOfFortune)) c.GeoLon[SlotPartOfFortune] = PartOf(c, SlotMoon, SlotSun, day);
  if (Flagged(f, SlotAscMarsSaturn))
    c.GeoLon[SlotAscMarsSaturn] = PartOf(c, SlotMars, SlotSaturn, day);

  // East Point and Vertex.
  const double ramc = 15 * ApparentSiderealTime(T, longitude);
  const double eps = Obliquity(T);
  const double sinRamc = SinDeg(ramc), cosRamc = CosDeg(ramc);
  const double sinEps = SinDeg(eps), cosEps = CosDeg(eps);
  if (Flagged(f, SlotEastPoint)) c.GeoLon[SlotEastPoint] = ArcTan2Deg(cosRamc, -sinRamc * cosEps);
  if (Flagged(f, SlotVertex)) {
    double X = sinRamc * cosEps;
    if (std::fabs(latitude) >= 0.1) X -= sinEps * CosDeg(latitude) / SinDeg(latitude);
    c.GeoLon[SlotVertex] = ArcTan2Deg(-cosRamc, X);
  }

  // Lunation and eclipses.
  if (Flagged(f, SlotPrenatalLunation)) {
    double moment;
    c.GeoLon[SlotPrenatalLunation] = LunationLongitude(moment, T, calc);
  }
  if (Flagged(f, SlotLastEclipse) || Flagged(f, SlotNextEclipse)) {
    double last = MissingValue, next = MissingValue, lastT = MissingValue, nextT = MissingValue;
    SolarEclipseAround(t_eclipse_cache, last, next, lastT, nextT, T, latitude, longitude, calc);
    c.GeoLon[SlotLastEclipse] = last;
    c.GeoLon[SlotNextEclipse] = next;
    c.LastEclipseT = lastT;
    c.NextEclipseT = nextT;
  }

  ReduceLongitudes(c);

  switch (calc.Helio_Cusps) {
    case 0:
      for (int n = 1; n <= 12; ++n) c.HelioLon[CuspSlot(n)] = MissingValue;
      break;
    case 1:
      for (int n = 1; n <= 12; ++n) c.HelioLon[CuspSlot(n)] = 30.0 * (n - 1);
      break;
    case 2:
      for (int n = 1; n <= 12; ++n) c.HelioLon[CuspSlot(n)] = c.GeoLon[CuspSlot(n)];
      break;
    default:
      break;
  }
  // From here on only the slots flagged by the caller count.

  Barycentre(c);

  if (Flagged(kept, SlotPlanetaryPicture)) {
    c.GeoLon[SlotPlanetaryPicture] = EvalPointFormula(picture, c.GeoLon, T);
    c.HelioLon[SlotPlanetaryPicture] = EvalPointFormula(picture, c.HelioLon, T);
  }
  // The picture is reduced by its formula; an exact negative multiple of 360 would give 360.
  if (!IsMissing(c.GeoLon[SlotPlanetaryPicture]))
    c.GeoLon[SlotPlanetaryPicture] = ReduceLongitude(c.GeoLon[SlotPlanetaryPicture]);

  SiderealAndDraconic(c, calc.CurrentSiderialMode);

  const double sinPhi = SinDeg(latitude), cosPhi = CosDeg(latitude);
  for (int s = 0; s < NumBodySlots; ++s) {
    if (!Flagged(kept, s) || IsMissing(c.GeoLon[s]) || IsMissing(c.Declination[s]) ||
        IsMissing(c.RightAscension[s]))
      continue;
    const double d = c.Declination[s];
    const double x = SinDeg(d) * sinPhi + CosDeg(d) * cosPhi * CosDeg(ramc - c.RightAscension[s]);
    const double altitude = 90 - std::acos(x) * kDeg;
    c.Altitude[s] = std::isfinite(altitude) ? altitude : MissingValue;
  }

  MundanePositionsAt(latitude, ramc, c.RightAscension, c.Declination, c.MundanePosition);

  c.DeclinationPoint = c.GeoLon;
  for (int s = 0; s < NumBodySlots; ++s) {
    if (!Flagged(kept, s) || IsMissing(c.GeoLon[s]) || IsMissing(c.Declination[s])) continue;
    c.DeclinationPoint[s] = DeclinationPointFor(eps, sinEps, c.GeoLon[s], c.Declination[s]);
  }

  ComputePhaseAngles(c);
}

// Sets T or the calendar fields by Direction.
void ApplyDirection(ChartRecord& c, uint8_t Direction) {
  if (Direction == 0)
    c.T = foundation::ChartT(c);
  else if (Direction == 1)
    foundation::SetChartFromT(c, c.T);
}

void ResetNextPositions(ChartRecord& c) {
  c.GeoLonNext.fill(MissingValue);
  c.SiderealLonNext.fill(MissingValue);
  c.DraconicLonNext.fill(MissingValue);
  c.DeclinationNext.fill(MissingValue);
}

}  // namespace

bool ComputeChartPositions(ChartRecord& Chart, const ChartSettings& Settings) {
  const int system = HouseSystemOfChart(Chart, Settings);
  const ChartBusyGuard busy;
  if (!busy.Acquired()) return false;
  ComputePositions(Chart, system, Settings);
  return true;
}

bool ComputeChart(ChartRecord& Chart, uint8_t Direction, const ChartSettings& Settings) {
  const int system = HouseSystemOfChart(Chart, Settings);
  const ChartBusyGuard busy;
  if (!busy.Acquired()) return false;
  ApplyDirection(Chart, Direction);
  ComputePositions(Chart, system, Settings);
  ResetNextPositions(Chart);
  return true;
}

bool ComputeChartWithSpeeds(ChartRecord& Chart, uint8_t Direction, uint8_t WithSpeeds,
                            const ChartSettings& Settings) {
  if (WithSpeeds == 0) {
    if (!ComputeChart(Chart, Direction, Settings)) return false;
    Chart.DeclinationPointNext.fill(MissingValue);
    Chart.PhaseAngleNext.fill(MissingValue);
    return true;
  }
  if (WithSpeeds != 1) return false;

  const int system = HouseSystemOfChart(Chart, Settings);
  const ChartBusyGuard busy;
  if (!busy.Acquired()) return false;
  ChartRecord& c = Chart;
  ApplyDirection(c, Direction);
  const double T = c.T;

  // The bodies at T and 40 seconds later, their series evaluated for both in one pass (the
  // planets only when the series give them).
  const Flags f = EffectiveFlags(c.ObjectFlags, Settings.Picture.PlanetaryPictureFormula);
  PlanetTypeSet planets{};
  if (!SwissGivesPlanets(Settings))
    for (int s = foundation::SlotMercury; s <= foundation::SlotPluto; ++s)
      planets[s] = Flagged(f, s);
  BodyPositions at, next;
  PositionsAtTwoMoments(T, T + SpeedStep, ReductionModeOf(Settings.Calc.Use_V_Light),
                        PositionDetail::Full, PositionDetail::Ecliptic, planets, at, next);

  // The extra bodies from the library at T, with their speeds from the same calls: their
  // longitudes 40 seconds later are moved on by these speeds instead of read again.
  const ExtraBodyReadings extra = ReadExtraBodies(Settings.Library, Settings.Calc, f, T);
  const double stepDays = SpeedStep / foundation::OneDay;

  // The longitudes 40 seconds later: what the speeds are read from.
  c.T = T + SpeedStep;
  ComputeSpeedLongitudes(c, Settings, next, {Settings.ExtraBodyNodes, &extra, stepDays});
  const foundation::ObjectArray geoLonNext = c.GeoLon;
  const foundation::ObjectArray siderealLonNext = c.SiderealLon;
  const foundation::ObjectArray draconicLonNext = c.DraconicLon;

  // The whole chart at the moment itself.
  c.T = T;
  ComputePositions(c, system, Settings, &at, &extra);

  for (int s = 0; s < foundation::NumBodySlots; ++s) {
    if (c.ObjectFlags[s] == 0 || IsMissing(c.GeoLon[s]) || IsMissing(geoLonNext[s])) continue;
    c.Speed[s] = foundation::AngleDiff(c.GeoLon[s], geoLonNext[s]) / stepDays;
  }
  if (extra.FromLibrary)
    for (int s = foundation::SlotChiron; s <= foundation::SlotVesta; ++s) {
      const double speed = extra.Values[static_cast<size_t>(s - foundation::SlotChiron)].GeoLonSpeed;
      if (c.ObjectFlags[s] != 0 && !IsMissing(speed)) c.Speed[s] = speed;
    }
  c.GeoLonNext = geoLonNext;
  c.SiderealLonNext = siderealLonNext;
  c.DraconicLonNext = draconicLonNext;
  c.DeclinationNext.fill(MissingValue);
  c.DeclinationPointNext.fill(MissingValue);
  c.PhaseAngleNext.fill(MissingValue);
  return true;
}

double SunMoonLongitude(bool Moon, double T, const CalcOptionsRecord& Calc) {
  const double lon = Moon ? MoonPosition(T).Longitude
                          : SunPosition(T, ReductionModeOf(Calc.Use_V_Light)).Longitude;
  return ReduceLongitude(lon);
}

double SunMoonDistance(bool Moon, double T, const CalcOptionsRecord& Calc) {
  return Moon ? MoonPosition(T).Distance
              : SunPosition(T, ReductionModeOf(Calc.Use_V_Light)).Distance;
}

double CalendarPoint(double T) {
  int32_t year, month, day;
  double hours, packed;
  foundation::TToDate(T, year, month, day, hours, packed);
  const double x = (day / 30.5 + (month - 1) + 3.23 - (year - 2009) / 65.0) * 0.523;
  const double v = 0.35 * std::sin(x) + (day / 30.5 + 12.0 * (year - 1900) + (month - 1)) * 0.0384 -
                   8.64 + 180;
  return ReduceLongitude(v);
}

double DeclinationPointOf(double T, double Lon, double Decl) {
  const double eps = Obliquity(T);
  return DeclinationPointFor(eps, SinDeg(eps), Lon, Decl);
}

bool IsDayChart(const ChartRecord& Chart) {
  const uint8_t house = foundation::ChartHouseOf(Chart, Chart.GeoLon[foundation::SlotSun]);
  return house >= 7 && house <= 12;
}

}  // namespace astro
