// The other windows created at the first choice of a configuration, with what they would
// have taken at start-up.
#include "app/later_windows_gtk.h"

#include <string>

#include "altitude/altitude_window.h"
#include "files/language_gtk.h"
#include "ephemeris/ephemeris_window.h"
#include "gnomonic/gnomonic_window.h"
#include "state/shared_values.h"
#include "values/parameter_rows_gtk.h"

namespace kelvad {

LaterWindows::LaterWindows() : LaterWindows(TForm2::CurrentYear()) {}

LaterWindows::LaterWindows(int startYear) : startYear_(startYear) {
    Shared().yearBoxText = std::to_string(startYear_);
    for (int window = 2; window <= 4; ++window) ReadLanguageAhead(window);
    Rows().createOtherWindows = [this] { Create(); };
}

LaterWindows::~LaterWindows() {
    Rows().createOtherWindows = nullptr;
    form4_.reset();
    form3_.reset();
    form2_.reset();
}

// In the order of the program's start: ephemeris, sun altitude, gnomonic.
void LaterWindows::Create() {
    form2_ = std::make_unique<TForm2>(startYear_);
    form3_ = std::make_unique<TForm3>();
    form4_ = std::make_unique<TForm4>();
}

}  // namespace kelvad
