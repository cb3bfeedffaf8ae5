// Settings file and program directory: typed reads with their defaults, writes that keep
// every other byte of the file, and writes that fail without harming the old file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/program_directory.h"
#include "files/settings_file.h"

namespace kelvad {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each test works in a fresh directory of its own, with a cache directory of its own for
// the journal of rewrites in place (never the user's). The cache directory is open to all,
// since some writes run as the user "nobody".
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelvad-ini-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir_ = pattern;
        std::string cache = (fs::temp_directory_path() / "kelvad-cache-XXXXXX").string();
        ASSERT_NE(mkdtemp(cache.data()), nullptr) << std::strerror(errno);
        cacheDir_ = cache;
        ASSERT_EQ(chmod(cache.c_str(), 0777), 0);
        const char* before = std::getenv("XDG_CACHE_HOME");
        if (before != nullptr) cacheBefore_ = before;
        hadCache_ = before != nullptr;
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    }
    void TearDown() override {
        if (hadCache_) {
            setenv("XDG_CACHE_HOME", cacheBefore_.c_str(), 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        fs::remove_all(cacheDir_, ignored);
    }
    // Every file the writer left in the cache directory.
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(cacheDir_)) {
            if (!entry.is_directory()) names.push_back(entry.path().filename());
        }
        return names;
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    std::string IniPath() const { return PathOf("Kelvad.ini"); }

    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every name in the test directory: a temporary file left behind shows here.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path cacheDir_;
    std::string cacheBefore_;
    bool hadCache_ = false;
};

const std::string kTypedFixture =
    "; Kelvad settings\n"
    "[CONST]\n"
    "App_conf=gedit\n"
    "Opt_conf=\n"
    "Rayon_util = 6371.5  \n"
    "Neg=-2.5e3\n"
    "Comma=1,5\n"
    "Junk=12abc\n"
    "Plus=+7\n"
    "PlusMinus=+-7\n"
    "Big=99999999999\n"
    "Inf=inf\n"
    "Nan=nan\n"
    "Hex=0x10\n"
    "[LANG]\n"
    "Nb_lng=3\n"
    "\tLng_ind =  2\t\n"
    "Visib=0\n"
    "Word=false\n"
    "One=1\n"
    "Zeros=0abc\n"
    "Empty=\n"
    "Lng1=Fran=\xC3\xA7" "ais\n";

TEST_F(SettingsFileTest, ReadsEveryTypeOrItsDefault) {
    Put(IniPath(), kTypedFixture);
    const SettingsFile ini(IniPath());
    EXPECT_EQ(ini.ReadProblem(), "");

    struct StringCase { const char* section; const char* key; std::string expected; };
    const StringCase strings[] = {
        {"CONST", "App_conf", "gedit"},
        {"const", "APP_CONF", "gedit"},           // names match without regard to case
        {"CONST", "Opt_conf", ""},                // present but empty: not the default
        {"LANG", "Lng1", "Fran=\xC3\xA7" "ais"},  // the first "=" splits, the rest is value
        {"CONST", "Rayon_util", "6371.5"},        // blanks around "=" and at the end dropped
        {"CONST", "Nb_lng", "dflt"},              // key of another section
        {"NONE", "App_conf", "dflt"},
        {"CONST", "Kelvad settings", "dflt"},     // comments are not keys
    };
    for (const auto& c : strings) {
        EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
    }

    struct IntCase { const char* section; const char* key; int expected; };
    const IntCase integers[] = {
        {"LANG", "Nb_lng", 3}, {"LANG", "Lng_ind", 2}, {"CONST", "Plus", 7},
        {"CONST", "Neg", -99}, {"CONST", "Junk", -99}, {"CONST", "PlusMinus", -99},
        {"CONST", "Big", -99}, {"CONST", "Hex", -99}, {"LANG", "Empty", -99},
        {"LANG", "Missing", -99}, {"CONST", "Rayon_util", -99},
    };
    for (const auto& c : integers) {
        EXPECT_EQ(ini.ReadInteger(c.section, c.key, -99), c.expected) << c.key;
    }

    struct FloatCase { const char* key; double expected; };
    const FloatCase floats[] = {
        {"Rayon_util", 6371.5}, {"Neg", -2500}, {"Plus", 7}, {"Comma", 42}, {"Junk", 42},
        {"PlusMinus", 42}, {"Inf", 42}, {"Nan", 42}, {"Hex", 42}, {"Opt_conf", 42}, {"Missing", 42},
    };
    for (const auto& c : floats) {
        EXPECT_EQ(ini.ReadFloat("CONST", c.key, 42), c.expected) << c.key;
    }

    struct BoolCase { const char* key; bool withTrue; bool withFalse; };
    const BoolCase bools[] = {
        {"Visib", false, false}, {"Zeros", false, false},  // begins with "0"
        {"One", true, true}, {"Word", true, true},         // any other text is true
        {"Nb_lng", true, true},
        {"Empty", true, false}, {"Missing", true, false},  // the default
    };
    for (const auto& c : bools) {
        EXPECT_EQ(ini.ReadBool("LANG", c.key, true), c.withTrue) << c.key;
        EXPECT_EQ(ini.ReadBool("LANG", c.key, false), c.withFalse) << c.key;
    }
}

