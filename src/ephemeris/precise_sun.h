// The precise sun: the apparent geocentric place of the sun of date and the equation of time
// from the IAU models of the ERFA library, with the time scales that lead to them from the
// civil clock. It answers the same questions as the compact model, with the same meanings and
// signs, to a fraction of an arcsecond.
#pragma once

namespace kelvad {

// Every quantity of the chain from the civil instant to the sun's place, kept for a
// step-by-step account of the calculation.
struct PreciseSunPosition {
    // The instant, as a two-part Julian date in each scale (the sum is the date).
    double utc1 = 0, utc2 = 0;
    double ut1_1 = 0, ut1_2 = 0;
    double tt1 = 0, tt2 = 0;
    double ut1MinusUtc = 0;  // seconds: DUT1 as set
    double ttMinusUtc = 0;   // seconds
    double deltaT = 0;       // TT - UT1, seconds
    // True when TT - UTC came from the table of DeltaT before 1960 (no UTC then: the civil
    // time is taken as UT).
    bool deltaTFromTable = false;
    // True past the last leap second the library knows of: its last offset is held.
    bool pastLeapSecondTable = false;

    double distance = 0;             // sun - earth, astronomical units
    double apparentLongitude = 0;    // degrees [0, 360), ecliptic and equinox of date
    double rightAscension = 0;       // degrees [0, 360), true equator and equinox of date
    double declination = 0;          // degrees
    double siderealTime = 0;         // Greenwich apparent sidereal time, degrees [0, 360)
    double greenwichHourAngle = 0;   // degrees (-180, 180], positive west of the meridian
    // Degrees (-180, 180]: the Greenwich hour angle minus (the UTC time of day - 180), so that
    // hour angle = E + (U - 180) - longitude, as with the compact model.
    double equationOfTime = 0;
};

// The earth's heliocentric and barycentric position and velocity for a series of instants
// close together (the sun's year, day by day): the planetary series are evaluated at nodes
// two days apart and interpolated between them (cubic Hermite on position and velocity),
// within a few thousandths of a second of arc of the series themselves, at half their cost
// or less.
class EarthEphemeris {
public:
    static constexpr double kNodeStep = 2.0;  // days of TT
    void At(double tt1, double tt2, double heliocentric[2][3], double barycentric[2][3]);

private:
    struct Node {
        double h[2][3];
        double b[2][3];
    };
    Node nodes_[2]{};
    double first_ = 0.0;
    bool valid_ = false;
};

// The sun at the day number `day` (days since 30 December 1899 00:00, civil UTC; before 1960
// universal time), with UT1 - UTC = dut1Seconds. With `earth`, the earth's state comes from
// that interpolated series instead of the planetary series themselves.
PreciseSunPosition PreciseSun(double day, double dut1Seconds, EarthEphemeris* earth = nullptr);

// TT - UT in seconds before 1960 from the table of published values, linearly interpolated;
// `year` is a decimal year from 1900 to 1960.
double TabulatedDeltaT(double year);

// The largest |DUT1| the settings accept, seconds: UTC is kept within 0.9 s of UT1.
inline constexpr double kMostDut1 = 0.9;

}  // namespace kelvad
