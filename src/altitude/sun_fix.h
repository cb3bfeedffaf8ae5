// The navigator's fix from sun sights: each sextant reading reduced to an observed altitude,
// the sun's place at the time of the sight, the altitude and azimuth computed for an assumed
// position, the intercept and its line of position, and the least-squares crossing of the
// lines (advanced to the time of the last sight for a running fix).
#pragma once

#include <optional>
#include <vector>

#include "ephemeris/solar_model.h"
#include "messages/core_message.h"
#include "values/working.h"

namespace kelvad {

// One sun sight as the navigator writes it down.
struct SunSight {
    int day = 1, month = 1, year = 2000;  // the zone's calendar date
    double time = 0;                      // the zone's clock, in hours, 0 <= time < 24
    double zone = 0;                      // hours, east positive (Paris in winter +1): universal time = time - zone
    double instrument = 0;                // sextant reading Hi, degrees
    int limbItem = 1;                     // the altitude window's limb list: 0 centre, 1 lower, 2 upper
    double collimation = 0;               // index correction, degrees (added to Hi like the window does)
    double eyeHeight = 0;                 // metres
};

// The dead-reckoning position and, for a running fix, the ship's course and speed. The position
// is the one at the time of the last sight in time, which is the fix's time; with a course and a
// speed each earlier sight is worked from the DR run back along the rhumb line to its time.
struct FixInput {
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, west positive (as the ephemeris window counts it)
    std::optional<double> course;  // degrees true, 0..360
    std::optional<double> speed;   // knots
    std::vector<SunSight> sights;  // in the order given; the last in time is the fix's time
    SunModel sun;
    bool working = false;          // record each sight's reduction as a sight-reduction form
};

// One sight reduced against the assumed position: the dead-reckoning position at the time of
// the sight (the DR at the fix's time run back along the course), as a navigator works the
// form; the fix itself comes from lines recomputed from it until it settles.
struct ReducedSight {
    double universalDay = 0;     // day number of the sight in universal time (the core's day count)
    double observed = 0;         // Ho, degrees
    double greenwichHourAngle = 0, declination = 0;  // the sun's, degrees
    double localHourAngle = 0;   // degrees, 0..360
    double computed = 0;         // Hc, degrees
    double azimuth = 0;          // Zn, degrees true, 0..360
    double intercept = 0;        // nautical miles, positive toward the sun
    // The line of position advanced to the fix's time: the assumed position it is drawn from
    // (after the run), degrees.
    double assumedLatitude = 0, assumedLongitude = 0;
    // Nautical miles from the fix to the line (the last recomputed one), once there is a fix:
    // positive when the fix lies beyond the line toward the sun.
    double residual = 0;
};

enum class FixStatus : int {
    Fixed = 0,        // two lines or more crossed
    OneLine = 1,      // a single sight: its line of position only
    Failed = 2,       // a sight could not be reduced (messages say which)
};

struct FixResult {
    FixStatus status = FixStatus::Failed;
    std::vector<ReducedSight> sights;       // in the order of the input
    double latitude = 0, longitude = 0;     // the fix (status Fixed), same conventions as the input
    // The dead-reckoning position at the time of the last sight (the input's when no run).
    double drLatitude = 0, drLongitude = 0;
    int iterations = 0;                     // recomputations from the fix until it moved < 0.01'
    bool poorCut = false;                   // azimuths within 30 degrees of each other or opposite
    std::vector<CoreMessage> messages;      // errors name the sight; the poor cut is a warning
    std::vector<Working> working;           // one sight-reduction form per sight, when asked
};

FixResult ComputeSunFix(const FixInput& input);

}  // namespace kelvad
