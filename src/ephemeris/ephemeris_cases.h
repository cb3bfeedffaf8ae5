// The calculations of the ephemeris window: which quantities the user gave (the ephemeris
// mask), the case that each combination runs, and the checks of the year and the day.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/solar_model.h"
#include "messages/core_message.h"
#include "state/value_table.h"

namespace kelvad {

// Bit of each quantity in the ephemeris mask.
enum EphemerisBit : int {
    kBitDay = 1, kBitHour = 2, kBitZone = 4, kBitLongitude = 8, kBitHourAngle = 16, kBitDeclination = 32,
};

// The rows that stand for the hour angle and the declination: the linked triangle parameter
// (0..5) when a configuration links one, else the window's own row (10, 11).
int HourAngleRow();
int DeclinationRow();

// Whether a row counts as known here: the secondary flag of a triangle parameter, the known
// flag of any other row.
bool EphemerisKnown(int row);

// The sum of the bits of the known quantities, 0..63.
int EphemerisMask();

// The masks that leave nothing to compute (without the day, fewer than three of hour, zone,
// longitude and hour angle, and no declination).
bool TooFewEphemerisData(int mask);

// The calculation of the ephemeris window as data. In: the known mask, the year, the values of
// the rows (the hour angle and declination as their rows show them) and which rows stand for
// the hour angle and the declination, and the model of the sun.
struct EphemerisInput {
    int mask = 0;
    int year = 0;
    SunModel sun;
    int hourAngleRow = kRowHourAngle, declinationRow = kRowDeclination;
    double day = 0, hour = 0, zone = 0, longitude = 0, hourAngle = 0, declination = 0;
    bool working = false;  // record the working of the sun's computations
};
// One step of the result, in the order the window takes them: a row written (its value as it is
// stored), or a message (the searches' reports of running out of steps marked).
struct EphemerisEvent {
    int row = -1;  // -1: a message
    double value = 0;
    CoreMessage message;
    bool searchReport = false;
};
// Out: the steps in order. A case that looks for the days on which the sun takes a value stops
// at the offer of those days: `dayOffer` holds them (day numbers, in the order offered) and
// `afterChoice[k]` the steps that follow when day k is taken.
struct EphemerisResult {
    std::vector<EphemerisEvent> events;
    std::optional<std::vector<double>> dayOffer;
    std::vector<std::vector<EphemerisEvent>> afterChoice;
    // With EphemerisInput::working: the steps of the sun's computations before the offer (or
    // all of them), and those that follow when day k is taken.
    Working working;
    std::vector<Working> workingAfterChoice;
};
EphemerisResult ComputeEphemeris(const EphemerisInput& input);

// The input of the window's calculation, read from its rows and the linked parameters.
EphemerisInput EphemerisInputOfRows(int mask, int year, const SunModel& sun = kCompactSun);

// ---- The year and the day ------------------------------------------------------------------

// The year box after its check: its new text, and the message to show (0 none, else Unit2
// message 3 or 4). `noDate` is set when the text is an integer that forms no date (negative,
// or more than four digits): the box then keeps its previous text.
struct YearCheck {
    std::string text;
    int message = 0;
    bool noDate = false;
};
YearCheck CheckYearText(std::string_view text, int currentYear);

// The integer of a year box text that forms a date, 1..9999; 0 when it forms none.
int YearOfText(std::string_view text);

// Moves the day of Tvar[6][0] to the same day and month of the year written in `yearText`.
// Returns false, leaving the value alone, when that day does not exist in that year.
bool PutDayInYear(std::string_view yearText);

// Error texts of the two checks above.
std::string YearFormsNoDateText(std::string_view yearText);
std::string DayNotInYearText(std::string_view yearText);

}  // namespace kelvad
