// Reduction of a sextant sight of the sun: dip, refraction, limb correction, the search of the
// apparent altitude for a true one, and the calculation of the sun altitude window on rows 12..14.
#pragma once

#include <functional>
#include <vector>

#include "messages/core_message.h"
#include "values/working.h"

namespace kelvad {

// Limb correction (degrees) of each item of the limb list: centre, lower limb, upper limb.
// The sun's semi-diameter is taken as 16 minutes of arc.
inline constexpr double kLimbCorrections[3] = {0.0, 16.0 / 60, -16.0 / 60};
// The dip of the horizon per square root of a metre of eye height, and the largest dip the
// eye-height row allows (100 m).
inline constexpr double kDipPerRootMetre = 0.02943;
inline constexpr double kLargestDip = 0.2943;
// The search of the apparent altitude stops when a new estimate is this close to one of the pair.
inline constexpr double kSecantTolerance = 1e-8;

// Limb correction of item `item` of the limb list; an item outside the list counts as the centre.
double LimbCorrection(int item);
// Dip of the horizon (degrees) seen from `eyeHeight` metres.
double Dip(double eyeHeight);
// Refraction (degrees) at apparent altitude `apparent` (degrees).
double Refraction(double apparent);
// True altitude of an apparent one: T(a) = a - R(a).
double TrueFromApparent(double apparent);

// The apparent altitude whose true altitude is `trueAltitude`, by at most six secant steps.
// When the sixth step is reached the last estimate is used and the search says so. Two equal
// function values end the search with the current estimate.
struct ApparentSearch {
    double apparent = 0;
    bool stepLimitReached = false;
};
ApparentSearch SearchApparentAltitude(double trueAltitude);

// Known mask of the window: 1 instrument altitude, 2 collimation, 4 eye height, 8 the true
// altitude (the secondary flag of the parameter the HR link designates).
int AltitudeMask(int* count = nullptr);

// The sight reduction as data. In: the known mask (1 instrument altitude, 2 collimation, 4 eye
// height, 8 true altitude), the values of the known quantities, the limb item.
struct SightInput {
    int mask = 0;
    int limbItem = 0;
    double instrument = 0, collimation = 0, eyeHeight = 0, trueAltitude = 0;
    bool trueAltitudeLinked = false;  // a main-window parameter can take the true altitude
    bool working = false;             // record the working (SightResult::working)
};
// The row a result goes to: a row of the window, or the true altitude (the linked parameter).
inline constexpr int kSightTrueAltitude = -2;
// Out: the row computed (-1 when none) and its value, and the messages in the order the window
// shows them (errors; the search's step limit comes before the result it still gives).
struct SightResult {
    int row = -1;
    double value = 0;
    std::vector<CoreMessage> messages;
    Working working;  // each correction with its value, when asked
};
SightResult ReduceSight(const SightInput& input);

// The input of the sun altitude window's calculation for the known `mask` (AltitudeMask), read
// from its rows and the linked parameter (as that parameter shows its value).
SightInput SightInputOfRows(int limbItem, int mask);
// Stores a result into its row (the linked parameter for the true altitude); returns the row,
// or -1 when the result has none.
int WriteSightResult(const SightResult& result);

}  // namespace kelvad
