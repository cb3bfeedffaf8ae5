// ConfChange and the configuration reader in the real main window under Xvfb, on fixture
// files written beside the test program: the list, names, flags, signs, plane triangles,
// units, values, descriptions, links showing and hiding the other windows (stand-in windows
// registered as the real ones register), the three messages, and files that are no
// configuration file at all.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "files/program_directory.h"
#include "state/shared_values.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "solver/configuration_gtk.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "state/value_table.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {

namespace fs = std::filesystem;
using test::DialogAction;
using test::DialogRecord;
using test::DialogStep;

constexpr const char* kFixture = "configuration-test.cnf";

std::string FixturePath() { return ProgramFile(kFixture); }

void RemovePath(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void WriteFixture(const std::string& bytes) {
    RemovePath(FixturePath());
    std::ofstream(FixturePath(), std::ios::binary) << bytes;
}

// The other three windows as their creation registers them: forms, rows 6..19, echo labels
// and the gnomonic unit header. Small stand-ins, so that the links can be watched whatever
// state the real windows are in.
struct StandInWindows {
    std::array<std::unique_ptr<Form>, 5> forms;
    std::vector<std::unique_ptr<Control>> controls;
    Label* dayEcho = nullptr;
    Label* hourEcho = nullptr;
    Label* header = nullptr;

    StandInWindows() {
        RowRegistry& reg = Rows();
        const int sizes[5][2] = {{0, 0}, {0, 0}, {249, 249}, {249, 185}, {249, 185}};
        for (int w = 2; w <= 4; ++w) {
            forms[w] = std::make_unique<Form>();
            forms[w]->SetClientSize(sizes[w][0], sizes[w][1]);
            reg.forms[w] = forms[w].get();
        }
        for (int row = 6; row < kRowCount; ++row) {
            Form& f = *forms[WindowOfRow(row)];
            const int top = 10 + 25 * ((row - 6) % 6);
            auto* check = Add<CheckBox>(f, 8, top, 80, 19, "r" + std::to_string(row));
            auto* edit = Add<Entry>(f, 96, top, 88, 23);
            ComboList* unit = nullptr;
            if ((row >= 9 && row <= 13) || row >= 18) {
                unit = Add<ComboList>(f, 190, top, 52, 23);
                unit->SetItems(row == 10 ? std::vector<std::string>{"°", "°°", "h", "hv"}
                                         : std::vector<std::string>{"°", "°°"});
                unit->SetItemIndex(0);
            }
            check->OnClick = [row] { RowCheck(row); };
            edit->OnExit = [row] { RowExit(row); };
            reg.rows[row] = RowControls{check, nullptr, edit, unit};
            RowUnit[row] = unit ? 0 : (row == 6 ? kDateUnit : (row <= 8 ? kUnitHour : 0));
        }
        dayEcho = reg.dayEcho = Add<Label>(*forms[2], 190, 35, "");
        hourEcho = reg.hourEcho = Add<Label>(*forms[2], 190, 60, "");
        header = reg.gnomonicUnitHeader = Add<Label>(*forms[4], 192, 100, "Unité");
    }

    ~StandInWindows() {
        RowRegistry& reg = Rows();
        for (int row = 6; row < kRowCount; ++row) reg.rows[row] = RowControls{};
        for (int w = 2; w <= 4; ++w) reg.forms[w] = nullptr;
        reg.dayEcho = reg.hourEcho = nullptr;
        reg.gnomonicUnitHeader = nullptr;
        controls.clear();
    }

    template <class T, class... Args>
    T* Add(Form& f, Args&&... args) {
        auto control = std::make_unique<T>(f, std::forward<Args>(args)...);
        T* raw = control.get();
        controls.push_back(std::move(control));
        return raw;
    }

    bool RowShown(int row) const {
        const RowControls& c = Rows().rows[row];
        return c.check->Visible() && c.edit->Visible() && (!c.unit || c.unit->Visible());
    }
};

class ConfigurationTest : public testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        Shared() = SharedValues{};
        SetUserRadius(1);
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
        std::ofstream(ProgramFile("Kelvad.ini"), std::ios::binary) << "[CONST]\nFic_conf=" << kFixture << "\n";
    }
    void TearDown() override {
        form_.reset();
        windows_.reset();
        SetDialogs(nullptr);
        std::remove(ProgramFile("Kelvad.ini").c_str());
        RemovePath(FixturePath());
        EXPECT_EQ(test::PendingDialogSteps(), 0);
        EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }

    // Starts the main window on `text` as configuration file, answering the start-up dialogs.
    TForm1& Open(const std::string& text, const std::vector<DialogStep>& startup = {}) {
        WriteFixture(text);
        return OpenAsIs(startup);
    }
    TForm1& OpenAsIs(const std::vector<DialogStep>& startup = {}) {
        test::ExpectDialogs(startup);
        form_ = std::make_unique<TForm1>();
        test::ShowForm(*form_);
        startupDialogs_ = test::TakeDialogRecords();
        EXPECT_EQ(startupDialogs_.size(), startup.size());
        return *form_;
    }

    // The user picks item `index` of Conf, answering the dialogs it opens.
    std::vector<DialogRecord> Choose(int index, const std::vector<DialogStep>& steps = {}) {
        test::ExpectDialogs(steps);
        test::ChooseItem(*form_->Conf, index);
        auto records = test::TakeDialogRecords();
        EXPECT_EQ(records.size(), steps.size());
        return records;
    }

    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (int row = 0; row < 6; ++row) captions.push_back(form_->Chk[row]->Caption());
        return captions;
    }

    MessageDialogs dialogs_;
    std::unique_ptr<StandInWindows> windows_;
    std::unique_ptr<TForm1> form_;
    std::vector<DialogRecord> startupDialogs_;
};

