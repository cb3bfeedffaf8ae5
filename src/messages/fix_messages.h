// Index of each text of the fix from sun sights (the window "Point astronomique", its plotting
// sheet, the fix's messages and kelvad-calc fix) in its message table (unit 8, language prefix
// "MFix"). The French defaults are in message_tables.cpp.
#pragma once

namespace kelvad {

inline constexpr int kFixUnit = 8;    // message table of the fix
inline constexpr int kFixWindow = 8;  // its number in language files

enum FixMessage : int {
    kFixTitle = 0,  // "Point astronomique"
    kFixMessageCount = 1,
};

}  // namespace kelvad
