// Fuzz target: what a language file can set beyond plain texts, used as the program uses
// it: unit labels (and the unit lists filtered by them), the sexagesimal separator, the
// date patterns and month names, and every message pattern with its arguments. The input
// is a language file; its message lines are applied as at start-up.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <glib.h>

#include "files/language_file.h"
#include "messages/message_tables.h"
#include "scratch_file.h"
#include "values/notation.h"

namespace {

constexpr double kValues[] = {0.0, 33.3, -146.7, 1e-7, 359.999999, -0.5, 45000.25, 73050.999};

bool ValidUtf8(const std::string& s) { return g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvad;
    std::FILE* f = std::fopen(ScratchFile().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    ResetMessageTables();
    // Window 0 first (the Unit1 table), then the other windows' tables, as at start-up.
    for (int window = 0; window <= 4; ++window) {
        for (const LanguageLine& line : ReadLanguageFile(ScratchFile(), window).lines) {
            if (!line.message) continue;
            MessageTable(line.unit)[static_cast<std::size_t>(line.index)] = line.value;
        }
    }

    // Unit labels: a label names the first unit that has it, and lists keep only labels.
    for (int unit = 0; unit < kUnitCount; ++unit) {
        const std::string label = UnitLabel(unit);
        const int index = UnitIndex(label);
        if (index < 0 || index > unit || UnitLabel(index) != label) __builtin_trap();
    }
    for (const LanguageLine& line : ReadLanguageFile(ScratchFile(), 1).lines) {
        if (line.message || line.index < 4 || line.index > 9) continue;
        const std::vector<std::string> items = ListItemsFromValue(line.value, true);
        for (const std::string& item : items)
            if (UnitIndex(item) < 0) __builtin_trap();
        const int first = FirstUnit(items);
        if (items.empty() != (first == kNoUnit)) __builtin_trap();
    }

    // Every unit, the date unit included, written with the file's patterns and read back.
    RowNotation row;
    row.yearText = "2015";
    for (int unit = kNoUnit; unit <= kDateUnit; ++unit) {
        row.unit = unit;
        row.row = unit == kDateUnit ? 6 : 0;
        for (double v : kValues) {
            for (int precision : {0, 6}) {
                const std::string shown = ValToStr(row, precision, v);
                const ReadResult again = StrToVal(shown, row);
                if (!again.failed && !std::isfinite(again.value)) __builtin_trap();
            }
        }
    }
    for (double day : kValues) {
        (void)FormatDate(day, Msg(1, 28));
        (void)FormatDate(day, Msg(1, 29));
    }
    (void)SexaToVal("12" + Msg(1, 50) + "30" + Msg(1, 50) + "15.5", Msg(1, 50));

    // Message patterns with their arguments: valid UTF-8 in, valid UTF-8 out.
    const std::vector<std::string> args = {"a%s", "%d", "33.3"};
    for (int unit = 1; unit <= 4; ++unit) {
        for (const std::string& pattern : MessageTable(unit)) {
            const std::string text = FormatMsg(pattern, args);
            if (!ValidUtf8(text)) __builtin_trap();
        }
    }
    return 0;
}
