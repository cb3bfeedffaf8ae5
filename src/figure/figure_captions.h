// The captions of the sun's year and sundial views, each with a named index so that its
// place in the figure window's message table can move in one spot.
#pragma once

#include <string>

namespace kelvad {

enum class FigCaption : int {
    SunYearTitle,        // "Le Soleil en %s"
    Declination,         // "Déclinaison (°)"
    EquationOfTime,      // "Équation du temps (min)"
    Analemma,            // "Analemme"
    DialLatitude,        // "Cadran horizontal, latitude %s, gnomon %s"
    NorthLetter,         // "N"
    ScaleMillimetres,    // "%s mm"
    JuneSolstice,        // "Solstice de juin"
    Equinoxes,           // "Équinoxes"
    DecemberSolstice,    // "Solstice de décembre"
    Shadow,              // "Ombre"
    NoLatitude,          // "Latitude inconnue : la taper, ou la calculer dans le triangle"
    NoGnomon,            // "Hauteur du gnomon inconnue : la taper dans Projection gnomonique"
    ClockNoon,           // "Midi légal"
    Count
};

// The text of a caption, from the message table a language file can replace.
const std::string& FigText(FigCaption caption);

}  // namespace kelvad