const DialogStep kOk{DialogAction::Press, 1, ""};

// A version-1 file exercising every line of a block.
const char* const kFile =
    "Kelvad1 configurations de test\r\n"
    "Route\r\n"
    "Dist.,Lat.D,Lat.A,G,Rf,Ri\r\n"
    "-OO-O-\r\n"
    "SQQ\r\n"
    "M,°°,°°,°°,°,°\r\n"
    ",,,,,\r\n"
    "; not shown\r\n"
    "Première ligne\r\n"
    "\r\n"
    "Deuxième ligne\r\n"
    "---\r\n"
    "Valeurs\r\n"
    "x,y,z,X,Y,Z,extra\r\n"
    "OOOOOO\r\n"
    "QR\r\n"
    " Km ,xyz,°°,h,hv,rad\r\n"
    "12 , , 40°30,21:00, 10:00:00,  \r\n"
    "Valeurs par défaut\r\n"
    "---\r\n"
    "Plan\r\n"
    "a,b,c,A,B,C\r\n"
    "OLO\r\n"
    "QRX\r\n"
    "Km,,°,,,\r\n"
    "3,4,5\r\n"
    "---\r\n";

TEST_F(ConfigurationTest, NoConfigurationFileWarnsWithTheBareName) {
    RemovePath(FixturePath());
    TForm1& f = OpenAsIs({kOk});
    ASSERT_EQ(startupDialogs_.size(), 1u);
    EXPECT_EQ(startupDialogs_[0].text, std::string("Fichier de configuration ") + kFixture + " non trouvé");
    EXPECT_EQ(startupDialogs_[0].caption, "Attention");
    EXPECT_EQ(startupDialogs_[0].left, f.Left());
    EXPECT_EQ(startupDialogs_[0].top, f.Top());
    EXPECT_EQ(f.Conf->Items(), std::vector<std::string>{"Triangle sphérique"});
    EXPECT_EQ(f.Conf->ItemIndex(), 0);
    EXPECT_EQ(f.Info->Text(), Msg(1, 16));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b", "c", "A", "B", "C"}));
}

TEST_F(ConfigurationTest, ListsTheBlocksAfterTheBuiltInItem) {
    TForm1& f = Open(kFile);
    EXPECT_EQ(f.Conf->Items(), (std::vector<std::string>{"Triangle sphérique", "Route", "Valeurs", "Plan"}));
    EXPECT_EQ(f.Conf->ItemIndex(), 0);
    EXPECT_EQ(Config().fileVersion, 1);
    EXPECT_EQ(f.Info->Text(), Msg(1, 16));
}

