// Fuzz target: kelvad-calc's command line and batch lines. The first byte says how the rest
// is given: as the command line (words separated by NUL) or, after the words before the
// first newline, as standard input. Any bytes must give a status 0, 1 or 2 and never a crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool batch = data[0] & 1;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string input;
    if (batch) {
        const std::size_t nl = rest.find('\n');
        if (nl != std::string_view::npos) {
            input = std::string(rest.substr(nl + 1));
            rest = rest.substr(0, nl);
        }
    }
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find('\0', start);
        if (end == std::string_view::npos) end = rest.size();
        args.emplace_back(rest.substr(start, end - start));
        start = end + 1;
    }
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = kelvad::RunCalc(args, in, out, err);
    if (status < 0 || status > 2) __builtin_trap();
    (void)kelvad::SplitWords(input);
    return 0;
}
