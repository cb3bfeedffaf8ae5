// The precise sun on ERFA.
//
// The route, classical and equinox based, because the quantities it passes through are the
// ones the almanacs publish (apparent right ascension and declination of date, apparent
// sidereal time):
//   1. the civil day number gives UTC; UT1 = UTC + DUT1; TT = UTC + (TAI - UTC) + 32.184 s from
//      the leap-second table (eraDat), or, before 1960, TT = UT + DeltaT from a table;
//   2. the earth's heliocentric and barycentric position and velocity (eraEpv00, at TT, which
//      differs from TDB by under 2 ms); the sun as seen from the geocentre is the sun's
//      barycentric place one light time earlier minus the earth's barycentric place;
//   3. annual aberration from the earth's barycentric velocity (eraAb);
//   4. the bias-precession-nutation matrix of IAU 2000 with the 2000B nutation (eraPn00b)
//      turns the direction to the true equator and equinox of date: apparent right ascension
//      and declination. The 2000B series keeps within a milliarcsecond of the full 2000A
//      series, far below the arcsecond sought, at a twentieth of its cost;
//   5. Greenwich apparent sidereal time = GMST (eraGmst00, from UT1 and TT) + the equation of
//      the equinoxes (eraEe00, from the same nutation); hour angle = GAST - right ascension.
// The CIO route (earth rotation angle and the equation of the origins) gives the same hour
// angle; the equinox route is kept so that every intermediate quantity is a published one.
#include "ephemeris/precise_sun.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kelvad {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// Day number 0 (30 December 1899 00:00) is modified Julian date 15018.
constexpr double kModifiedJulianOffset = 15018.0;
// TT - TAI, seconds.
constexpr double kTtMinusTai = 32.184;

// DeltaT = TT - UT at the beginning of the even years 1900 to 1960, seconds: J. Meeus,
// Astronomical Algorithms, 2nd ed. (1998), Table 10.A (values from the Astronomical Almanac).
constexpr double kDeltaTFirstYear = 1900.0;
constexpr double kDeltaTStep = 2.0;
constexpr double kDeltaT[] = {
    -2.8, -0.1, 2.6,  5.3,  7.7,  10.4, 13.3, 16.0, 18.2, 20.2, 21.2,  // 1900 - 1920
    22.4, 23.5, 23.8, 24.3, 24.0, 23.9, 23.9, 23.7, 24.0, 24.3,        // 1922 - 1940
    25.3, 26.2, 27.3, 28.2, 29.1, 30.0, 30.7, 31.4, 32.2, 33.1,        // 1942 - 1960
};

// Brings an angle in degrees into (-180, 180].
double Signed(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a <= -180.0) a += 360.0;
    return a;
}

}  // namespace

double TabulatedDeltaT(double year) {
    const double last = kDeltaTFirstYear + kDeltaTStep * static_cast<double>(std::size(kDeltaT) - 1);
    const double y = std::clamp(year, kDeltaTFirstYear, last);
    const double position = (y - kDeltaTFirstYear) / kDeltaTStep;
    const std::size_t k = std::min(static_cast<std::size_t>(position), std::size(kDeltaT) - 2);
    const double f = position - static_cast<double>(k);
    return kDeltaT[k] + f * (kDeltaT[k + 1] - kDeltaT[k]);
}

void EarthEphemeris::At(double tt1, double tt2, double heliocentric[2][3], double barycentric[2][3]) {
    // Nodes at whole multiples of kNodeStep days of TT (modified Julian date), kept while the
    // instants stay between the same two.
    const double mjd = (tt1 - ERFA_DJM0) + tt2;
    const double first = std::floor(mjd / kNodeStep) * kNodeStep;
    if (!valid_ || first != first_) {
        // Going forward by one interval, the later node becomes the earlier one.
        const bool next = valid_ && first == first_ + kNodeStep;
        if (next) nodes_[0] = nodes_[1];
        for (int k = next ? 1 : 0; k < 2; ++k) eraEpv00(ERFA_DJM0, first + k * kNodeStep, nodes_[k].h, nodes_[k].b);
        first_ = first;
        valid_ = true;
    }
    // Cubic Hermite from the positions and velocities at both nodes.
    const double h = kNodeStep;
    const double u = (mjd - first) / h;
    const double u2 = u * u, u3 = u2 * u;
    const double p0 = 2 * u3 - 3 * u2 + 1, m0 = (u3 - 2 * u2 + u) * h, p1 = -2 * u3 + 3 * u2, m1 = (u3 - u2) * h;
    const double dp0 = (6 * u2 - 6 * u) / h, dm0 = 3 * u2 - 4 * u + 1, dp1 = (-6 * u2 + 6 * u) / h, dm1 = 3 * u2 - 2 * u;
    const auto blend = [&](double (Node::*field)[2][3], double out[2][3]) {
        const double(&a)[2][3] = nodes_[0].*field;
        const double(&b)[2][3] = nodes_[1].*field;
        for (int i = 0; i < 3; ++i) {
            out[0][i] = p0 * a[0][i] + m0 * a[1][i] + p1 * b[0][i] + m1 * b[1][i];
            out[1][i] = dp0 * a[0][i] + dm0 * a[1][i] + dp1 * b[0][i] + dm1 * b[1][i];
        }
    };
    blend(&Node::h, heliocentric);
    blend(&Node::b, barycentric);
}

