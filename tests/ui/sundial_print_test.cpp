// The sundial printed at true size and the sun's year exported: the files are valid, the PDF
// page is the sheet chosen, and the scale bar measured in the rendered PDF has its length.
#include <gtest/gtest.h>

#include <glib.h>
#include <glib/gstdio.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "figure/dial_sheet.h"
#include "figure/figure_draw_gtk.h"
#include "figure/paper.h"
#include "figure/paper_export_gtk.h"
#include "figure/sun_year_figure.h"
#include "figure/sundial_figure.h"
#include "file_size_limit.h"
#include "messages/message_tables.h"
#include "messages/recording_dialogs.h"
#include "values/notation.h"

namespace kelvad {
namespace {

// Runs a program (found on PATH) with its arguments, returns its standard output; `ok` tells
// whether it exited with 0.
std::string RunCommand(std::vector<std::string> args, bool* ok = nullptr) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    gchar* out = nullptr;
    gint status = -1;
    const gboolean ran = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out,
                                      nullptr, &status, nullptr);
    if (ok) *ok = ran && g_spawn_check_wait_status(status, nullptr);
    std::string s = out ? out : "";
    g_free(out);
    return s;
}

// The "Page size:" line of pdfinfo, in points.
bool PageSize(const std::string& pdf, double& w, double& h) {
    bool ok = false;
    const std::string info = RunCommand({"pdfinfo", pdf}, &ok);
    const auto at = info.find("Page size:");
    return ok && at != std::string::npos &&
           std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h) == 2;
}

// The "Pages:" line of pdfinfo.
int PageCount(const std::string& pdf) {
    const std::string info = RunCommand({"pdfinfo", pdf});
    const auto at = info.find("Pages:");
    int pages = 0;
    if (at != std::string::npos) std::sscanf(info.c_str() + at, "Pages: %d", &pages);
    return pages;
}

// Renders page `page` (the first by default) at `dpi` with pdftoppm and returns the longest
// horizontal run of pixels in the scale bar's colour, in millimetres.
double ScaleBarMillimetres(const std::string& pdf, const std::string& dir, int dpi, int page = 1) {
    const std::string base = dir + "/page";
    bool ok = false;
    RunCommand({"pdftoppm", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l", std::to_string(page),
                "-singlefile", pdf, base},
               &ok);
    EXPECT_TRUE(ok);
    std::ifstream in(base + ".ppm", std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxval = 0;
    in >> magic >> w >> h >> maxval;
    in.get();
    EXPECT_EQ(magic, "P6");
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 3);
    in.read(reinterpret_cast<char*>(px.data()), static_cast<std::streamsize>(px.size()));
    const unsigned char r = static_cast<unsigned char>(std::lround(kScaleBarColour.r * 255));
    int best = 0;
    for (int y = 0; y < h; ++y) {
        int run = 0;
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
            // The core of the bar (its anti-aliased edges are lighter).
            run = (std::abs(p[0] - r) < 40 && p[1] < 40 && p[2] < 40) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best * 25.4 / dpi;
}

class SundialPrint : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        gchar* d = g_dir_make_tmp("kelvad-print-XXXXXX", nullptr);
        ASSERT_NE(d, nullptr);
        dir_ = d;
        g_free(d);
    }
    void TearDown() override {
        GDir* d = g_dir_open(dir_.c_str(), 0, nullptr);
        if (d) {
            while (const char* name = g_dir_read_name(d)) g_remove((dir_ + "/" + name).c_str());
            g_dir_close(d);
        }
        g_rmdir(dir_.c_str());
    }
    // Keeps a copy for people to look at when the test command asks for screenshots.
    static void Keep(const std::string& file, const std::string& name) {
        const char* shots = std::getenv("KELVAD_SCREENSHOTS");
        if (!shots || !*shots) return;
        std::ifstream in(file, std::ios::binary);
        std::ofstream out(std::string(shots) + "/" + name, std::ios::binary);
        out << in.rdbuf();
    }
    // Prints the dial's figure on `paper` to `pdf`: the page is the paper's, and the scale bar
    // measures its length on paper (rendered at 254 dpi: ten pixels a millimetre).
    void ExpectPrintedTrue(const FigureModel& model, const Sundial& dial, const PaperChoice& paper,
                           const std::string& pdf) {
        ASSERT_TRUE(ExportOnPaper(model, pdf, FigureFormat::Pdf, paper));
        double w = 0, h = 0;
        ASSERT_TRUE(PageSize(pdf, w, h));
        EXPECT_NEAR(w, paper.widthMm * 72 / 25.4, 0.01);
        EXPECT_NEAR(h, paper.heightMm * 72 / 25.4, 0.01);
        EXPECT_NEAR(ScaleBarMillimetres(pdf, dir_, 254), dial.scaleLength / paper.reduction, 0.2);
    }
    std::string dir_;
    RecordingDialogs dialogs;
    ScopedDialogs scope{dialogs};
};

