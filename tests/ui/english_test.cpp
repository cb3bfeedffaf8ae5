// Kelvad in English: the shipped settings offer English, choosing it takes effect at the next
// start, and then the four windows show the English captions, hints, lists and messages of
// the shipped LangageEN.lng and the main window reads KelvadEN.cnf. The shipped language file
// itself is checked to address every target and to keep the placeholders of every message.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "altitude/altitude_window.h"
#include "files/language_file.h"
#include "app/main_window.h"
#include "app/options_dialog.h"
#include "files/program_directory.h"
#include "state/shared_values.h"
#include "ephemeris/ephemeris_window.h"
#include "gnomonic/gnomonic_window.h"
#include "messages/calc_messages.h"
#include "messages/figure_messages.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "solver/configuration_file.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "state/value_table.h"
#include "toolkit/toolkit.h"
#include "ui_test_support.h"
#include "values/parameter_rows_gtk.h"

namespace kelvad {
namespace {

using Items = std::vector<std::string>;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The configuration names of a configuration file, in order (its block name lines).
Items ConfigurationNames(const std::string& path) {
    const ConfigurationFileLines file = ReadConfigurationFile(path);
    Items names;
    bool header = false, blockStarts = true;
    for (const std::string& line : file.lines) {
        if (!header && blockStarts && HeaderVersion(line)) {
            header = true;
            continue;
        }
        if (blockStarts) names.push_back(line);
        blockStarts = line == kBlockTerminator;
    }
    return names;
}

class EnglishTest : public testing::Test {
protected:
    void SetUp() override {
        Reset();
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
        // The settings file that make install puts beside a fresh installation.
        std::ofstream(ProgramFile("Kelvad.ini"), std::ios::binary) << ReadWhole(KELVAD_DEFAULT_INI);
    }
    void TearDown() override {
        CloseWindows();
        SetDialogs(nullptr);
        Reset();
        std::remove(ProgramFile("Kelvad.ini").c_str());
        EXPECT_EQ(test::PendingDialogSteps(), 0);
        EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }
    static void Reset() {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        Shared() = SharedValues{};
        SetUserRadius(1);
    }
    // Creates the four windows in the order of the program's start.
    void Start() {
        f1_ = std::make_unique<TForm1>();
        f2_ = std::make_unique<TForm2>();
        f3_ = std::make_unique<TForm3>();
        f4_ = std::make_unique<TForm4>();
        test::ShowForm(*f1_);
    }
    void CloseWindows() {
        f4_.reset();
        f3_.reset();
        f2_.reset();
        f1_.reset();
    }
    void SelectEnglish() {
        std::ofstream(ProgramFile("Kelvad.ini"), std::ios::binary)
            << "[LANG]\nNb_lng=2\nLng1=Français\nExt1=\nLng2=English\nExt2=EN\nLng_ind=2\n";
    }
    // The text of the one dialog that pressing `button` shows.
    std::string MessageOf(Button& button) {
        test::ExpectDialogs({test::DialogStep{}});
        button.Click();
        const auto records = test::TakeDialogRecords();
        return records.size() == 1 ? records[0].caption + ": " + records[0].text : "(no single dialog)";
    }

    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> f1_;
    std::unique_ptr<TForm2> f2_;
    std::unique_ptr<TForm3> f3_;
    std::unique_ptr<TForm4> f4_;
};

TEST_F(EnglishTest, ShippedSettingsOfferEnglishFromTheNextStart) {
    Start();
    TForm1& f = *f1_;
    ASSERT_TRUE(f.MLang->Visible());
    ASSERT_EQ(f.MLang->Count(), 2);
    EXPECT_EQ(f.MLang->Item(0).Caption(), "Français");
    EXPECT_TRUE(f.MLang->Item(0).Checked());
    EXPECT_EQ(f.MLang->Item(1).Caption(), "English");
    EXPECT_EQ(f.BtCalcul->Caption(), "Calculer");
    EXPECT_EQ(f.Caption(), "Kelvad - Kelvad.cnf");

    // Choosing English says so in English and changes nothing else until the next start.
    test::ExpectDialogs({test::DialogStep{}});
    f.MLang->Item(1).Click();
    const auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "The language will change at the next start");
    EXPECT_TRUE(f.MLang->Item(1).Checked());
    EXPECT_FALSE(f.MLang->Item(0).Checked());
    EXPECT_EQ(f.BtCalcul->Caption(), "Calculer");

