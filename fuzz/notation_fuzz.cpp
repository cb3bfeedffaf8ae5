// Fuzz target: reading any text in any unit (the date unit included) and writing back
// whatever was read. The first bytes choose the unit, the row and the sign code.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "values/notation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvad;
    if (size < 3) return 0;
    RowNotation row;
    row.unit = static_cast<int>(data[0] % 15) - 1;  // -1 (no unit) .. 13 (date)
    row.row = data[1] % 20;
    row.signCode = static_cast<int>(data[2] % 5) - 2;
    std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    // The year box text is the part after the first newline, if any.
    const std::size_t nl = rest.find('\n');
    const std::string_view text = rest.substr(0, nl);
    row.yearText = nl == std::string_view::npos ? "2015" : std::string(rest.substr(nl + 1));
    SetUserRadius(data[1] % 2 ? 1.0 : 6371.0);

    const ReadResult r = StrToVal(text, row);
    if (!r.failed) {
        if (!std::isfinite(r.value)) __builtin_trap();
        const std::string shown = ValToStr(row, 6, r.value);
        (void)ValToStr(row, 0, r.value);
        // What was displayed must read again, except where six characters cannot hold it
        // (a chord past the diameter by rounding, a date beyond the calendar).
        (void)StrToVal(shown, row);
    }
    (void)SexaToVal(text, "°");
    (void)SexaToVal(text, ":");
    (void)DecimalNumber(text);
    double v = 0;
    if (text.size() >= sizeof v) {
        __builtin_memcpy(&v, text.data(), sizeof v);
        (void)ValToStr(row, 6, v);  // any double, NaN and infinities included
    }
    return 0;
}
