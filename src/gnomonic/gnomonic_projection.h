// The shadow of a gnomon on a horizontal plane: gnomon height G, shadow tip X and Y, the sun's
// site and azimuth, and the calculation of the gnomonic window that finds two of them from three.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "messages/core_message.h"
#include "values/working.h"

namespace kelvad {

// Bits of the gnomon mask.
enum GnomonBit : int { kBitG = 1, kBitX = 2, kBitY = 4, kBitSite = 8, kBitAzimuth = 16 };

// The projection itself (angles in degrees): the shadow length r = G / tan h, with
// X = r sin Az and Y = r cos Az.
double ShadowLength(double gnomon, double site);
// The azimuth of the shadow tip (X, Y): the angle whose sine has the sign of X and whose
// cosine has the sign of Y, in (-180, 180].
double AzimuthOfShadow(double x, double y);
// The site of the sun that casts a shadow of length r from a gnomon of height G.
double SiteOfShadow(double gnomon, double x, double y);
// The gnomon height that casts the shadow (X, Y) at site h.
double GnomonOfShadow(double site, double x, double y);

// The row that holds the site (kind ST) or the azimuth (kind AZ): the linked main-window
// parameter, or the window's own row.
int SiteRow();
int AzimuthRow();

// Gnomon mask of the known quantities; the site and azimuth count by the secondary flag of a
// linked main-window parameter, or by the known flag of the window's own row.
int GnomonMask(int* count = nullptr);

// The gnomonic calculation as data. In: the known mask and the values of the known quantities
// (the site and azimuth as their rows show them).
enum class GnomonQuantity { G, X, Y, Site, Azimuth };
struct GnomonicInput {
    int mask = 0;
    double gnomon = 0, x = 0, y = 0, site = 0, azimuth = 0;
    bool working = false;  // record the working (GnomonicResult::working)
};
struct GnomonValue {
    GnomonQuantity quantity;
    double value;
};
// Out: a message when nothing can be computed (too few or too many data, a site not above the
// horizon, no solution); otherwise the two quantities computed, in the order they are stored.
// When the first one is a square root whose sign is free, there are two solutions (the
// positive root first) and `signQuestion` is the question to ask ("Valeur de X :").
struct GnomonicResult {
    std::vector<CoreMessage> messages;
    std::vector<std::array<GnomonValue, 2>> solutions;
    std::optional<CoreMessage> signQuestion;
    // The shadow's length and direction, X and Y, each with its formula and numbers, when asked;
    // with two signs of a root, the steps of each solution carry its number (1, 2).
    Working working;
};
GnomonicResult ProjectGnomon(const GnomonicInput& input);

// The input of the gnomonic window's calculation for the known `mask` (GnomonMask), read from
// its rows and the linked parameters.
GnomonicInput GnomonicInputOfRows(int mask);
// The row that holds a quantity (the site and azimuth may be linked triangle parameters).
int GnomonicRowOf(GnomonQuantity quantity);

}  // namespace kelvad