    CloseWindows();
    Reset();
    Start();
    EXPECT_TRUE(f1_->MLang->Item(1).Checked());
    EXPECT_EQ(f1_->BtCalcul->Caption(), "Calculate");
    EXPECT_EQ(f1_->Caption(), "Kelvad - KelvadEN.cnf");
    EXPECT_EQ(Shared().configurationFile, ProgramFile("KelvadEN.cnf"));
}

TEST_F(EnglishTest, MainWindowInEnglishReadsTheEnglishConfigurations) {
    SelectEnglish();
    Start();
    TForm1& f = *f1_;
    const std::pair<std::string, std::string> texts[] = {
        {f.Label1->Caption(), "Param."},
        {f.Label2->Caption(), "Value"},
        {f.Label3->Caption(), "Unit"},
        {f.BtCalcul->Caption(), "Calculate"},
        {f.BtRaz->Caption(), "Reset"},
        {f.BtConfig->Caption(), "Config."},
        {f.MConst->Caption(), "&Options"},
        {f.MLang->Caption(), "&Language"},
        {f.MAide->Caption(), "&Help"},
        {f.MAProp->Caption(), "&About"},
        {f.Ed[0]->Hint(), "Format: [-]dd°mm°ss"},  // set from the English unit hint
        {f.Info->Text(), "The lower-case letters are the sides of the spherical triangle\r\n\r\n"
                         "The corresponding capitals are the opposite angles\r\n"},
    };
    for (const auto& [shown, expected] : texts) EXPECT_EQ(shown, expected);
    EXPECT_EQ(f.Uni[0]->Items(), (Items{"°", "°°", "rad", "gr", "m", "Km", "M", "Au", "Cu"}));
    EXPECT_EQ(f.Uni[3]->Items(), (Items{"°", "°°", "rad", "gr", "h", "hv"}));

    // The list holds the built-in triangle and the English configurations, none of the French.
    const Items english = ConfigurationNames(ProgramFile("KelvadEN.cnf"));
    const Items french = ConfigurationNames(ProgramFile("Kelvad.cnf"));
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(english.size(), french.size());
    Items expected{"Spherical triangle"};
    expected.insert(expected.end(), english.begin(), english.end());
    EXPECT_EQ(f.Conf->Items(), expected);
    for (const std::string& name : french) EXPECT_EQ(std::count(expected.begin(), expected.end(), name), 0) << name;

    // Messages.
    EXPECT_EQ(MessageOf(*f.BtCalcul), "Error: 3 parameters are needed");
    test::ExpectDialogs({test::DialogStep{}});
    f.MAProp->Click();
    const auto about = test::TakeDialogRecords();
    ASSERT_EQ(about.size(), 1u);
    EXPECT_EQ(about[0].caption, "Information");
    EXPECT_NE(about[0].text.find("Kelvad 0.1.0"), std::string::npos) << about[0].text;
    EXPECT_NE(about[0].text.find("GNU General Public License"), std::string::npos) << about[0].text;
}

TEST_F(EnglishTest, OtherWindowsShowEnglishCaptionsHintsListsAndMessages) {
    SelectEnglish();
    Start();
    TForm2& e = *f2_;
    TForm3& a = *f3_;
    TForm4& g = *f4_;
    const std::pair<std::string, std::string> texts[] = {
        {e.Caption(), "Sun ephemeris"},
        {e.Label1->Caption(), "Year"},
        {e.Label2->Caption(), "Param."},
        {e.Label3->Caption(), "Value"},
        {e.Label4->Caption(), "Unit"},
        {e.ChkJo->Caption(), "Day"},
        {e.ChkHo->Caption(), "Time"},
        {e.ChkFo->Caption(), "Zone"},
        {e.ChkLg->Caption(), "Longit."},
        {e.ChkAh->Caption(), "H. angle"},
        {e.ChkDc->Caption(), "Declin."},
        {e.BtCalcul->Caption(), "Calculate"},
        {e.BtRaz->Caption(), "Reset"},
        {e.EdJo->Hint(), "Format: dd/mm"},
        {e.EdHo->Hint(), "Format: hh:mm:ss"},
        {e.EdFo->Hint(), "Format: [-]hh:mm"},
        {e.EdLg->Hint(), "Format: [-]dd°mm°ss"},  // from the English unit hint

        {a.Caption(), "Sun altitude"},
        {a.Label1->Caption(), "Sun"},
        {a.Label2->Caption(), "Param."},
        {a.Label3->Caption(), "Value"},
        {a.Label4->Caption(), "Unit"},
        {a.ChkHi->Caption(), "Inst. alt."},
        {a.ChkCo->Caption(), "Collim."},
        {a.ChkHe->Caption(), "Eye ht."},
        {a.BtCalcul->Caption(), "Calculate"},
        {a.BtRaz->Caption(), "Reset"},
        {a.EdHi->Hint(), "Format: [-]dd°mm°ss"},

        {g.Caption(), "Gnomonic projection"},
        {g.Label1->Caption(), "Param."},
        {g.Label2->Caption(), "Value"},
        {g.Label3->Caption(), "Unit"},
        {g.ChkG->Caption(), "Gnomon"},
        {g.ChkX->Caption(), "X"},
        {g.ChkY->Caption(), "Y"},
        {g.ChkSt->Caption(), "Altitude"},
        {g.ChkAz->Caption(), "Azimuth"},
        {g.BtCalcul->Caption(), "Calculate"},
        {g.BtRaz->Caption(), "Reset"},
        {g.EdSt->Hint(), "Format: dd°mm°ss"},
        {g.EdAz->Hint(), "Format: [-]dd°mm°ss"},
    };
    for (const auto& [shown, expected] : texts) EXPECT_EQ(shown, expected);
    EXPECT_EQ(e.UniAh->Items(), (Items{"°", "°°", "h", "hv"}));
    EXPECT_EQ(e.UniLg->Items(), (Items{"°", "°°"}));
    EXPECT_EQ(a.CmbSo->Items(), (Items{"Centre", "Lower limb", "Upper limb"}));
    EXPECT_EQ(a.CmbSo->Text(), "Centre");
    EXPECT_EQ(g.UniAz->Items(), (Items{"°", "°°"}));

    // Each window's own messages, at its own position.
    EXPECT_EQ(MessageOf(*e.BtCalcul), "Error: Not enough data to compute others");
    EXPECT_EQ(MessageOf(*g.BtCalcul), "Error: Not enough data to compute others");
    EXPECT_EQ(MessageOf(*a.BtCalcul), "Error: 3 parameters are needed");
    test::ShowForm(e);
    e.CmbAn->SetText("1899");
    test::ExpectDialogs({test::DialogStep{}});
    e.CmbAnExit();
    const auto year = test::TakeDialogRecords();
    ASSERT_EQ(year.size(), 1u);
    EXPECT_EQ(year[0].text, "Time zones were introduced at the beginning of the 20th century.\r\n"
                            "A year before 1900 makes no sense in this program");
}

// Every caption a row's check box can show (the windows' own and the parameter names of every
// shipped configuration, chosen through the list) ends before the row's entry, in both
// languages: a longer one runs under the entry or touches it.
TEST_F(EnglishTest, EveryShippedCaptionFitsBeforeItsEntry) {
    const auto expectFits = [](CheckBox& check, Entry& edit, const std::string& where) {
        ProcessPendingEvents();
        if (!gtk_widget_get_mapped(check.Widget())) return;
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(check.Widget()));
        ASSERT_NE(label, nullptr);
        GtkRequisition need;
        gtk_widget_size_request(label, &need);
        GtkAllocation at, entry;
        gtk_widget_get_allocation(label, &at);
        gtk_widget_get_allocation(edit.Widget(), &entry);
        EXPECT_LT(at.x + need.width, entry.x) << where << ": \"" << check.Caption() << "\" needs " << need.width
                                              << " px from x " << at.x << ", its entry starts at " << entry.x;
    };
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        if (english) SelectEnglish();
        Start();
        for (Form* form : std::initializer_list<Form*>{f2_.get(), f3_.get(), f4_.get()}) test::ShowForm(*form);
        for (int row = kRowDay; row < kRowCount; ++row) {
            RowControls& c = Rows().rows[row];
            if (c.check && c.edit) expectFits(*c.check, *c.edit, "row " + std::to_string(row));
        }
        TForm1& f = *f1_;
        ASSERT_GT(f.Conf->ItemCount(), 1);
        for (int item = 0; item < f.Conf->ItemCount(); ++item) {
            test::ChooseItem(*f.Conf, item);
            for (int row = 0; row < 6; ++row) expectFits(*f.Chk[row], *f.Ed[row], f.Conf->Items()[item]);
        }
        CloseWindows();
        Reset();
    }
}