PreciseSunPosition PreciseSun(double day, double dut1Seconds, EarthEphemeris* earth) {
    PreciseSunPosition s;
    s.ut1MinusUtc = dut1Seconds;
    s.utc1 = ERFA_DJM0;
    s.utc2 = day + kModifiedJulianOffset;

    // TT - UTC: from the leap-second table from 1960 on, else from DeltaT.
    int year = 0, month = 0, date = 0;
    double fraction = 0.0;
    const bool dated = eraJd2cal(s.utc1, s.utc2, &year, &month, &date, &fraction) == 0;
    double taiMinusUtc = 0.0;
    const int status = dated && year >= 1960 ? eraDat(year, month, date, fraction, &taiMinusUtc) : -1;
    if (status >= 0) {
        // Status 1 from 1960 on: the year lies past the table's reach; its last offset holds.
        s.pastLeapSecondTable = status == 1;
        s.ttMinusUtc = taiMinusUtc + kTtMinusTai;
        s.deltaT = s.ttMinusUtc - dut1Seconds;
    } else {
        double dayOfYear = 0.0;
        double startOfYear = 0.0, startMjd = 0.0;
        if (dated && eraCal2jd(year, 1, 1, &startOfYear, &startMjd) == 0)
            dayOfYear = s.utc2 - startMjd;
        s.deltaTFromTable = true;
        s.deltaT = TabulatedDeltaT(static_cast<double>(year) + dayOfYear / 365.25);
        s.ttMinusUtc = s.deltaT + dut1Seconds;
    }
    s.ut1_1 = s.utc1;
    s.ut1_2 = s.utc2 + dut1Seconds / kSecondsPerDay;
    s.tt1 = s.utc1;
    s.tt2 = s.utc2 + s.ttMinusUtc / kSecondsPerDay;

    // The earth, heliocentric and barycentric (au, au/day).
    double heliocentric[2][3], barycentric[2][3];
    if (earth != nullptr)
        earth->At(s.tt1, s.tt2, heliocentric, barycentric);
    else
        eraEpv00(s.tt1, s.tt2, heliocentric, barycentric);

    // The sun's barycentric place one light time ago, seen from the geocentre. Over the eight
    // minutes the sun moves by a few kilometres: one step of the light time is exact enough.
    double toSun[3], sunVelocity[3];
    for (int i = 0; i < 3; ++i) {
        toSun[i] = -heliocentric[0][i];
        sunVelocity[i] = barycentric[1][i] - heliocentric[1][i];
    }
    const double lightTime = std::sqrt(toSun[0] * toSun[0] + toSun[1] * toSun[1] + toSun[2] * toSun[2]) / ERFA_DC;
    for (int i = 0; i < 3; ++i) toSun[i] -= lightTime * sunVelocity[i];
    double direction[3];
    eraPn(toSun, &s.distance, direction);

    // Annual aberration: the earth's barycentric velocity in units of c.
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = barycentric[1][i] / ERFA_DC;
    const double bm1 = std::sqrt(1.0 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    double apparent[3];
    eraAb(direction, v, s.distance, bm1, apparent);

    // To the true equator and equinox of date.
    double dpsi = 0, deps = 0, epsa = 0;
    double rb[3][3], rp[3][3], rbp[3][3], rn[3][3], rbpn[3][3];
    eraPn00b(s.tt1, s.tt2, &dpsi, &deps, &epsa, rb, rp, rbp, rn, rbpn);
    double ofDate[3];
    eraRxp(rbpn, apparent, ofDate);
    double ra = 0, dec = 0;
    eraC2s(ofDate, &ra, &dec);
    s.rightAscension = eraAnp(ra) * ERFA_DR2D;
    s.declination = dec * ERFA_DR2D;

    // The apparent ecliptic longitude, on the true obliquity.
    const double eps = epsa + deps;
    s.apparentLongitude =
        eraAnp(std::atan2(ofDate[1] * std::cos(eps) + ofDate[2] * std::sin(eps), ofDate[0])) * ERFA_DR2D;

    // The sun's Greenwich hour angle, and from it the equation of time.
    const double gast = eraAnp(eraGmst00(s.ut1_1, s.ut1_2, s.tt1, s.tt2) + eraEe00(s.tt1, s.tt2, epsa, dpsi));
    s.siderealTime = gast * ERFA_DR2D;
    s.greenwichHourAngle = Signed(s.siderealTime - s.rightAscension);
    const double timeOfDay = (day - std::floor(day)) * 360.0;
    s.equationOfTime = Signed(s.greenwichHourAngle - (timeOfDay - 180.0));
    return s;
}

}  // namespace kelvad
