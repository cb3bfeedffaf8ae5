// The ephemeris, sun altitude and gnomonic windows of the running program, created hidden
// when a configuration is first chosen instead of at start-up: until then nothing shows
// them or changes their rows, and the start-up is spared their memory.
#pragma once

#include <memory>

namespace kelvad {

class TForm2;
class TForm3;
class TForm4;

class LaterWindows {
public:
    // Takes at start-up what the windows show when they are created: `startYear` in the
    // ephemeris window's year box (the rows and the figure read it from now on, as they did
    // when the window was created at start-up) and the language file's lines for the three
    // windows, read now.
    explicit LaterWindows(int startYear);
    LaterWindows();  // with the current year
    // Destroys the windows that were created, the gnomonic window first.
    ~LaterWindows();
    LaterWindows(const LaterWindows&) = delete;
    LaterWindows& operator=(const LaterWindows&) = delete;

private:
    void Create();

    int startYear_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
};

}  // namespace kelvad
