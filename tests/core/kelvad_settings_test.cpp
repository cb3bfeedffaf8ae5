// The one reader of Kelvad.ini's keys: the languages kept only when the file lists 1 to 5, the
// chosen language only when it names one, and the configuration file named by the same rule
// for the main window, Options and kelvad-calc.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "files/kelvad_settings.h"
#include "files/settings_file.h"

namespace kelvad {
namespace {

// The settings of an ini file holding `text`, written in a scratch directory removed after.
KelvadSettings ReadText(const std::string& text) {
    std::string dir = ::testing::TempDir() + "kelvad-settings-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) ADD_FAILURE() << "no scratch directory";
    const std::string path = dir + "/Kelvad.ini";
    std::ofstream(path) << text;
    KelvadSettings settings = ReadKelvadSettings(SettingsFile(path));
    unlink(path.c_str());
    rmdir(dir.c_str());
    return settings;
}

TEST(KelvadSettings, LanguagesAndTheConfigurationFileName) {
    struct Case {
        const char* what;
        const char* ini;
        std::size_t languages;
        int chosen;
        const char* extension;
        const char* configurationFile;
    };
    const Case cases[] = {
        {"empty file: the defaults", "", 0, 0, "", "Kelvad.cnf"},
        {"English chosen", "[LANG]\nNb_lng=2\nLng1=Français\nExt1=\nLng2=English\nExt2=EN\nLng_ind=2\n", 2, 2, "EN",
         "KelvadEN.cnf"},
        {"a chosen index past the list", "[LANG]\nNb_lng=1\nLng1=English\nExt1=EN\nLng_ind=3\n", 1, 0, "",
         "Kelvad.cnf"},
        {"six languages are too many", "[LANG]\nNb_lng=6\nExt1=EN\nLng_ind=1\n", 0, 0, "", "Kelvad.cnf"},
        {"a file of one's own stays", "[CONST]\nFic_conf=Mine.cnf\n[LANG]\nNb_lng=1\nExt1=EN\nLng_ind=1\n", 1, 1,
         "EN", "Mine.cnf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KelvadSettings s = ReadText(c.ini);
        EXPECT_EQ(s.languages.size(), c.languages);
        EXPECT_EQ(s.chosenLanguage, c.chosen);
        EXPECT_EQ(s.LanguageExtension(), c.extension);
        EXPECT_EQ(s.ConfigurationFileName(), c.configurationFile);
    }
}

TEST(KelvadSettings, ValuesAndTheStoredConfigurationName) {
    const KelvadSettings s = ReadText(
        "[CONST]\nRayon_util=6371\nApp_conf=mousepad\nOpt_conf=-n\n[LANG]\nNb_lng=2\nExt1=\nExt2=EN\nLng_ind=2\n"
        "Visib=0\n");
    EXPECT_EQ(s.userRadius, 6371);
    EXPECT_EQ(s.editorProgram, "mousepad");
    EXPECT_EQ(s.editorOption, "-n");
    EXPECT_FALSE(s.languageMenuVisible);
    // The chosen language's own file is stored as "Kelvad.cnf" so that it follows a change of language.
    EXPECT_EQ(s.ConfigurationSettingFor("KelvadEN.cnf"), "Kelvad.cnf");
    EXPECT_EQ(s.ConfigurationSettingFor("Kelvad.cnf"), "Kelvad.cnf");
    EXPECT_EQ(s.ConfigurationSettingFor("Other.cnf"), "Other.cnf");
    EXPECT_EQ(s.LanguageConfigurationFile(1), "Kelvad.cnf");
    EXPECT_EQ(s.LanguageConfigurationFile(2), "KelvadEN.cnf");
    EXPECT_EQ(s.ConfigurationFileName("DE"), "KelvadDE.cnf");
    EXPECT_EQ(ReadText("").editorProgram, "leafpad");
}

// The sun model: compact unless the file says "precis"; DUT1 only within the 0.9 s that UTC
// keeps from UT1, else none.
TEST(KelvadSettings, SunModelAndDut1) {
    struct Case {
        const char* ini;
        bool precise;
        double dut1;
    };
    const Case cases[] = {
        {"", false, 0.0},
        {"[CONST]\nMod_soleil=precis\nDUT1=-0.35\n", true, -0.35},
        {"[CONST]\nMod_soleil=compact\nDUT1=0.9\n", false, 0.9},
        {"[CONST]\nMod_soleil=precise\nDUT1=1.2\n", false, 0.0},
        {"[CONST]\nDUT1=-0.91\n", false, 0.0},
        {"[CONST]\nDUT1=abc\n", false, 0.0},
    };
    for (const Case& c : cases) {
        const KelvadSettings s = ReadText(c.ini);
        EXPECT_EQ(s.preciseSun, c.precise) << c.ini;
        EXPECT_EQ(s.dut1Seconds, c.dut1) << c.ini;
    }
}

}  // namespace
}  // namespace kelvad
