// Every reader of outside files (settings, language, configuration) against the files a
// user's machine can hold: missing, forbidden, a directory, empty, binary, 100 MB, CR-only
// line ends, invalid UTF-8. None may crash, hang or read without bound.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <glib.h>

#include "files/language_file.h"
#include "files/settings_file.h"
#include "solver/configuration_file.h"

namespace kelvad {
namespace {

class FileReadersTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kelvad-readers-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);  // "nobody" may look inside
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    // A 100 MB file that takes no disk space: its bytes read as NUL.
    std::string Huge(const std::string& name) {
        const int fd = open(Path(name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(ftruncate(fd, 100L << 20), 0);
        close(fd);
        return Path(name);
    }
    // Runs `check` in a child process without the right to read other users' files.
    static bool AsNobody(const std::function<bool()>& check) {
        const pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(4);
            _exit(check() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string dir_;
};

TEST_F(FileReadersTest, SettingsFile) {
    struct Case { std::string path; bool problem; };
    ASSERT_EQ(mkdir(Path("dir.ini").c_str(), 0755), 0);
    const Case cases[] = {
        {Path("missing.ini"), false},
        {Path("dir.ini"), true},
        {Write("empty.ini", ""), false},
        {Write("binary.ini", std::string("\0\xff[CONST]\0App_conf=x\n", 21)), false},
        {Huge("huge.ini"), true},
        {Write("cr.ini", "[CONST]\rApp_conf=vi\rOpt_conf=-n\r"), false},
        {Write("utf8.ini", "[CONST]\nApp_conf=\xff\xfe\n"), false},
    };
    for (const Case& c : cases) {
        SettingsFile settings(c.path);
        EXPECT_EQ(!settings.ReadProblem().empty(), c.problem) << c.path;
        // An unreadable file gives every default and refuses to be replaced.
        if (c.problem) {
            EXPECT_EQ(settings.ReadString("CONST", "App_conf", "leafpad"), "leafpad");
            EXPECT_FALSE(settings.WriteString("CONST", "App_conf", "x").Ok()) << c.path;
        }
    }
    EXPECT_EQ(SettingsFile(Path("cr.ini")).ReadString("CONST", "Opt_conf", ""), "-n");
    struct stat st {};
    ASSERT_EQ(stat(Path("huge.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 100L << 20);  // not rewritten
    const std::string locked = Write("locked.ini", "[CONST]\nApp_conf=vi\n");
    ASSERT_EQ(chmod(locked.c_str(), 0600), 0);
    EXPECT_TRUE(AsNobody([&] {
        SettingsFile settings(locked);
        return !settings.ReadProblem().empty() && settings.ReadString("CONST", "App_conf", "leafpad") == "leafpad" &&
               !settings.WriteString("CONST", "App_conf", "x").Ok();
    }));
}

TEST_F(FileReadersTest, LanguageFile) {
    ASSERT_EQ(mkdir(Path("dir.lng").c_str(), 0755), 0);
    EXPECT_FALSE(ReadLanguageFile(Path("missing.lng"), 0).readable);
    EXPECT_FALSE(ReadLanguageFile(Path("dir.lng"), 0).readable);
    EXPECT_FALSE(ReadLanguageFile(Huge("huge.lng"), 0).readable);
    EXPECT_TRUE(ReadLanguageFile(Write("empty.lng", ""), 0).lines.empty());
    const LanguageFile cr = ReadLanguageFile(Write("cr.lng", "MTri_8='Error'\rMTri_9='Warning'\r"), 0);
    ASSERT_EQ(cr.lines.size(), 2u);
    EXPECT_EQ(cr.lines[1].value, "Warning");
    const LanguageFile mixed = ReadLanguageFile(
        Write("mixed.lng", std::string("MTri_8='\xff'\nMTri_9='ok'\n\0\x01MTri_10='x'\n", 37)), 0);
    ASSERT_EQ(mixed.lines.size(), 1u);  // the invalid line and the NUL-led line are dropped
    EXPECT_EQ(mixed.lines[0].value, "ok");
    const std::string locked = Write("locked.lng", "MTri_8='Error'\n");
    ASSERT_EQ(chmod(locked.c_str(), 0600), 0);
    EXPECT_TRUE(AsNobody([&] { return !ReadLanguageFile(locked, 0).readable; }));
}

TEST_F(FileReadersTest, ConfigurationFile) {
    ASSERT_EQ(mkdir(Path("dir.cnf").c_str(), 0755), 0);
    EXPECT_EQ(ReadConfigurationFile(Path("missing.cnf")).status, ConfigurationFileStatus::Missing);
    EXPECT_EQ(ReadConfigurationFile(Path("dir.cnf")).status, ConfigurationFileStatus::Unreadable);
    EXPECT_TRUE(ReadConfigurationFile(Write("empty.cnf", "")).lines.empty());
    // 100 MB of NUL bytes: read up to the file bound, lines cut to theirs.
    const ConfigurationFileLines huge = ReadConfigurationFile(Huge("huge.cnf"));
    std::size_t bytes = 0;
    for (const std::string& line : huge.lines) {
        EXPECT_LE(line.size(), kConfigurationLineMax * 3);
        bytes += line.size();
    }
    EXPECT_LE(bytes, kConfigurationFileMax * 3);
    const ConfigurationFileLines cr = ReadConfigurationFile(Write("cr.cnf", "Kelvad1\rA\r\r\r\r\r\r---\rB\r"));
    const ConfigurationList list = ParseConfigurationList(cr.lines);
    ASSERT_EQ(list.blocks.size(), 2u);
    EXPECT_EQ(list.blocks[1].name, "B");
    // A CR LF pair split between two reads of the file is one line end, not two.
    const std::string split = std::string(65535, 'x') + "\r\nKelvad1\nA\n";
    const ConfigurationFileLines chunked = ReadConfigurationFile(Write("split.cnf", split));
    ASSERT_EQ(chunked.lines.size(), 3u);
    EXPECT_EQ(chunked.lines[1], "Kelvad1");
    const ConfigurationFileLines bad = ReadConfigurationFile(Write("utf8.cnf", "Kelvad1\n\xff\xfe name\n"));
    for (const ConfigurationBlock& b : ParseConfigurationList(bad.lines).blocks)
        EXPECT_TRUE(g_utf8_validate(b.name.data(), static_cast<gssize>(b.name.size()), nullptr));
    const std::string locked = Write("locked.cnf", "Kelvad1\nA\n");
    ASSERT_EQ(chmod(locked.c_str(), 0600), 0);
    EXPECT_TRUE(AsNobody([&] { return ReadConfigurationFile(locked).status == ConfigurationFileStatus::Unreadable; }));
}

}  // namespace
}  // namespace kelvad
