// The shadow of a gnomon on a horizontal plane: gnomon height G, shadow tip X and Y, the sun's
// site and azimuth, and the calculation of the gnomonic window that finds two of them from three.
#pragma once

#include <functional>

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

struct GnomonicHooks {
    // Clears the check boxes ticked without a value (runs once three quantities are known).
    std::function<void()> clearUnknownTicks;
    // Shows the value just stored in Tvar[row][0].
    std::function<void(int row)> show;
};

// The calculation of the gnomonic window, after the pending entries have been read: checks the
// known quantities, computes the two others (asking the sign of a root where the data leave it
// open), stores and shows each at once. Dialogs go to Dialogs() at the window's place. Returns
// the number of values stored.
int GnomonicCalculation(const GnomonicHooks& hooks);

}  // namespace kelvad
