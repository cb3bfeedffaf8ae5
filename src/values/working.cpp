// The working of a calculation (see working.h).
#include "values/working.h"

#include <charconv>

namespace kelvad {

std::string ExactNumber(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "nan";
    std::string text(buffer, end);
    // A negative number is put in parentheses, so that "x - -3" never appears.
    return value < 0 ? "(" + text + ")" : text;
}

}  // namespace kelvad
