// Where the shipped files are read and the user's own kept: beside the program in a directory
// of the user's own, in the XDG configuration directory for a system-wide install (the shipped
// files in "../share/kelvad" from the program, or a program directory the user cannot write).
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "calc/calc_command.h"
#include "files/file_locations.h"
#include "files/program_directory.h"
#include "own_program_directory.h"

namespace kelvad {
namespace {

namespace fs = std::filesystem;

TEST(FileLocations, TheRuleDecidesByLayoutAndWritability) {
    struct Case {
        const char* what;
        LocationFacts facts;
        const char* shipped;
        const char* user;
        bool systemWide;
    };
    const Case cases[] = {
        {"build tree or own install: everything beside the program", {"/home/u/kelvad/", false, true, "/home/u/.config/kelvad/"},
         "/home/u/kelvad/", "/home/u/kelvad/", false},
        {"package run by a user", {"/usr/bin/", true, false, "/home/u/.config/kelvad/"},
         "/usr/bin/../share/kelvad/", "/home/u/.config/kelvad/", true},
        // Root may write /usr/bin: the layout alone keeps the settings out of it.
        {"package run by root", {"/usr/bin/", true, true, "/root/.config/kelvad/"},
         "/usr/bin/../share/kelvad/", "/root/.config/kelvad/", true},
        {"shared directory the user cannot write", {"/opt/kelvad/", false, false, "/home/u/.config/kelvad/"},
         "/opt/kelvad/", "/home/u/.config/kelvad/", true},
        {"package without a home: nothing to write", {"/usr/bin/", true, false, ""}, "/usr/bin/../share/kelvad/", "",
         true},
        {"program directory unknown: no file", {"", false, true, "/home/u/.config/kelvad/"}, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileLocations locations = DecideFileLocations(c.facts);
        EXPECT_EQ(locations.shippedDirectory, c.shipped);
        EXPECT_EQ(locations.userDirectory, c.user);
        EXPECT_EQ(locations.systemWide, c.systemWide);
    }
}

// Sets an environment variable for the scope of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FileLocations, UserConfigurationDirectoryFollowsXdgConfigHome) {
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/elsewhere/conf");
        EXPECT_EQ(UserConfigurationDirectory(), "/elsewhere/conf/kelvad/");
    }
    {
        // A relative value would depend on the current directory: it is ignored.
        ScopedEnv config("XDG_CONFIG_HOME", "conf");
        EXPECT_EQ(UserConfigurationDirectory(), "/home/someone/.config/kelvad/");
    }
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(UserConfigurationDirectory(), "/home/someone/.config/kelvad/");
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

constexpr const char* kDefaultSettings = "[LANG]\nNb_lng=2\nLng_ind=1\nLng1=Français\nExt1=\nLng2=English\nExt2=EN\n";
constexpr const char* kEnglishSettings = "[LANG]\nNb_lng=2\nLng_ind=2\nLng1=Français\nExt1=\nLng2=English\nExt2=EN\n";

// A scratch root: an unpacked package (bin/ and share/kelvad/ with the default settings and a
// configuration file) and a home of its own, XDG_CONFIG_HOME pointing into it.
class PackageLayout : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = own_.Path();
        ASSERT_FALSE(root_.empty());
        fs::create_directories(root_ + "usr/bin");
        WriteFile(root_ + "usr/share/kelvad/Kelvad.ini", kDefaultSettings);
        WriteFile(root_ + "usr/share/kelvad/Kelvad.cnf", "shipped configurations\n");
        config_.emplace("XDG_CONFIG_HOME", (root_ + "home/config").c_str());
        SetProgramDirectoryForTests(root_ + "usr/bin/");
    }
    void TearDown() override { SetProgramDirectoryForTests(own_.Path()); }

    test::OwnProgramDirectory own_;
    std::string root_;
    std::optional<ScopedEnv> config_;
};

TEST_F(PackageLayout, SettingsAreReadFromTheDefaultsAndWrittenToTheUsersDirectory) {
    const FileLocations locations = CurrentFileLocations();
    ASSERT_TRUE(locations.systemWide);
    const std::string userDirectory = root_ + "home/config/kelvad/";
    EXPECT_EQ(locations.userDirectory, userDirectory);
    EXPECT_EQ(fs::weakly_canonical(locations.shippedDirectory), fs::path(root_ + "usr/share/kelvad"));

    // Nothing is written by reading.
    EXPECT_EQ(SettingsPathToRead(locations), locations.shippedDirectory + "Kelvad.ini");
    EXPECT_FALSE(fs::exists(userDirectory));

    // The first write starts from the shipped defaults, in the user's directory.
    const std::string written = SettingsPathToWrite(locations);
    EXPECT_EQ(written, userDirectory + "Kelvad.ini");
    EXPECT_EQ(ReadAll(written), kDefaultSettings);
    EXPECT_EQ(SettingsPathToRead(locations), written);
    // A file the user has is never replaced by the defaults again.
    WriteFile(written, kEnglishSettings);
    EXPECT_EQ(SettingsPathToWrite(locations), written);
    EXPECT_EQ(ReadAll(written), kEnglishSettings);
    EXPECT_EQ(ReadAll(root_ + "usr/share/kelvad/Kelvad.ini"), kDefaultSettings);
}

