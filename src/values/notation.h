// Value notation and units: reading a typed text into an internal value (StrToVal) and
// writing an internal value as text (ValToStr) in the unit of a row, the unit table,
// the general number format, the sexagesimal format, clock texts and dates.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvad {

inline constexpr int kUnitCount = 13;  // unit table entries 0..12
inline constexpr int kDateUnit = 13;
inline constexpr int kNoUnit = -1;

// Unit numbers of the unit table.
enum Unit : int {
    kUnitDeg = 0, kUnitDms = 1, kUnitRad = 2, kUnitGrad = 3, kUnitMetre = 4, kUnitKm = 5,
    kUnitNauticalMile = 6, kUnitArc = 7, kUnitChord = 8, kUnitHour = 9, kUnitHourAngle = 10,
    kUnitYard = 11, kUnitMile = 12,
};

// What reading and writing need to know of a row: its number, its unit number, the sign
// code of a main-window angle (0 for every other row) and, for the date unit, the text
// of the ephemeris window's year box.
struct RowNotation {
    int row = 0;
    int unit = 0;
    int signCode = 0;
    std::string yearText;
};

struct ReadResult {
    bool failed = true;
    double value = 0.0;
};

// The user radius (always > 0) used by the units "Au" and "Cu".
double UserRadius();
void SetUserRadius(double radius);  // a value not above 0 is replaced by 1

// Today's date as seen by the date reader; tests fix it.
struct CivilDate {
    int year = 0, month = 0, day = 0;
};
using TodayProvider = CivilDate (*)();
void SetTodayProvider(TodayProvider provider);  // nullptr: the local date

ReadResult DecimalNumber(std::string_view text);
ReadResult SexaToVal(std::string_view text, std::string_view separator);
ReadResult StrToVal(std::string_view text, const RowNotation& row);
std::string ValToStr(const RowNotation& row, int precision, double value);
// The number ValToStr writes for a value of the row, in the row's unit, at full precision;
// degrees for a sexagesimal row. None for the units written as clock times or dates.
std::optional<double> DecimalValueInUnit(const RowNotation& row, double value);

int UnitIndex(std::string_view label);
// The unit of the first item of a unit list, or kNoUnit when the list is empty (a language
// file may leave it so).
int FirstUnit(const std::vector<std::string>& items);
std::string UnitLabel(int unit);  // Unit1 message 31 + unit, empty outside 0..12
std::string UnitHint(int unit);

// The formats behind ValToStr.
std::string GeneralFormat(double x, int precision);
// x with `decimals` digits after the point (0 to 6), written exactly as
// std::to_chars(..., std::chars_format::fixed, decimals) writes it: the binary value rounded
// half to even, a minus sign whenever the sign bit is set.
std::string FixedText(double x, int decimals);
std::string SexaFormat(double v);
std::string ClockText(double dayFraction, bool withSeconds);

// Day numbers (days since 30 December 1899) and the date notation.
double DayNumber(int year, int month, int day);
CivilDate DateOfDayNumber(double dayNumber);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Writes a date with a pattern of "d", "m", "mmm", "yyyy" and literal characters
// ("d/m", "d mmm", "d/m/yyyy"); month names are Unit2 messages 19..30.
std::string FormatDate(double dayNumber, std::string_view pattern);

}  // namespace kelvad
