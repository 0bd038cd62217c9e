#include "astro/kepler.h"

#include <cmath>

#include "foundation/time_scale.h"

namespace astro {

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

double Sin(double deg) { return std::sin(deg * kDegToRad); }
double Cos(double deg) { return std::cos(deg * kDegToRad); }

// ArcTan2Full in degrees, [0, 360).
double Direction(double y, double x) { return foundation::ArcTan2Full(y, x) * kRadToDeg; }

double Poly(double c0, double c1, double c2, double c3, double t) {
  return c0 + t * (c1 + t * (c2 + t * c3));
}

}  // namespace

double KeplerSolve(double M, double e) {
  double E = M;
  for (int n = 0; n < kKeplerMaxIterations; ++n) {
    const double next = M + e * kRadToDeg * Sin(E);
    const bool converged = std::fabs(E - next) <= 1e-5;
    E = next;
    if (converged) break;
  }
  return E;
}

OuterElementSets OuterElements(double Te) {
  OuterElementSets s;
  s.Uranus.L = Poly(244.19747, 429.863546, 0.000316, -0.0000006, Te);
  s.Uranus.a = 19.21814;
  s.Uranus.e = Poly(0.0463444, -0.00002658, 0.000000077, 0, Te);
  s.Uranus.i = Poly(0.772464, 0.0006253, 0.0000395, 0, Te);
  s.Uranus.Omega = Poly(73.477111, 0.4986678, 0.0013117, 0, Te);
  s.Uranus.M = Poly(72.64878, 428.37911, 0.000079, 0, Te);
  s.Neptune.L = Poly(84.457994, 219.885914, 0.0003205, -0.0000006, Te);
  s.Neptune.a = 30.10957;
  s.Neptune.e = Poly(0.00899704, 0.00000633, -0.000000002, 0, Te);
  s.Neptune.i = Poly(1.779242, -0.0095436, -0.0000091, 0, Te);
  s.Neptune.Omega = Poly(130.681389, 1.098935, 0.00024987, -0.000004718, Te);
  s.Neptune.M = Poly(37.73063, 218.46134, -0.000070, 0, Te);
  return s;
}