TEST_F(PackageLayout, TheShippedConfigurationIsEditedAsTheUsersCopy) {
    const FileLocations locations = CurrentFileLocations();
    const std::string shipped = ConfigurationFilePath(locations, "Kelvad.cnf");
    EXPECT_EQ(shipped, locations.shippedDirectory + "Kelvad.cnf");
    EXPECT_EQ(ConfigurationDirectories(locations),
              (std::vector<std::string>{locations.userDirectory, locations.shippedDirectory}));

    std::string error;
    const std::string copy = EditableConfigurationFile(locations, shipped, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(copy, locations.userDirectory + "Kelvad.cnf");
    EXPECT_EQ(ReadAll(copy), "shipped configurations\n");
    // From now on the user's copy is the one read, and editing it again opens it as it is.
    EXPECT_EQ(ConfigurationFilePath(locations, "Kelvad.cnf"), copy);
    WriteFile(copy, "edited\n");
    EXPECT_EQ(EditableConfigurationFile(locations, shipped, error), copy);
    EXPECT_EQ(EditableConfigurationFile(locations, copy, error), copy);
    EXPECT_EQ(ReadAll(copy), "edited\n");
    EXPECT_EQ(ReadAll(shipped), "shipped configurations\n");
}

TEST_F(PackageLayout, WithoutAUserDirectoryTheEditIsRefused) {
    FileLocations locations = CurrentFileLocations();
    locations.userDirectory.clear();
    std::string error;
    EXPECT_EQ(EditableConfigurationFile(locations, locations.ShippedFile("Kelvad.cnf"), error), "");
    EXPECT_NE(error, "");
}

// The program directory of the user's own (what the tests' own directory is, as the build
// tree): the settings file beside the program is read and written, nothing goes elsewhere.
TEST(FileLocations, AProgramDirectoryOfTheUsersOwnKeepsItsSettings) {
    test::OwnProgramDirectory own;
    ASSERT_FALSE(own.Path().empty());
    ScopedEnv config("XDG_CONFIG_HOME", (own.Path() + "config").c_str());
    const FileLocations locations = CurrentFileLocations();
    EXPECT_FALSE(locations.systemWide);
    EXPECT_EQ(locations.userDirectory, own.Path());
    EXPECT_EQ(SettingsPathToRead(locations), own.Path() + "Kelvad.ini");
    EXPECT_EQ(SettingsPathToWrite(locations), own.Path() + "Kelvad.ini");
    std::string error;
    EXPECT_EQ(EditableConfigurationFile(locations, own.Path() + "Kelvad.cnf", error), own.Path() + "Kelvad.cnf");
    EXPECT_FALSE(fs::exists(own.Path() + "config"));
}

// kelvad-calc reads the settings by the same rule: English chosen in the settings it finds
// prints English, the shipped French defaults print French.
std::string CalcOutput() {
    std::istringstream in;
    std::ostringstream out, err;
    RunCalc({"triangle", "a=50", "b=60", "A=170"}, in, out, err);
    return out.str() + err.str();
}

TEST(FileLocations, KelvadCalcReadsTheSettingsOfItsLayout) {
    const std::string english = ReadAll(KELVAD_DATA_DIR "/LangageEN.lng");
    ASSERT_FALSE(english.empty());
    {
        test::OwnProgramDirectory own;
        ScopedEnv config("XDG_CONFIG_HOME", (own.Path() + "config").c_str());
        WriteFile(own.Path() + "LangageEN.lng", english);
        WriteFile(own.Path() + "Kelvad.ini", kEnglishSettings);
        EXPECT_EQ(CalcOutput(), "No solution\n");
    }
    test::OwnProgramDirectory root;
    ScopedEnv config("XDG_CONFIG_HOME", (root.Path() + "home/config").c_str());
    fs::create_directories(root.Path() + "usr/bin");
    WriteFile(root.Path() + "usr/share/kelvad/LangageEN.lng", english);
    WriteFile(root.Path() + "usr/share/kelvad/Kelvad.ini", kDefaultSettings);
    // English beside the program is not the package's settings.
    WriteFile(root.Path() + "usr/bin/Kelvad.ini", kEnglishSettings);
    SetProgramDirectoryForTests(root.Path() + "usr/bin/");
    EXPECT_EQ(CalcOutput(), "Pas de solution\n");
    WriteFile(root.Path() + "home/config/kelvad/Kelvad.ini", kEnglishSettings);
    EXPECT_EQ(CalcOutput(), "No solution\n");
    SetProgramDirectoryForTests(root.Path());
}

}  // namespace
}  // namespace kelvad
