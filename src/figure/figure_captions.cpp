// Captions of the sun's year and sundial views.
#include "figure/figure_captions.h"

#include <array>

namespace kelvad {
namespace {

const std::array<std::string, static_cast<int>(FigCaption::Count)> kDefaults = {
    "Le Soleil en %s",
    "Déclinaison (°)",
    "Équation du temps (min)",
    "Analemme",
    "Cadran horizontal, latitude %s, gnomon %s",
    "N",
    "%s mm",
    "Solstice de juin",
    "Équinoxes",
    "Solstice de décembre",
    "Ombre",
    "Latitude inconnue : la taper, ou la calculer dans le triangle",
    "Hauteur du gnomon inconnue : la taper dans Projection gnomonique",
    "Midi légal",
};

}  // namespace

const std::string& FigText(FigCaption caption) { return kDefaults.at(static_cast<std::size_t>(caption)); }

}  // namespace kelvad