TEST_F(SettingsFileTest, MissingFileReadsDefaultsAndTheFirstWriteCreatesIt) {
    SettingsFile ini(IniPath());
    EXPECT_EQ(ini.ReadProblem(), "");
    EXPECT_EQ(ini.ReadString("CONST", "App_conf", "leafpad"), "leafpad");
    EXPECT_EQ(ini.ReadInteger("LANG", "Lng_ind", 1), 1);
    EXPECT_EQ(ini.ReadFloat("CONST", "Rayon_util", 1), 1);
    EXPECT_TRUE(ini.ReadBool("LANG", "Visib", true));

    ASSERT_TRUE(ini.WriteString("CONST", "App_conf", "vi").Ok());
    ASSERT_TRUE(ini.WriteInteger("LANG", "Lng_ind", 2).Ok());
    const std::string expected = "[CONST]\nApp_conf=vi\n\n[LANG]\nLng_ind=2\n";
    EXPECT_EQ(Get(IniPath()), expected);
    EXPECT_EQ(ini.Text(), expected);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

// A file with everything a strict reader would refuse. Each case writes one key and names
// the only change expected in the whole text.
const std::string kMessyFixture =
    "Stray=before any section\n"
    "; comment App_conf=comment\n"
    "# another comment\n"
    "[CONST]\n"
    "  App_conf = leafpad   \n"
    "this line means nothing\n"
    "=no key\n"
    "\n"
    "[Unknown Section]\n"
    "Foo=bar\n"
    "[LANG]\n"
    "Nb_lng=2\n"
    "; trailing comment of LANG\n"
    "\n"
    "\n"
    "[const]\n"
    "App_conf=second block\n"
    "Fic_conf=only in the second block\n"
    "[LANG\n"
    "Last=no line end";

TEST_F(SettingsFileTest, WriteChangesOnlyItsOwnLine) {
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        std::string find;     // the text that changes (empty: the file's end)
        std::string replace;  // what it becomes
    };
    const Case cases[] = {
        {"existing key keeps its spelling and blanks", "CONST", "App_conf", "vi",
         "  App_conf = leafpad   \n", "  App_conf = vi\n"},
        {"names match without regard to case", "const", "APP_CONF", "vi",
         "  App_conf = leafpad   \n", "  App_conf = vi\n"},
        {"new key after the section's last non-blank line", "CONST", "Opt_conf", "-n",
         "=no key\n", "=no key\nOpt_conf=-n\n"},
        {"a key found only in a later block is changed there", "CONST", "Fic_conf", "x.cnf",
         "Fic_conf=only in the second block\n", "Fic_conf=x.cnf\n"},
        {"keys outside the section and in comments do not count", "LANG", "App_conf", "z",
         "; trailing comment of LANG\n", "; trailing comment of LANG\nApp_conf=z\n"},
        {"stray keys before the first section are not in any section", "LANG", "Stray", "s",
         "; trailing comment of LANG\n", "; trailing comment of LANG\nStray=s\n"},
        {"a new section goes at the end, after a blank line", "CONST2", "Rayon_util", "2.5",
         "", "\n\n[CONST2]\nRayon_util=2.5\n"},
        {"a last line without line end is changed in place", "CONST", "Last", "yes",
         "Last=no line end", "Last=yes"},
        {"a value may hold \"=\", \";\" and brackets", "LANG", "Nb_lng", "a=b;[c]",
         "Nb_lng=2\n", "Nb_lng=a=b;[c]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(IniPath(), kMessyFixture);
        std::string expected = kMessyFixture;
        if (c.find.empty()) {
            expected += c.replace;
        } else {
            const size_t at = expected.find(c.find);
            ASSERT_NE(at, std::string::npos);
            expected.replace(at, c.find.size(), c.replace);
        }
        SettingsFile ini(IniPath());
        const SettingsResult result = ini.WriteString(c.section, c.key, c.value);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(Get(IniPath()), expected);
        EXPECT_EQ(ini.Text(), expected);
        EXPECT_EQ(SettingsFile(IniPath()).ReadString(c.section, c.key, "?"), c.value);
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

TEST_F(SettingsFileTest, WritesKeepTheFileLineEnds) {
    for (const std::string& eol : {"\n"s, "\r\n"s, "\r"s}) {
        SCOPED_TRACE(eol == "\n" ? "LF" : eol == "\r" ? "CR" : "CR LF");
        auto lines = [&](std::vector<std::string> items) {
            std::string text;
            for (const auto& item : items) text += item + eol;
            return text;
        };
        // The last line has no line end: a key added after it gives it one.
        Put(IniPath(), lines({"[CONST]", "App_conf=leafpad", "", "[LANG]"}) + "Lng_ind=1");
        SettingsFile ini(IniPath());
        EXPECT_EQ(ini.ReadString("CONST", "App_conf", ""), "leafpad");
        EXPECT_EQ(ini.ReadInteger("LANG", "Lng_ind", 0), 1);
        ASSERT_TRUE(ini.WriteString("CONST", "App_conf", "vi").Ok());
        ASSERT_TRUE(ini.WriteString("CONST", "Opt_conf", "-n").Ok());
        ASSERT_TRUE(ini.WriteInteger("LANG", "Nb_lng", 3).Ok());
        ASSERT_TRUE(ini.WriteBool("NEW", "Visib", false).Ok());
        EXPECT_EQ(Get(IniPath()), lines({"[CONST]", "App_conf=vi", "Opt_conf=-n", "", "[LANG]",
                                         "Lng_ind=1", "Nb_lng=3", "", "[NEW]", "Visib=0"}));
    }
}

TEST_F(SettingsFileTest, OddBytesAreReadAndKept) {
    // A byte-order mark, NUL bytes, invalid UTF-8, mixed line ends. The file's first line
    // end is a lone CR; a line added before an empty LF line must not end in CR, or the two
    // would merge into one CR LF and the blank line would vanish.
    const std::string fixture =
        "\xEF\xBB\xBF[CONST]\r"
        "App_conf=\xFF\xFE\r"
        "\0weird\0line\r"s
        "[LANG]\n"
        "K=v\0w\n"s
        "\n"
        "[\xC3\xA9t\xC3\xA9]\n"
        "\xC3\xA9=\xE2\x82\xAC";
    Put(IniPath(), fixture);
    SettingsFile ini(IniPath());
    EXPECT_EQ(ini.ReadString("CONST", "App_conf", ""), "\xFF\xFE");
    EXPECT_EQ(ini.ReadString("LANG", "K", ""), "v\0w"s);
    EXPECT_EQ(ini.ReadString("\xC3\xA9t\xC3\xA9", "\xC3\xA9", ""), "\xE2\x82\xAC");

    ASSERT_TRUE(ini.WriteString("CONST", "Opt_conf", "\xFF").Ok());
    ASSERT_TRUE(ini.WriteString("LANG", "New", "n").Ok());
    std::string expected = fixture;
    expected.insert(expected.find("\0weird\0line\r"s) + 12, "Opt_conf=\xFF\r");
    expected.insert(expected.find("K=v\0w\n"s) + 6, "New=n\n");
    EXPECT_EQ(Get(IniPath()), expected);
    const SettingsFile reread(IniPath());
    EXPECT_EQ(reread.ReadString("LANG", "New", ""), "n");
    EXPECT_EQ(reread.ReadString("CONST", "Opt_conf", ""), "\xFF");
}

TEST_F(SettingsFileTest, NumbersAreWrittenInTheirShortestReadableForm) {
    struct FloatCase { double value; const char* text; };
    const FloatCase floats[] = {
        {1, "1"}, {0.1, "0.1"}, {6371.5, "6371.5"}, {-2500, "-2500"}, {1e-7, "1e-07"},
        {1.0 / 3, "0.3333333333333333"}, {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    SettingsFile ini(IniPath());
    for (const auto& c : floats) {
        ASSERT_TRUE(ini.WriteFloat("CONST", "Rayon_util", c.value).Ok());
        EXPECT_EQ(ini.ReadString("CONST", "Rayon_util", ""), c.text);
        EXPECT_EQ(SettingsFile(IniPath()).ReadFloat("CONST", "Rayon_util", 0), c.value) << c.text;
    }
    for (const int value : {0, -5, 42, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(ini.WriteInteger("LANG", "Lng_ind", value).Ok());
        EXPECT_EQ(ini.ReadString("LANG", "Lng_ind", ""), std::to_string(value));
        EXPECT_EQ(SettingsFile(IniPath()).ReadInteger("LANG", "Lng_ind", 7), value);
    }
    for (const bool value : {false, true}) {
        ASSERT_TRUE(ini.WriteBool("LANG", "Visib", value).Ok());
        EXPECT_EQ(ini.ReadString("LANG", "Visib", ""), value ? "1" : "0");
        EXPECT_EQ(SettingsFile(IniPath()).ReadBool("LANG", "Visib", !value), value);
    }
}

TEST_F(SettingsFileTest, WritesThatWouldNotReadBackAreRefused) {
    const std::string fixture = "[CONST]\nApp_conf=leafpad\n";
    struct Case { std::string section; std::string key; std::string value; };
    const Case cases[] = {
        {"CONST", "App_conf", "vi\n[LANG]\nLng_ind=5"},  // would inject a section and a key
        {"CONST", "App_conf", "vi\rOpt_conf=x"},
        {"CONST", "App_conf", "vi\0x"s},
        {"CONST", "App\nconf", "vi"},
        {"CONST", "App=conf", "vi"},
        {"CONST", "", "vi"},
        {"CONST", " App_conf", "vi"},
        {"CONST", ";App_conf", "vi"},
        {"CONST", "[LANG]", "vi"},
        {"CO]NST", "App_conf", "vi"},
        {"CONST\n", "App_conf", "vi"},
        {"", "App_conf", "vi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section + "/" + c.key + "=" + c.value);
        Put(IniPath(), fixture);
        SettingsFile ini(IniPath());
        EXPECT_NE(ini.WriteString(c.section, c.key, c.value).error, "");
        EXPECT_EQ(Get(IniPath()), fixture);
        EXPECT_EQ(ini.Text(), fixture);
    }
    SettingsFile ini(IniPath());
    for (const double value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_NE(ini.WriteFloat("CONST", "Rayon_util", value).error, "");
    }
    EXPECT_EQ(Get(IniPath()), fixture);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

TEST_F(SettingsFileTest, PathTakenByADirectoryIsNeitherReadNorReplaced) {
    fs::create_directory(IniPath());
    Put(IniPath() + "/inside", "keep me");
    SettingsFile ini(IniPath());
    EXPECT_NE(ini.ReadProblem(), "");
    EXPECT_EQ(ini.ReadString("CONST", "App_conf", "leafpad"), "leafpad");
    const SettingsResult result = ini.WriteString("CONST", "App_conf", "vi");
    EXPECT_NE(result.error.find(IniPath()), std::string::npos) << result.error;
    EXPECT_TRUE(fs::is_directory(IniPath()));
    EXPECT_EQ(Get(IniPath() + "/inside"), "keep me");
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

TEST_F(SettingsFileTest, DirectoryAppearingAfterTheReadIsNotReplaced) {
    Put(IniPath(), "[CONST]\nApp_conf=leafpad\n");
    SettingsFile ini(IniPath());
    fs::remove(IniPath());
    fs::create_directory(IniPath());
    const SettingsResult result = ini.WriteString("CONST", "App_conf", "vi");
    EXPECT_NE(result.error.find(IniPath()), std::string::npos) << result.error;
    EXPECT_EQ(ini.ReadString("CONST", "App_conf", ""), "leafpad");  // memory unchanged too
    EXPECT_TRUE(fs::is_directory(IniPath()));
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

TEST_F(SettingsFileTest, MissingDirectoryFailsWithItsReason) {
    const std::string path = PathOf("absent/Kelvad.ini");
    SettingsFile ini(path);
    EXPECT_EQ(ini.ReadProblem(), "");  // a missing file is no problem for reading
    const SettingsResult result = ini.WriteString("CONST", "App_conf", "vi");
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(std::strerror(ENOENT)), std::string::npos) << result.error;
    EXPECT_TRUE(Names().empty());
}

// The write runs in a child process whose file-size limit is below the new file's size, so
// the kernel stops the write half-way (EFBIG), as a full disk would; root cannot bypass it.
TEST_F(SettingsFileTest, WriteStoppedHalfWayLeavesTheOldFileWhole) {
    const std::string fixture = "; keep\n[CONST]\nApp_conf=leafpad\n[LANG]\nLng_ind=2\n";
    Put(IniPath(), fixture);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        SettingsFile ini(IniPath());
        const SettingsResult result = ini.WriteString("CONST", "App_conf", "an-editor-with-a-long-name");
        const bool memoryKept = ini.ReadString("CONST", "App_conf", "") == "leafpad";
        if (write(pipeFds[1], result.error.data(), result.error.size()) < 0) _exit(3);
        _exit(result.Ok() ? 1 : memoryKept ? 0 : 2);
    }
    close(pipeFds[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write reported success, 2: memory changed";
    EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
    EXPECT_NE(message.find(IniPath()), std::string::npos) << message;
    EXPECT_EQ(Get(IniPath()), fixture);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

// A directory the user may not write in: the write fails with the system's reason and the
// old file stays byte for byte. Root may write anywhere, so the child drops to "nobody".
TEST_F(SettingsFileTest, DirectoryWithoutWritePermissionKeepsTheOldFile) {
    const std::string fixture = "[CONST]\nApp_conf=leafpad\n";
    Put(IniPath(), fixture);
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    ASSERT_EQ(chmod(IniPath().c_str(), 0644), 0);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        if (getuid() == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(4);
        } else if (chmod(dir_.c_str(), 0555) != 0) {
            _exit(4);
        }
        SettingsFile ini(IniPath());
        const SettingsResult result = ini.WriteString("CONST", "App_conf", "gedit");
        if (write(pipeFds[1], result.error.data(), result.error.size()) < 0) _exit(3);
        _exit(result.Ok() ? 1 : 0);
    }
    close(pipeFds[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(dir_.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 4) << "could not drop the write permission";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
    EXPECT_NE(message.find(std::strerror(EACCES)), std::string::npos) << message;
    EXPECT_EQ(Get(IniPath()), fixture);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

TEST_F(SettingsFileTest, OversizedFileIsNotReadAndNotReplaced) {
    const std::string head = "[CONST]\nApp_conf=x\n;";
    std::string atLimit = head + std::string(kSettingsFileMaxBytes - head.size() - 1, 'p') + "\n";
    ASSERT_EQ(atLimit.size(), kSettingsFileMaxBytes);

    // At the limit: read, and writable while the result stays within it.
    Put(IniPath(), atLimit);
    SettingsFile ini(IniPath());
    EXPECT_EQ(ini.ReadProblem(), "");
    EXPECT_EQ(ini.ReadString("CONST", "App_conf", "dflt"), "x");
    ASSERT_TRUE(ini.WriteString("CONST", "App_conf", "y").Ok());
    atLimit[head.find('x')] = 'y';
    EXPECT_TRUE(Get(IniPath()) == atLimit);  // (a failure would print a megabyte)
    EXPECT_NE(ini.WriteString("CONST", "Opt_conf", "grows").error, "");
    EXPECT_TRUE(Get(IniPath()) == atLimit);

    // One byte more: defaults, and no write.
    const std::string over = atLimit + ";";
    Put(IniPath(), over);
    SettingsFile big(IniPath());
    EXPECT_NE(big.ReadProblem(), "");
    EXPECT_EQ(big.ReadString("CONST", "App_conf", "dflt"), "dflt");
    const SettingsResult result = big.WriteString("CONST", "App_conf", "z");
    EXPECT_NE(result.error.find(IniPath()), std::string::npos) << result.error;
    EXPECT_TRUE(Get(IniPath()) == over);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

TEST_F(SettingsFileTest, ReplacementKeepsPermissionsAndSymbolicLinks) {
    fs::create_directory(dir_ / "real");
    const std::string target = PathOf("real/Kelvad.ini");
    Put(target, "[CONST]\nApp_conf=leafpad\n");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    fs::create_symlink("real/Kelvad.ini", IniPath());

    SettingsFile ini(IniPath());
    ASSERT_TRUE(ini.WriteString("CONST", "App_conf", "vi").Ok());
    EXPECT_TRUE(fs::is_symlink(IniPath()));
    EXPECT_EQ(Get(target), "[CONST]\nApp_conf=vi\n");
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(fs::directory_iterator(dir_ / "real")->path().filename(), "Kelvad.ini");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 1);
}

// Random files built from the characters that matter to the layout: whatever the file,
// a write reads back, and every other key reads as before.
TEST_F(SettingsFileTest, RandomFilesWriteAndReadBack) {
    const std::vector<std::string> pieces = {
        "[", "]", "=", ";", "#", " ", "\t", "\r", "\n", "\r\n", "\0"s, "\xFF", "\xEF\xBB\xBF",
        "S", "s", "T", "K", "k", "L", "v", "[S]", "[T]", "[s]\n", "K=", "L=", "\nK=1\n",
    };
    const std::string sections[] = {"S", "T", "U"};
    const std::string keys[] = {"K", "L", "M"};
    std::mt19937 random(20260212);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (size_t n = pick(24); n > 0; --n) text += pieces[pick(pieces.size())];
        Put(IniPath(), text);
        SettingsFile ini(IniPath());
        const std::string& section = sections[pick(3)];
        const std::string& key = keys[pick(3)];
        const std::string value = "v" + std::to_string(round) + (pick(2) ? "=;[x] y" : "");
        SCOPED_TRACE(::testing::PrintToString(text) + " " + section + "/" + key);

        std::vector<std::string> before;
        for (const auto& s : sections) {
            for (const auto& k : keys) before.push_back(ini.ReadString(s, k, "<none>"));
        }
        ASSERT_TRUE(ini.WriteString(section, key, value).Ok());
        const SettingsFile reread(IniPath());
        EXPECT_EQ(reread.Text(), ini.Text());
        size_t index = 0;
        for (const auto& s : sections) {
            for (const auto& k : keys) {
                const std::string expected = (s == section && k == key) ? value : before[index];
                EXPECT_EQ(reread.ReadString(s, k, "<none>"), expected) << s << "/" << k;
                ++index;
            }
        }
        // The old text is still there, around the one changed or added line.
        const std::string& after = reread.Text();
        size_t common = 0;
        while (common < text.size() && common < after.size() && text[common] == after[common]) ++common;
        size_t tail = 0;
        while (tail < text.size() - common && tail < after.size() - common &&
               text[text.size() - 1 - tail] == after[after.size() - 1 - tail]) {
            ++tail;
        }
        const std::string removed = text.substr(common, text.size() - common - tail);
        EXPECT_EQ(removed.find_first_of("\r\n"), std::string::npos)
            << "lines lost: " << ::testing::PrintToString(removed);
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

// Another program (or the user in an editor) changes the file while Kelvad holds it, as
// when the options dialog is open: a write keeps those changes and changes only its key.
TEST_F(SettingsFileTest, WriteKeepsWhatChangedOnDiskSinceTheRead) {
    Put(IniPath(), "[CONST]\nApp_conf=leafpad\nRayon_util=2\n");
    SettingsFile ini(IniPath());
    Put(IniPath(), "; edited by hand\n[CONST]\nApp_conf=leafpad\nRayon_util=6371.5\n[LANG]\nLng_ind=2\n");
    ASSERT_TRUE(ini.WriteString("CONST", "App_conf", "vi").Ok());
    const std::string expected = "; edited by hand\n[CONST]\nApp_conf=vi\nRayon_util=6371.5\n[LANG]\nLng_ind=2\n";
    EXPECT_EQ(Get(IniPath()), expected);
    EXPECT_EQ(ini.Text(), expected);
    EXPECT_EQ(ini.ReadString("LANG", "Lng_ind", ""), "2");

    // A file removed since the read is created again with the one key, not the old text.
    fs::remove(IniPath());
    ASSERT_TRUE(ini.WriteInteger("LANG", "Lng_ind", 1).Ok());
    EXPECT_EQ(Get(IniPath()), "[LANG]\nLng_ind=1\n");

    // A file that became unreadable since the read is not replaced.
    Put(IniPath(), std::string(kSettingsFileMaxBytes + 1, ';'));
    EXPECT_NE(ini.WriteString("CONST", "App_conf", "ed").error, "");
    EXPECT_EQ(fs::file_size(IniPath()), kSettingsFileMaxBytes + 1);
}

// A link whose target does not exist yet is written through: the target is created and
// the link stays, whether it names its target relatively or absolutely, directly or
// through another link.
TEST_F(SettingsFileTest, DanglingSymbolicLinkIsWrittenThroughToItsTarget) {
    fs::create_directory(dir_ / "real");
    const std::string target = PathOf("real/Kelvad.ini");
    struct Case {
        const char* what;
        std::string link;
    };
    const Case cases[] = {
        {"relative", "real/Kelvad.ini"},
        {"absolute", target},
        {"through a second link", "second-link"},
    };
    fs::create_symlink("real/Kelvad.ini", dir_ / "second-link");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(target);
        fs::remove(IniPath());
        fs::create_symlink(c.link, IniPath());
        SettingsFile ini(IniPath());
        EXPECT_EQ(ini.ReadProblem(), "");
        ASSERT_TRUE(ini.WriteString("CONST", "App_conf", "vi").Ok());
        EXPECT_TRUE(fs::is_symlink(IniPath()));
        EXPECT_EQ(fs::read_symlink(IniPath()), c.link);
        EXPECT_EQ(Get(target), "[CONST]\nApp_conf=vi\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 1);
    }
    // A loop of links is refused, and the links stay.
    fs::remove(IniPath());
    fs::remove(dir_ / "second-link");
    fs::create_symlink("second-link", IniPath());
    fs::create_symlink("Kelvad.ini", dir_ / "second-link");
    SettingsFile loop(IniPath());
    EXPECT_NE(loop.WriteString("CONST", "App_conf", "vi").error, "");
    EXPECT_TRUE(fs::is_symlink(IniPath()));
    EXPECT_TRUE(fs::is_symlink(dir_ / "second-link"));
}

// The replacement keeps the owner and group of the old file where the writer may give
// them, as root may (and an ordinary user for his own file and his groups).
TEST_F(SettingsFileTest, ReplacementKeepsTheOwner) {
    if (getuid() != 0) GTEST_SKIP() << "only root can make a file owned by another user";
    Put(IniPath(), "[CONST]\nApp_conf=leafpad\n");
    ASSERT_EQ(chown(IniPath().c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(IniPath().c_str(), 0604), 0);
    SettingsFile ini(IniPath());
    ASSERT_TRUE(ini.WriteString("CONST", "App_conf", "vi").Ok());
    struct stat st {};
    ASSERT_EQ(stat(IniPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(Get(IniPath()), "[CONST]\nApp_conf=vi\n");
}

// Temporary files that an interrupted write left (named as the writer names them, and
// older than a minute) go with the next write; anything else stays.
TEST_F(SettingsFileTest, WriteRemovesStaleTemporaryFiles) {
    Put(IniPath(), "[CONST]\nApp_conf=leafpad\n");
    const std::vector<std::string> stale = {"Kelvad.ini.tmpab12cd", "Kelvad.ini.tmp000000"};
    const std::vector<std::string> kept = {
        "Kelvad.ini.tmpzz99zz",   // too young: another Kelvad may be writing it
        "Kelvad.ini.tmp-notes",   // not a name the writer makes
        "Kelvad.ini.tmpABCDEF",   // nor this one
        "Kelvad.ini.tmpab12cd7",  // nor this one
        "Other.ini.tmpab12cd",    // beside another file
    };
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const std::string& name : stale) {
        Put(PathOf(name), "[CONST]\nApp_conf=half");
        fs::last_write_time(PathOf(name), old);
    }
    for (const std::string& name : kept) {
        Put(PathOf(name), "x");
        if (name != "Kelvad.ini.tmpzz99zz") fs::last_write_time(PathOf(name), old);
    }
    fs::create_directory(dir_ / "Kelvad.ini.tmpdirect");  // a directory of that form stays too
    fs::last_write_time(dir_ / "Kelvad.ini.tmpdirect", old);

    SettingsFile ini(IniPath());
    ASSERT_TRUE(ini.WriteString("CONST", "App_conf", "vi").Ok());
    std::vector<std::string> expected = kept;
    expected.push_back("Kelvad.ini");
    expected.push_back("Kelvad.ini.tmpdirect");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
}

// What a write did in a child process that may not create files in the test directory (as
// user "nobody" when the test runs as root, else with the directory made read-only), with
// an optional file-size limit.
struct ChildWrite {
    int status = -1;  // the child's exit status: 0 written, 1 refused, 4 could not set up
    std::string message;
};

ChildWrite WriteWithoutDirectoryPermission(const fs::path& dir, const std::string& path, rlim_t sizeLimit = 0) {
    ChildWrite outcome;
    chmod(dir.c_str(), 0755);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return outcome;
    const pid_t child = fork();
    if (child < 0) return outcome;
    if (child == 0) {
        close(pipeFds[0]);
        if (sizeLimit != 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{sizeLimit, sizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        }
        if (getuid() == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(4);
        } else if (chmod(dir.c_str(), 0555) != 0) {
            _exit(4);
        }
        SettingsFile ini(path);
        const SettingsResult result = ini.WriteString("CONST", "App_conf", "an-editor-with-a-long-name");
        if (write(pipeFds[1], result.error.data(), result.error.size()) < 0) _exit(3);
        _exit(result.Ok() ? 0 : 1);
    }
    close(pipeFds[1]);
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        outcome.message.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    chmod(dir.c_str(), 0700);
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    return outcome;
}

// A settings file the user may write in a directory he may not (a shared install): no
// temporary file can be made, so the file is rewritten in place, and nothing else appears.
TEST_F(SettingsFileTest, FileWritableInAnUnwritableDirectoryIsRewrittenInPlace) {
    const std::string fixture = "; shared\n[CONST]\nApp_conf=leafpad\nRayon_util=2\n";
    Put(IniPath(), fixture);
    ASSERT_EQ(chmod(IniPath().c_str(), 0666), 0);
    struct stat before {};
    ASSERT_EQ(stat(IniPath().c_str(), &before), 0);

    const ChildWrite result = WriteWithoutDirectoryPermission(dir_, IniPath());
    ASSERT_NE(result.status, 4) << "could not drop the write permission";
    EXPECT_EQ(result.status, 0) << result.message;
    EXPECT_EQ(Get(IniPath()), "; shared\n[CONST]\nApp_conf=an-editor-with-a-long-name\nRayon_util=2\n");
    struct stat after {};
    ASSERT_EQ(stat(IniPath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, not a replacement
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

// The rewrite in place is stopped by a file-size limit between the old and the new size, as
// a full disk would stop it (the limit stops the journal's copy of the new text first): the
// write is reported with its reason and the old bytes stay.
TEST_F(SettingsFileTest, RewriteInPlaceThatFailsPutsTheOldBytesBack) {
    const std::string fixture = "[CONST]\nApp_conf=leafpad\n";  // 26 bytes; the new text has 45
    Put(IniPath(), fixture);
    ASSERT_EQ(chmod(IniPath().c_str(), 0666), 0);
    const ChildWrite result = WriteWithoutDirectoryPermission(dir_, IniPath(), 32);
    ASSERT_NE(result.status, 4) << "could not set up the child";
    EXPECT_EQ(result.status, 1) << "the write reported success";
    EXPECT_NE(result.message.find(std::strerror(EFBIG)), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(IniPath()), std::string::npos) << result.message;
    EXPECT_EQ(Get(IniPath()), fixture);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

// A rewrite in place killed (SIGKILL) at any moment: the next read finds the whole old or the
// whole new settings, never new bytes followed by old ones. The child rewrites the file in
// place over and over, alternating two large values so that a kill inside a write or
// between writing and cutting the file to size would show; it is killed after a delay that
// sweeps the length of a write.
TEST_F(SettingsFileTest, RewriteInPlaceKilledAtAnyMomentLeavesWholeSettings) {
    const std::string head = "; shared\n[CONST]\nApp_conf=";
    const std::string tail = "\nRayon_util=2\n[UNKNOWN]\nkept line\n";
    const std::string values[] = {std::string(30000, 'a'), std::string(70000, 'b'), "x"};
    // On tmpfs where there is one: without the disk's flushes a write is short, so the kills
    // land inside writes far more often.
    std::string shm = "/dev/shm/kelvad-ini-XXXXXX";
    const fs::path dir = mkdtemp(shm.data()) != nullptr ? fs::path(shm) : dir_;
    const std::string ini = (dir / "Kelvad.ini").string();
    Put(ini, head + values[2] + tail);
    ASSERT_EQ(chmod(ini.c_str(), 0666), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            if (getuid() == 0) {
                if (setgid(65534) != 0 || setuid(65534) != 0) _exit(4);
            } else if (chmod(dir.c_str(), 0555) != 0) {
                _exit(4);
            }
            if (write(ready[1], "r", 1) != 1) _exit(3);
            for (int i = 0;; ++i) {
                SettingsFile settings(ini);
                if (!settings.WriteString("CONST", "App_conf", values[i % 2]).Ok()) _exit(5);
            }
        }
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        chmod(dir.c_str(), 0755);
        ASSERT_TRUE(started) << "the child could not drop the write permission";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child's write failed: " << WEXITSTATUS(status);

        const std::string text = SettingsFile(ini).Text();
        bool whole = false;
        for (const std::string& value : values) whole = whole || text == head + value + tail;
        if (!whole && dir != dir_) fs::remove_all(dir);
        ASSERT_TRUE(whole) << "round " << round << ": torn settings of " << text.size() << " bytes, "
                           << std::count(text.begin(), text.end(), 'a') << " a, "
                           << std::count(text.begin(), text.end(), 'b') << " b";
        for (const std::string& name : CacheFiles()) EXPECT_FALSE(name.ends_with(".journal")) << name;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Kelvad.ini"});
    if (dir != dir_) fs::remove_all(dir);
}

// Without a place for the journal (here a cache directory that is a file), a rewrite in
// place is refused rather than done without one; the old file stays.
TEST_F(SettingsFileTest, RewriteInPlaceWithoutAJournalIsRefused) {
    const std::string fixture = "[CONST]\nApp_conf=leafpad\n";
    Put(IniPath(), fixture);
    ASSERT_EQ(chmod(IniPath().c_str(), 0666), 0);
    const std::string notADirectory = (cacheDir_ / "plain-file").string();
    Put(notADirectory, "x");
    setenv("XDG_CACHE_HOME", notADirectory.c_str(), 1);
    const ChildWrite result = WriteWithoutDirectoryPermission(dir_, IniPath());
    ASSERT_NE(result.status, 4) << "could not set up the child";
    EXPECT_EQ(result.status, 1) << "the write reported success";
    EXPECT_NE(result.message.find(IniPath()), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(std::strerror(ENOTDIR)), std::string::npos) << result.message;
    EXPECT_EQ(Get(IniPath()), fixture);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

// A settings file the user made read-only, in a directory he may write: the rename could
// replace it, but his choice stands. The write is refused with the reason, the file keeps
// its bytes, its mode and its inode. (Root may write any file: the mode alone decides.)
TEST_F(SettingsFileTest, ReadOnlyFileIsNotReplaced) {
    const std::string fixture = "[CONST]\nApp_conf=leafpad\n";
    Put(IniPath(), fixture);
    ASSERT_EQ(chmod(IniPath().c_str(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(stat(IniPath().c_str(), &before), 0);
    SettingsFile ini(IniPath());
    const SettingsResult result = ini.WriteString("CONST", "App_conf", "gedit");
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find(IniPath()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(std::strerror(EACCES)), std::string::npos) << result.error;
    EXPECT_EQ(ini.ReadString("CONST", "App_conf", ""), "leafpad");
    EXPECT_EQ(Get(IniPath()), fixture);
    struct stat after {};
    ASSERT_EQ(stat(IniPath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0444u);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kelvad.ini"});
}

TEST(ProgramDirectoryTest, IsTheDirectoryOfTheRunningBinary) {
    const std::string dir = ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.front(), '/');
    EXPECT_EQ(dir.back(), '/');
    // The test binary as it was started, resolved independently of /proc/self/exe.
    char* started = realpath(program_invocation_name, nullptr);
    ASSERT_NE(started, nullptr) << program_invocation_name;
    const std::string binary = started;
    std::free(started);
    EXPECT_EQ(dir, binary.substr(0, binary.rfind('/') + 1));
    EXPECT_EQ(ProgramFile("Kelvad.ini"), dir + "Kelvad.ini");

    // The current directory plays no part.
    const fs::path before = fs::current_path();
    fs::current_path(fs::temp_directory_path());
    EXPECT_EQ(ProgramDirectory(), dir);
    fs::current_path(before);
}

}  // namespace
}  // namespace kelvad
