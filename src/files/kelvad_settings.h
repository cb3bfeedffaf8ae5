// What Kelvad.ini holds for the program, read in one place: the main window, the options
// dialog and kelvad-calc all take the keys, their defaults and the rule that names the
// configuration file from here.
#pragma once

#include <string>
#include <vector>

namespace kelvad {

class SettingsFile;

// The languages of the menu are kept only when the file lists 1 to this many.
inline constexpr int kMostLanguages = 5;
// The configuration-file setting that stands for the chosen language's own file.
inline constexpr const char* kLanguageConfigurationFile = "Kelvad.cnf";

struct KelvadSettings {
    struct Language {
        std::string name;       // LANG Lng<i>: the menu's text
        std::string extension;  // LANG Ext<i>: appended to the names of the language's files
    };
    std::string editorProgram = "leafpad";  // CONST App_conf
    std::string editorOption;               // CONST Opt_conf
    std::vector<Language> languages;        // LANG Nb_lng entries, when 1..kMostLanguages
    int chosenLanguage = 0;                 // LANG Lng_ind (1-based) when it names a language, else 0
    bool languageMenuVisible = true;        // LANG Visib
    std::string configurationSetting = kLanguageConfigurationFile;  // CONST Fic_conf as stored
    double userRadius = 1.0;                // CONST Rayon_util as stored
    bool preciseSun = false;                // CONST Mod_soleil: "precis" for the precise sun, else compact
    double dut1Seconds = 0.0;               // CONST DUT1 (UT1 - UTC, seconds) when |DUT1| <= 0.9, else 0

    // The extension of the chosen language ("" for French, the default).
    std::string LanguageExtension() const;
    // The default configuration file of language `language` (1-based): "Kelvad<ext>.cnf".
    std::string LanguageConfigurationFile(int language) const;
    // The name of the configuration file in force: the stored one, where "Kelvad.cnf" stands for
    // the chosen language's own file.
    std::string ConfigurationFileName() const { return ConfigurationFileName(LanguageExtension()); }
    // The same for a language given by its extension (kelvad-calc's --lang).
    std::string ConfigurationFileName(const std::string& extension) const;
    // What to store for a configuration file chosen by name: "Kelvad.cnf" for the chosen
    // language's own file, so that a change of language follows it; the name otherwise.
    std::string ConfigurationSettingFor(const std::string& fileName) const;
};

KelvadSettings ReadKelvadSettings(const SettingsFile& file);

// The text shown when language `language` (1-based) is chosen: LANG Mes<i>, or `fallback`
// when the file has none.
std::string LanguageChangeText(const SettingsFile& file, int language, const std::string& fallback);

// Where the sun model is written, and its two values.
inline constexpr const char* kSunModelKey = "Mod_soleil";
inline constexpr const char* kSunModelCompact = "compact";
inline constexpr const char* kSunModelPrecise = "precis";
inline constexpr const char* kDut1Key = "DUT1";

// Where the chosen language is written.
inline constexpr const char* kChosenLanguageSection = "LANG";
inline constexpr const char* kChosenLanguageKey = "Lng_ind";

}  // namespace kelvad