// The English configurations are the French ones translated: the same blocks in the same
// order, each with the same links (the kinds after "~"), flags, signs, units and values.
TEST_F(EnglishTest, EnglishConfigurationsMatchTheFrenchOnesLineForLine) {
    struct Block {
        std::vector<std::string> kinds;
        std::vector<std::string> settings;  // flags, signs, units, values
    };
    const auto blocks = [](const std::string& path) {
        const ConfigurationFileLines file = ReadConfigurationFile(path);
        std::vector<Block> out;
        std::size_t i = file.lines.empty() || !HeaderVersion(file.lines[0]) ? 0 : 1;
        while (i < file.lines.size()) {
            Block b;
            const std::size_t names = i + 1;
            std::string field;
            std::istringstream fields(names < file.lines.size() ? file.lines[names] : "");
            while (std::getline(fields, field, ',')) {
                const std::size_t tilde = field.find('~');
                b.kinds.push_back(tilde == std::string::npos ? "" : field.substr(tilde + 1));
            }
            for (std::size_t k = names + 1; k < names + 5 && k < file.lines.size(); ++k) b.settings.push_back(file.lines[k]);
            out.push_back(b);
            while (i < file.lines.size() && file.lines[i] != kBlockTerminator) ++i;
            ++i;
        }
        return out;
    };
    const std::vector<Block> french = blocks(ProgramFile("Kelvad.cnf"));
    const std::vector<Block> english = blocks(ProgramFile("KelvadEN.cnf"));
    ASSERT_FALSE(french.empty());
    ASSERT_EQ(english.size(), french.size());
    for (std::size_t i = 0; i < french.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(english[i].kinds, french[i].kinds);
        EXPECT_EQ(english[i].settings, french[i].settings);
    }
}

