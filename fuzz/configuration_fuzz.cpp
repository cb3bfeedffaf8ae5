// Fuzz target: a configuration file of any bytes is split into lines, listed, and every
// block it lists is found again by its name and read as a configuration.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <glib.h>

#include "solver/configuration_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvad;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitConfigurationLines(text);
    const ConfigurationList list = ParseConfigurationList(lines);
    if (list.version < 0) __builtin_trap();
    int occurrence = 0;
    for (std::size_t i = 0; i < list.blocks.size(); ++i) {
        const ConfigurationBlock& block = list.blocks[i];
        if (block.first > block.end || block.end > lines.size()) __builtin_trap();
        // Names reach the drop-down list: they must be valid UTF-8 of bounded length.
        if (!g_utf8_validate(block.name.data(), static_cast<gssize>(block.name.size()), nullptr)) __builtin_trap();
        if (block.name.size() > kConfigurationLineMax * 3) __builtin_trap();
        occurrence = 0;
        for (std::size_t j = 0; j < i; ++j)
            if (list.blocks[j].name == block.name) ++occurrence;
        // The lookup finds the block the list shows (same parse, same header rule), except
        // a name on the file's last line, which has nothing to apply.
        const auto found = FindConfigurationBlock(list, block.name, occurrence);
        const bool lastLine = block.first + 1 >= lines.size();
        if (lastLine ? found.has_value() : (!found || *found != i)) __builtin_trap();
        const ConfigurationBlockContent content = ParseConfigurationBlock(lines, block, list.version);
        for (int s : content.signCode)
            if (s < -2 || s > 2) __builtin_trap();
        if (content.orientation != 0 && content.orientation != 1) __builtin_trap();
        for (int kind : content.linkKind)
            if (kind < -1 || kind > 4) __builtin_trap();
        if (!g_utf8_validate(content.description.data(), static_cast<gssize>(content.description.size()), nullptr))
            __builtin_trap();
    }
    return 0;
}
