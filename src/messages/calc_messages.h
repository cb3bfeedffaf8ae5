// Index of each text of kelvad-calc in its message table (unit 6, language prefix "MCalc").
// One named constant per entry, so that renumbering happens here only. The French defaults
// are in message_tables.cpp.
#pragma once

#include "messages/message_tables.h"

namespace kelvad {

inline constexpr int kCalcUnit = 6;    // message table of kelvad-calc
inline constexpr int kCalcWindow = 6;  // its window number in language files (it has no window)

enum CalcMessage : int {
    kCalcUsage = 0,
    kCalcOnLine = 1,
    kCalcUnknownCommand = 2,
    kCalcUnknownOption = 3,
    kCalcOptionValue = 4,
    kCalcUnknownParameter = 5,
    kCalcBadValue = 6,
    kCalcUnknownUnit = 7,
    kCalcCount = 8,
    kCalcRange = 9,
    kCalcNoConfiguration = 10,
    kCalcBadWord = 11,
    kCalcDecimal = 12,
    kCalcPositive = 13,
    kCalcTwice = 14,
    kCalcNoLanguage = 15,
    kCalcUnknownFormat = 16,
    kCalcDateFormat = 17,
    kCalcWholeHours = 18,
    kCalcNoUnit = 19,
    kCalcYearRange = 20,
    kCalcWarning = 21,
    kCalcNotFinite = 22,
    kCalcControlCharacter = 23,
    kCalcLineTooLong = 24,
    kCalcRadiusRange = 25,
    // 26 and 27 are kept for the texts of another change (empty until it comes).
    kCalcUnknownSunModel = 26,
    // kelvad-calc figure.
    kCalcFigureKind = 27,         // %s: the word, the kinds accepted
    kCalcFigureNoFile = 28,       // %s: the extensions accepted
    kCalcFigureExtension = 29,    // %s: the file, the kind, the extensions accepted
    kCalcFigureWriteFailed = 30,  // %s: the file
    kCalcFigureReduced = 31,      // %s: width, height (mm), reduction, sheet
    kCalcFigureNothing = 32,      // %s: why nothing is drawn
    kCalcFigureNeeds = 33,        // %s: the words a figure needs
    // kelvad-calc fix.
    kCalcFixNoPosition = 34,
    kCalcFixCourseAndSpeed = 35,
    kCalcFixMissingWord = 36,
    kCalcFixDate = 37,
    kCalcFixLimb = 38,
    kCalcFigureEnlarged = 39,     // %s: width, height (mm), enlargement, sheet
    kCalcMessageCount = 40,
};

inline const std::string& CalcMsg(int index) { return Msg(kCalcUnit, index); }

}  // namespace kelvad
