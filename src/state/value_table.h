// The value arrays shared by the four windows, indexed by the global row number 0..19:
// Tvar (values, two columns), Tbol (known flags), Tbol2 (secondary flags of rows 0..5)
// and each row's unit number. Plain data: the core computes on it, the rows display it.
#pragma once

namespace kelvad {

// Written by case '5' into a computed row that the data leave free except that it equals its
// partner. Every value at or below kMarkerLimit is read as this marker, by the result display too.
inline constexpr double kUndeterminedMarker = -90.0;
inline constexpr double kMarkerLimit = -45.0;
inline bool IsUndeterminedMarker(double v) { return v <= kMarkerLimit; }

inline constexpr int kRowCount = 20;
inline constexpr int kTriangleRows = 6;

// Row numbers of the auxiliary windows.
enum Row : int {
    kRowA = 0, kRowB = 1, kRowC = 2, kRowAngleA = 3, kRowAngleB = 4, kRowAngleC = 5,
    kRowDay = 6, kRowHour = 7, kRowZone = 8, kRowLongitude = 9, kRowHourAngle = 10, kRowDeclination = 11,
    kRowInstrument = 12, kRowCollimation = 13, kRowEyeHeight = 14,
    kRowGnomon = 15, kRowX = 16, kRowY = 17, kRowSite = 18, kRowAzimuth = 19,
};

// Column 0: the row's internal value (for rows 0..5 the triangle's value, not the shown one).
// Column 1: the triangle solver's second solution.
extern double Tvar[kRowCount][2];
extern bool Tbol[kRowCount];
extern bool Tbol2[kTriangleRows];
// Unit number of each row: 0..12 the unit table, 13 the date unit, -1 no unit.
extern int RowUnit[kRowCount];

// Clears every value, flag and unit number (tests start from here).
void ClearValueTable();

}  // namespace kelvad