// The shipped English file: every line addresses a target, every target of the six windows
// and every text of kelvad-calc is addressed, unit lists hold only unit labels, and every
// message keeps the placeholders of its French text in the same order (the callers fill them
// by position).
TEST_F(EnglishTest, ShippedLanguageFileCoversEveryTargetAndKeepsPlaceholders) {
    const std::string path = ProgramFile("LangageEN.lng");
    const std::string text = ReadWhole(path);
    ASSERT_FALSE(text.empty());
    int addressed = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find('_') != std::string::npos) {
            ++addressed;
            EXPECT_TRUE(ParseLanguageLine(line).has_value()) << line;
        }

    struct Target {
        int window;
        bool message;
        int count;
        std::set<int> unitLists;  // indexes of the unit lists among the components
    };
    const Target targets[] = {
        {0, true, kMessageTableSizes[0], {}}, {1, false, 15, {4, 5, 6, 7, 8, 9}},
        {2, true, kMessageTableSizes[1], {}}, {2, false, 19, {9, 11, 13}},
        {3, true, kMessageTableSizes[2], {}}, {3, false, 13, {7, 9}},
        {4, true, kMessageTableSizes[3], {}}, {4, false, 14, {8, 10}},
        {kFigureWindow, true, kMsgFigMessageCount, {}},         {kFigureWindow, false, kObjFigCount, {}},
        {kCalcWindow, true, kCalcMessageCount, {}},
        {kWorkingWindow, true, kWorkMessageCount, {}},
        {kFixWindow, true, kFixMessageCount, {}},
    };
    const auto placeholders = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (s[i] == '%' && (s[i + 1] == 's' || s[i + 1] == 'S' || s[i + 1] == 'd')) out += s.substr(i, 2);
        return out;
    };
    int total = 0;
    for (const Target& t : targets) {
        SCOPED_TRACE(testing::Message() << "window " << t.window << (t.message ? " messages" : " components"));
        const LanguageFile file = ReadLanguageFile(path, t.window);
        ASSERT_TRUE(file.readable);
        std::set<int> seen;
        for (const LanguageLine& l : file.lines) {
            if (l.message != t.message) continue;
            seen.insert(l.index);
            if (t.message) {
                EXPECT_EQ(placeholders(l.value), placeholders(Msg(l.unit, l.index))) << l.value;
            } else if (t.unitLists.count(l.index)) {
                // An item that is no unit label would be dropped from the list without a word.
                for (const std::string& piece : SplitListValue(l.value)) EXPECT_GE(UnitIndex(piece), 0) << piece;
            }
        }
        EXPECT_EQ(static_cast<int>(seen.size()), t.count);
        total += static_cast<int>(seen.size());
    }
    EXPECT_EQ(addressed, total) << "one line per target";
}


