// Fuzz target: the streaming configuration reader against the whole-text split. The input
// describes a file as a prefix followed by a body repeated many times, so that a short
// input makes files past the line limit, read in small reads (a CR LF pair split between
// two reads). Reading the file must give exactly the lines of the whole text split at
// once, each valid UTF-8 and bounded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <glib.h>

#include "scratch_file.h"
#include "solver/configuration_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvad;
    if (size < 4) return 0;
    // Byte 0: the size of each read, 32 to 1052 bytes, so that a small file crosses read
    // boundaries (smaller reads would spend the time in system calls); bytes 1-2: how many
    // times the body repeats (up to 4095, the text being cut at the cap below); byte 3: the
    // prefix length.
    const std::size_t readSize = 32 + 4 * std::size_t{data[0]};
    const std::size_t repeat = data[1] | (std::size_t{data[2] & 0x0Fu} << 8);
    const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::string_view prefix = rest.substr(0, std::min<std::size_t>(data[3], rest.size()));
    const std::string_view body = rest.substr(prefix.size());

    // Past the line limit and a few reads, far below the file limit: the reads of 64 KiB
    // and the cut at the file limit are held by the unit tests, since files of megabytes
    // would take most of the fuzzing time.
    const std::size_t cap = kConfigurationLineMax + 4 * readSize + 256;
    std::string text(prefix);
    for (std::size_t i = 0; i < repeat && !body.empty() && text.size() < cap; ++i) text.append(body);
    if (text.size() > cap) text.resize(cap);

    std::FILE* f = std::fopen(ScratchFile().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);

    const ConfigurationFileLines read = ReadConfigurationFile(ScratchFile(), readSize);
    if (read.status != ConfigurationFileStatus::Read) __builtin_trap();
    const std::vector<std::string> whole = SplitConfigurationLines(text);
    if (read.lines != whole) __builtin_trap();
    for (const std::string& line : read.lines) {
        // At most the line limit in bytes, each invalid byte becoming a 3-byte U+FFFD.
        if (line.size() > kConfigurationLineMax * 3) __builtin_trap();
        if (line.find('\0') != std::string::npos) __builtin_trap();
        if (!g_utf8_validate(line.data(), static_cast<gssize>(line.size()), nullptr)) __builtin_trap();
    }
    // The lines never hold more than the file limit's bytes (plus U+FFFD growth).
    std::size_t total = 0;
    for (const std::string& line : read.lines) total += line.size();
    if (total > kConfigurationFileMax * 3) __builtin_trap();
    return 0;
}
