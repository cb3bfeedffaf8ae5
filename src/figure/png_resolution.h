// The resolution a PNG file carries (its pHYs chunk): a picture of a sheet printed from the
// file comes out at its true size when the printer reads it.
#pragma once

#include <string>

namespace kelvad {

// Pixels per metre of `dotsPerInch`, rounded as the chunk stores it.
unsigned PixelsPerMetre(double dotsPerInch);

// Writes the pHYs chunk of `dotsPerInch` (the same across and down, unit the metre) into the
// PNG bytes `png`, right after its header chunk, in place of any pHYs it had. False, and the
// bytes untouched, when they do not start with a PNG signature and header chunk.
bool SetPngResolution(std::string& png, double dotsPerInch);

}  // namespace kelvad