// A dial small enough for A4 at true size, one that needs A3, and one printed at 1:2.
TEST_F(SundialPrint, PdfPageIsTheSheetAndTheScaleBarMeasuresTrue) {
    struct Case {
        double latitude, gnomon;  // a dial 28.3 x 19.3 gnomon heights at 48.85, 28.3 x 16.5 at -33.9
        const char* sheet;
        double pageW, pageH;  // millimetres
        double reduction;
    };
    const Case cases[] = {{48.85, 6.5, "A4", 210, 297, 1},
                          {48.85, 12.5, "A3", 420, 297, 1},
                          {-33.9, 20.5, "A3", 420, 297, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gnomon);
        SundialInput in;
        in.latitude = c.latitude;
        in.gnomon = c.gnomon;
        const Sundial dial = ComputeSundial(in);
        const FigureModel model = SundialFigure(dial);
        const PaperChoice paper = ChoosePaper(model.extent.Width(), model.extent.Height());
        ASSERT_EQ(paper.reduction, c.reduction);
        ASSERT_EQ(paper.name, c.sheet);
        EXPECT_DOUBLE_EQ(paper.widthMm, c.pageW);
        EXPECT_DOUBLE_EQ(paper.heightMm, c.pageH);
        const std::string pdf = dir_ + "/dial.pdf";
        ExpectPrintedTrue(model, dial, paper, pdf);
        if (c.gnomon == 6.5) {
            RunCommand({"pdftoppm", "-r", "60", "-png", "-singlefile", pdf, dir_ + "/printed"});
            Keep(dir_ + "/printed.png", "sundial-printed-a4.png");
        }
    }
}

// A wall dial prints as the ground's does: on the sheet that holds it, its scale bar true,
// whichever way the wall faces (a declining wall, a polar dial, a wall in the south).
TEST_F(SundialPrint, AWallDialPrintsAtTrueSize) {
    struct Case {
        double latitude, wallDeclination, gnomon;
    };
    const Case cases[] = {{48.85, 30, 8}, {48.85, 90, 8}, {-33.9, -45, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallDeclination);
        SundialInput in;
        in.latitude = c.latitude;
        in.gnomon = c.gnomon;
        in.plane = DialPlane::Vertical;
        in.wallDeclination = c.wallDeclination;
        const Sundial dial = ComputeSundial(in);
        const FigureModel model = SundialFigure(dial);
        ASSERT_TRUE(model.trueMillimetres);
        const PaperChoice paper = ChoosePaper(model.extent.Width(), model.extent.Height());
        ExpectPrintedTrue(model, dial, paper, dir_ + "/wall.pdf");
    }
}

// SVG: well-formed XML whose page carries its unit, so that it prints at size too.
TEST_F(SundialPrint, SvgOnPaperIsValidAndInPoints) {
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 6.5;
    const FigureModel model = SundialFigure(ComputeSundial(in));
    const std::string svg = dir_ + "/dial.svg";
    ASSERT_TRUE(ExportOnPaper(model, svg, FigureFormat::Svg, ChoosePaper(model.extent.Width(), model.extent.Height())));
    bool ok = false;
    RunCommand({"xmllint", "--noout", svg}, &ok);
    EXPECT_TRUE(ok);
    std::ifstream f(svg);
    std::stringstream text;
    text << f.rdbuf();
    const std::string& t = text.str();
    const auto at = t.find("<svg");
    ASSERT_NE(at, std::string::npos);
    double w = 0, h = 0;
    char unitW[3] = {}, unitH[3] = {};
    ASSERT_EQ(std::sscanf(t.c_str() + t.find("width=", at), "width=\"%lf%2[a-z]\"", &w, unitW), 2);
    ASSERT_EQ(std::sscanf(t.c_str() + t.find("height=", at), "height=\"%lf%2[a-z]\"", &h, unitH), 2);
    EXPECT_STREQ(unitW, "pt");
    EXPECT_STREQ(unitH, "pt");
    EXPECT_NEAR(w, 210 * 72 / 25.4, 0.01);  // A4 portrait
    EXPECT_NEAR(h, 297 * 72 / 25.4, 0.01);
}

