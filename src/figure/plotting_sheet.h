// The plotting sheet of a fix from sun sights, as plain figure data: north up, one model unit
// a nautical mile (a minute of latitude) east and north of the dead-reckoning position; each
// line of position drawn across its intercept from its assumed position, perpendicular to the
// sun's azimuth, with the azimuth's arrow; the fix; a scale of miles and of minutes of
// latitude and longitude.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "altitude/sun_fix.h"
#include "figure/figure_model.h"

namespace kelvad {

// A point of the sheet in nautical miles east (x) and north (y) of `origin`'s position, on a
// plane chart whose longitude scale is the cosine of `origin`'s latitude. Longitudes are west
// positive, as the fix counts them.
struct SheetOrigin {
    double latitude = 0, longitude = 0;
};
FigurePoint SheetPoint(const SheetOrigin& origin, double latitude, double longitude);

// One line of position as drawn.
struct SheetLine {
    FigurePoint assumed;    // the assumed position (advanced to the fix's time)
    FigurePoint foot;       // the intercept's end: the line of position passes here
    FigurePoint from, to;   // the ends of the line drawn, perpendicular to the azimuth
};

struct PlottingSheet {
    FigureModel model;
    SheetOrigin origin;                 // the dead-reckoning position at the fix's time
    std::optional<FigurePoint> fix;     // the fix, when the lines crossed
    std::vector<SheetLine> lines;       // one per sight, in the order of the sights
    double scaleMiles = 0;              // the length of the scale bar
};

// The sheet of `fix`; `title` is drawn above it (empty: none). A result that failed, or that
// has no sight reduced, gives a model holding only `nothingToDraw`.
PlottingSheet BuildPlottingSheet(const FixResult& fix, const std::string& title, const std::string& nothingToDraw);

// The length of the scale bar for a sheet `span` miles across: 1, 2 or 5 times a power of ten,
// about a fifth of the span.
double SheetScaleLength(double span);

}  // namespace kelvad
