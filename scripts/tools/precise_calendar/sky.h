#pragma once
// The apparent geocentric positions of the Sun and the Moon, from the ERFA library (the IAU SOFA
// models): the Earth from eraEpv00, precession and the ecliptic of date from the 2006 model,
// nutation from 2000A, annual aberration, and the Moon from eraMoon98. Times are seconds of
// Beijing civil time (UTC+8) since 1899-12-30 00:00, the engine's own count; they become
// Terrestrial Time through the Delta T model below.
namespace sky {

// Delta T = TT - UT in seconds at a decimal year, from the polynomials of F. Espenak and
// J. Meeus ("Five Millennium Canon of Solar Eclipses", NASA/TP-2006-214141, and the NASA
// eclipse web site). Civil time before 1972 is taken as mean solar time of the zone meridian,
// after it as UTC, which stays within 0.9 s of UT1; either way it is UT plus eight hours.
double deltaT(double decimalYear);

// Julian date (TT) of a Beijing civil instant, split in two parts as ERFA likes it.
struct JulianDate {
  double day;       // whole part plus .5
  double fraction;  // the rest
};
JulianDate terrestrialTime(double beijingSeconds);

// Apparent ecliptic longitude (true equinox and ecliptic of date), radians in [0, 2pi).
double sunLongitude(double beijingSeconds);
double moonLongitude(double beijingSeconds);

// The instant (Beijing seconds, not rounded) at which the Sun's apparent longitude reaches
// `degrees`, searched near `guess` (within a few days of it).
double sunReaches(double degrees, double guess);
// The instant of true conjunction (equal apparent longitudes of Moon and Sun) nearest `guess`
// (within about ten days of it).
double newMoonNear(double guess);

}  // namespace sky