// The sun's year exports as the triangle does: PNG, SVG and PDF of a fixed size.
TEST_F(SundialPrint, SunYearExportsInEveryFormat) {
    const FigureModel model = SunYearFigure(ComputeSunYear(2014, DayNumber(2014, 7, 14)));
    const std::string png = dir_ + "/year.png", svg = dir_ + "/year.svg", pdf = dir_ + "/year.pdf";
    ASSERT_TRUE(ExportFigure(model, png, FigureFormat::Png));
    ASSERT_TRUE(ExportFigure(model, svg, FigureFormat::Svg));
    ASSERT_TRUE(ExportFigure(model, pdf, FigureFormat::Pdf));
    bool ok = false;
    RunCommand({"xmllint", "--noout", svg}, &ok);
    EXPECT_TRUE(ok);
    double w = 0, h = 0;
    EXPECT_TRUE(PageSize(pdf, w, h));
    Keep(png, "sun-year.png");
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 10;
    in.halfHours = true;
    in.civilTime = true;
    in.zone = 15;
    in.longitude = -2.35;
    in.shadow = DialPoint{8.77388, 11.443};
    const std::string dialPng = dir_ + "/dial.png";
    ASSERT_TRUE(ExportFigure(SundialFigure(ComputeSundial(in)), dialPng, FigureFormat::Png));
    Keep(dialPng, "sundial.png");
}

