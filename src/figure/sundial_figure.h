// The sundial view as a figure model in millimetres: one unit of the gnomon height is one
// millimetre on paper, so that the dial exported at true size can be traced.
#pragma once

#include <string>

#include "figure/figure_model.h"
#include "figure/sundial.h"

namespace kelvad {

// The scale bar's colour, which nothing else on the dial uses: a print can be checked by it.
inline constexpr FigureColour kScaleBarColour{0.8, 0.0, 0.0, 1.0};

// The colours of the dial's day curves, the noon figure-eight and the shadow point.
inline constexpr FigureColour kDialJuneColour{0.85, 0.45, 0.0, 1.0};
inline constexpr FigureColour kDialEquinoxColour{0.1, 0.55, 0.1, 1.0};
inline constexpr FigureColour kDialDecemberColour{0.0, 0.3, 0.8, 1.0};
inline constexpr FigureColour kDialEightColour{0.55, 0.0, 0.6, 1.0};
inline constexpr FigureColour kDialShadowColour{0.85, 0.0, 0.0, 1.0};

FigureModel SundialFigure(const Sundial& dial);

// The model of a dial that cannot be drawn, saying why.
FigureModel SundialNothingToDraw(const std::string& reason);

}  // namespace kelvad
