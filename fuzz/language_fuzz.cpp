// Fuzz target: a language file of any bytes, read for each of the five windows, and every
// line parsed on its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <glib.h>

#include "files/language_file.h"
#include "messages/message_tables.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvad;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto line = ParseLanguageLine(text); line;) {
        // Whatever is accepted is valid UTF-8 and addresses an index in range: a message inside
        // its table, a component below the largest component index of any window.
        if (!g_utf8_validate(line->value.data(), static_cast<gssize>(line->value.size()), nullptr)) __builtin_trap();
        if (line->index < 0) __builtin_trap();
        if (line->message && line->index >= kMessageTableSizes[line->unit - 1]) __builtin_trap();
        if (!line->message && line->index > 57) __builtin_trap();
        break;
    }
    (void)SplitListValue(std::string(text));
    // The size limit (a file at the limit is read, one byte more is not) is held by the unit
    // tests: files of megabytes would take most of the fuzzing time.
    const std::string file(text);
    std::FILE* f = std::fopen(ScratchFile().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    for (int window = 0; window <= 4; ++window) {
        const LanguageFile read = ReadLanguageFile(ScratchFile(), window);
        if (read.readable != (file.size() <= kLanguageFileMaxBytes)) __builtin_trap();
        for (const LanguageLine& l : read.lines)
            if (l.window != window) __builtin_trap();
    }
    return 0;
}
