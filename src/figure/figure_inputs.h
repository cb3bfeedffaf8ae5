// What the sun's year and sundial views take from the rest of the program: which view a
// configuration calls for, the latitude of a linked triangle, the year of the year box.
#pragma once

#include <optional>

#include "solver/triangle_calculation.h"

namespace kelvad {

// The views of the figure window, in the order of its selector.
// The working view shows the steps of the last calculation of the main window's triangle.
// The plotting sheet draws the latest fix of the window "Point astronomique".
enum FigureView : int { kViewTriangle = 0, kViewSunYear = 1, kViewSundial = 2, kViewWorking = 3, kViewPlottingSheet = 4 };

// The dial when the configuration links the gnomonic window (ST or AZ to a triangle
// parameter), the sun's year when it links the ephemeris window (AH or DC), else the triangle.
FigureView ViewOfConfiguration();

// The latitude of the triangle (90 degrees minus the configuration's LatitudeSide()); none when
// the configuration does not link the triangle so, or the side has no value (neither typed nor
// computed by `solved`, the calculation handed to the figure).
std::optional<double> LinkedLatitude(const SolvedTriangle* solved);

// Whether the configuration links the gnomonic window (ST or AZ to a triangle parameter):
// then the dial's gnomon height is that window's.
bool GnomonicWindowLinked();

// The year in the ephemeris window's year box, when it is one of 1900..2099.
std::optional<int> YearOfYearBox();

}  // namespace kelvad
