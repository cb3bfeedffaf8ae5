// The keys of Kelvad.ini with their defaults, and the configuration-file naming rule.
#include "files/kelvad_settings.h"

#include <cmath>

#include "files/settings_file.h"

namespace kelvad {

std::string KelvadSettings::LanguageExtension() const {
    return chosenLanguage >= 1 ? languages[static_cast<std::size_t>(chosenLanguage - 1)].extension : std::string();
}

std::string KelvadSettings::LanguageConfigurationFile(int language) const {
    const std::string extension =
        language >= 1 && language <= static_cast<int>(languages.size())
            ? languages[static_cast<std::size_t>(language - 1)].extension
            : std::string();
    return "Kelvad" + extension + ".cnf";
}

std::string KelvadSettings::ConfigurationFileName(const std::string& extension) const {
    if (configurationSetting == kLanguageConfigurationFile) return "Kelvad" + extension + ".cnf";
    return configurationSetting;
}

std::string KelvadSettings::ConfigurationSettingFor(const std::string& fileName) const {
    return fileName == "Kelvad" + LanguageExtension() + ".cnf" ? kLanguageConfigurationFile : fileName;
}

KelvadSettings ReadKelvadSettings(const SettingsFile& file) {
    KelvadSettings s;
    s.editorProgram = file.ReadString("CONST", "App_conf", s.editorProgram);
    s.editorOption = file.ReadString("CONST", "Opt_conf", "");
    s.configurationSetting = file.ReadString("CONST", "Fic_conf", kLanguageConfigurationFile);
    s.userRadius = file.ReadFloat("CONST", "Rayon_util", 1.0);
    s.preciseSun = file.ReadString("CONST", kSunModelKey, kSunModelCompact) == kSunModelPrecise;
    // UTC is kept within 0.9 s of UT1: a larger offset is no DUT1 and is not used.
    const double dut1 = file.ReadFloat("CONST", kDut1Key, 0.0);
    if (std::isfinite(dut1) && std::fabs(dut1) <= 0.9) s.dut1Seconds = dut1;
    const int n = file.ReadInteger("LANG", "Nb_lng", 0);
    if (n >= 1 && n <= kMostLanguages) {
        for (int i = 1; i <= n; ++i)
            s.languages.push_back({file.ReadString("LANG", "Lng" + std::to_string(i), ""),
                                   file.ReadString("LANG", "Ext" + std::to_string(i), "")});
        const int k = file.ReadInteger("LANG", "Lng_ind", 1);
        if (k >= 1 && k <= n) s.chosenLanguage = k;
        s.languageMenuVisible = file.ReadBool("LANG", "Visib", true);
    }
    return s;
}

std::string LanguageChangeText(const SettingsFile& file, int language, const std::string& fallback) {
    return file.ReadString("LANG", "Mes" + std::to_string(language), fallback);
}

}  // namespace kelvad
