#include "foundation/chi_square.h"

#include <array>
#include <cmath>

#include "foundation/time_scale.h"

namespace foundation {

namespace {

struct TablePoint {
  double X;
  double P;
};

// The 47 points of the table; the steps in x are uneven.
constexpr std::array<TablePoint, 47> kTable = {{
    {0, 1.0},         {0.1, 0.7518},    {0.2, 0.654},     {0.3, 0.583},     {0.4, 0.527},
    {0.5, 0.4795},    {0.7, 0.402},     {0.85, 0.356},    {1.0, 0.317},     {1.2, 0.273},
    {1.4, 0.236},     {1.6, 0.206},     {1.8, 0.18},      {2.0, 0.157},     {2.2, 0.138},
    {2.4, 0.121},     {2.6, 0.107},     {2.8, 0.094},     {3.0, 0.083},     {3.5, 0.061},
    {4.0, 0.045},     {4.5, 0.0339},    {5.0, 0.025},     {5.5, 0.019},     {6.0, 0.014},
    {6.5, 0.01},      {7.0, 0.0081},    {7.5, 0.0062},    {8.0, 0.0047},    {8.5, 0.00355},
    {9.0, 0.0027},    {9.5, 0.002055},  {10, 0.00156},    {11, 0.0009},     {12, 0.000532},
    {13, 0.00031},    {14, 0.000183},   {15, 0.000108},   {16, 0.000063},   {17, 0.000037},
    {18, 0.000022},   {19, 0.000013},   {20, 0.000008},   {21, 0.000005},   {22, 0.000003},
    {23, 0.000002},   {25, 0.000001},
}};

}  // namespace

double ChiSquareTerm(double Observed, double Expected) {
  if (Expected == 0) return 0;
  const double d = Observed - Expected;
  const double term = d * d / Expected;
  return std::isfinite(term) ? term : 0;
}

double ChiSquareProbability(double X) {
  // Every segment is looked at, so a value on an inner point is found twice with that point's
  // probability both times.
  double result = 0;
  for (size_t i = 0; i + 1 < kTable.size(); ++i) {
    const TablePoint& a = kTable[i];
    const TablePoint& b = kTable[i + 1];
    if ((a.X - X) * (b.X - X) <= 0)
      result = static_cast<double>(LinearInterp(a.P, b.P, a.X, b.X, X));
  }
  return result;
}

}  // namespace foundation
