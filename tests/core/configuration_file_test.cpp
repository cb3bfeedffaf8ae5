// The configuration file reader and the parsing of its blocks, on small fixture texts: header
// versions, line ends, terminators, fields, kinds, flags, signs, units, values, comments, and
// files that are no configuration file at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <glib.h>

#include "solver/configuration_file.h"

namespace kelvad {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::vector<std::string> Names(const ConfigurationList& list) {
    std::vector<std::string> names;
    for (const ConfigurationBlock& b : list.blocks) names.push_back(b.name);
    return names;
}

ConfigurationList Parse(const std::string& text) { return ParseConfigurationList(SplitConfigurationLines(text)); }

// The content of the first block named `name` in `text`.
ConfigurationBlockContent Block(const std::string& text, const std::string& name = "Conf") {
    const std::vector<std::string> lines = SplitConfigurationLines(text);
    const ConfigurationList list = ParseConfigurationList(lines);
    const std::optional<std::size_t> b = FindConfigurationBlock(list, name);
    EXPECT_TRUE(b.has_value()) << name;
    if (!b) return {};
    return ParseConfigurationBlock(lines, list.blocks[*b], list.version);
}

// ---- Lines -------------------------------------------------------------------------------------

TEST(ConfigurationLines, LfAndCrLfEndLinesAlike) {
    const std::vector<std::string> expected = {"a", "b", "", "c"};
    EXPECT_EQ(SplitConfigurationLines("a\nb\n\nc\n"), expected);
    EXPECT_EQ(SplitConfigurationLines("a\r\nb\r\n\r\nc\r\n"), expected);
    EXPECT_EQ(SplitConfigurationLines("a\r\nb\n\r\nc"), expected);  // mixed, no final line end
    EXPECT_TRUE(SplitConfigurationLines("").empty());
    EXPECT_EQ(SplitConfigurationLines("\n"), std::vector<std::string>{""});
    // A lone CR ends a line too (old Macintosh files), as in the other readers.
    EXPECT_EQ(SplitConfigurationLines("a\rb\r\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitConfigurationLines("a\r\rb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(ConfigurationLines, InvalidBytesAndNulBecomeReplacementCharacters) {
    const std::vector<std::string> lines = SplitConfigurationLines("Ca\xff" "dran\n\0x\n"s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Ca\xEF\xBF\xBD" "dran");
    EXPECT_EQ(lines[1], "\xEF\xBF\xBD" "x");
    // Valid UTF-8 passes unchanged.
    EXPECT_EQ(SplitConfigurationLines("Décl.~DC,φ\n")[0], "Décl.~DC,φ");
}

TEST(ConfigurationLines, LongLinesAreCut) {
    const std::string longLine(1'000'000, 'x');
    const std::vector<std::string> lines = SplitConfigurationLines("Kelvad1\n" + longLine + "\r\nnext\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].size(), kConfigurationLineMax);
    EXPECT_EQ(lines[2], "next");
    // A CR right after a line of exactly the maximum still belongs to the line end.
    const std::string exact(kConfigurationLineMax, 'y');
    EXPECT_EQ(SplitConfigurationLines(exact + "\r\n")[0], exact);
    // A cut through a multi-byte character leaves valid UTF-8.
    std::string cut = std::string(kConfigurationLineMax - 1, 'e') + "é";
    const std::string line = SplitConfigurationLines(cut + "\n")[0];
    EXPECT_TRUE(g_utf8_validate(line.data(), static_cast<gssize>(line.size()), nullptr));
}

// ---- Header and blocks ---------------------------------------------------------------------------

TEST(ConfigurationHeader, VersionFromTheCharacterAfterTheMarker) {
    EXPECT_EQ(HeaderVersion("Kelvad0"), 0);
    EXPECT_EQ(HeaderVersion("Kelvad1"), 1);
    EXPECT_EQ(HeaderVersion("; fichier Kelvad2 de test"), 2);
    EXPECT_EQ(HeaderVersion("Kelvad9"), 9);
    EXPECT_EQ(HeaderVersion("Kelvad"), 1);
    EXPECT_EQ(HeaderVersion("Kelvad configurations"), 1);
    EXPECT_EQ(HeaderVersion("Kelvadx"), 1);
    EXPECT_FALSE(HeaderVersion("kelvad1").has_value());  // the marker is compared exactly
    EXPECT_FALSE(HeaderVersion("Route").has_value());
}

TEST(ConfigurationList, VersionOneHeaderIsNotListed) {
    const ConfigurationList list = Parse("Kelvad1\nRoute\nn\nf\ns\nu\nv\n---\nSoleil\nn\n---\n");
    EXPECT_EQ(list.version, 1);
    EXPECT_TRUE(list.headerSeen);
    EXPECT_FALSE(list.tooNew);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Route", "Soleil"}));
}

TEST(ConfigurationList, VersionZeroHeaderIsNotListedEither) {
    // The lookup uses this same parse: a header of version 0 is no block for it either.
    const ConfigurationList list = Parse("Kelvad0\r\nRoute\r\nn\r\n---\r\n");
    EXPECT_EQ(list.version, 0);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Route"});
    EXPECT_FALSE(FindConfigurationBlock(list, "Kelvad0").has_value());
}

TEST(ConfigurationList, NoHeaderIsVersionZero) {
    const ConfigurationList list = Parse("Route\nn\nf\ns\n---\nSoleil\nn\n");
    EXPECT_EQ(list.version, 0);
    EXPECT_FALSE(list.headerSeen);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Route", "Soleil"}));
}

TEST(ConfigurationList, VersionAboveOneStopsTheReading) {
    ConfigurationList list = Parse("Kelvad2\nRoute\nn\n---\n");
    EXPECT_EQ(list.version, 2);
    EXPECT_TRUE(list.tooNew);
    EXPECT_TRUE(list.blocks.empty());
    // Blocks before a late header stay listed: while no header has been seen, any line that
    // begins a block and holds the marker is the header.
    list = Parse("Route\nn\n---\nKelvad3 plus tard\nSoleil\n---\n");
    EXPECT_TRUE(list.tooNew);
    EXPECT_EQ(list.version, 3);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Route"});
    // Once a header has been seen, the marker in a name is only a name.
    list = Parse("Kelvad1\nRoute\n---\nKelvad2 démo\nn\n---\n");
    EXPECT_FALSE(list.tooNew);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Route", "Kelvad2 démo"}));
}

TEST(ConfigurationList, LastBlockWithoutTerminatorAndEmptyLineAfterTheLast) {
    ConfigurationList list = Parse("Kelvad1\nA\nn\n---\nB\nn\nf");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(list.blocks[1].end, 7u);  // runs to the end of the file
    // Every line after a terminator begins a block, an empty one too.
    list = Parse("Kelvad1\nA\nn\n---\n\n");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", ""}));
    // That block's name is the file's last line: there is nothing to apply.
    EXPECT_FALSE(FindConfigurationBlock(list, "").has_value());
    // A header alone lists nothing.
    EXPECT_TRUE(Parse("Kelvad1\n").blocks.empty());
    EXPECT_TRUE(Parse("").blocks.empty());
}

TEST(ConfigurationList, LookupByNameAndOccurrence) {
    const ConfigurationList list = Parse("Kelvad1\nA\nfirst\n---\nB\nn\n---\nA\nsecond\n---\n");
    EXPECT_EQ(FindConfigurationBlock(list, "A", 0), 0u);
    EXPECT_EQ(FindConfigurationBlock(list, "A", 1), 2u);
    EXPECT_FALSE(FindConfigurationBlock(list, "A", 2).has_value());
    EXPECT_EQ(FindConfigurationBlock(list, "B"), 1u);
    EXPECT_FALSE(FindConfigurationBlock(list, "C").has_value());
    EXPECT_FALSE(FindConfigurationBlock(list, "a").has_value());  // names compare exactly
    EXPECT_FALSE(FindConfigurationBlock(list, "n").has_value());  // a line inside a block is no name
}

// ---- Lines of a block ----------------------------------------------------------------------------

TEST(ConfigurationFields, SplitAndTrim) {
    EXPECT_EQ(SplitFields(""), std::vector<std::string>{""});
    EXPECT_EQ(SplitFields("a,,c"), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(SplitFields("1,2,3,4,5,6,7,8"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(SplitFields("a,"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(TrimField(" \t12 \x01"), "12");
    EXPECT_EQ(TrimField("  "), "");
    EXPECT_EQ(TrimField("1 2"), "1 2");
}

TEST(ConfigurationFields, KindsAndSignLetters) {
    EXPECT_EQ(LinkKindIndex("AH"), 0);
    EXPECT_EQ(LinkKindIndex("dc"), 1);
    EXPECT_EQ(LinkKindIndex("Hr"), 2);
    EXPECT_EQ(LinkKindIndex("ST"), 3);
    EXPECT_EQ(LinkKindIndex("az"), 4);
    EXPECT_EQ(LinkKindIndex("XY"), -1);
    EXPECT_EQ(LinkKindIndex(""), -1);
    EXPECT_EQ(LinkKindIndex("AH "), -1);
    EXPECT_EQ(SignLetterCode('Q'), 2);
    EXPECT_EQ(SignLetterCode('R'), 1);
    EXPECT_EQ(SignLetterCode('S'), -1);
    EXPECT_EQ(SignLetterCode('T'), -2);
    EXPECT_FALSE(SignLetterCode('q').has_value());  // letters are upper case
    EXPECT_FALSE(SignLetterCode(' ').has_value());
}

TEST(ConfigurationBlockContent, NamesWithAndWithoutKinds) {
    const ConfigurationBlockContent b =
        Block("Kelvad1\nConf\nHaut.,Décl.~dc,Lat.~XY,AH~AH,Az~AZ,q~az\n\n\n\n\n---\n");
    EXPECT_EQ(b.names, (std::array<std::string, 6>{"Haut.", "Décl.", "Lat.", "AH", "Az", "q"}));
    EXPECT_EQ(b.linkKind, (std::array<int, 6>{-1, 1, -1, 0, 4, -1}));  // lower case links; XY and a second AZ do not
    EXPECT_EQ(b.hadTilde, (std::array<bool, 6>{false, true, true, true, true, true}));
    EXPECT_EQ(b.namePresent, (std::array<bool, 6>{true, true, true, true, true, true}));
}

TEST(ConfigurationBlockContent, FieldsBeyondSixAndMissingFields) {
    ConfigurationBlockContent b = Block("Conf\nu,v,w,x,y,z,extra~AH\n");
    EXPECT_EQ(b.names[5], "z");
    EXPECT_EQ(b.linkKind, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
    b = Block("Conf\nu,v\n");
    EXPECT_EQ(b.namePresent, (std::array<bool, 6>{true, true, false, false, false, false}));
    // An empty names line is one empty field: the first name is empty.
    b = Block("Conf\n\n");
    EXPECT_TRUE(b.namePresent[0]);
    EXPECT_EQ(b.names[0], "");
    // A name is used as it stands, blanks included; the part after "~" is the kind.
    b = Block("Conf\n a ,~HR,c~\n");
    EXPECT_EQ(b.names[0], " a ");
    EXPECT_EQ(b.names[1], "");
    EXPECT_EQ(b.linkKind[1], 2);
    EXPECT_EQ(b.names[2], "c");
    EXPECT_EQ(b.linkKind[2], -1);
}

TEST(ConfigurationBlockContent, FlagsLines) {
    ConfigurationBlockContent b = Block("Conf\nn\nOOOOOO\n");
    EXPECT_EQ(b.complement, (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_FALSE(b.plane);
    b = Block("Conf\nn\nOOOLOO\n");  // L in position 4 does nothing
    EXPECT_FALSE(b.plane);
    EXPECT_EQ(b.complement, (std::array<bool, 6>{true, true, true, false, true, true}));
    for (const char* flags : {"L", "OL", "OOL", "LOOOOO"}) {
        b = Block("Conf\nn\n"s + flags + "O\n");
        EXPECT_TRUE(b.plane) << flags;
        EXPECT_FALSE(b.complement[0] || b.complement[1] || b.complement[2]) << flags;  // cleared by L
    }
    b = Block("Conf\nn\n-O--oO-O\n");  // other characters, lower case and positions after 6 ignored
    EXPECT_EQ(b.complement, (std::array<bool, 6>{false, true, false, false, false, true}));
    b = Block("Conf\nn\n\n");
    EXPECT_EQ(b.complement, (std::array<bool, 6>{}));
}

TEST(ConfigurationBlockContent, SignsLines) {
    struct Case {
        const char* signs;
        std::array<int, 3> codes;
        int orientation;
    };
    const Case cases[] = {
        {"QRS", {2, 1, -1}, 1}, {"TTT", {-2, -2, -2}, 1}, {"QR", {2, 1, 0}, 1},  {"QRX", {2, 1, 0}, 0},
        {"", {0, 0, 0}, 1},     {"...", {0, 0, 0}, 0},    {"QRSQ", {2, 1, -1}, 1}, {" RS", {0, 1, -1}, 0},
        {"qrs", {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        const ConfigurationBlockContent b = Block("Conf\nn\nf\n"s + c.signs + "\n");
        EXPECT_EQ(b.signCode, c.codes) << c.signs;
        EXPECT_EQ(b.orientation, c.orientation) << c.signs;
    }
}

TEST(ConfigurationBlockContent, UnitsAndValuesOfVersionOne) {
    const ConfigurationBlockContent b =
        Block("Kelvad1\nConf\nn\nf\ns\n °° , , M,h,xyz,hv,°\n 12 ,, 40,-0°50 , ,x,9\ntexte\n---\n");
    EXPECT_TRUE(b.hasUnitsAndValues);
    EXPECT_EQ(b.units, (std::array<std::string, 6>{"°°", "", "M", "h", "xyz", "hv"}));
    EXPECT_EQ(b.values, (std::array<std::string, 6>{"12", "", "40", "-0°50", "", "x"}));
    EXPECT_EQ(b.description, "texte\r\n");
}

TEST(ConfigurationBlockContent, VersionZeroHasNoUnitOrValueLine) {
    const ConfigurationBlockContent b = Block("Conf\nn\nf\ns\n°°,M\n12\n---\n");
    EXPECT_FALSE(b.hasUnitsAndValues);
    EXPECT_EQ(b.units, (std::array<std::string, 6>{}));
    EXPECT_EQ(b.description, "°°,M\r\n12\r\n");  // they are description lines there
}

TEST(ConfigurationBlockContent, DescriptionWithoutCommentsOrTerminator) {
    ConfigurationBlockContent b =
        Block("Kelvad1\r\nConf\r\nn\r\nf\r\ns\r\nu\r\nv\r\nPremière ligne\r\n; un commentaire\r\n\r\n  ;pas un\r\n---\r\n"
              "Autre\r\nx\r\n---\r\n");
    EXPECT_EQ(b.description, "Première ligne\r\n\r\n  ;pas un\r\n");
    // The last block of the file, terminated: neither the terminator nor an extra empty line.
    b = Block("Kelvad1\nA\n---\nConf\nn\nf\ns\nu\nv\nfin\n---\n");
    EXPECT_EQ(b.description, "fin\r\n");
    b = Block("Kelvad1\nConf\nn\nf\ns\nu\nv\nfin");
    EXPECT_EQ(b.description, "fin\r\n");
}

TEST(ConfigurationBlockContent, AShortBlockNeverReadsTheNextOne) {
    const std::vector<std::string> lines = SplitConfigurationLines("Kelvad1\nConf\nx,y\n---\nNext\nOOO\nQRS\n---\n");
    const ConfigurationList list = ParseConfigurationList(lines);
    const ConfigurationBlockContent b = ParseConfigurationBlock(lines, list.blocks[0], list.version);
    EXPECT_EQ(b.names[0], "x");
    EXPECT_EQ(b.complement, (std::array<bool, 6>{}));
    EXPECT_EQ(b.signCode, (std::array<int, 3>{}));
    EXPECT_EQ(b.orientation, 1);
    EXPECT_EQ(b.description, "");
}

// ---- Files ---------------------------------------------------------------------------------------

class ConfigurationFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelvad-cnf-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path dir_;
};

TEST_F(ConfigurationFileTest, ReadsAFile) {
    const ConfigurationFileLines file = ReadConfigurationFile(Write("a.cnf", "Kelvad1\r\nRoute\r\nn\r\n---\r\n"));
    EXPECT_EQ(file.status, ConfigurationFileStatus::Read);
    EXPECT_EQ(file.lines, (std::vector<std::string>{"Kelvad1", "Route", "n", "---"}));
}

TEST_F(ConfigurationFileTest, MissingDirectoryAndFifo) {
    EXPECT_EQ(ReadConfigurationFile((dir_ / "none.cnf").string()).status, ConfigurationFileStatus::Missing);
    EXPECT_EQ(ReadConfigurationFile((dir_ / "none" / "x.cnf").string()).status, ConfigurationFileStatus::Missing);
    EXPECT_EQ(ReadConfigurationFile("").status, ConfigurationFileStatus::Missing);
    fs::create_directory(dir_ / "d.cnf");
    EXPECT_EQ(ReadConfigurationFile((dir_ / "d.cnf").string()).status, ConfigurationFileStatus::Unreadable);
    // A FIFO must not hold the reader waiting for a writer.
    const std::string fifo = (dir_ / "f.cnf").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadConfigurationFile(fifo).status, ConfigurationFileStatus::Unreadable);
}

// Root reads any file, so the reading runs in a child that drops to "nobody" first.
TEST_F(ConfigurationFileTest, UnreadableFile) {
    const std::string path = Write("locked.cnf", "Kelvad1\nA\n");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(4);
        _exit(ReadConfigurationFile(path).status == ConfigurationFileStatus::Unreadable ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "4: could not drop privileges, 1: the file was read";
}

TEST_F(ConfigurationFileTest, MegabyteLineAndBinaryGarbage) {
    const auto start = std::chrono::steady_clock::now();
    std::string text = "Kelvad1\nA\n" + std::string(1 << 20, 'z') + "\nO\n---\nB\n";
    ConfigurationFileLines file = ReadConfigurationFile(Write("long.cnf", text));
    ASSERT_EQ(file.status, ConfigurationFileStatus::Read);
    ASSERT_EQ(file.lines.size(), 6u);
    EXPECT_EQ(file.lines[2].size(), kConfigurationLineMax);
    EXPECT_EQ(Names(ParseConfigurationList(file.lines)), (std::vector<std::string>{"A", "B"}));

    std::mt19937 random(4);
    std::string garbage(300'000, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    file = ReadConfigurationFile(Write("garbage.cnf", garbage));
    ASSERT_EQ(file.status, ConfigurationFileStatus::Read);
    const ConfigurationList list = ParseConfigurationList(file.lines);
    for (const ConfigurationBlock& b : list.blocks) {
        EXPECT_LE(b.name.size(), kConfigurationLineMax + 3);
        EXPECT_TRUE(g_utf8_validate(b.name.data(), static_cast<gssize>(b.name.size()), nullptr));
        EXPECT_EQ(b.name.find('\0'), std::string::npos);
        (void)ParseConfigurationBlock(file.lines, b, list.version);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(ConfigurationFileTest, AHugeFileIsReadUpToTheBound) {
    std::string text = "Kelvad1\n";
    const std::string block = "Conf\nn\nf\ns\nu\nv\n---\n";
    while (text.size() < kConfigurationFileMax + 1000) text += block;
    const ConfigurationFileLines file = ReadConfigurationFile(Write("huge.cnf", text));
    ASSERT_EQ(file.status, ConfigurationFileStatus::Read);
    std::size_t bytes = 0;
    for (const std::string& line : file.lines) bytes += line.size() + 1;
    EXPECT_LE(bytes, kConfigurationFileMax + 1);
}

// The reader works in 64 KiB reads and stops at the file bound: around both, it gives exactly
// the lines of the whole text cut at the bound (the fuzz target compares the two on small
// files only, so the bound itself is checked here).
TEST_F(ConfigurationFileTest, StreamingReadMatchesTheWholeTextAtReadAndFileBounds) {
    constexpr std::size_t kRead = 65536;
    // A text of `size` bytes of short lines whose last two bytes are CR LF.
    auto text = [](std::size_t size) {
        std::string t;
        t.reserve(size);
        while (t.size() + 8 < size) t += "Conf\r\n";
        t += std::string(size - t.size() - 2, 'z') + "\r\n";
        return t;
    };
    const std::size_t sizes[] = {
        kRead, kRead + 1,  // CR LF at the end of the first read, or split between two
        kConfigurationFileMax - 1, kConfigurationFileMax, kConfigurationFileMax + 1,  // CR LF across the bound
        kConfigurationFileMax + 2, kConfigurationFileMax + 1000,
    };
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string whole = text(size);
        const ConfigurationFileLines read = ReadConfigurationFile(Write("bound.cnf", whole));
        ASSERT_EQ(read.status, ConfigurationFileStatus::Read);
        EXPECT_EQ(read.lines, SplitConfigurationLines(whole));
        std::size_t bytes = 0;
        for (const std::string& line : read.lines) bytes += line.size();
        EXPECT_LE(bytes, kConfigurationFileMax);
    }
    // Any read size gives the same lines: CR LF pairs, a long line and invalid bytes split
    // between reads anywhere.
    const std::string mixed = "Kelvad1\r\nNom\r\n\r\nab\rcd\n" + std::string(5000, 'L') + "\r\n\xC3\xA9\xC3" + std::string("\n\0z\r", 4);
    const std::string path = Write("mixed.cnf", mixed);
    for (const std::size_t readSize : {1, 2, 3, 7, 64, 4096}) {
        SCOPED_TRACE(readSize);
        EXPECT_EQ(ReadConfigurationFile(path, readSize).lines, SplitConfigurationLines(mixed));
    }
    // Lines past the bound are not read: a last line of the text is read only when it starts within it.
    const std::string past = text(kConfigurationFileMax) + "Tail\r\n";
    const ConfigurationFileLines read = ReadConfigurationFile(Write("past.cnf", past));
    ASSERT_FALSE(read.lines.empty());
    EXPECT_NE(read.lines.back(), "Tail");
}

}  // namespace
}  // namespace kelvad