// A disk that fills during an export, in every format and on paper: the export fails, and
// the file it would have replaced is byte for byte what it was, with no partial file beside
// it; a new file is not made at all.
TEST_F(SundialPrint, AnExportThatFailsLeavesTheOldFileWhole) {
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 6.5;
    const FigureModel dial = SundialFigure(ComputeSundial(in));
    const FigureModel year = SunYearFigure(ComputeSunYear(2014, DayNumber(2014, 7, 14)));
    const PaperChoice a4 = ChoosePaper(dial.extent.Width(), dial.extent.Height());
    struct Case {
        const char* name;
        FigureFormat format;
        bool onPaper;
        bool oldFile;
    };
    const Case cases[] = {{"keep.png", FigureFormat::Png, false, true},  {"keep.svg", FigureFormat::Svg, false, true},
                          {"keep.pdf", FigureFormat::Pdf, false, true},  {"sheet.pdf", FigureFormat::Pdf, true, true},
                          {"sheet.svg", FigureFormat::Svg, true, true},  {"fresh.pdf", FigureFormat::Pdf, false, false},
                          {"fresh.png", FigureFormat::Png, false, false}};
    const auto names = [this] {
        std::vector<std::string> all;
        if (GDir* d = g_dir_open(dir_.c_str(), 0, nullptr)) {
            while (const char* name = g_dir_read_name(d)) all.push_back(name);
            g_dir_close(d);
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_ + "/" + c.name;
        const std::string old = std::string("the old ") + c.name;
        if (c.oldFile) std::ofstream(path, std::ios::binary) << old;
        const std::vector<std::string> before = names();
        bool written = true;
        {
            test::FileSizeLimit fullDisk(1000);
            written = c.onPaper ? ExportOnPaper(dial, path, c.format, a4) : ExportFigure(year, path, c.format);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(names(), before);
        if (c.oldFile) {
            std::ifstream f(path, std::ios::binary);
            std::stringstream bytes;
            bytes << f.rdbuf();
            EXPECT_EQ(bytes.str(), old);
        }
        // With room on the disk the same export replaces it.
        EXPECT_TRUE(c.onPaper ? ExportOnPaper(dial, path, c.format, a4) : ExportFigure(year, path, c.format));
        EXPECT_GT(std::ifstream(path, std::ios::binary | std::ios::ate).tellg(), 1000);
    }
}

// A sheet of two pages in SVG or PNG is two files. The disk fills while the second is written,
// after the first was written whole: neither old file is replaced, none is left beside them.
// (The dial's page, the heavier, is put second so that only the second outgrows the limit.)
TEST_F(SundialPrint, ASheetOfTwoFilesReplacesBothOrNeither) {
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 10;
    DialSheet sheet = ComposeDialSheet(ComputeSundial(in), {});
    ASSERT_EQ(sheet.pages.size(), 2u);
    std::swap(sheet.pages[0], sheet.pages[1]);
    for (const FigureFormat format : {FigureFormat::Svg, FigureFormat::Png}) {
        const std::string extension = format == FigureFormat::Svg ? ".svg" : ".png";
        SCOPED_TRACE(extension);
        const std::string first = dir_ + "/two" + extension, second = dir_ + "/two-2" + extension;
        // The size of each page's file, written without a limit.
        ASSERT_TRUE(ExportDialSheet(sheet, first, format));
        const auto size = [](const std::string& path) {
            return static_cast<long>(std::ifstream(path, std::ios::binary | std::ios::ate).tellg());
        };
        const long light = size(first), heavy = size(second);
        ASSERT_LT(light, heavy);
        for (const std::string& path : {first, second}) std::ofstream(path, std::ios::binary) << "old " << path;
        bool written = true;
        {
            test::FileSizeLimit fullDisk(static_cast<rlim_t>((light + heavy) / 2));
            written = ExportDialSheet(sheet, first, format);
        }
        EXPECT_FALSE(written);
        for (const std::string& path : {first, second}) {
            std::ifstream f(path, std::ios::binary);
            std::stringstream bytes;
            bytes << f.rdbuf();
            EXPECT_EQ(bytes.str(), "old " + path);
        }
        int files = 0;
        if (GDir* d = g_dir_open(dir_.c_str(), 0, nullptr)) {
            while (g_dir_read_name(d)) ++files;
            g_dir_close(d);
        }
        EXPECT_EQ(files, 2);
        g_remove(first.c_str());
        g_remove(second.c_str());
    }
}

// The dial sheet in PDF on each paper, at true size, reduced, on one page or two: pdfinfo
// reads it, its pages are the sheet's, and its 100 mm check bar measures 100 mm on paper.
TEST_F(SundialPrint, TheSheetsCheckBarMeasuresAHundredMillimetresOnEveryPaper) {
    struct Case {
        double gnomon;
        PaperSize paper;
        double pageW, pageH;  // millimetres
        int pages;
        const char* keep;
    };
    const Case cases[] = {{6.5, PaperSize::Automatic, 210, 297, 1, "sundial-sheet-a4.png"},
                          {10, PaperSize::Automatic, 297, 210, 2, nullptr},
                          {10, PaperSize::A3, 297, 420, 1, nullptr},
                          {10, PaperSize::Letter, 279.4, 215.9, 2, nullptr},
                          {30, PaperSize::A4, 297, 210, 2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gnomon << " mm, paper " << static_cast<int>(c.paper));
        SundialInput in;
        in.latitude = 48.85;
        in.gnomon = c.gnomon;
        in.civilTime = true;
        in.zone = 15;
        in.longitude = -2.35;
        DialSheetOptions options;
        options.paper = c.paper;
        options.styleThickness = 2;
        const DialSheet sheet = ComposeDialSheet(ComputeSundial(in), options);
        ASSERT_EQ(static_cast<int>(sheet.pages.size()), c.pages);
        const std::string pdf = dir_ + "/sheet.pdf";
        ASSERT_TRUE(ExportDialSheet(sheet, pdf, FigureFormat::Pdf));
        double w = 0, h = 0;
        ASSERT_TRUE(PageSize(pdf, w, h));
        EXPECT_NEAR(w, c.pageW * 72 / 25.4, 0.01);
        EXPECT_NEAR(h, c.pageH * 72 / 25.4, 0.01);
        EXPECT_EQ(PageCount(pdf), c.pages);
        EXPECT_NEAR(ScaleBarMillimetres(pdf, dir_, 254, sheet.checkBarPage + 1), kCheckBarLength, 0.2);
        if (c.keep) {
            RunCommand({"pdftoppm", "-r", "80", "-png", "-singlefile", pdf, dir_ + "/sheet"});
            Keep(dir_ + "/sheet.png", c.keep);
        }
    }
}

// The PNG's pHYs chunk read back: 200 dots per inch in pixels per metre, the metre as its
// unit, a valid CRC, ahead of the image data; the page is A4 at that resolution, and a
// second page has its own file, as in SVG.
TEST_F(SundialPrint, SheetPngCarriesItsResolution) {
    SundialInput in;
    in.latitude = 48.85;
    in.gnomon = 10;
    const DialSheet sheet = ComposeDialSheet(ComputeSundial(in), {});
    ASSERT_EQ(sheet.pages.size(), 2u);
    const std::string png = dir_ + "/sheet.png";
    ASSERT_TRUE(ExportDialSheet(sheet, png, FigureFormat::Png));
    for (const std::string& file : {png, dir_ + "/sheet-2.png"}) {
        SCOPED_TRACE(file);
        std::ifstream f(file, std::ios::binary);
        std::stringstream bytes;
        bytes << f.rdbuf();
        const std::string b = bytes.str();
        ASSERT_GT(b.size(), 8u);
        ASSERT_EQ(b.compare(1, 3, "PNG"), 0);
        const auto u32 = [&b](std::size_t at) {
            return (std::uint32_t(static_cast<unsigned char>(b[at])) << 24) | (std::uint32_t(static_cast<unsigned char>(b[at + 1])) << 16) |
                   (std::uint32_t(static_cast<unsigned char>(b[at + 2])) << 8) | std::uint32_t(static_cast<unsigned char>(b[at + 3]));
        };
        // A bitwise CRC-32 of the chunk's type and data.
        const auto crc = [&b](std::size_t at, std::size_t n) {
            std::uint32_t c = 0xffffffffu;
            for (std::size_t i = 0; i < n; ++i) {
                c ^= static_cast<unsigned char>(b[at + i]);
                for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
            }
            return ~c;
        };
        std::uint32_t width = 0, height = 0, ppmX = 0, ppmY = 0;
        int unit = -1, phys = 0;
        bool physBeforeData = false, sawData = false;
        for (std::size_t at = 8; at + 12 <= b.size();) {
            const std::uint32_t length = u32(at);
            const std::string type = b.substr(at + 4, 4);
            ASSERT_LE(at + 12 + length, b.size());
            if (type == "IHDR") width = u32(at + 8), height = u32(at + 12);
            if (type == "IDAT") sawData = true;
            if (type == "pHYs") {
                ++phys;
                ASSERT_EQ(length, 9u);
                ppmX = u32(at + 8);
                ppmY = u32(at + 12);
                unit = static_cast<unsigned char>(b[at + 16]);
                EXPECT_EQ(u32(at + 17), crc(at + 4, 13));
                physBeforeData = !sawData;
            }
            at += 12 + length;
        }
        EXPECT_EQ(phys, 1);
        EXPECT_TRUE(physBeforeData);
        EXPECT_EQ(ppmX, 7874u);  // 200 / 0.0254
        EXPECT_EQ(ppmY, 7874u);
        EXPECT_EQ(unit, 1);
        EXPECT_EQ(width, 2339u);  // 297 mm at 200 dpi, across
        EXPECT_EQ(height, 1654u);
    }
    // In SVG, a file a page, in points.
    const std::string svg = dir_ + "/sheet.svg";
    ASSERT_TRUE(ExportDialSheet(sheet, svg, FigureFormat::Svg));
    for (const std::string& file : {svg, dir_ + "/sheet-2.svg"}) {
        bool ok = false;
        RunCommand({"xmllint", "--noout", file}, &ok);
        EXPECT_TRUE(ok) << file;
    }
    EXPECT_EQ(SheetFileNames(dir_ + "/a.b/sheet", FigureFormat::Svg, 2)[1], dir_ + "/a.b/sheet-2");
    EXPECT_EQ(SheetFileNames(svg, FigureFormat::Pdf, 2).size(), 1u);
}

}  // namespace
}  // namespace kelvad