// ---- The whole program in English -------------------------------------------------------------

// Every text shown in English must come from the English files: the language file's values
// (split at their placeholders, line breaks and list bars), the English configurations, the
// settings file's language names, and what is no text of the program's own (numbers, file
// names, the system's error texts). A text is foreign when, once those pieces are taken out,
// a word of two letters or more is left (an accented letter counts as a letter).
class EnglishVocabulary {
public:
    EnglishVocabulary() {
        std::istringstream lines(ReadWhole(ProgramFile("LangageEN.lng")));
        for (std::string line; std::getline(lines, line);) {
            if (line.find('_') == std::string::npos) continue;
            if (const auto parsed = ParseLanguageLine(line)) AddText(parsed->value);
        }
        const ConfigurationFileLines cnf = ReadConfigurationFile(ProgramFile("KelvadEN.cnf"));
        for (const std::string& line : cnf.lines) AddText(line);
        // Names of files and of settings keys, the settings file's language names, and the
        // booleans of the Ctrl+Y display, which are notation rather than language.
        for (const char* other : {"Kelvad", "KelvadEN.cnf", "LangageEN.lng", "LisezmoiEN.pdf", "Kelvad.ini",
                                  "English", "Français", "[LANG] Lng_ind", "True", "False"})
            Add(other);
        Add(ProgramDirectory());
        for (int e : {EACCES, EISDIR, ENOENT, EROFS, EPERM, ENOTDIR}) Add(std::strerror(e));
        std::sort(pieces_.begin(), pieces_.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    }

    // A text the user gave (an editor's name): shown back as it is.
    void Allow(const std::string& text) {
        Add(text);
        std::sort(pieces_.begin(), pieces_.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    }

    // The part of `text` that no English piece explains; empty when all of it is explained.
    std::string Foreign(const std::string& text) const {
        std::string rest = text;
        for (const std::string& piece : pieces_) {
            for (std::size_t at = rest.find(piece); at != std::string::npos; at = rest.find(piece, at)) {
                // A short piece ("h", "Zn") counts only as a whole word.
                const bool whole = (at == 0 || !IsLetter(rest[at - 1])) &&
                                   (at + piece.size() >= rest.size() || !IsLetter(rest[at + piece.size()]));
                if (piece.size() >= 4 || whole) {
                    rest.replace(at, piece.size(), " ");
                    ++at;
                } else {
                    at += piece.size();
                }
            }
        }
        std::string word, foreign;
        for (std::size_t i = 0; i <= rest.size(); ++i) {
            if (i < rest.size() && IsLetter(rest[i])) {
                word += rest[i];
                continue;
            }
            if (word.size() >= 2) foreign += (foreign.empty() ? "" : " ") + word;
            word.clear();
        }
        return foreign;
    }

private:
    static bool IsLetter(char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalpha(u) || u >= 0x80;
    }
    void Add(const std::string& piece) {
        if (piece.find_first_not_of(" \t") != std::string::npos) pieces_.push_back(piece);
    }
    // A text cut at its placeholders, line breaks, list bars and access-key marks.
    void AddText(std::string text) {
        for (const char* mark : {"%s", "%S", "%d", "\r\n", "|", "&", "~", ","})
            for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
                text.replace(at, std::strlen(mark), "\n");
        std::istringstream parts(text);
        for (std::string part; std::getline(parts, part);) Add(part);
    }

    std::vector<std::string> pieces_;
};

// The texts a window shows: its title, and the captions, labels, hints, list items and menu
// items of its widgets (an entry's text is a value, not a text of the program).
void CollectTexts(GtkWidget* widget, std::vector<std::string>& out) {
    if (!gtk_widget_get_visible(widget)) return;
    if (GTK_IS_WINDOW(widget)) {
        if (const gchar* title = gtk_window_get_title(GTK_WINDOW(widget))) out.push_back(title);
    }
    if (gchar* hint = gtk_widget_get_tooltip_text(widget)) {
        out.push_back(hint);
        g_free(hint);
    }
    if (GTK_IS_LABEL(widget)) out.push_back(gtk_label_get_text(GTK_LABEL(widget)));
    if (GTK_IS_COMBO_BOX(widget) && !GTK_IS_COMBO_BOX_ENTRY(widget)) {
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(widget));
        GtkTreeIter iter;
        for (gboolean ok = gtk_tree_model_get_iter_first(model, &iter); ok; ok = gtk_tree_model_iter_next(model, &iter)) {
            gchar* item = nullptr;
            gtk_tree_model_get(model, &iter, 0, &item, -1);
            if (item) out.push_back(item);
            g_free(item);
        }
    }
    if (GTK_IS_MENU_ITEM(widget)) {
        if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(widget))) {
            GList* items = gtk_container_get_children(GTK_CONTAINER(submenu));
            for (GList* i = items; i; i = i->next) CollectTexts(GTK_WIDGET(i->data), out);
            g_list_free(items);
        }
    }
    if (GTK_IS_CONTAINER(widget) && !GTK_IS_ENTRY(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c; c = c->next) CollectTexts(GTK_WIDGET(c->data), out);
        g_list_free(children);
    }
}