// Thousands of configurations (the list then pops up as a scrolled list): all are listed in
// file order, and any of them can be chosen and applied, the last one too.
TEST_F(ConfigurationTest, ThousandsOfBlocksAreListedAndEachCanBeChosen) {
    constexpr int kBlocks = 5000;
    std::string file = "Kelvad1\n";
    for (int i = 0; i < kBlocks; ++i)
        file += "Route " + std::to_string(i) + "\nD" + std::to_string(i) + ",b,c,A,B,C\n\n\n,,,,,\n,,,,,\nNo " +
                std::to_string(i) + "\n---\n";
    TForm1& f = Open(file);
    ASSERT_EQ(f.Conf->ItemCount(), kBlocks + 1);
    EXPECT_EQ(f.Conf->Items()[1], "Route 0");
    EXPECT_EQ(f.Conf->Items()[kBlocks], "Route 4999");
    for (int item : {kBlocks, 2500, 0, 1}) {
        SCOPED_TRACE(item);
        Choose(item);
        EXPECT_EQ(f.Conf->Text(), f.Conf->Items()[static_cast<std::size_t>(item)]);
        EXPECT_EQ(f.Chk[0]->Caption(), item == 0 ? "a" : "D" + std::to_string(item - 1));
        EXPECT_EQ(f.Info->Text(), item == 0 ? Msg(1, 16) : "No " + std::to_string(item - 1) + "\r\n");
    }
}

TEST_F(ConfigurationTest, HeaderVersions) {
    struct Case {
        const char* text;
        int version;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"Kelvad0\nA\nn\nf\ns\n---\n", 0, {"Triangle sphérique", "A"}},
        {"Kelvad1\nA\nn\nf\ns\nu\nv\n---\n", 1, {"Triangle sphérique", "A"}},
        {"Kelvad\nA\n---\n", 1, {"Triangle sphérique", "A"}},
        {"A\nn\nf\ns\n---\nB\n---\n", 0, {"Triangle sphérique", "A", "B"}},
    };
    for (const Case& c : cases) {
        TForm1& f = Open(c.text);
        EXPECT_EQ(Config().fileVersion, c.version) << c.text;
        EXPECT_EQ(f.Conf->Items(), c.items) << c.text;
        form_.reset();
    }
    // Version 2: the warning with the version, and nothing listed.
    TForm1& f = Open("Kelvad2\nA\nn\n---\n", {kOk});
    ASSERT_EQ(startupDialogs_.size(), 1u);
    EXPECT_EQ(startupDialogs_[0].text, FormatMsg(Msg(1, 26), {"2"}));
    EXPECT_EQ(startupDialogs_[0].caption, "Attention");
    EXPECT_EQ(f.Conf->Items(), std::vector<std::string>{"Triangle sphérique"});
    EXPECT_EQ(f.Info->Text(), Msg(1, 16));
}

TEST_F(ConfigurationTest, AVersionZeroHeaderIsNoBlockForTheLookupEither) {
    // The name line right after a version-0 header is found and applied (the lookup skips
    // the header as the reader does); its block has no unit and value lines.
    TForm1& f = Open("Kelvad0\nA\nu,v\nO\nQ\n°°\n---\n");
    Choose(1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"u", "v", "", "", "", ""}));
    EXPECT_EQ(f.Info->Text(), "°°\r\n");
    EXPECT_EQ(f.Uni[0]->Text(), "°");
}

