// Fuzz target: a settings file of any bytes is read, and writing back a value that was
// read keeps every other setting as it was read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "files/settings_file.h"
#include "scratch_file.h"
#include "settings_keys.h"

namespace {

constexpr const auto& kKeys = fuzz::kSettingsKeys;
constexpr const char* kAbsent = fuzz::kAbsentKey;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvad;
    if (size == 0) return 0;
    // The first byte chooses the key written back; the rest is the file. The size limit (a
    // file at the limit is read, one byte more is not) is held by the unit tests: files of a
    // megabyte would take most of the fuzzing time.
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    std::FILE* f = std::fopen(ScratchFile().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);

    SettingsFile settings(ScratchFile());
    if (settings.ReadProblem().empty() != (file.size() <= kSettingsFileMaxBytes)) __builtin_trap();
    std::string before[std::size(kKeys)];
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        before[i] = settings.ReadString(kKeys[i].section, kKeys[i].key, kAbsent);
        (void)settings.ReadInteger(kKeys[i].section, kKeys[i].key, 0);
        (void)settings.ReadFloat(kKeys[i].section, kKeys[i].key, 1.0);
        (void)settings.ReadBool(kKeys[i].section, kKeys[i].key, true);
    }
    // Write back one key (chosen by the first byte) with the value it had, or a new value.
    const std::size_t k = data[0] % std::size(kKeys);
    const std::string value = before[k] == kAbsent ? std::string("new") : before[k];
    const SettingsResult result = settings.WriteString(kKeys[k].section, kKeys[k].key, value);
    if (!result.Ok()) return 0;  // refused (unreadable file, a value that cannot be written)
    SettingsFile again(ScratchFile());
    if (again.Text() != settings.Text()) __builtin_trap();
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const std::string now = again.ReadString(kKeys[i].section, kKeys[i].key, kAbsent);
        const std::string& expected = fuzz::SameKey(kKeys[i], kKeys[k]) ? value : before[i];
        if (now != expected) __builtin_trap();
    }
    return 0;
}