class EnglishWalkTest : public EnglishTest {
protected:
    void Check(const std::string& where, const std::string& text) {
        const std::string foreign = vocabulary_.Foreign(text);
        EXPECT_EQ(foreign, "") << where << ": \"" << text << "\"";
    }
    void CheckWindow(const std::string& where, GtkWidget* window) {
        std::vector<std::string> texts;
        CollectTexts(window, texts);
        for (const std::string& t : texts) Check(where, t);
    }
    // Every open modal window, walked while it is on screen.
    void CheckOpenDialogs(const std::string& where) {
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
            if (gtk_window_get_modal(GTK_WINDOW(w->data)) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
                CheckWindow(where, GTK_WIDGET(w->data));
        g_list_free(windows);
    }
    // One step per expected dialog: each dialog is walked whole, then answered.
    std::vector<test::DialogStep> Answers(const std::string& where, std::vector<int> buttons) {
        std::vector<test::DialogStep> steps;
        for (int b : buttons)
            steps.emplace_back(test::DialogAction::Press, b, "", [this, where] { CheckOpenDialogs(where); });
        return steps;
    }
    // Runs `action` answering its dialogs with `buttons`; each record is checked too.
    void Expect(const std::string& where, std::vector<int> buttons, const std::function<void()>& action) {
        test::ExpectDialogs(Answers(where, buttons));
        action();
        const auto records = test::TakeDialogRecords();
        EXPECT_EQ(records.size(), buttons.size()) << where;
        for (const test::DialogRecord& r : records) {
            Check(where, r.caption);
            Check(where, r.text);
            for (const test::ButtonRecord& b : r.buttons) Check(where, b.caption);
        }
    }
    void Enter(Form& form, CheckBox& check, Entry& edit, const std::string& text) {
        if (!check.Checked()) test::Click(check);
        test::TypeText(edit, text);
        test::FocusOn(check);
        (void)form;
    }

    EnglishVocabulary vocabulary_;
};

TEST_F(EnglishWalkTest, EveryTextShownComesFromTheEnglishFiles) {
    // The checker itself: French texts of the program are caught, English ones pass.
    EXPECT_NE(vocabulary_.Foreign(Msg(2, kMsgYearFormsNoDate)), "");
    EXPECT_NE(vocabulary_.Foreign("Le réglage [LANG] Lng_ind n’est pas enregistré"), "");
    EXPECT_EQ(vocabulary_.Foreign("Value of HA (in h):"), "");

    SelectEnglish();
    Start();
    TForm1& f = *f1_;
    TForm2& e = *f2_;
    TForm3& a = *f3_;
    TForm4& g = *f4_;
    for (Form* form : std::initializer_list<Form*>{&e, &a, &g}) test::ShowForm(*form);
    for (Form* form : std::initializer_list<Form*>{&f, &e, &a, &g}) CheckWindow(form->Caption(), form->Window());

    // Main window: every configuration, then the errors and questions of a calculation.
    for (int item = 0; item < f.Conf->ItemCount(); ++item) {
        test::ChooseItem(*f.Conf, item);
        CheckWindow(f.Conf->Text(), f.Window());
        Check(f.Conf->Text(), f.Info->Text());
    }
    test::ChooseItem(*f.Conf, 0);
    Expect("too few", {1}, [&] { test::Click(*f.BtCalcul); });
    Enter(f, *f.Chk[0], *f.Ed[0], "50");
    Enter(f, *f.Chk[1], *f.Ed[1], "60");
    Enter(f, *f.Chk[3], *f.Ed[3], "40");
    Expect("two solutions", {1}, [&] { test::Click(*f.BtCalcul); });
    Enter(f, *f.Chk[4], *f.Ed[4], "30");
    Expect("too many", {1}, [&] { test::Click(*f.BtCalcul); });
    test::Click(*f.Chk[4]);
    Enter(f, *f.Chk[0], *f.Ed[0], "20");
    Expect("no solution", {1}, [&] { test::Click(*f.BtCalcul); });
    Expect("diagnostic", {1}, [&] { test::PressKey(f, 'y', true); });
    Expect("about", {1}, [&] { f.MAProp->Click(); });
    // The options dialog, walked while open, then OK with a radius that is no number.
    test::DialogStep ok(test::DialogAction::PressCaption, 1, "OK", [&] {
        CheckOpenDialogs("options");
        test::TypeText(*OpenOptionsDialog()->radius, "abc");
    });
    test::ExpectDialogs({ok, Answers("radius", {1})[0]});
    f.MConst->Click();
    auto options = test::TakeDialogRecords();
    ASSERT_EQ(options.size(), 2u);
    Check("options", options[0].caption);
    Check("radius", options[1].text);
    Shared().editorProgram = "kelvad-no-such-editor";
    vocabulary_.Allow(Shared().editorProgram);
    Expect("editor", {1}, [&] { test::Click(*f.BtConfig); });
    // The settings file that cannot be written: a folder in its place.
    const std::string settings = ProgramFile("Kelvad.ini");
    const std::string saved = ReadWhole(settings);
    std::remove(settings.c_str());
    ASSERT_EQ(mkdir(settings.c_str(), 0755), 0);
    Expect("settings not written", {1, 1}, [&] { f.MLang->Item(0).Click(); });
    rmdir(settings.c_str());
    std::ofstream(settings, std::ios::binary) << saved;

    // Ephemeris window: the year box, a day missing from the year, each kind of result.
    const auto year = [&](const std::string& text) {
        e.CmbAn->SetFocus();
        e.CmbAn->SetText(text);
        e.ChkJo->SetFocus();
    };
    Expect("year 1899", {1}, [&] { year("1899"); });
    Expect("year 2100", {1}, [&] { year("2100"); });
    Expect("year -5", {1}, [&] { year("-5"); });
    Expect("year -5, Calculate", {1}, [&] { test::Click(*e.BtCalcul); });
    year("2024");
    Enter(e, *e.ChkJo, *e.EdJo, "29/2");
    year("2023");
    Expect("29/2 in 2023", {1}, [&] { test::Click(*e.BtCalcul); });
    year("2014");
    Enter(e, *e.ChkJo, *e.EdJo, "21/6");
    Expect("declination of a day", {1}, [&] { test::Click(*e.BtCalcul); });
    CheckWindow("ephemeris with a day", e.Window());
    test::Click(*e.ChkJo);
    Enter(e, *e.ChkDc, *e.EdDc, "0");
    Expect("day of a declination", {1}, [&] { test::Click(*e.BtCalcul); });
    Enter(e, *e.ChkJo, *e.EdJo, "1/5");
    Expect("too many", {1}, [&] { test::Click(*e.BtCalcul); });

    // Sun altitude and gnomonic windows.
    Expect("altitude, too few", {1}, [&] { test::Click(*a.BtCalcul); });
    Expect("gnomonic, too few", {1}, [&] { test::Click(*g.BtCalcul); });
    Enter(g, *g.ChkG, *g.EdG, "1");
    Enter(g, *g.ChkX, *g.EdX, "1");
    Enter(g, *g.ChkY, *g.EdY, "1");
    Enter(g, *g.ChkSt, *g.EdSt, "40");
    Expect("gnomonic, too many", {1}, [&] { test::Click(*g.BtCalcul); });
}

}  // namespace
}  // namespace kelvad