TEST_F(ConfigurationTest, NamesFlagsSignsAndDescription) {
    TForm1& f = Open(kFile);
    Choose(1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Dist.", "Lat.D", "Lat.A", "G", "Rf", "Ri"}));
    EXPECT_EQ(Config().complement, (std::array<bool, 6>{false, true, true, false, true, false}));
    EXPECT_FALSE(Config().plane);
    EXPECT_EQ(Config().signCode, (std::array<int, 3>{-1, 2, 2}));
    EXPECT_EQ(Config().orientation, 1);
    EXPECT_EQ(f.Info->Text(), "Première ligne\r\n\r\nDeuxième ligne\r\n");
    EXPECT_EQ(f.Uni[0]->Text(), "M");
    EXPECT_EQ(f.Uni[1]->Text(), "°°");
    EXPECT_EQ(f.Uni[4]->Text(), "°");
    EXPECT_EQ(f.Ed[1]->Hint(), "Format : [-]dd°mm°ss");
    EXPECT_EQ(f.Ed[0]->Hint(), "");
    for (int row = 0; row < 6; ++row) {
        EXPECT_FALSE(f.Chk[row]->Checked());
        EXPECT_FALSE(f.Chk2[row]->Visible());
        EXPECT_EQ(f.Ed[row]->Text(), "");
    }
    // Back to the built-in configuration: everything as at start.
    Choose(0);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b", "c", "A", "B", "C"}));
    EXPECT_EQ(Config().complement, (std::array<bool, 6>{}));
    EXPECT_EQ(Config().signCode, (std::array<int, 3>{}));
    EXPECT_EQ(Config().orientation, 0);
    EXPECT_EQ(f.Info->Text(), Msg(1, 16));
    EXPECT_EQ(f.Uni[0]->Text(), "°");
}

TEST_F(ConfigurationTest, UnitsAndValuesWithBlanksAndUnknownLabels) {
    TForm1& f = Open(kFile);
    Choose(2);
    // Fields after the sixth are ignored; the signs line "QR" leaves C without sign code.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"x", "y", "z", "X", "Y", "Z"}));
    EXPECT_EQ(Config().signCode, (std::array<int, 3>{2, 1, 0}));
    // Row a: " Km " trimmed, value 12 (complement: the triangle holds 90 - 12 km in degrees).
    EXPECT_EQ(f.Uni[0]->Text(), "Km");
    EXPECT_TRUE(f.Chk[0]->Checked());
    EXPECT_EQ(f.Ed[0]->Text(), "12");
    EXPECT_TRUE(Tbol[0]);
    EXPECT_DOUBLE_EQ(Tvar[0][0], 90 - 12 * 0.009);
    // Row b: "xyz" is no unit label: first unit, no value (its value field is blank anyway).
    EXPECT_EQ(f.Uni[1]->Text(), "°");
    EXPECT_FALSE(f.Chk[1]->Checked());
    EXPECT_FALSE(Tbol[1]);
    // Row c: 40°30 in "°°".
    EXPECT_EQ(f.Ed[2]->Text(), "40°30");
    EXPECT_DOUBLE_EQ(Tvar[2][0], 90 - 40.5);
    EXPECT_TRUE(Tbol[2]);
    // Row A: "h" for an angle; 21:00 is 315 and sets the orientation (sign code Q: above
    // 180, A = 360 - 315 = 45 with orientation -1), then the complement gives 135.
    EXPECT_EQ(f.Uni[3]->Text(), "h");
    EXPECT_TRUE(Tbol[3]);
    EXPECT_EQ(Config().orientation, -1);
    EXPECT_DOUBLE_EQ(Tvar[3][0], 180 - 45);
    // Row B: 10:00:00 in "hv" is the hour angle -30; sign code R under orientation -1
    // makes it 30, the complement 150.
    EXPECT_EQ(f.Uni[4]->Text(), "hv");
    EXPECT_TRUE(Tbol[4]);
    EXPECT_DOUBLE_EQ(Tvar[4][0], 150);
    // Row C: unit "rad", an empty value after trimming: unknown.
    EXPECT_EQ(f.Uni[5]->Text(), "rad");
    EXPECT_FALSE(f.Chk[5]->Checked());
    EXPECT_EQ(f.Info->Text(), "Valeurs par défaut\r\n");
}

// An angle that contradicts the orientation set by the first one is refused as the user leaves
// the row: the main window's error says so, and the row is emptied.
TEST_F(ConfigurationTest, AnAngleAgainstTheOrientationIsReportedAndEmptied) {
    TForm1& f = Open(kFile);
    Choose(2);
    ASSERT_EQ(Config().orientation, -1);
    // Row B in "hv" under sign code R: 14:00:00 is the hour angle +30, -30 in the triangle.
    test::ExpectDialogs({{DialogAction::Press, 1, ""}});
    test::TypeText(*f.Ed[4], "14:00:00");
    test::FocusOn(*f.Ed[5]);
    const auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Incompatibilité des valeurs d’angle");
    EXPECT_EQ(records[0].caption, KindCaption(MessageKind::Error));
    EXPECT_EQ(f.Ed[4]->Text(), "");
    EXPECT_EQ(Config().orientation, -1);
}

TEST_F(ConfigurationTest, PlaneTriangleKeepsOnlyLengthUnits) {
    TForm1& f = Open(kFile);
    Choose(3);
    EXPECT_TRUE(Config().plane);
    // "OLO": L in position 2 makes it plane and clears the sides' complement flags.
    EXPECT_EQ(Config().complement, (std::array<bool, 6>{}));
    EXPECT_EQ(Config().orientation, 0);  // "X" in the signs line
    for (int row = 0; row < 3; ++row) EXPECT_EQ(f.Uni[row]->Items(), (std::vector<std::string>{"m", "Km", "M"}));
    EXPECT_EQ(f.Uni[3]->Items().size(), 6u);
    // a in Km with 3; b the first remaining unit "m" with 4; c asked "°", which a plane side
    // no longer offers: first unit, and its value is dropped.
    EXPECT_EQ(f.Uni[0]->Text(), "Km");
    EXPECT_EQ(f.Ed[0]->Text(), "3");
    EXPECT_EQ(f.Uni[1]->Text(), "m");
    EXPECT_EQ(f.Ed[1]->Text(), "4");
    EXPECT_DOUBLE_EQ(Tvar[1][0], 4 * 0.000009);
    EXPECT_EQ(f.Uni[2]->Text(), "m");
    EXPECT_EQ(RowUnit[2], kUnitMetre);
    EXPECT_FALSE(f.Chk[2]->Checked());
    EXPECT_EQ(f.Ed[2]->Text(), "");
    // The next configuration gets the full lists back.
    Choose(1);
    EXPECT_EQ(f.Uni[0]->Items().size(), 9u);
    EXPECT_FALSE(Config().plane);
}

TEST_F(ConfigurationTest, LinksShowTheirWindowsAndHideTheirOwnRows) {
    TForm1& f = Open(
        "Kelvad1\n"
        "Soleil\nh,δ~dc,φ,AH~AH,Zn~Xy,q~ah\nOOO\nRTR\n,,,,,\n,,,,,\n---\n"
        "Sextant\nHt~HR,δ,φ,AHL,Z,q\nOOO\n...\n\n\n---\n"
        "Cadran\nh~ST,δ,φ,AH,Az~AZ,q~AZ\nOOO-O-\nRRR\n\n\n---\n"
        "Site seul\nh~st\n\n\n\n\n---\n");
    windows_ = std::make_unique<StandInWindows>();
    StandInWindows& w = *windows_;

    Choose(1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"h", "δ", "φ", "AH", "Zn", "q"}));
    EXPECT_EQ(Config().link, (std::array<int, 5>{3, 1, 15, 18, 19}));
    EXPECT_EQ(Config().kindUsed, (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_TRUE(w.forms[2]->Visible());
    EXPECT_EQ(w.forms[2]->Left(), f.Left() + f.Width() + 16);
    EXPECT_EQ(w.forms[2]->Top(), f.Top() + 120);
    EXPECT_FALSE(w.forms[3]->Visible());
    EXPECT_FALSE(w.forms[4]->Visible());
    EXPECT_FALSE(w.RowShown(kRowHourAngle));
    EXPECT_FALSE(w.RowShown(kRowDeclination));
    EXPECT_TRUE(w.RowShown(kRowLongitude));
    for (int row : {1, 3}) {
        EXPECT_TRUE(f.Chk2[row]->Visible()) << row;
        EXPECT_EQ(f.Chk2[row]->Hint(), "Éphémérides du Soleil");
    }
    for (int row : {0, 2, 4, 5}) EXPECT_FALSE(f.Chk2[row]->Visible()) << row;

    // Values in the ephemeris window are cleared by the next choice; the hidden rows return.
    test::Click(*Rows().rows[kRowLongitude].check);
    Rows().rows[kRowLongitude].edit->SetText("2");
    Rows().rows[kRowLongitude].edit->SetModified(true);
    RowExit(kRowLongitude);
    Rows().rows[kRowLongitude].unit->SetItemIndex(1);
    RowUnit[kRowLongitude] = 1;
    w.dayEcho->SetCaption("21 juin");
    EXPECT_TRUE(Tbol[kRowLongitude]);

    Choose(2);
    EXPECT_FALSE(w.forms[2]->Visible());
    EXPECT_TRUE(w.RowShown(kRowHourAngle));
    EXPECT_TRUE(w.RowShown(kRowDeclination));
    EXPECT_FALSE(Rows().rows[kRowLongitude].check->Checked());
    EXPECT_EQ(Rows().rows[kRowLongitude].edit->Text(), "");
    EXPECT_FALSE(Tbol[kRowLongitude]);
    EXPECT_EQ(Rows().rows[kRowLongitude].unit->ItemIndex(), 0);
    EXPECT_EQ(RowUnit[kRowLongitude], 0);
    EXPECT_EQ(w.dayEcho->Caption(), "");
    // HR: the sun altitude window above the main window's top, collimation and eye height
    // known zeros.
    EXPECT_EQ(Config().link, (std::array<int, 5>{10, 11, 0, 18, 19}));
    EXPECT_TRUE(w.forms[3]->Visible());
    EXPECT_EQ(w.forms[3]->Left(), f.Left() + f.Width() + 16);
    EXPECT_EQ(w.forms[3]->Top(), f.Top() - w.forms[3]->Height() + 82);
    for (int row : {kRowCollimation, kRowEyeHeight}) {
        EXPECT_TRUE(Rows().rows[row].check->Checked()) << row;
        EXPECT_EQ(Rows().rows[row].edit->Text(), "0");
        EXPECT_FALSE(Rows().rows[row].edit->Modified());
        EXPECT_TRUE(Tbol[row]);
        EXPECT_EQ(Tvar[row][0], 0);
    }
    EXPECT_TRUE(f.Chk2[0]->Visible());
    EXPECT_EQ(f.Chk2[0]->Hint(), "Hauteur du Soleil");
    EXPECT_EQ(Config().orientation, 0);

    // ST and AZ: the gnomonic window below the main window, right edges aligned, its site
    // and azimuth rows and its unit header hidden; the second AZ only loses its suffix.
    Choose(3);
    EXPECT_FALSE(w.forms[3]->Visible());
    EXPECT_FALSE(Rows().rows[kRowCollimation].check->Checked());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"h", "δ", "φ", "AH", "Az", "q"}));
    EXPECT_EQ(Config().link, (std::array<int, 5>{10, 11, 15, 0, 4}));
    EXPECT_FALSE(f.Chk2[5]->Visible());
    EXPECT_TRUE(w.forms[4]->Visible());
    EXPECT_EQ(w.forms[4]->Left(), f.Left() + f.Width() - w.forms[4]->Width());
    // 38 pixels below the main window's whole height, menu bar included (no window manager
    // here, so the window is its menu bar and client area).
    GtkAllocation mainArea;
    gtk_widget_get_allocation(f.Window(), &mainArea);
    ASSERT_GT(mainArea.height, f.Height());
    EXPECT_EQ(w.forms[4]->Top(), f.Top() + mainArea.height + 38);
    EXPECT_FALSE(w.RowShown(kRowSite));
    EXPECT_FALSE(w.RowShown(kRowAzimuth));
    EXPECT_FALSE(w.header->Visible());
    EXPECT_EQ(f.Chk2[4]->Hint(), "Projection gnomonique");

    // The site alone keeps the header and the azimuth row.
    Choose(4);
    EXPECT_TRUE(w.forms[4]->Visible());
    EXPECT_FALSE(w.RowShown(kRowSite));
    EXPECT_TRUE(w.RowShown(kRowAzimuth));
    EXPECT_TRUE(w.header->Visible());

    // The built-in item hides them all again.
    Choose(0);
    for (int win = 2; win <= 4; ++win) EXPECT_FALSE(w.forms[win]->Visible());
    EXPECT_TRUE(w.RowShown(kRowSite));
    EXPECT_EQ(Config().link, (std::array<int, 5>{10, 11, 15, 18, 19}));
    EXPECT_EQ(Config().kindUsed, (std::array<bool, 5>{}));
}

