#pragma once
// The chi-square statistics of the event tests: the term of one observed count against its
// expected count, and the probability that a chi-square variable with one degree of freedom
// exceeds a value, read from a fixed table of 47 points by straight-line interpolation (the
// table is rounded and stops at 25, so the values differ slightly from the exact survival
// function and are 0 beyond it).

namespace foundation {

// (Observed - Expected)^2 / Expected; 0 when Expected is exactly 0 or the result is not a
// finite number.
double ChiSquareTerm(double Observed, double Expected);

// The tabulated probability for X, interpolated within its segment; 0 below 0 and above 25.
double ChiSquareProbability(double X);

}  // namespace foundation
