#include "foundation/time_scale.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace foundation;

namespace {

constexpr double kDay = 1.0 / 36525;  // one day as the date conversions give it
constexpr double kSecondInT = 3.16880878125e-10;
const double kPi = std::acos(-1.0);

struct CalendarMoment {
  int32_t year, month, day;
  double hours;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dates and T

TEST(TimeScaleDates, EpochAndCenturyAreExact) {
  EXPECT_EQ(DateToT(1899, 12, 31, 12), 0.0);
  EXPECT_EQ(DateToT(2000, 1, 1, 12), 1.0);
  EXPECT_NEAR(DateToT(1900, 1, 1, 0), 0.5 / 36525, 1e-15);
  // One day in T units is the stored constant, not the exact quotient; both are a day apart
  // by less than the stored digits.
  EXPECT_NEAR(OneDay, kDay, 1e-14);
  EXPECT_NE(OneDay, kDay);
}

TEST(TimeScaleDates, CalendarReformJoinsOctoberFourthAndFifteenth) {
  // Any hour after 0h of October 15 is Gregorian and follows October 4 (Julian) directly.
  for (double h : {0.5, 6.0, 12.0, 23.5}) {
    EXPECT_NEAR(DateToT(1582, 10, 15, h) - DateToT(1582, 10, 4, h), kDay, 1e-13) << h;
  }
  // October 15 at 0h exactly still converts as a Julian date: ten days later than one second
  // after it.
  const double oneSecond = 1.0 / 3600;
  EXPECT_NEAR(DateToT(1582, 10, 15, 0) - DateToT(1582, 10, 15, oneSecond),
              10 * kDay - kDay / 86400, 1e-13);
}

TEST(TimeScaleDates, RoundTripsThroughTheCalendar) {
  const CalendarMoment moments[] = {
      {2004, 3, 15, 9.5},  {1999, 12, 31, 23.75}, {1900, 1, 1, 0},   {1582, 10, 4, 12},
      {1582, 10, 15, 12},  {1600, 2, 29, 6},      {2400, 2, 29, 18}, {1066, 10, 14, 9},
      {-500, 3, 1, 12},    {-1500, 1, 1, 0},      {3500, 12, 31, 12}, {1, 1, 1, 0},
      // Before Julian day 0 (4713 BC), where the day count is negative.
      {-4713, 1, 1, 18},   {-4714, 12, 31, 6},    {-4718, 3, 10, 2},  {-4718, 10, 3, 0},
      {-10000, 6, 15, 12},
  };
  for (const CalendarMoment& m : moments) {
    int32_t y = 0, mo = 0, d = 0;
    double h = -1, packed = -1;
    TToDate(DateToT(m.year, m.month, m.day, m.hours), y, mo, d, h, packed);
    EXPECT_EQ(y, m.year) << m.year << "-" << m.month << "-" << m.day;
    EXPECT_EQ(mo, m.month) << m.year << "-" << m.month << "-" << m.day;
    EXPECT_EQ(d, m.day) << m.year << "-" << m.month << "-" << m.day;
    EXPECT_NEAR(h, m.hours, 1e-6) << m.year << "-" << m.month << "-" << m.day;
  }
}

TEST(TimeScaleDates, MidnightStaysOnItsDay) {
  // T is a Double: a moment at 0h comes back a few nanoseconds off. It must still fall on its own
  // date (daily bars, weekday and trading-day tests take the date of such moments).
  int wrong = 0;
  for (int32_t year : {-1000, 1, 1582, 1900, 1950, 1999, 2000, 2024, 2100, 3000}) {
    for (int32_t month = 1; month <= 12; ++month) {
      for (int32_t day = 1; day <= 28; ++day) {
        if (year == 1582 && month == 10 && day >= 5 && day <= 15) continue;  // the reform gap
        int32_t y, m, d;
        double h, packed;
        TToDate(DateToT(year, month, day, 0), y, m, d, h, packed);
        if (y != year || m != month || d != day || h != 0) ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  // A tenth of a second before midnight is still the day before.
  int32_t y, m, d;
  double h, packed;
  TToDate(DateToT(2000, 1, 1, 24 - 0.1 / 3600), y, m, d, h, packed);
  EXPECT_EQ(d, 1);
  EXPECT_NEAR(h, 24 - 0.1 / 3600, 1e-7);
}

TEST(TimeScaleDates, YearNumberingHasNoYearZeroOnInput) {
  int32_t y, m, d;
  double h, packed;
  // Years 0 and -1 both enter as astronomical year 0 and come back as 0.
  TToDate(DateToT(-1, 1, 1, 0), y, m, d, h, packed);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(DateToT(-1, 6, 1, 0), DateToT(0, 6, 1, 0));
  // Astronomical year -1 is historical -2 (2 BC).
  TToDate(DateToT(-2, 6, 1, 0), y, m, d, h, packed);
  EXPECT_EQ(y, -2);
  EXPECT_EQ(m, 6);
}

TEST(TimeScaleDates, PackedTimeAndMissingMoment) {
  int32_t y, m, d;
  double h, packed;
  TToDate(DateToT(2004, 3, 15, 9.5), y, m, d, h, packed);
  EXPECT_NEAR(packed, 9.30, 1e-9);
  TToDate(MissingValue, y, m, d, h, packed);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(packed, 0);
}

namespace {
// The T of a decimal year (1900 + 100·T, the scale of the delta T table).
double TOfYear(double year) { return (year - 1900) / 100; }
}  // namespace

TEST(TimeScaleDeltaT, FollowsTheTable) {
  struct Case {
    const char* moment;
    double t;
    double seconds;
    double tolerance;
  };
  const Case cases[] = {
      // Observed values (seconds as the almanacs give them).
      {"2000 January 1, 12h", DateToT(2000, 1, 1, 12), 63.8, 0.05},
      {"2025 January 1", DateToT(2025, 1, 1, 0), 69.0, 0.05},
      {"1800 July 2", DateToT(1800, 7, 2, 0), 18.4, 0.05},
      // Rows of the table, and between two rows.
      {"1900.5", TOfYear(1900.5), -1.40, 1e-9},
      {"1950.5", TOfYear(1950.5), 29.12, 1e-9},
      {"2025.5", TOfYear(2025.5), 68.95, 1e-9},
      {"2100.0", TOfYear(2100.0), (92.95 + 93.41) / 2, 1e-9},
      {"2100 January 1", DateToT(2100, 1, 1, 0), 93.18, 0.01},
      {"-0.5 (year -1)", TOfYear(-0.5), 10562.20, 1e-9},
      {"-999.5, the first row", TOfYear(-999.5), 25388.93, 1e-9},
      {"3000.5, the last row", TOfYear(3000.5), 3295.60, 1e-9},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(DeltaT(c.t) / kSecondInT, c.seconds, c.tolerance) << c.moment;
  EXPECT_DOUBLE_EQ(UtToEt(0.8), 0.8 + DeltaT(0.8));
}

TEST(TimeScaleDeltaT, NeverJumps) {
  // Across 1980.5 (where the old node table met its quadratic with a 21.6 s step), across the
  // rows, and across the ends of the table into the long-term parabola: a hundredth of a second
  // moves delta T by far less than a millisecond.
  const double tiny = 0.01 * kSecondInT;
  for (double year : {1980.5, 1981.0, 1900.0, 1955.5, -999.5, 3000.5}) {
    const double t = TOfYear(year);
    EXPECT_NEAR(DeltaT(t + tiny), DeltaT(t - tiny), 1e-3 * kSecondInT) << year;
  }
  // Beyond the table the parabola goes on from the end rows.
  EXPECT_GT(DeltaT(TOfYear(-1500)), DeltaT(TOfYear(-999.5)));
  EXPECT_GT(DeltaT(TOfYear(3500)), DeltaT(TOfYear(3000.5)));
  EXPECT_NEAR(DeltaT(TOfYear(3010.5)) / kSecondInT - 3295.60,
              32 * (std::pow(11.905, 2) - std::pow(11.805, 2)), 1e-6);
  EXPECT_TRUE(std::isfinite(DeltaT(MissingValue)));
}

// ---------------------------------------------------------------------------------------------
// Packed D.MMSS values

TEST(TimeScalePacked, DegreesToPackedCarriesSixtySeconds) {
  struct Case {
    double deg;
    double packed;
  };
  const Case cases[] = {
      {0.9999, 1.0},          // 59' 59.64" rounds to 60": carried into a whole degree
      {1.5, 1.30},
      {-1.5, -1.30},
      {12.508333333, 12.3030},
      {29.99999, 30.0},
      {0.25, 0.15},
      {0.00001, 0.0},         // below the fourth decimal
  };
  for (const Case& c : cases) EXPECT_NEAR(static_cast<double>(DegToDms(c.deg)), c.packed, 1e-12) << c.deg;
}

TEST(TimeScalePacked, PackedToDegrees) {
  struct Case {
    double packed;
    double deg;
  };
  const Case cases[] = {
      {0.5960, 1.0},                 // minutes and seconds are not checked against 60
      {12.3030, 12.508333333333333}, {-12.3030, -12.508333333333333},
      {40.4251, 40 + 42 / 60.0 + 51 / 3600.0},
      {1.29999999, 1.5},             // only four decimals count
  };
  for (const Case& c : cases) EXPECT_NEAR(DmsToDeg(c.packed), c.deg, 1e-12) << c.packed;
}

TEST(TimeScalePacked, SplitKeepsTheSignOfSmallNegativeValues) {
  struct Case {
    double packed;
    int32_t d, m, s;
  };
  const Case cases[] = {
      {12.3456, 12, 34, 56}, {-12.3456, -12, 34, 56}, {-0.3, 0, -30, 0},
      {-0.0015, 0, 0, -15},  {-0.3015, 0, -30, -15},  {0.3, 0, 30, 0},
      {5.00004, 5, 0, 0},    {-0.00004, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t d = 99, m = 99, s = 99;
    SplitDms(c.packed, d, m, s);
    EXPECT_EQ(d, c.d) << c.packed;
    EXPECT_EQ(m, c.m) << c.packed;
    EXPECT_EQ(s, c.s) << c.packed;
    // Whatever the sign, the parts rebuild the value.
    EXPECT_NEAR(DmsFromParts(d, m, s), std::round(c.packed * 10000) / 10000, 1e-12) << c.packed;
  }
  EXPECT_NEAR(DmsFromParts(-5, 30, 15), -5.3015, 1e-12);
}

TEST(TimeScalePacked, WholeSecondsAndWholeMinutes) {
  EXPECT_NEAR(static_cast<double>(DegToDmsSec(10.5)), 10.30, 1e-12);
  EXPECT_NEAR(static_cast<double>(DegToDmsSec(-10.508333333)), -10.3030, 1e-12);
  // 59' 59.96" rounds to a whole degree, not to 0° 60'.
  EXPECT_NEAR(static_cast<double>(DegToDmsSec(0.99999)), 1.0, 1e-12);
  struct Case {
    double packed, minutes;
  };
  const Case cases[] = {
      {1.0030, 1.01},  // 30 seconds round up (read from four decimals, not from 29.99999...)
      {1.0029, 1.00},  {1.5930, 2.00}, {-1.3030, -1.31}, {12.4515, 12.45},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(static_cast<double>(RoundDmsToMinutes(c.packed)), c.minutes, 1e-12) << c.packed;
}

TEST(TimeScalePacked, SplitDegreesTruncates) {
  int32_t d, m, s, h;
  SplitDeg(12.515625, d, m, s, h);  // 12° 30' 56.25"
  EXPECT_EQ(d, 12);
  EXPECT_EQ(m, 30);
  EXPECT_EQ(s, 56);
  EXPECT_EQ(h, 25);
  SplitDeg(-5.75, d, m, s, h);
  EXPECT_EQ(d, -5);
  EXPECT_EQ(m, 45);
  SplitDeg(0.0001, d, m, s, h);  // 0.36"
  EXPECT_EQ(d, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(h, 36);
}

// ---------------------------------------------------------------------------------------------
// Reduction and angle relations

TEST(TimeScaleReduction, RealModKeepsItsNegativeMultipleRule) {
  struct Case {
    uint16_t n;
    double x, r;
  };
  const Case cases[] = {
      {360, -360, 360},  {360, -720, 360}, {360, -0.5, 359.5}, {360, 720, 0},
      {360, 725.25, 5.25}, {360, -359.5, 0.5}, {360, -1, 359},   {30, 45, 15},
      {360, 1e10, 280},  // a missing value far beyond the 32-bit range
  };
  for (const Case& c : cases) EXPECT_NEAR(RealMod(c.n, c.x), c.r, 1e-9) << c.n << " " << c.x;
  EXPECT_EQ(FloorInt(-3), -4);
  EXPECT_EQ(FracPos(-3), 1);
  EXPECT_EQ(FloorInt(2.5), 2);
  EXPECT_EQ(FloorInt(-2.5), -3);
  EXPECT_DOUBLE_EQ(FracPos(-2.25), 0.75);
}

TEST(TimeScaleAngles, DifferencesAndArcs) {
  struct Case {
    double from, to, diff;
  };
  const Case cases[] = {
      {10, 190, 180}, {350, 10, 20}, {10, 350, -20}, {0, 359, -1}, {100, 100, 0}, {-30, 30, 60},
  };
  for (const Case& c : cases) EXPECT_NEAR(AngleDiff(c.from, c.to), c.diff, 1e-12) << c.from << "->" << c.to;
  EXPECT_NEAR(ArcOfAngle(-190), 170, 1e-12);
  EXPECT_NEAR(ArcOfAngle(-360), 0, 1e-12);
  EXPECT_TRUE(AngleAhead(10, 350));
  EXPECT_FALSE(AngleAhead(350, 10));
}

TEST(TimeScaleAngles, ArcsAndRanges) {
  EXPECT_TRUE(AngleInArc(350, 5, 20));
  EXPECT_TRUE(AngleInArc(20, 5, 350));  // always the shorter arc
  EXPECT_TRUE(AngleInArc(350, 350, 20));
  EXPECT_TRUE(AngleInArc(350, 20, 20));
  EXPECT_FALSE(AngleInArc(350, 30, 20));
  EXPECT_FALSE(AngleInArc(20, 180, 350));
  EXPECT_TRUE(IsBetween(5, 3, 1));
  EXPECT_TRUE(IsBetween(1, 1, 5));
  EXPECT_FALSE(IsBetween(1, 6, 5));
  EXPECT_TRUE(RangesOverlap(1, 5, 5, 9));
  EXPECT_TRUE(RangesOverlap(9, 1, 3, 4));  // either order, one inside the other
  EXPECT_FALSE(RangesOverlap(1, 2, 3, 4));
  EXPECT_EQ(NextCyclic(1, 12, -1), 12);
  EXPECT_EQ(NextCyclic(12, 12, 1), 1);
  EXPECT_EQ(NextCyclic(5, 12, 1), 6);
  EXPECT_EQ(NextCyclic(5, 12, 0), 5);
}

TEST(TimeScaleAspects, PointsOfTheSpecialAndOrdinaryAspects) {
  EXPECT_EQ(AspectPoint(1, BuiltInAspectAngle(1), 0, 100), 100);
  EXPECT_NEAR(AspectPoint(5, BuiltInAspectAngle(5), 0, 100), 280, 1e-12);
  EXPECT_NEAR(AspectPoint(19, BuiltInAspectAngle(19), 0, 100), 80, 1e-12);   // antiscion
  EXPECT_NEAR(AspectPoint(20, BuiltInAspectAngle(20), 0, 100), 260, 1e-12);  // contra-antiscion
  EXPECT_NEAR(AspectPoint(3, BuiltInAspectAngle(3), 15, 100), 10,
              1e-12);  // the square nearer to Ref
  EXPECT_NEAR(AspectPoint(3, BuiltInAspectAngle(3), 200, 100), 190, 1e-12);
  EXPECT_NEAR(AspectPoint(3, BuiltInAspectAngle(3), 100, 100), 10,
              1e-12);  // a tie gives Lon - angle
  EXPECT_NEAR(AspectPoint(14, BuiltInAspectAngle(14), 0, 0), 360 - 51.428571, 1e-9);
  EXPECT_NEAR(AspectOffset(3, BuiltInAspectAngle(3), 15, 100), 5, 1e-12);
  EXPECT_NEAR(AspectOffset(3, BuiltInAspectAngle(3), 5, 100), -5, 1e-12);
  EXPECT_EQ(AspectOffset(22, BuiltInAspectAngle(22), 10, 3), 7);   // parallel: plain difference
  EXPECT_EQ(AspectOffset(23, BuiltInAspectAngle(23), 10, 3), 13);  // contra-parallel: sum
  EXPECT_NEAR(AnglePoint(15, 100, 90), 10, 1e-12);
  EXPECT_EQ(AnglePoint(15, 100, 0), 100);
  EXPECT_NEAR(AngleOffset(195, 100, 90), 5, 1e-12);
}

TEST(TimeScaleAspects, BuiltInAnglesAndTheAnglesOfAddedAspects) {
  EXPECT_EQ(BuiltInAspectAngle(2), 60);
  EXPECT_EQ(BuiltInAspectAngle(24), 22.5);
  EXPECT_EQ(BuiltInAspectAngle(19), 1000);
  EXPECT_EQ(BuiltInAspectAngle(25), 0);
  EXPECT_EQ(BuiltInAspectAngle(0), 0);
  EXPECT_EQ(BuiltInAspectAngle(85), 0);
  // An added aspect takes the angle its definition gives.
  EXPECT_NEAR(AspectPoint(30, 45, 50, 0), 45, 1e-12);
  EXPECT_NEAR(AspectOffset(30, 45, 50, 0), 5, 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Interpolation

TEST(TimeScaleInterpolation, LinearAndQuadratic) {
  EXPECT_NEAR(static_cast<double>(LinearInterp(10, 20, 0, 4, 1)), 12.5, 1e-15);
  EXPECT_EQ(LinearInterp(10, 20, 3, 3, 5), 10);  // equal abscissae: Y1
  EXPECT_EQ(LinearInterp(1, 2, 0, 1e-4000L, 1e4000L), 1);  // overflow: Y1
  // A parabola through three points of y = x^2 - 2x.
  EXPECT_NEAR(static_cast<double>(QuadInterp(0, -1, 0, 0, 1, 2, 3)), 3, 1e-12);
  EXPECT_EQ(QuadInterp(MissingValue, 1, 2, 0, 1, 2, 3), MissingValue);
  EXPECT_EQ(QuadInterp(0, 1, MissingValue, 0, 1, 2, 3), MissingValue);
  EXPECT_EQ(QuadInterp(0, 1, 2, 0, 1, 1, 3), MissingValue);  // equal abscissae
  double a = 7, b = 8;
  EXPECT_TRUE(Solve2x2(a, b, 1, 1, 3, 1, -1, 1));
  EXPECT_DOUBLE_EQ(a, 2);
  EXPECT_DOUBLE_EQ(b, 1);
  EXPECT_FALSE(Solve2x2(a, b, 1, 2, 3, 2, 4, 6));
}

TEST(TimeScaleInterpolation, AnglesAlongTheShorterArc) {
  EXPECT_NEAR(static_cast<double>(InterpAngle(350, 10, 0, 1, 0.5)), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(InterpAngle(350, 10, 0, 1, 0.25)), 355, 1e-12);
  EXPECT_NEAR(static_cast<double>(InterpAngle(10, 350, 0, 1, 2)), 330, 1e-12);  // extrapolates
  EXPECT_NEAR(static_cast<double>(InterpAngle(370, 20, 5, 5, 6)), 10, 1e-12);   // X1 = X2
  // Houses stretched to 30 degrees: cusps at 350 and 20, point at 5 -> halfway.
  EXPECT_NEAR(static_cast<double>(InterpAngleByAngle(0, 30, 350, 20, 5)), 15, 1e-12);
  EXPECT_NEAR(static_cast<double>(InterpAngleByAngle(0, 30, 350, 350, 5)), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(InterpByAngle(100, 200, 350, 10, 0)), 150, 1e-12);
  EXPECT_EQ(InterpByAngle(100, 200, 10, 10, 0), 100);
}

TEST(TimeScaleInterpolation, ParabolaVertex) {
  auto f = [](double x) { return (x - 1.3) * (x - 1.3) + 2; };
  EXPECT_NEAR(static_cast<double>(ParabolaVertex(0, f(0), 1, f(1), 2, f(2))), 1.3, 1e-12);
  EXPECT_NEAR(static_cast<double>(ParabolaVertex(10, f(0), 12, f(1), 14, f(2))), 12.6, 1e-12);
  EXPECT_EQ(ParabolaVertex(0, 1, 1, 2, 2, 3), 1);  // collinear: the middle sample
}

// ---------------------------------------------------------------------------------------------
// Directions, signs and the sidereal zodiac

TEST(TimeScaleSigns, ArcTangentOverTheFullCircle) {
  struct Case {
    double y, x, r;
  };
  const Case cases[] = {
      {0, 0, kPi / 2},   {-1, 0, 3 * kPi / 2}, {1, 0, kPi / 2},       {0, -1, kPi},
      {0, 1, 0},         {1, 1, kPi / 4},      {1, -1, 3 * kPi / 4},  {-1, -1, 5 * kPi / 4},
      {-1, 1, 7 * kPi / 4},
  };
  for (const Case& c : cases) EXPECT_NEAR(ArcTan2Full(c.y, c.x), c.r, 1e-15) << c.y << "," << c.x;
}

TEST(TimeScaleSigns, ZodiacSigns) {
  struct Case {
    double lon;
    int sign;
  };
  const Case cases[] = {
      {0, 1},   {29.9999, 1}, {30, 2},   {359.99, 12}, {360, 1},
      {-10, 12}, {400, 2},  // outside 0..360: reduced first
  };
  for (const Case& c : cases) EXPECT_EQ(ZodiacSignOf(c.lon), c.sign) << c.lon;
}

TEST(TimeScaleSigns, AyanamsaFollowsTheTable) {
  ASSERT_EQ(AyanamsaTable.size(), 201u);
  EXPECT_DOUBLE_EQ(AyanamsaTable[136].T, 0.0000137);
  for (size_t r = 1; r < AyanamsaTable.size(); ++r) ASSERT_LT(AyanamsaTable[r - 1].T, AyanamsaTable[r].T);
  struct Case {
    int mode;
    double t, value;
  };
  const Case cases[] = {
      {1, 0.9999863, 23.8571},  {0, 0.9999863, 24.7403}, {1, 0.0000137, 22.4605},
      {0, 0.0000137, 23.3437},  {1, -33.9896372, -24.6536}, {0, 15.9996851, 45.7620},
      {1, -40, -24.6536},  // before the table: row 0
      {1, 20, 44.8788},    // after it: row 200
      {17, 0.9999863, AyanamsaTable[140].V[17]},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Ayanamsa(c.t, c.mode), c.value, 1e-5) << c.mode << " " << c.t;
  const AyanamsaRow& lo = AyanamsaTable[140];
  const AyanamsaRow& hi = AyanamsaTable[141];
  EXPECT_NEAR(Ayanamsa((lo.T + hi.T) / 2, 1), (double(lo.V[1]) + hi.V[1]) / 2, 1e-9);
  EXPECT_EQ(Ayanamsa(1.0, 18), 0);  // no such mode
}

TEST(TimeScaleSigns, SiderealSignSubtractsTheAyanamsa) {
  // Lahiri, 23.857 at 2000.
  EXPECT_EQ(SiderealSign(24, 0.9999863, 1), 1);
  EXPECT_EQ(SiderealSign(20, 0.9999863, 1), 12);
  EXPECT_EQ(SiderealSign(53, 0.9999863, 1), 1);
  EXPECT_EQ(SiderealSign(54, 0.9999863, 1), 2);
  // Fagan/Bradley, 24.740.
  EXPECT_EQ(SiderealSign(24.5, 0.9999863, 0), 12);
}