TEST_F(ConfigurationTest, ALinkToAWindowThatDoesNotExistYetDoesNothingMore) {
    TForm1& f = Open("Kelvad1\nSoleil\nh~HR,δ~DC,φ~ST\n\n\n\n\n---\n");
    Choose(1);
    EXPECT_EQ(Config().link, (std::array<int, 5>{10, 1, 0, 2, 19}));
    EXPECT_TRUE(f.Chk2[0]->Visible());
    EXPECT_TRUE(f.Chk2[2]->Visible());
    EXPECT_TRUE(f.Visible());
}

TEST_F(ConfigurationTest, ABlockRemovedAfterStartUp) {
    TForm1& f = Open(kFile);
    Choose(2);
    EXPECT_TRUE(Tbol[0]);
    WriteFixture("Kelvad1\r\nRoute\r\nn\r\n---\r\n");
    auto records = Choose(3, {kOk});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Ce paragraphe ne se trouve plus\r\ndans le fichier de configuration.\r\nRelancer Kelvad.");
    EXPECT_EQ(records[0].caption, "Erreur");
    EXPECT_EQ(records[0].left, f.Left());
    EXPECT_EQ(records[0].top, f.Top());
    // Reset, nothing of the block applied.
    EXPECT_EQ(Captions(), (std::vector<std::string>(6, "")));
    EXPECT_EQ(Config().complement, (std::array<bool, 6>{}));
    EXPECT_EQ(Config().signCode, (std::array<int, 3>{}));
    EXPECT_EQ(Config().orientation, 0);
    EXPECT_FALSE(Config().plane);
    EXPECT_FALSE(Tbol[0]);
    EXPECT_EQ(f.Ed[0]->Text(), "");
    EXPECT_EQ(f.Info->Text(), "");
    // The block still there applies as it is now.
    Choose(1);
    EXPECT_EQ(f.Chk[0]->Caption(), "n");
}

