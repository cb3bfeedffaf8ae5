// The sun's year view as a figure model: declination and equation of time against the months,
// the marked dates, the ephemeris window's day, and the analemma beside the curves.
#pragma once

#include "figure/figure_model.h"
#include "figure/sun_year.h"

namespace kelvad {

// Model coordinates of the three panels, so that tests can read values back from points.
struct SunYearLayout {
    static constexpr double kPlotLeft = 0, kPlotRight = 240;     // 1 January .. 31 December + 1
    static constexpr double kDeclinationBottom = 100, kDeclinationTop = 180;
    static constexpr double kEotBottom = 0, kEotTop = 80;
    static constexpr double kAnalemmaLeft = 270, kAnalemmaRight = 350;
    static constexpr double kDeclinationRange = 25;  // degrees, each way
    static constexpr double kEotRange = 18;          // minutes, each way
};

// x of a day number of the year; y of a declination and of an equation of time (degrees).
double SunYearX(const SunYear& year, double day);
double DeclinationY(double declination);
double EotY(double equationOfTime);
// The analemma's x of an equation of time (degrees); its y is DeclinationY's, rescaled to the
// full height.
double AnalemmaX(double equationOfTime);
double AnalemmaY(double declination);

FigureModel SunYearFigure(const SunYear& year);

}  // namespace kelvad
