// Fuzz target: the streaming configuration reader against the whole-text split. The input
// describes a file as a prefix followed by a body repeated many times, so that a short
// input makes files past the 64 KiB reads (a CR LF pair split between two reads), past the
// line limit and past the file limit. Reading the file must give exactly the lines of the
// text cut at the file limit, each valid UTF-8 and bounded.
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
    if (size < 3) return 0;
    // Bytes 0-1: how many times the body repeats (up to 4095, so that most files stay
    // small and the runs fast; a body of 1 KiB already passes the file limit); byte 2: the
    // prefix length.
    const std::size_t repeat = data[0] | (std::size_t{data[1] & 0x0Fu} << 8);
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::string_view prefix = rest.substr(0, std::min<std::size_t>(data[2], rest.size()));
    const std::string_view body = rest.substr(prefix.size());

    // A little past the file limit is enough to show the cut.
    const std::size_t cap = kConfigurationFileMax + 70000;
    std::string text(prefix);
    for (std::size_t i = 0; i < repeat && !body.empty() && text.size() < cap; ++i) text.append(body);
    if (text.size() > cap) text.resize(cap);

    std::FILE* f = std::fopen(ScratchFile().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);

    const ConfigurationFileLines read = ReadConfigurationFile(ScratchFile());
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