TEST_F(ConfigurationTest, AFileThatCannotBeReadAtConfChange) {
    TForm1& f = Open(kFile);
    RemovePath(FixturePath());
    ASSERT_EQ(mkdir(FixturePath().c_str(), 0755), 0);
    auto records = Choose(1, {kOk});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, Msg(1, 17));
    EXPECT_EQ(Captions(), (std::vector<std::string>(6, "")));
    RemovePath(FixturePath());
    records = Choose(3, {kOk});  // removed altogether
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, Msg(1, 17));
    EXPECT_FALSE(Config().plane);
    EXPECT_EQ(f.Uni[0]->Items().size(), 9u);
}

TEST_F(ConfigurationTest, EmptyLineAfterTheLastTerminatorAndALastBlockWithoutOne) {
    TForm1& f = Open("Kelvad1\nA\nu\n\n\n\n\ntexte A\n---\n\n");
    EXPECT_EQ(f.Conf->Items(), (std::vector<std::string>{"Triangle sphérique", "A", ""}));
    auto records = Choose(2, {kOk});  // its name is the file's last line: nothing to apply
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, Msg(1, 17));
    form_.reset();

    TForm1& g = Open("Kelvad1\nA\nu\n---\nB\nv,w\n\n\n\n\nfin de B");
    EXPECT_EQ(g.Conf->Items(), (std::vector<std::string>{"Triangle sphérique", "A", "B"}));
    Choose(2);
    EXPECT_EQ(g.Chk[1]->Caption(), "w");
    EXPECT_EQ(g.Info->Text(), "fin de B\r\n");
}

