// Indexes of the texts of kelvad-calc in message table kCalcUnit ("MCalc" lines of a
// language file). One named constant per entry, so that renumbering happens here only.
#pragma once

#include "messages/message_tables.h"

namespace kelvad {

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
};

inline const std::string& CalcMsg(int index) { return Msg(kCalcUnit, index); }

}  // namespace kelvad