OuterPerturbationSet OuterPerturbations(OuterPlanet planet, double Te) {
  const double u = Te / 5 + 0.1;
  const double P = 237.47555 + 3034.9061 * Te;
  const double Q = 265.9165 + 1222.1139 * Te;
  const double S = 243.51721 + 428.4677 * Te;
  const double G = 83.76922 + 218.4901 * Te;
  const double W = 2 * P - 6 * Q + 3 * S;
  const double H = 2 * G - S;
  const OuterElementSets elements = OuterElements(Te);

  OuterPerturbationSet d;
  if (planet == OuterPlanet::Uranus) {
    const double e = elements.Uranus.e;
    const double zeta = S - P, eta = S - Q, theta = G - S;
    d.dL = 0.001 * ((82.222 - 6.833 * u) * Cos(H) + (864.319 - 1.583 * u) * Sin(H) +
                    36.017 * Sin(2 * H) - 3.019 * Cos(2 * H) + 8.122 * Sin(W));
    d.dM = d.dL -
           ((0.019472 - 0.000947 * u) * Cos(H) + 0.120303 * Sin(H) + 0.006197 * Sin(2 * H)) / e;
    d.de = 1e-7 * (20981 * Cos(H) + (163 * u - 3349) * Sin(H) + 1311 * Cos(2 * H));
    d.da = -0.003825 * Cos(H);
    d.dl = 0.001 * ((-38.581 + 2.031 * u - 1.910 * u * u) * Cos(S + eta) +
                    (10.122 - 0.988 * u) * Sin(S + eta) +
                    (34.964 - 1.038 * u + 0.868 * u * u) * Cos(2 * S + eta) +
                    5.594 * Sin(S + 3 * theta) - 14.808 * Sin(zeta) - 5.794 * Sin(eta) +
                    2.347 * Cos(eta) + 9.872 * Sin(theta) + 8.803 * Sin(2 * theta) -
                    4.308 * Sin(3 * theta));
    d.dBeta = 1e-6 * ((458 * Sin(eta) - 642 * Cos(eta) - 517 * Cos(4 * theta)) * Sin(S) -
                      (853 * Cos(eta) + 347 * Sin(eta) + 517 * Sin(4 * eta)) * Cos(S) +
                      403 * (Cos(2 * theta) * Sin(2 * S) + Sin(2 * theta) * Cos(2 * S)));
    d.dr = 1e-6 * ((5795 * Cos(S) - 1165 * Sin(S) + 1388 * Cos(2 * S)) * Sin(eta) - 25948 +
                   4985 * Cos(zeta) +
                   (1351 * Cos(S) + 5702 * Sin(S) + 1388 * Sin(2 * S)) * Cos(eta) -
                   1230 * Cos(S) + 904 * Cos(2 * theta) + 3354 * Cos(eta) +
                   894 * (Cos(theta) - Cos(3 * theta)));
  } else {
    const double e = elements.Neptune.e;
    const double zeta = G - P, eta = G - Q, theta = G - S;
    d.dL = (0.004658 * u - 0.056094) * Cos(H) + (0.001089 * u - 0.589833) * Sin(H) -
           0.024286 * Sin(2 * H);
    d.dM = d.dL - 0.001 *
                      (24.039 * Sin(H) - 25.303 * Cos(H) + 6.206 * Sin(2 * H) -
                       5.992 * Cos(2 * H)) /
                      e;
    d.de = 1e-7 * (4262 * Cos(H) + 4389 * Sin(H) + 1129 * Sin(2 * H) + 1089 * Cos(2 * H));
    d.da = 1e-6 * (8189 * Cos(H) - 817 * Sin(H) + 781 * Cos(2 * H));
    d.dl = 0.001 * (-9.556 * Sin(zeta) - 5.178 * Sin(eta) + 2.572 * Sin(2 * theta) -
                    2.972 * Cos(2 * theta) * Sin(G) - 2.833 * Sin(2 * theta) * Cos(G));
    d.dBeta = 0.000336 * Cos(2 * theta) * Sin(G) + 0.000364 * Sin(2 * theta) * Cos(G);
    d.dr = 1e-6 * (-40596 + 4992 * Cos(zeta) + 2744 * Cos(eta) + 2044 * Cos(theta) +
                   1051 * Cos(2 * theta));
  }
  return d;
}

double OuterGeocentricLongitude(OuterPlanet planet, double Te, const SunApparentPosition& sun) {
  const OuterElementSets sets = OuterElements(Te);
  OrbitalElements el = planet == OuterPlanet::Uranus ? sets.Uranus : sets.Neptune;
  const OuterPerturbationSet d = OuterPerturbations(planet, Te);
  el.L += d.dL;
  el.M += d.dM;
  el.a += d.da;
  el.e += d.de;

  const double E = KeplerSolve(el.M, el.e);
  const double v = 2 * Direction(std::sqrt((1 + el.e) / (1 - el.e)) * Sin(E / 2), Cos(E / 2));
  const double r = el.a * (1 - el.e * Cos(E)) + d.dr;

  const double U = el.L + v - el.M - el.Omega;
  const double l = Direction(Sin(U) * Cos(el.i), Cos(U)) + el.Omega + d.dl;
  const double sinBeta = std::fmax(-1.0, std::fmin(1.0, Sin(U) * Sin(el.i)));
  const double beta = std::asin(sinBeta) * kRadToDeg + d.dBeta;

  const double N = r * Cos(beta) * Sin(l - sun.Longitude);
  const double D = r * Cos(beta) * Cos(l - sun.Longitude) + sun.Distance;
  return foundation::RealMod(360, Direction(N, D) + sun.Longitude);
}

}  // namespace astro