TEST_F(ConfigurationTest, TwoBlocksOfTheSameNameEachApplyTheirOwn) {
    TForm1& f = Open("Kelvad1\nA\nfirst\n---\nA\nsecond\n---\n");
    Choose(2);
    EXPECT_EQ(f.Chk[0]->Caption(), "second");
    Choose(1);
    EXPECT_EQ(f.Chk[0]->Caption(), "first");
}

TEST_F(ConfigurationTest, ChoosingTheSameItemAgainAppliesItAgain) {
    // The short file's list pops up as a menu; with 250 more blocks, as a scrolled list.
    std::string longFile = kFile;
    for (int i = 0; i < 250; ++i) longFile += "Route " + std::to_string(i) + "\nD,b,c,A,B,C\n\n\n,,,,,\n,,,,,\n---\n";
    for (const std::string& file : {std::string(kFile), longFile}) {
        const bool scrolled = file.size() > std::string(kFile).size();
        SCOPED_TRACE(scrolled ? "scrolled list" : "menu");
        TForm1& f = Open(file);
        Choose(2);
        const auto typeTwenty = [&] {
            test::TypeText(*f.Ed[0], "20");
            test::FocusOn(*f.BtRaz);
            EXPECT_DOUBLE_EQ(Tvar[0][0], 90 - 20 * 0.009);
        };
        typeTwenty();
        // The item already shown, chosen again in the open list: the rows go back to its values.
        ASSERT_EQ(f.Conf->ItemIndex(), 2);
        Choose(2);
        EXPECT_EQ(f.Ed[0]->Text(), "12");
        EXPECT_DOUBLE_EQ(Tvar[0][0], 90 - 12 * 0.009);
        // The list opened and closed with Escape chooses nothing: the typed value stays.
        typeTwenty();
        test::CloseListWithEscape(*f.Conf);
        EXPECT_EQ(f.Ed[0]->Text(), "20");
        EXPECT_EQ(f.Conf->ItemIndex(), 2);
        // A click on the item shown, in the scrolled list, chooses it again too.
        if (scrolled) {
            test::ClickItem(*f.Conf, 2);
            EXPECT_EQ(f.Ed[0]->Text(), "12");
            EXPECT_DOUBLE_EQ(Tvar[0][0], 90 - 12 * 0.009);
        }
        form_.reset();
    }
}

