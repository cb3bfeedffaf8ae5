// The latest calculation of any window, kept for the working view: what the calculation was
// made from, never its working. "Calculer" stays as fast as it was; the view runs the same
// calculation again, recording its working, only when it is shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "values/working.h"

namespace kelvad {

// What the view shows of a calculation run again: the given values ("Hi = 35°20′"), the
// working of each computation run (the ephemeris: before the offer of days, then the day
// taken), and the solution the rows show when the steps carry two (1 or 2; 0 otherwise).
struct RecordedWorking {
    std::vector<std::string> given;
    std::vector<Working> parts;
    std::vector<std::string> headings;  // a heading for each part, when the parts are named (the fix's sights)
    int shownSolution = 0;
};

// One kind of calculation: the window and problem it belongs to, and the function that runs
// it again recording its working. A new kind is a title and such a function.
struct CalculationRecord {
    std::string title;                     // "Hauteur du Soleil", a configuration's name
    std::function<RecordedWorking()> work;  // holds the calculation's input
    int window = 0;                         // the window's number (1 the main window, 2..4 the others)
    int configuration = -1;                 // ConfigurationChanges() when it was made
};

// Keeps `record` as the latest calculation (stamped with the present configuration), in
// place of the one before, whatever its window.
void RecordCalculation(CalculationRecord record);
// Forgets it when window `window` made it (a reset of that window's rows).
void ForgetCalculationOf(int window);
// The latest calculation while the configuration it was made under is still the present one
// (the rows of a new configuration show no calculation); else nullptr.
const CalculationRecord* LatestCalculation();

}  // namespace kelvad
