// The manuals laid out by the build beside the program: each is a complete PDF file (header,
// cross-reference table where "startxref" says, end marker) whose page tree counts as many
// pages as the file holds page objects, and more than one.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "files/program_directory.h"

namespace kelvad {
namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct PdfFacts {
    bool header = false;
    bool endMarker = false;
    bool xrefWhereSaid = false;
    int treeCount = -1;   // /Count of the page tree's root
    int pageObjects = 0;  // dictionaries of /Type /Page
};

// The name that follows "/Type" at `at` (blanks allowed before it), e.g. "Page".
std::string TypeName(const std::string& pdf, std::size_t at) {
    std::size_t i = at + 5;
    while (i < pdf.size() && (pdf[i] == ' ' || pdf[i] == '\n' || pdf[i] == '\r')) ++i;
    if (i >= pdf.size() || pdf[i] != '/') return {};
    std::size_t j = ++i;
    while (j < pdf.size() && std::isalpha(static_cast<unsigned char>(pdf[j]))) ++j;
    return pdf.substr(i, j - i);
}

PdfFacts Inspect(const std::string& pdf) {
    PdfFacts f;
    f.header = pdf.rfind("%PDF-1.", 0) == 0;
    const std::size_t end = pdf.find_last_not_of("\r\n \t");
    f.endMarker = end != std::string::npos && end >= 4 && pdf.compare(end - 4, 5, "%%EOF") == 0;
    const std::size_t startxref = pdf.rfind("startxref");
    if (startxref != std::string::npos) {
        const std::size_t offset = std::strtoul(pdf.c_str() + startxref + 9, nullptr, 10);
        f.xrefWhereSaid = offset > 0 && offset < pdf.size() && pdf.compare(offset, 4, "xref") == 0;
    }
    for (std::size_t at = pdf.find("/Type"); at != std::string::npos; at = pdf.find("/Type", at + 5)) {
        const std::string type = TypeName(pdf, at);
        if (type == "Page") ++f.pageObjects;
        if (type == "Pages" && f.treeCount < 0) {
            const std::size_t close = pdf.find(">>", at);
            const std::size_t count = pdf.find("/Count", at);
            if (count != std::string::npos && count < close)
                f.treeCount = static_cast<int>(std::strtol(pdf.c_str() + count + 6, nullptr, 10));
        }
    }
    return f;
}

TEST(ManualTest, BothManualsAreCompletePdfsOfSeveralPages) {
    for (const char* name : {"Lisezmoi.pdf", "LisezmoiEN.pdf"}) {
        SCOPED_TRACE(name);
        const std::string pdf = ReadWhole(ProgramFile(name));
        ASSERT_FALSE(pdf.empty()) << "the build lays out " << ProgramFile(name);
        const PdfFacts f = Inspect(pdf);
        EXPECT_TRUE(f.header);
        EXPECT_TRUE(f.endMarker);
        EXPECT_TRUE(f.xrefWhereSaid);
        EXPECT_GT(f.treeCount, 1);
        EXPECT_EQ(f.pageObjects, f.treeCount);
    }
}

// The checks above catch a cut or empty file: a truncated copy of a real manual fails them.
TEST(ManualTest, TruncatedManualIsNotTakenForAComplete) {
    const std::string pdf = ReadWhole(ProgramFile("Lisezmoi.pdf"));
    ASSERT_GT(pdf.size(), 1000u);
    const PdfFacts f = Inspect(pdf.substr(0, pdf.size() / 2));
    EXPECT_FALSE(f.endMarker && f.xrefWhereSaid);
}

}  // namespace
}  // namespace kelvad
