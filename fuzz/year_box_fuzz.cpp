// Fuzz target: the ephemeris window's year box text, as the user may type it, with a day
// typed in the day row: the year check, the year of the text, the day moved into that year,
// the day read in it, and the error texts. Input: year text, newline, day text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ephemeris/ephemeris_cases.h"
#include "state/value_table.h"
#include "values/notation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvad;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view yearText = input.substr(0, newline);
    const std::string_view dayText = newline == std::string_view::npos ? "14/7" : input.substr(newline + 1);

    const YearCheck check = CheckYearText(yearText, 2026);
    if (check.message != 0 && check.message != 3 && check.message != 4) __builtin_trap();
    const int year = YearOfText(yearText);
    if (year < 0 || year > 9999) __builtin_trap();
    if (!check.noDate && check.message == 0 && YearOfText(check.text) == 0 && year != 0) __builtin_trap();

    RowNotation day;
    day.row = kRowDay;
    day.unit = kDateUnit;
    day.yearText = std::string(yearText);
    const ReadResult read = StrToVal(dayText, day);
    if (!read.failed && !std::isfinite(read.value)) __builtin_trap();
    // The day as read, or a day of 2015, moved into the year of the box.
    Tvar[kRowDay][0] = read.failed ? 42004.5 : read.value;
    const double before = Tvar[kRowDay][0];
    if (!PutDayInYear(yearText)) {
        if (Tvar[kRowDay][0] != before) __builtin_trap();
    } else if (!std::isfinite(Tvar[kRowDay][0])) {
        __builtin_trap();
    } else {
        (void)ValToStr(day, 6, Tvar[kRowDay][0]);
    }
    (void)YearFormsNoDateText(yearText);
    (void)DayNotInYearText(yearText);
    return 0;
}
