#include "sky.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace sky {

namespace {

constexpr double kJulianDayOfEpoch = 2415018.5;  // 1899-12-30 00:00 UT
constexpr double kZoneSeconds = 8 * 3600.0;
constexpr double kPi = 3.14159265358979323846;

double wrapPi(double a) {  // into (-pi, pi]
  a = std::fmod(a, 2 * kPi);
  if (a <= -kPi) a += 2 * kPi;
  if (a > kPi) a -= 2 * kPi;
  return a;
}

// Longitude of a GCRS direction on the ecliptic and equinox of date, nutation in longitude
// added so that it counts from the true equinox.
double apparentLongitude(const JulianDate& tt, const double gcrs[3]) {
  double rm[3][3];
  eraEcm06(tt.day, tt.fraction, rm);
  double e[3];
  eraRxp(rm, const_cast<double*>(gcrs), e);
  double dpsi = 0, deps = 0;
  eraNut06a(tt.day, tt.fraction, &dpsi, &deps);
  return eraAnp(std::atan2(e[1], e[0]) + dpsi);
}

}  // namespace

double deltaT(double y) {
  if (y < 1860) {  // not used by the calendar; the 1800-1860 polynomial keeps it continuous
    const double t = y - 1800;
    return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * t * t * t -
           0.00037436 * std::pow(t, 4) + 0.0000121272 * std::pow(t, 5) -
           0.0000001699 * std::pow(t, 6) + 0.000000000875 * std::pow(t, 7);
  }
  if (y < 1900) {
    const double t = y - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
           0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
  }
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
           0.000197 * std::pow(t, 4);
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
  }
  if (y < 1961) {
    const double t = y - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
  }
  if (y < 2005) {
    const double t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
           0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  if (y < 2150) {
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
  }
  const double u = (y - 1820) / 100;
  return -20 + 32 * u * u;
}

JulianDate terrestrialTime(double beijingSeconds) {
  const double utDays = (beijingSeconds - kZoneSeconds) / 86400.0;
  const double year = 1900.0 + utDays / 365.2425;
  const double ttDays = utDays + deltaT(year) / 86400.0;
  const double whole = std::floor(ttDays);
  return JulianDate{kJulianDayOfEpoch + whole, ttDays - whole};
}

double sunLongitude(double beijingSeconds) {
  const JulianDate tt = terrestrialTime(beijingSeconds);
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt.day, tt.fraction, pvh, pvb);
  // The geometric Sun seen from the Earth; its own light-time motion (some kilometres) is
  // negligible, so the annual aberration from the Earth's barycentric velocity completes it.
  double toSun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
  double distance = 0, unit[3];
  eraPn(toSun, &distance, unit);
  double v[3];
  for (int i = 0; i < 3; ++i) v[i] = pvb[1][i] * ERFA_AULT / ERFA_DAYSEC;  // in units of c
  const double bm1 = std::sqrt(1 - eraPdp(v, v));
  double apparent[3];
  eraAb(unit, v, distance, bm1, apparent);
  return apparentLongitude(tt, apparent);
}

double moonLongitude(double beijingSeconds) {
  const JulianDate tt = terrestrialTime(beijingSeconds);
  double pv[2][3];
  eraMoon98(tt.day, tt.fraction, pv);
  // Light time (about 1.3 s) with the Moon's geocentric velocity: the planetary aberration.
  const double lightDays = eraPm(pv[0]) * ERFA_AULT / ERFA_DAYSEC;
  double p[3];
  for (int i = 0; i < 3; ++i) p[i] = pv[0][i] - pv[1][i] * lightDays;
  return apparentLongitude(tt, p);
}

double sunReaches(double degrees, double guess) {
  const double target = degrees * kPi / 180;
  const double rate = 2 * kPi / (365.2422 * 86400);  // mean motion, radians per second
  double t = guess;
  for (int i = 0; i < 20; ++i) {
    const double step = wrapPi(target - sunLongitude(t)) / rate;
    t += step;
    if (std::fabs(step) < 0.01) break;
  }
  return t;
}

double newMoonNear(double guess) {
  const double rate = 2 * kPi / (29.530588 * 86400);  // mean synodic motion
  double t = guess;
  for (int i = 0; i < 30; ++i) {
    const double step = -wrapPi(moonLongitude(t) - sunLongitude(t)) / rate;
    t += step;
    if (std::fabs(step) < 0.01) break;
  }
  return t;
}

}  // namespace sky
