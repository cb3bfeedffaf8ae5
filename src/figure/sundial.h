// A sundial as numbers: the hour lines, the day curves of the shadow's tip and the scale bar,
// in the unit of the gnomon height, from the gnomon's foot. The gnomon is a style of height G
// perpendicular to the dial, whose tip casts the shadow.
// - Horizontal dial: X toward the east and Y toward the north, as the gnomonic window counts
//   its shadow; with the north-south line and the north arrow.
// - Vertical (wall) dial: X to the right of someone facing the wall and Y up the wall; with
//   the horizon line, the substyle line and the polar style's angle with the wall.
// The sundial view and its true-size export draw this.
#pragma once

#include <optional>
#include <vector>

#include "ephemeris/solar_model.h"
#include "figure/figure_model.h"

namespace kelvad {

// Below this altitude of the sun the shadow runs more than 11 gnomon heights away: the
// dial is drawn where the sun stands at least this high.
inline constexpr double kDialMinAltitude = 5.0;

using DialPoint = FigurePoint;
using DialPolyline = std::vector<DialPoint>;

// The plane of the dial.
enum class DialPlane { Horizontal, Vertical };

struct SundialInput {
    double latitude = 0;  // degrees, negative south; |latitude| < 90
    double gnomon = 1;    // height G > 0
    bool halfHours = false;
    // Civil time: the hour lines of the clock of time zone `zone` (degrees, local = UT + zone)
    // at `longitude` (degrees, positive west), and the noon figure-eight of `year`.
    bool civilTime = false;
    double zone = 0;
    double longitude = 0;
    int year = 2000;
    // The model of the sun behind the solstices' declination and the noon figure-eight.
    SunModel sun;
    // The gnomonic window's shadow point, when it has one: always on the horizontal plane
    // (X east, Y north); a wall dial shows the shadow of the same sun on the wall.
    std::optional<DialPoint> shadow;
    DialPlane plane = DialPlane::Horizontal;
    // The wall's declination D of a vertical dial, in degrees, -180 <= D <= 180: 0 when the wall
    // faces the equator (south in the northern hemisphere and on the equator, north in the
    // southern), positive when it turns toward the west (90: facing west), negative toward
    // the east. A wall facing due east or west (|D| = 90) holds a polar dial: its style is
    // parallel to the wall and its hour lines parallel to each other.
    double wallDeclination = 0;
};

struct DialHourLine {
    double hourAngle = 0;  // degrees, of true solar time (the mean sun's in civil time)
    double hour = 0;       // the time the line reads, in hours, 0 <= hour < 24
    bool wholeHour = true;
    DialPolyline points;   // the shadow tip from one solstice to the other, straight
    DialPoint labelAt;     // just beyond the end farther from the gnomon's foot
};

struct Sundial {
    SundialInput input;
    double solsticeDeclination = 0;  // the June solstice's declination in the solar model
    std::vector<DialHourLine> hourLines;
    // Day curves of the shadow's tip, each possibly in several pieces.
    std::vector<DialPolyline> juneSolstice, equinox, decemberSolstice;
    // Civil time only: the shadow tip at clock noon over the year.
    std::vector<DialPolyline> noonEight;
    DialPolyline meridian;   // horizontal dial: the north-south line through the gnomon's foot
    DialPolyline northArrow; // horizontal dial: shaft and head, tip at northTip
    DialPoint northTip;
    DialPolyline scaleBar;   // two points
    double scaleLength = 0;  // in the unit of G
    // The foot of the polar style, where the hour lines meet (none on the equator, nor on a
    // wall facing due east or west).
    std::optional<DialPoint> centre;
    // The shadow point of the input's shadow on this dial, when the sun is in front of it.
    std::optional<DialPoint> shadow;
    // Vertical dial: the polar style's angle with the wall in degrees (0 for a polar dial),
    // sin ψ = |cos φ · cos D|.
    double styleAngle = 0;
    // Vertical dial: the substyle, the line of the wall under the polar style, through the
    // gnomon's foot and the centre; its angle from the downward vertical in degrees, positive
    // toward the right of someone facing the wall (tan = sin D / tan φ in the northern
    // hemisphere), and its drawn stretch across the dial.
    double substyleAngle = 0;
    DialPolyline substyle;
    // Vertical dial: the horizon's line, the horizontal line through the gnomon's foot; every
    // shadow falls below it.
    DialPolyline horizon;
    FigureExtent bounds;     // everything above, with a margin
};

// The shadow tip of a gnomon of height `gnomon` at `latitude` for the sun at `declination`
// and `hourAngle` (degrees); none when the sun is not above `minAltitude`.
std::optional<DialPoint> DialShadow(double latitude, double gnomon, double declination, double hourAngle,
                                    double minAltitude = kDialMinAltitude);

// The shadow tip of a style of height `gnomon` perpendicular to a vertical wall of declination
// `wallDeclination` (see SundialInput) at `latitude`, in the wall's frame; none unless the sun
// stands at least `minAltitude` above the horizon and as much in front of the wall.
std::optional<DialPoint> WallShadow(double latitude, double wallDeclination, double gnomon, double declination,
                                    double hourAngle, double minAltitude = kDialMinAltitude);

Sundial ComputeSundial(const SundialInput& input);

// The day curve of the shadow's tip for the sun at `declination` all day long, in pieces
// where the sun stands high enough.
std::vector<DialPolyline> DialDayCurve(double latitude, double gnomon, double declination);

// The sun's path on one day of the year: the date lines of the dial.
struct DialDateLine {
    int month = 1;            // the first of this month
    double day = 0;           // its day number
    double declination = 0;   // the sun's at clock noon of that day
    std::vector<DialPolyline> pieces;
};

// The date lines of the first of each month of the input's year, with the input's sun model.
std::vector<DialDateLine> DialDateLines(const SundialInput& input);

// A round length (1, 2 or 5 times a power of ten) near a fifth of `width`.
double RoundScaleLength(double width);

}  // namespace kelvad
