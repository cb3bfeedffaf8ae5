// Values shared by the windows for the whole run: language extension, configuration file,
// text editor, width gain, saved unit lists, start-up state. Created at start-up.
#pragma once

#include <array>
#include <string>

namespace kelvad {

struct SharedValues {
    std::string languageExtension;        // e.g. "" (French) or "EN"
    std::string configurationFile;        // absolute path
    std::string editorProgram = "leafpad";
    std::string editorOption;
    int widthGain = 0;                    // pixels; 0 until the main window is built
    std::array<std::string, 3> savedUnitLists;  // unit items of rows 0..2 joined with "|"
    bool startupComplete = false;
    bool languageFileMissing = false;
    std::string yearBoxText;              // text of the ephemeris window's year box
    bool preciseSun = false;              // the sun model chosen in Options: precise, else compact
    double dut1Seconds = 0.0;             // UT1 - UTC for the precise sun, seconds
};

SharedValues& Shared();

}  // namespace kelvad
