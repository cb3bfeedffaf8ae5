// Fuzz target: a sequence of settings writes through one settings object held open (as the
// options dialog holds it), while the file also changes on disk between the writes (another
// program, the user in an editor). After each write the file must hold the written value,
// and every other key must read as it did on disk just before the write.
//
// Input: the first line is the initial file; each later byte pair is one step: the first
// byte picks the operation and the key, the second the value (or the bytes to add).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "files/settings_file.h"
#include "scratch_file.h"
#include "settings_keys.h"

namespace {

constexpr const auto& kKeys = fuzz::kSettingsKeys;
constexpr const char* kAbsent = fuzz::kAbsentKey;
constexpr const char* kEdits[] = {"\n[LANG]\nLng_ind=3\n", "\r\n;x\r\n", "[CONST]\r", "App_conf = vi\n",
                                  "[const]\nFic_conf=B.cnf\n", "\xEF\xBB\xBF", "=\n", "\0\n"};

std::string Disk() {
    std::string text;
    if (std::FILE* f = std::fopen(ScratchFile().c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

void Put(std::string_view text) {
    if (std::FILE* f = std::fopen(ScratchFile().c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvad;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    Put(input.substr(0, newline));
    std::string_view steps = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    SettingsFile held(ScratchFile());
    for (; steps.size() >= 2; steps.remove_prefix(2)) {
        const auto op = static_cast<unsigned char>(steps[0]);
        const auto arg = static_cast<unsigned char>(steps[1]);
        switch (op % 4) {
            case 0: {  // another program appends a line
                const char* edit = kEdits[arg % std::size(kEdits)];
                Put(Disk() + std::string(edit, std::char_traits<char>::length(edit) + (arg % 8 == 7)));
                continue;
            }
            case 1:  // another program cuts the file
                Put(Disk().substr(0, arg));
                continue;
            default: break;
        }
        const fuzz::SettingsKey& key = kKeys[(op / 4) % std::size(kKeys)];
        const std::string value = (arg & 1 ? "v" : "") + std::to_string(arg) + (arg & 2 ? " x=;[y]" : "");
        const SettingsFile before(ScratchFile());
        std::string old[std::size(kKeys)];
        for (std::size_t i = 0; i < std::size(kKeys); ++i)
            old[i] = before.ReadString(kKeys[i].section, kKeys[i].key, kAbsent);
        if (!held.WriteString(key.section, key.key, value).Ok()) {
            // Refused: the file stays as it was.
            if (Disk() != before.Text()) __builtin_trap();
            continue;
        }
        const SettingsFile after(ScratchFile());
        if (after.Text() != held.Text()) __builtin_trap();
        for (std::size_t i = 0; i < std::size(kKeys); ++i) {
            const bool same = fuzz::SameKey(kKeys[i], key);
            const std::string now = after.ReadString(kKeys[i].section, kKeys[i].key, kAbsent);
            if (now != (same ? value : old[i])) __builtin_trap();
        }
    }
    return 0;
}
