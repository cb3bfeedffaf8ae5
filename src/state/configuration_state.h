// The configuration state: how the six triangle parameters are dressed for an applied
// problem (names, complements, signs, plane flag, links). One instance for the program.
#pragma once

#include <array>
#include <string>

namespace kelvad {

// The name the main window gives its built-in configuration, the spherical triangle it starts
// with (first in its list; the configuration file's come after it).
inline constexpr const char* kBuiltInConfigurationName = "Triangle sphérique";

// Link kinds, in the order of their defaults.
enum LinkKind : int { kLinkAH = 0, kLinkDC = 1, kLinkHR = 2, kLinkST = 3, kLinkAZ = 4 };
inline constexpr int kLinkDefaults[5] = {10, 11, 15, 18, 19};

struct ConfigurationState {
    std::array<std::string, 6> names{"a", "b", "c", "A", "B", "C"};
    std::array<bool, 6> complement{};
    bool plane = false;
    std::array<int, 3> signCode{};  // of angles A, B, C: 2, 1, -1, -2 or 0
    int orientation = 0;            // 0, 1 or -1; 0 = sign codes not in force
    std::array<int, 5> link{kLinkDefaults[0], kLinkDefaults[1], kLinkDefaults[2], kLinkDefaults[3],
                            kLinkDefaults[4]};
    std::array<bool, 5> kindUsed{};
    int fileVersion = 0;

    // The side that joins the zenith to the pole when the site (a side, the zenith distance)
    // and the azimuth (an angle, at the zenith) are linked to the gnomonic window: the
    // latitude is 90 degrees minus it. -1 when the configuration does not link them so.
    int LatitudeSide() const {
        const int st = link[kLinkST], az = link[kLinkAZ];
        if (plane || st < 0 || st > 2 || az < 3 || az > 5 || az - 3 == st) return -1;
        return 3 - st - (az - 3);  // of sides 0, 1 and 2, the one left
    }

    // Sign code of a row: rows 3..5 have one, every other row 0.
    int SignCodeOfRow(int row) const { return row >= 3 && row <= 5 ? signCode[row - 3] : 0; }
};

// The program's configuration state (the built-in configuration until one is applied).
ConfigurationState& Config();

}  // namespace kelvad