TEST_F(ConfigurationTest, TheVersionIsResetBeforeEachReading) {
    TForm1& f = Open(kFile);
    EXPECT_EQ(Config().fileVersion, 1);
    // Another file, without header: version 0, so its fourth line is description.
    WriteFixture("A\nu,v\nO\nQ\n°°,M\n---\n");
    for (int i = f.Conf->ItemCount() - 1; i >= 1; --i) f.Conf->DeleteItem(i);
    LoadConfigurationFile();
    EXPECT_EQ(Config().fileVersion, 0);
    EXPECT_EQ(f.Conf->Items(), (std::vector<std::string>{"Triangle sphérique", "A"}));
    Choose(1);
    EXPECT_EQ(f.Info->Text(), "°°,M\r\n");
    EXPECT_EQ(f.Uni[0]->Text(), "°");
}

TEST_F(ConfigurationTest, BinaryGarbageStillStarts) {
    std::mt19937 random(17);
    std::string garbage(200'000, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    // Terminators and a header here and there, so that the garbage makes blocks.
    for (std::size_t at = 1000; at + 10 < garbage.size(); at += 9000) garbage.replace(at, 5, "\n---\n");
    garbage.replace(0, 8, "Kelvad1\n");
    TForm1& f = Open(garbage);
    EXPECT_GT(f.Conf->ItemCount(), 5);
    // Every item can be chosen; each applies its block as the file says.
    for (int i = 1; i < f.Conf->ItemCount(); ++i) {
        test::ChooseItem(*f.Conf, i);
        test::TakeDialogRecords();  // a message 26 or 17 may come; closed by the helper
    }
    Choose(0);
    EXPECT_EQ(f.Info->Text(), Msg(1, 16));
}

TEST_F(ConfigurationTest, AMegabyteLineStillStarts) {
    const std::string text = "Kelvad1\nA\n" + std::string(1 << 20, 'n') + "\nO\nQ\n\n\n" + std::string(1 << 20, 'd') +
                             "\n---\n" + std::string(1 << 20, 'N') + "\nu\n---\n";
    TForm1& f = Open(text);
    ASSERT_EQ(f.Conf->ItemCount(), 3);
    EXPECT_EQ(f.Conf->Items()[2].size(), 4096u);
    Choose(1);
    EXPECT_EQ(f.Chk[0]->Caption().size(), 4096u);
    EXPECT_TRUE(Config().complement[0]);
    EXPECT_EQ(f.Info->Text().size(), 4096u + 2);
    Choose(2);
    EXPECT_EQ(f.Chk[0]->Caption(), "u");
}

TEST_F(ConfigurationTest, ADirectoryInPlaceOfTheFileStillStarts) {
    RemovePath(FixturePath());
    ASSERT_EQ(mkdir(FixturePath().c_str(), 0755), 0);
    TForm1& f = OpenAsIs({kOk});
    ASSERT_EQ(startupDialogs_.size(), 1u);
    EXPECT_EQ(startupDialogs_[0].text, FormatMsg(Msg(1, 27), {kFixture}));
    EXPECT_EQ(f.Conf->ItemCount(), 1);
    EXPECT_TRUE(f.Visible());
}

}  // namespace
}  // namespace kelvad
