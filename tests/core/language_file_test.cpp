// Language file grammar: prefixes, indexes, quoted values, line breaks, list values,
// and files that are missing, unreadable or of odd line ends.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "files/language_file.h"
#include "messages/figure_messages.h"
#include "messages/message_tables.h"

namespace kelvad {
namespace {

TEST(LanguageFile, LinesFollowTheGrammar) {
    struct Case { std::string line; bool parsed; int window; bool message; int unit; int index; const char* value; };
    const Case cases[] = {
        {"MTri_18='Need 3 parameters'", true, 0, true, 1, 18, "Need 3 parameters"},
        {"  mtri _ 18 = 'x'", true, 0, true, 1, 18, "x"},          // blanks and case around the prefix
        {"\tOTri_10='Calculate' comment", true, 1, false, 0, 10, "Calculate"},
        {"MEph_30='Dec.'", true, 2, true, 2, 30, "Dec."},
        {"OEph_18='Format : hh:mm'", true, 2, false, 0, 18, "Format : hh:mm"},
        {"MHaut_3='x'", true, 3, true, 3, 3, "x"},
        {"OHaut_12='x'", true, 3, false, 0, 12, "x"},
        {"MPro_4='Value of Y:'", true, 4, true, 4, 4, "Value of Y:"},
        {"OPro_13='x'", true, 4, false, 0, 13, "x"},
        {"MFig_10='Nothing to draw'", true, 5, true, 5, 10, "Nothing to draw"},
        {"OFig_2='Export…'", true, 5, false, 0, 2, "Export…"},
        {"MTri_13='It''s two'", true, 0, true, 1, 13, "It's two"},  // a doubled quote is one quote
        {"MTri_14='one\\two\\'", true, 0, true, 1, 14, "one\r\ntwo\r\n"},
        {"MTri_20=no quote at all", true, 0, true, 1, 20, ""},
        {"MTri_20='unterminated", true, 0, true, 1, 20, "unterminated"},
        {"MTri_20=''''", true, 0, true, 1, 20, "'"},
        {"MTri_x_1='a'", false, 0, false, 0, 0, ""},               // "x_1" is no integer
        {"MTri_" + std::to_string(kUnit1Size - 1) + "='last'", true, 0, true, 1, kUnit1Size - 1, "last"},
        {"MEph_" + std::to_string(kUnit2Size - 1) + "='last'", true, 2, true, 2, kUnit2Size - 1, "last"},
        {"MTri_" + std::to_string(kUnit1Size) + "='out of range'", false, 0, false, 0, 0, ""},
        {"MEph_" + std::to_string(kUnit2Size) + "='out of range'", false, 0, false, 0, 0, ""},
        {"MTri_-1='x'", false, 0, false, 0, 0, ""},
        {"OTri_15='x'", false, 0, false, 0, 0, ""},
        {"MPro_5='x'", false, 0, false, 0, 0, ""},
        {"MFig_" + std::to_string(kMsgFigMessageCount) + "='x'", false, 0, false, 0, 0, ""},  // one past the figure table
        {"OFig_3='x'", false, 0, false, 0, 0, ""},
        {"XTri_1='x'", false, 0, false, 0, 0, ""},
        {"MTri 1='x'", false, 0, false, 0, 0, ""},                  // no "_"
        {"MTri_1 'x'", false, 0, false, 0, 0, ""},                  // no "="
        {"MTri_99999999999='x'", false, 0, false, 0, 0, ""},
        {"MTri_1='\xff\xfe'", false, 0, false, 0, 0, ""},           // not UTF-8: never shown
        {"", false, 0, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const auto line = ParseLanguageLine(c.line);
        ASSERT_EQ(line.has_value(), c.parsed) << c.line;
        if (!line) continue;
        EXPECT_EQ(line->window, c.window) << c.line;
        EXPECT_EQ(line->message, c.message) << c.line;
        EXPECT_EQ(line->unit, c.unit) << c.line;
        EXPECT_EQ(line->index, c.index) << c.line;
        EXPECT_EQ(line->value, c.value) << c.line;
    }
    // The Unit1 table's last entry is addressed; the next index is out of range.
    const int last = kMessageTableSizes[0] - 1;
    EXPECT_TRUE(ParseLanguageLine("MTri_" + std::to_string(last) + "='x'").has_value());
    EXPECT_FALSE(ParseLanguageLine("MTri_" + std::to_string(last + 1) + "='out of range'").has_value());
}

TEST(LanguageFile, ListValues) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitListValue("°|°°|rad"), (V{"°", "°°", "rad"}));
    EXPECT_EQ(SplitListValue("a|"), (V{"a"}));
    EXPECT_EQ(SplitListValue(""), (V{""}));
    EXPECT_EQ(SplitListValue("|b"), (V{"", "b"}));
}

class LanguageFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kelvad-lng-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string dir_;
};

TEST_F(LanguageFileOnDisk, KeepsTheLinesOfOneWindowInOrderWhateverTheLineEnds) {
    const std::string path =
        Write("Langage.lng", "MTri_8='Error'\r\nOTri_10='Go'\rMEph_2='Day:'\nMTri_8='Error!'\n\xff\xfe\nMTri_9='W'");
    const LanguageFile unit1 = ReadLanguageFile(path, 0);
    ASSERT_TRUE(unit1.readable);
    ASSERT_EQ(unit1.lines.size(), 3u);
    EXPECT_EQ(unit1.lines[0].value, "Error");
    EXPECT_EQ(unit1.lines[1].value, "Error!");  // later lines come later, so they win
    EXPECT_EQ(unit1.lines[2].value, "W");
    const LanguageFile main = ReadLanguageFile(path, 1);
    ASSERT_EQ(main.lines.size(), 1u);
    EXPECT_EQ(main.lines[0].value, "Go");
    EXPECT_EQ(ReadLanguageFile(path, 2).lines.size(), 1u);
}

TEST_F(LanguageFileOnDisk, MissingDirectoryOrOversizedFilesAreUnreadable) {
    EXPECT_FALSE(ReadLanguageFile(dir_ + "/none.lng", 0).readable);
    ASSERT_EQ(mkdir((dir_ + "/dir.lng").c_str(), 0755), 0);
    EXPECT_FALSE(ReadLanguageFile(dir_ + "/dir.lng", 0).readable);
    const std::string big = Write("big.lng", std::string(kLanguageFileMaxBytes + 1, 'x'));
    EXPECT_FALSE(ReadLanguageFile(big, 0).readable);
    // At the limit exactly, the file is read, its lines too.
    const std::string line = "MTri_8='Error'\n";
    std::string atLimit = line + ";" + std::string(kLanguageFileMaxBytes - 2 * line.size() - 2, 'p') + "\n" + line;
    ASSERT_EQ(atLimit.size(), kLanguageFileMaxBytes);
    const LanguageFile read = ReadLanguageFile(Write("limit.lng", atLimit), 0);
    EXPECT_TRUE(read.readable);
    EXPECT_EQ(read.lines.size(), 2u);
    const std::string empty = Write("empty.lng", "");
    EXPECT_TRUE(ReadLanguageFile(empty, 0).readable);
    EXPECT_TRUE(ReadLanguageFile(Write("bin.lng", std::string("\0\x01\x02MTri_1='a'", 14)), 0).readable);
}

}  // namespace
}  // namespace kelvad
