// The settings keys the settings fuzz targets read and write: the program's own, and a
// marker for a key that is absent.
#pragma once

#include <glib.h>

namespace fuzz {

struct SettingsKey {
    const char* section;
    const char* key;
};

inline constexpr SettingsKey kSettingsKeys[] = {
    {"CONST", "App_conf"}, {"CONST", "Opt_conf"}, {"CONST", "Fic_conf"}, {"CONST", "Rayon_util"},
    {"LANG", "Nb_lng"},    {"LANG", "Lng_ind"},   {"LANG", "Lng1"},      {"LANG", "Ext1"},
    {"LANG", "Visib"},     {"LANG", "Mes1"},      {"const", "rayon_util"}};  // names match in any case

inline constexpr const char* kAbsentKey = "\x01" "absent";

// Whether two entries name the same setting: names match without regard to ASCII case.
inline bool SameKey(const SettingsKey& a, const SettingsKey& b) {
    return g_ascii_strcasecmp(a.section, b.section) == 0 && g_ascii_strcasecmp(a.key, b.key) == 0;
}

}  // namespace fuzz
