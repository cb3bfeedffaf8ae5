// Fuzz target: a settings file of any bytes is read, and writing back a value that was
// read keeps every other setting as it was read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/settings_file.h"
#include "scratch_file.h"

namespace {

struct Key {
    const char* section;
    const char* key;
};
constexpr Key kKeys[] = {{"CONST", "App_conf"}, {"CONST", "Opt_conf"}, {"CONST", "Fic_conf"},
                         {"CONST", "Rayon_util"}, {"LANG", "Nb_lng"}, {"LANG", "Lng_ind"},
                         {"LANG", "Lng1"}, {"LANG", "Ext1"}, {"LANG", "Visib"}, {"LANG", "Mes1"}};
constexpr const char* kAbsent = "\x01" "absent";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvad;
    if (size == 0) return 0;
    std::FILE* f = std::fopen(ScratchFile().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);

    SettingsFile settings(ScratchFile());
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
        const std::string& expected = i == k ? value : before[i];
        if (now != expected) __builtin_trap();
    }
    return 0;
}
