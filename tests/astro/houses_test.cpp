#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <numbers>
#include <thread>

#include "astro/calc_options.h"
#include "astro/coordinates.h"
#include "astro/houses.h"
#include "astro/windows/polar_house_dialog.h"
#include "foundation/chart_accessors.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "foundation/windows/base_windows.h"

namespace {

using namespace astro;
using foundation::ChartRecord;
using foundation::MissingValue;

constexpr double kRad = std::numbers::pi / 180;
double SinD(double x) { return std::sin(x * kRad); }
double CosD(double x) { return std::cos(x * kRad); }

// Difference of two angles, -180..180.
double Arc(double a, double b) { return foundation::AngleDiff(a, b); }

const double kT2000 = foundation::DateToT(2000, 1, 1, 12);

// A chart at T and a place in decimal degrees (stored packed).
ChartRecord ChartAt(double T, double latitude, double longitude) {
  ChartRecord c;
  c.T = T;
  c.Latitude = static_cast<double>(foundation::DegToDms(latitude));
  c.Longitude = static_cast<double>(foundation::DegToDms(longitude));
  foundation::SetChartFromT(c, T);
  return c;
}

HouseCuspArray Cusps(int system, const ChartRecord& c, double T, double longitude,
                     double latitude) {
  HouseCuspArray cusps;
  cusps.fill(-1);
  HouseCuspsOfSystem(system, c, cusps, T, longitude, latitude);
  return cusps;
}

// The RAMC the cusps use: apparent sidereal time, from the true equinox.
double Ramc(double T, double longitude) {
  return 15 * SiderealTime(T, 0) + EquationOfEquinoxes(T) + longitude;
}

TEST(SiderealTime, ObliquityAndEquatorialCoordinates) {
  // Greenwich sidereal time at 2000 January 1, 12h UT is 18h41m50.5s.
  EXPECT_NEAR(SiderealTime(kT2000, 0), 18.697375, 1e-4);
  EXPECT_NEAR(SiderealTime(kT2000, 30), 18.697375 + 2, 1e-4);
  EXPECT_NEAR(SiderealTime(kT2000, 90), 18.697375 + 6 - 24, 1e-4);  // reduced into [0, 24)
  EXPECT_NEAR(SiderealTurns(kT2000), 18.697375 / 24 + 100 - 0.5, 2e-3);
  EXPECT_NEAR(Obliquity(kT2000), 23.4378, 1e-4);  // true obliquity of J2000

  // Apparent sidereal time (Meeus, Astronomical Algorithms, example 12.a: 1987 April 10, 0h UT,
  // mean 13h10m46.3668s, apparent 13h10m46.1351s, the equation of the equinoxes -0.2317s).
  // The mean time of this formula keeps the older equinox, 0.07 s behind; the equation of the
  // equinoxes, from the planets' nutation, within 0.005 s.
  const double t1987 = foundation::DateToT(1987, 4, 10, 0);
  const double s = 1.0 / 3600;
  EXPECT_NEAR(SiderealTime(t1987, 0), 13 + 10.0 / 60 + 46.3668 * s, 0.1 * s);
  EXPECT_NEAR(ApparentSiderealTime(t1987, 0) - SiderealTime(t1987, 0), -0.2317 * s, 0.005 * s);
  EXPECT_NEAR(EquationOfEquinoxes(t1987), -0.2317 * 15 * s, 0.005 * 15 * s);
  EXPECT_NEAR(ApparentSiderealTime(t1987, -74), foundation::RealMod(24, ApparentSiderealTime(t1987, 0) - 74.0 / 15),
              1e-12);

  const double eps = Obliquity(kT2000);
  double ra, decl;
  EclipticToEquatorial(kT2000, 90, 0, ra, decl);
  EXPECT_NEAR(ra, 90, 1e-9);
  EXPECT_NEAR(decl, eps, 1e-9);
  EclipticPointToEquatorial(kT2000, 270, ra, decl);
  EXPECT_NEAR(ra, 270, 1e-9);
  EXPECT_NEAR(decl, -eps, 1e-9);
  // Back through the ecliptic conversion of the drivers (the same obliquity formula).
  for (double lon : {0.0, 33.3, 179.0, 250.5, 359.9})
    for (double lat : {-5.0, 0.0, 4.5}) {
      EclipticToEquatorial(kT2000, lon, lat, ra, decl);
      EXPECT_GE(ra, 0);
      EXPECT_LT(ra, 360);
      const EclipticDirection back = EquatorialToEcliptic(decl, ra, kT2000);
      EXPECT_NEAR(Arc(back.Longitude, lon), 0, 1e-9) << lon << " " << lat;
      EXPECT_NEAR(back.Latitude, lat, 1e-9);
    }
}

TEST(Topocentric, ShiftsByTheParallaxTowardsTheHorizon) {
  const double phi = 52, L = 13;
  const double moonDistance = 0.00257;  // AU
  for (double lon : {10.0, 100.0, 200.0, 300.0}) {
    const double lat = 3;
    double tlon, tlat;
    Topocentric(tlon, tlat, lon, lat, phi, L, kT2000, moonDistance);
    // The shift is the parallax times the sine of the zenith distance.
    double ra, decl;
    EclipticToEquatorial(kT2000, lon, lat, ra, decl);
    const double theta = 15 * SiderealTime(kT2000, L);
    const double sinAlt = SinD(decl) * SinD(phi) + CosD(decl) * CosD(phi) * CosD(theta - ra);
    const double p = 0.00244277 / moonDistance;
    const double expected = p * std::sqrt(1 - sinAlt * sinAlt);
    const double shift =
        std::acos(SinD(lat) * SinD(tlat) + CosD(lat) * CosD(tlat) * CosD(tlon - lon)) / kRad;
    EXPECT_NEAR(shift, expected, 0.01) << lon;
    EXPECT_GE(tlon, 0);
    EXPECT_LT(tlon, 360);
  }
  double tlon, tlat;
  Topocentric(tlon, tlat, 123, 1, phi, L, kT2000, 30);  // Neptune: no visible parallax
  EXPECT_NEAR(tlon, 123, 1e-4);
  EXPECT_NEAR(tlat, 1, 1e-4);
  Topocentric(tlon, tlat, 123, 1, phi, L, kT2000, 0.0);
  EXPECT_EQ(tlon, 123);
  EXPECT_EQ(tlat, 1);
}

TEST(HouseCusps, AscendantAtTheEquatorIsTheEastPoint) {
  const ChartRecord c = ChartAt(kT2000, 0, 37);
  const double eps = Obliquity(kT2000);
  for (double hours : {0.0, 3.7, 9.1, 15.5, 20.2}) {
    const double T = kT2000 + hours * foundation::OneDay / 24;
    const double theta = Ramc(T, 37);
    const double eastPoint = ArcTan2Deg(CosD(theta), -SinD(theta) * CosD(eps));
    for (int system : {0, 1, 2, 3, 4, 5, 8}) {
      const HouseCuspArray cusps = Cusps(system, c, T, 37, 0);
      EXPECT_NEAR(Arc(cusps[1], eastPoint), 0, 1e-6) << "system " << system << " at " << hours;
    }
  }
}

TEST(HouseCusps, MidheavenOfQuadrantSystemsAndMorinus) {
  for (double latitude : {-33.9, 0.0, 40.7, 55.75, 64.0})
    for (double hours : {0.0, 2.5, 11.0, 17.75}) {
      const double T = kT2000 + hours * foundation::OneDay / 24;
      const ChartRecord c = ChartAt(T, latitude, -74);
      const double theta = Ramc(T, -74);
      const double eps = Obliquity(T);
      const double mc = ArcTan2Deg(SinD(theta), CosD(theta) * CosD(eps));
      for (int system : {1, 2, 3, 4}) {
        const HouseCuspArray cusps = Cusps(system, c, T, -74, latitude);
        EXPECT_NEAR(Arc(cusps[10], mc), 0, 1e-6) << "system " << system << " lat " << latitude;
        EXPECT_NEAR(Arc(cusps[4], mc + 180), 0, 1e-6) << "system " << system;
        for (int n = 1; n <= 6; ++n)
          EXPECT_NEAR(Arc(cusps[n + 6], cusps[n] + 180), 0, 1e-6) << "system " << system;
      }
      // Placidus: the cusps between the angles divide the semi-arcs in thirds, so they lie in
      // order around the circle.
      const HouseCuspArray placidus = Cusps(1, c, T, -74, latitude);
      double turn = 0;
      for (int n = 1; n <= 12; ++n) turn += foundation::RealMod(360, placidus[n % 12 + 1] - placidus[n]);
      EXPECT_NEAR(turn, 360, 1e-9) << latitude;
      const double morinus10 = Cusps(10, c, T, -74, latitude)[10];
      EXPECT_NEAR(Arc(morinus10, ArcTan2Deg(SinD(theta) * CosD(eps), CosD(theta))), 0, 1e-9);
    }
  // Morinus differs from the Midheaven except on the solstice and equinox axes.
  const double T = kT2000 + 5 * foundation::OneDay / 24;
  const ChartRecord c = ChartAt(T, 50, 0);
  EXPECT_GT(std::fabs(Arc(Cusps(10, c, T, 0, 50)[10], Cusps(2, c, T, 0, 50)[10])), 0.5);
}

TEST(HouseCusps, EqualSystems) {
  const double T = kT2000 + 7.3 * foundation::OneDay / 24;
  const double L = 30.3, phi = 59.9;
  ChartRecord c = ChartAt(T, phi, L);
  c.GeoLon[foundation::SlotSun] = 281.25;
  const double eps = Obliquity(T);
  const HouseCuspArray equalAsc = Cusps(5, c, T, L, phi);
  const HouseCuspArray quadrant = Cusps(2, c, T, L, phi);
  EXPECT_NEAR(Arc(equalAsc[1], quadrant[1]), 0, 1e-9);  // both start at the Ascendant
  const HouseCuspArray equalMc = Cusps(6, c, T, L, phi);
  EXPECT_NEAR(Arc(equalMc[10], quadrant[10]), 0, 1e-6);
  const HouseCuspArray solar = Cusps(7, c, T, L, phi);
  EXPECT_EQ(solar[1], 281.25);
  const HouseCuspArray eastPoint = Cusps(8, c, T, L, phi);
  const double theta = 15 * ApparentSiderealTime(T, L);
  EXPECT_NEAR(eastPoint[1], ArcTan2Deg(CosD(theta), -SinD(theta) * CosD(eps)), 1e-9);
  for (int n = 2; n <= 12; ++n) {
    EXPECT_NEAR(Arc(equalAsc[n - 1] + 30, equalAsc[n]), 0, 1e-9);
    EXPECT_NEAR(Arc(equalMc[n - 1] + 30, equalMc[n]), 0, 1e-9);
    EXPECT_NEAR(Arc(solar[n - 1] + 30, solar[n]), 0, 1e-9);
    EXPECT_NEAR(Arc(eastPoint[n - 1] + 30, eastPoint[n]), 0, 1e-9);
  }
  // Twelve East Points a twelfth of a sidereal day apart: close to 30° steps, not exactly.
  const HouseCuspArray twelve = Cusps(9, c, T, L, phi);
  EXPECT_NEAR(twelve[1], eastPoint[1], 1e-9);
  for (int n = 2; n <= 12; ++n) EXPECT_NEAR(Arc(twelve[n - 1], twelve[n]), 30, 4) << n;
  // The Sun missing: no solar houses.
  c.GeoLon[foundation::SlotSun] = MissingValue;
  EXPECT_EQ(Cusps(7, c, T, L, phi)[1], MissingValue);
}

TEST(HouseCusps, WholeSignHousesFromTheAscendantsSign) {
  // Find a moment whose Ascendant lies in Taurus.
  const double L = 0, phi = 45;
  for (int k = 0; k < 96; ++k) {
    const double T = kT2000 + k * foundation::OneDay / 96;
    const ChartRecord c = ChartAt(T, phi, L);
    const double asc = Cusps(5, c, T, L, phi)[1];
    if (asc < 30 || asc >= 60) continue;
    const HouseCuspArray whole = Cusps(11, c, T, L, phi);
    for (int n = 1; n <= 12; ++n) EXPECT_DOUBLE_EQ(whole[n], 30.0 * n) << n;  // ends at 360
    return;
  }
  FAIL() << "no Ascendant in Taurus";
}

TEST(HouseCusps, UnknownSystemLeavesTheCusps) {
  const ChartRecord c = ChartAt(kT2000, 10, 10);
  const HouseCuspArray cusps = Cusps(12, c, kT2000, 10, 10);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(cusps[n], -1);
}

// The first root in (0°, 180°] of a·sin(theta + f·x) + cos x, found apart from the program: a
// scan in 0.01° steps to the first sign change, then bisection to 1e-12°.
double SemiArcByBisection(double a, double theta, double f) {
  const auto g = [&](double x) { return a * SinD(theta + f * x) + CosD(x); };
  double lo = 0, hi = 0;
  for (double x = 0.01; x <= 180; x += 0.01)
    if ((g(x) < 0) != (g(x - 0.01) < 0)) {
      lo = x - 0.01;
      hi = x;
      break;
    }
  EXPECT_LT(lo, hi) << "no sign change";
  while (hi - lo > 1e-12) {
    const double mid = 0.5 * (lo + hi);
    ((g(mid) < 0) == (g(lo) < 0) ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST(HouseCusps, PlacidusCuspsAreTheRootsOfTheSemiArcEquation) {
  // The Ascendant in its closed form, and the intermediate cusps from semi-arcs solved by
  // bisection, at places from the tropics to near the polar circle.
  for (double latitude : {-41.3, 0.5, 23.4, 40.7, 51.5, 60.17, 65.5})
    for (double hours : {0.4, 5.25, 9.9, 13.0, 18.6, 22.75}) {
      const double T = kT2000 + hours * foundation::OneDay / 24 + 123.4 * foundation::OneDay;
      const ChartRecord c = ChartAt(T, latitude, 13.4);
      const HouseCuspArray cusps = Cusps(HousePlacidus, c, T, 13.4, latitude);
      const double theta = Ramc(T, 13.4);
      const double eps = Obliquity(T);
      const double phi = std::atan(std::tan(latitude * kRad)) / kRad;
      const double ascendant =
          ArcTan2Deg(CosD(theta), -(SinD(theta) * CosD(eps) + std::tan(phi * kRad) * SinD(eps)));
      EXPECT_NEAR(Arc(cusps[1], ascendant), 0, 1e-9) << latitude << " at " << hours;
      const double a = std::tan(phi * kRad) * std::tan(eps * kRad);
      for (int n : {8, 9, 11, 12}) {
        const double f = (n - 10) / 3.0;
        const double R = theta + f * SemiArcByBisection(a, theta, f);
        const double cusp = ArcTan2Deg(SinD(R), CosD(R) * CosD(eps));
        EXPECT_NEAR(Arc(cusps[n], cusp), 0, 1e-9) << "cusp " << n << " at " << latitude << ", "
                                                  << hours;
        EXPECT_NEAR(Arc(cusps[n - 6], cusp + 180), 0, 1e-9) << "cusp " << n - 6;
      }
    }
}

TEST(HouseCusps, PlacidusBeyondThePolarCircleEnds) {
  // tan φ · tan ε > 1: the semi-arc equation may have no root; the search is bounded and the
  // Midheaven is still found.
  for (double latitude : {70.0, 80.0, 89.9, -75.0})
    for (int k = 0; k < 24; ++k) {
      const double T = kT2000 + k * foundation::OneDay / 24;
      const ChartRecord c = ChartAt(T, latitude, 20);
      const HouseCuspArray cusps = Cusps(1, c, T, 20, latitude);
      const double theta = Ramc(T, 20);
      const double mc = ArcTan2Deg(SinD(theta), CosD(theta) * CosD(Obliquity(T)));
      EXPECT_NEAR(Arc(cusps[10], mc), 0, 1e-6);
      for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(foundation::IsMissing(cusps[n]) || std::isfinite(cusps[n]));
    }
}

// A rule of its own for every test, whose question counts the calls and answers as told,
// storing the choice as the program's question does.
class PolarHouses : public ::testing::Test {
protected:
  void SetUp() override {
    calc.House_System = HousePlacidus;
    rule.SetQuestion([this]() -> std::optional<int> {
      ++asked;
      if (reply) calc.House_System = static_cast<uint8_t>(*reply);
      return reply;
    });
  }
  int SystemFor(const ChartRecord& chart) {
    return HouseSystemFor(chart, calc.House_System, &rule);
  }

  CalcOptionsRecord calc;
  PolarHouseRule rule;
  int asked = 0;
  std::optional<int> reply;
  const ChartRecord polar_ = ChartAt(kT2000, 69, 33);  // Murmansk
};

TEST_F(PolarHouses, WhichChartsAreAsked) {
  struct Case {
    double packedLatitude;
    int system;
    bool asked;
  } cases[] = {
      {66.0, 1, false},    // the limit itself is not polar
      {66.0001, 1, true},  // compared as stored (66°00'01")
      {-70, 4, true},
      {70, 0, true},
      {70, 5, false},      // systems 5..11 work everywhere
      {70, 11, false},
      {40, 1, false},
  };
  for (const Case& c : cases) {
    rule.Reset();
    asked = 0;
    calc.House_System = static_cast<uint8_t>(c.system);
    ChartRecord chart = polar_;
    chart.Latitude = c.packedLatitude;
    AttendedChartScope attended;
    const int used = SystemFor(chart);
    EXPECT_EQ(asked, c.asked ? 1 : 0) << c.packedLatitude << " " << c.system;
    EXPECT_EQ(used, c.system);  // declined: the system in force
  }
}

TEST_F(PolarHouses, AskedOnceAndOnlyForTheUser) {
  // A scan or grid never asks: it takes the proposed system and leaves the setting.
  EXPECT_EQ(SystemFor(polar_), PolarProposedHouseSystem);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(calc.House_System, HousePlacidus);
  EXPECT_FALSE(rule.Answer(calc.House_System).has_value());

  reply = HouseMorinus;
  {
    AttendedChartScope attended;
    EXPECT_EQ(SystemFor(polar_), HouseMorinus);
    EXPECT_EQ(SystemFor(polar_), HouseMorinus);
  }
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(rule.Answer(calc.House_System), HouseMorinus);

  // The remembered answer serves every later computation, also after the setting is changed
  // back, and also those that run without the user.
  calc.House_System = HouseKoch;
  EXPECT_EQ(SystemFor(polar_), HouseMorinus);
  {
    AttendedChartScope attended;
    EXPECT_EQ(SystemFor(polar_), HouseMorinus);
  }
  EXPECT_EQ(asked, 1);
}

TEST_F(PolarHouses, DeclinedKeepsTheSystemAndWorkerThreadsNeverAsk) {
  AttendedChartScope attended;
  int onWorker = -1;
  std::thread worker([&] { onWorker = SystemFor(polar_); });
  worker.join();
  EXPECT_EQ(onWorker, PolarProposedHouseSystem);  // the scope is this thread's only
  EXPECT_EQ(asked, 0);

  EXPECT_EQ(SystemFor(polar_), HousePlacidus);  // declined: Placidus, bounded search
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(rule.Answer(calc.House_System), HousePlacidus);
  HouseCuspArray cusps;
  cusps.fill(-1);
  HouseCusps(polar_, cusps, polar_.T, 33, 69, calc.House_System, &rule);
  const double theta = Ramc(polar_.T, 33);
  EXPECT_NEAR(Arc(cusps[10], ArcTan2Deg(SinD(theta), CosD(theta) * CosD(Obliquity(polar_.T)))), 0,
              1e-6);
  EXPECT_EQ(asked, 1);
}

// A window that counts the house-system notices.
class NoticeCounter : public foundation::TCorvaFontForm {
public:
  void OnMessage(int msg, int, intptr_t) override {
    if (msg == foundation::MsgPolarChoice) ++notices;
  }
  int notices = 0;
};

// Presses a button of the modal dialog once it is shown, after choosing a line (-1: none).
void AnswerDialog(const char* button, int row, QString* caption = nullptr,
                  QStringList* lines = nullptr) {
  QTimer::singleShot(0, [=] {
    auto* dialog = qobject_cast<TDD_AfterPolar*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (caption) *caption = dialog->windowTitle() + "|" + dialog->findChild<QLabel*>("Label1")->text();
    auto* list = dialog->findChild<QListWidget*>("ListBox1");
    if (lines)
      for (int i = 0; i < list->count(); ++i) *lines << list->item(i)->text();
    if (row == -1)
      list->clearSelection();
    else if (row >= 0)
      list->setCurrentRow(row);
    dialog->findChild<QPushButton*>(button)->click();
  });
}

TEST(PolarHouseDialog, OfferedSystemsAndAnswers) {
  NoticeCounter counter;
  CalcOptionsRecord calc;
  calc.House_System = HousePlacidus;

  QString caption;
  QStringList lines;
  AnswerDialog("BitBtn1", -2, &caption, &lines);  // OK with the proposed line
  EXPECT_EQ(AskPolarHouseSystem(QApplication::font(), calc), HouseTwelveEastPoints);
  EXPECT_EQ(calc.House_System, HouseTwelveEastPoints);
  EXPECT_EQ(counter.notices, 1);
  EXPECT_EQ(caption, "Система Домов|На высоких широтах мы рекомендуем Вам использовать одну из "
                     "нижеперечисленных систем Домов");
  EXPECT_EQ(lines, (QStringList{"РАВНОДОМНАЯ ОТН. ASC", "РАВНОДОМНАЯ ОТН. MC", "СОЛНЕЧНАЯ",
                                "РАВНОДОМНАЯ ОТН. EP", "1 ДЕНЬ - 12 EP", "MORINUS"}));

  AnswerDialog("BitBtn1", 0);
  EXPECT_EQ(AskPolarHouseSystem(QApplication::font(), calc), HouseEqualAscendant);
  EXPECT_EQ(calc.House_System, HouseEqualAscendant);
  EXPECT_EQ(counter.notices, 2);

  calc.House_System = HouseKoch;
  AnswerDialog("BitBtn2", 3);  // Cancel changes nothing and tells no one
  EXPECT_FALSE(AskPolarHouseSystem(QApplication::font(), calc).has_value());
  EXPECT_EQ(calc.House_System, HouseKoch);
  EXPECT_EQ(counter.notices, 2);

  AnswerDialog("BitBtn1", -1);  // OK without a line: the windows are told, nothing chosen
  EXPECT_FALSE(AskPolarHouseSystem(QApplication::font(), calc).has_value());
  EXPECT_EQ(calc.House_System, HouseKoch);
  EXPECT_EQ(counter.notices, 3);
}

TEST(MundanePosition, MeridianAndEveryBranchAnswers) {
  // A body on the equator at upper and lower culmination.
  EXPECT_NEAR(MundanePositionOf(45, 0, 100, 100), 270, 1e-8);
  EXPECT_NEAR(MundanePositionOf(45, 0, 100, 280), 90, 1e-8);
  // Every branch (|tan φ · tan δ| above and below π/2, above and below the horizon) gives an
  // angle or MissingValue, never a non-number.
  for (double phi : {-80.0, -60.0, 0.0, 30.0, 66.0, 80.0, 89.0})
    for (double decl : {-28.0, -10.0, 0.0, 15.0, 27.5})
      for (double h = 0; h < 360; h += 15) {
        const double m = MundanePositionOf(phi, decl, 200, 200 + h);
        EXPECT_TRUE(foundation::IsMissing(m) || std::isfinite(m)) << phi << " " << decl << " " << h;
      }

  ChartRecord c = ChartAt(kT2000, 45, 0);
  foundation::BodyArray ra, decl, mundane;
  ra.fill(MissingValue);
  decl.fill(MissingValue);
  const double theta = 15 * ApparentSiderealTime(c.T, 0);  // RA counts from the true equinox
  ra[0] = theta;
  decl[0] = 0;
  ra[3] = foundation::RealMod(360, theta + 180);
  decl[3] = 0;
  decl[5] = 10;  // no right ascension
  MundanePositions(c, ra, decl, mundane);
  EXPECT_NEAR(mundane[0], 270, 1e-8);
  EXPECT_NEAR(mundane[3], 90, 1e-8);
  EXPECT_EQ(mundane[5], MissingValue);
  EXPECT_EQ(mundane[1], MissingValue);
}

}  // namespace
