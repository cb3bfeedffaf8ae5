// The options dialog under Xvfb with real dialogs: its layout, the user radius, the list of
// configuration files, the two confirmations, the settings keys it writes; and "Config.",
// which starts the editor for real (a script standing in for it records its arguments).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/options_dialog.h"
#include "ephemeris/solar_model.h"
#include "files/file_locations.h"
#include "files/program_directory.h"
#include "files/settings_file.h"
#include "state/shared_values.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "state/value_table.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {

namespace fs = std::filesystem;
using test::DialogAction;
using test::DialogRecord;
using test::DialogStep;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string SettingsPath() { return ProgramFile("Kelvad.ini"); }

std::string Setting(const char* key) { return SettingsFile(SettingsPath()).ReadString("CONST", key, "<absent>"); }

int HalfEven(int n) {
    const int q = n / 2;
    return n % 2 == 0 || q % 2 == 0 ? q : q + 1;
}

// The answer "OK" to the options dialog, after `typing` has filled its fields.
DialogStep OkAfter(std::function<void(OptionsDialogControls&)> typing) {
    DialogStep step{DialogAction::PressCaption, 1, "OK"};
    step.before = [typing] {
        OptionsDialogControls* c = OpenOptionsDialog();
        ASSERT_NE(c, nullptr);
        typing(*c);
    };
    return step;
}

const DialogStep kFirst{DialogAction::Press, 1, ""};
const DialogStep kSecond{DialogAction::Press, 2, ""};

class OptionsDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        Shared() = SharedValues{};
        SetUserRadius(1);
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
        std::remove(SettingsPath().c_str());
    }
    void TearDown() override {
        form_.reset();
        SetDialogs(nullptr);
        std::remove(SettingsPath().c_str());
        for (const std::string& path : created_) fs::remove_all(path);
        EXPECT_EQ(test::PendingDialogSteps(), 0);
        EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }

    TForm1& Open(const std::string& settings = "", const std::vector<DialogStep>& startup = {}) {
        if (!settings.empty()) std::ofstream(SettingsPath(), std::ios::binary) << settings;
        test::ExpectDialogs(startup);
        form_ = std::make_unique<TForm1>();
        test::ShowForm(*form_);
        EXPECT_EQ(test::TakeDialogRecords().size(), startup.size());
        return *form_;
    }

    // Opens the options dialog from its menu and answers it and the dialogs that follow.
    std::vector<DialogRecord> Options(const std::vector<DialogStep>& steps) {
        test::ExpectDialogs(steps);
        form_->MConst->Click();
        auto records = test::TakeDialogRecords();
        EXPECT_EQ(records.size(), steps.size());
        for (const DialogRecord& r : records) EXPECT_TRUE(r.expected) << r.caption << ": " << r.text;
        return records;
    }

    // A file beside the program, removed after the test.
    void Create(const std::string& name, const std::string& text) {
        std::ofstream(ProgramFile(name), std::ios::binary) << text;
        created_.push_back(ProgramFile(name));
    }

    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
    std::vector<std::string> created_;
};

TEST_F(OptionsDialogTest, LaidOutInUnitsOfTheLetterX) {
    TForm1& f = Open();
    int left = 0, top = 0;
    auto records = Options({OkAfter([&](OptionsDialogControls& c) {
        left = c.dialog->Left();
        top = c.dialog->Top();
        // Layout, measured while the dialog is on screen.
        const TextSize x = MeasureText("X");
        const int mx = 2 * x.width;
        const int my = HalfEven(x.height);
        const Label* labels[] = {c.radiusLabel, c.fileLabel, c.editorLabel, c.optionLabel, c.sunLabel};
        const Control* fields[] = {c.radius, c.file, c.editor, c.option, c.sun};
        const int messages[] = {23, 51, 52, 53, kMsgSunModel};
        int bottom = 0;
        int labelsRight = 0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(labels[i]->Caption(), Msg(1, messages[i]));
            EXPECT_EQ(labels[i]->Left(), mx);
            EXPECT_EQ(labels[i]->Top(), bottom + HalfEven(3 * my)) << i;
            labelsRight = std::max(labelsRight, mx + MeasureText(labels[i]->Caption()).width);
            EXPECT_EQ(fields[i]->Top(), bottom + my) << i;
            bottom = fields[i]->Top() + fields[i]->Height();
        }
        int right = 0;
        for (const Control* field : fields) {
            EXPECT_EQ(field->Left(), labelsRight + mx);
            right = std::max(right, field->Left() + field->Width());
        }
        EXPECT_EQ(c.editor->Width(), c.file->Width());
        EXPECT_EQ(c.ok->Left(), (right + mx - c.ok->Width()) / 2);
        EXPECT_EQ(c.ok->Top(), bottom + my);
        EXPECT_EQ(c.dialog->Width(), right + mx);
        EXPECT_EQ(c.dialog->Height(), c.ok->Top() + c.ok->Height() + my);
        // Initial contents.
        EXPECT_EQ(c.radius->Text(), "1");
        EXPECT_EQ(c.file->Text(), "Kelvad.cnf");
        EXPECT_EQ(c.editor->Text(), "leafpad");
        EXPECT_EQ(c.option->Text(), "");
        EXPECT_EQ(c.sun->Items(), (std::vector<std::string>{"compact", "précis"}));
        EXPECT_EQ(c.sun->ItemIndex(), 0);
        EXPECT_TRUE(c.radius->Focused());
        // The dialog is open: the menu does nothing meanwhile.
        MConstClick();
    })});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Options");
    EXPECT_EQ(records[0].left, f.Left());
    EXPECT_EQ(records[0].top, f.Top());
    EXPECT_EQ(left, f.Left());
    EXPECT_EQ(top, f.Top());
    ASSERT_EQ(records[0].buttons.size(), 1u);
    EXPECT_EQ(records[0].buttons[0].caption, "OK");
    EXPECT_TRUE(records[0].buttons[0].isDefault);
    EXPECT_EQ(OpenOptionsDialog(), nullptr);
    // OK without changes writes the radius and the file, and reads the file again.
    EXPECT_EQ(Setting("Rayon_util"), "1");
    EXPECT_EQ(Setting("Fic_conf"), "Kelvad.cnf");
    EXPECT_EQ(Setting("App_conf"), "<absent>");
    EXPECT_EQ(f.Caption(), "Kelvad - Kelvad.cnf");
    EXPECT_GT(f.Conf->ItemCount(), 1);
    EXPECT_EQ(f.Conf->ItemIndex(), 0);
}

TEST_F(OptionsDialogTest, RadiusThatIsNoPositiveNumberStays) {
    TForm1& f = Open("[CONST]\nRayon_util=2.5\n");
    for (const char* text : {"abc", "0", "-1", "", "1,5", "inf"}) {
        // The configuration file is read again all the same: a block added meanwhile appears.
        Create("Kelvad-options-test.cnf", std::string("Kelvad1\nNouveau ") + text + "\nn\n---\n");
        Shared().configurationFile = ProgramFile("Kelvad-options-test.cnf");
        auto records = Options({OkAfter([&](OptionsDialogControls& c) {
                                    EXPECT_EQ(c.radius->Text(), "2.5");
                                    test::TypeText(*c.radius, text);
                                    c.file->SetItemIndex(-1);  // keep this configuration file
                                }),
                                kFirst});
        ASSERT_EQ(records.size(), 2u) << text;
        EXPECT_EQ(records[1].text, "Rayon utilisateur inchangé");
        EXPECT_EQ(records[1].caption, "Erreur");
        EXPECT_EQ(records[1].left, records[0].left);
        EXPECT_EQ(records[1].top, records[0].top);
        EXPECT_EQ(UserRadius(), 2.5);
        EXPECT_EQ(Setting("Rayon_util"), "2.5");
        EXPECT_EQ(f.Conf->Items().back(), std::string("Nouveau ") + text);
        EXPECT_EQ(f.Conf->ItemCount(), 2);
    }
}

TEST_F(OptionsDialogTest, RadiusIsRoundedToSixDigitsInTheDialog) {
    Open();
    Options({OkAfter([](OptionsDialogControls& c) { test::TypeText(*c.radius, "6371.0088"); })});
    EXPECT_DOUBLE_EQ(UserRadius(), 6371.0088);
    EXPECT_EQ(Setting("Rayon_util"), "6371.0088");
    // Shown with six significant digits; OK without touching it stores that.
    Options({OkAfter([](OptionsDialogControls& c) { EXPECT_EQ(c.radius->Text(), "6371.01"); })});
    EXPECT_DOUBLE_EQ(UserRadius(), 6371.01);
    EXPECT_EQ(Setting("Rayon_util"), "6371.01");
    Options({OkAfter([](OptionsDialogControls& c) { test::TypeText(*c.radius, " 1.5e-7 "); })});
    EXPECT_DOUBLE_EQ(UserRadius(), 1.5e-7);
    EXPECT_EQ(RadiusText(1.5e-7), "1.5E-7");
    EXPECT_EQ(RadiusText(123456789), "1.23457E8");
    EXPECT_EQ(RadiusText(0.5), "0.5");
}

TEST_F(OptionsDialogTest, TheOtherLanguagesDefaultFilesAreNotOffered) {
    Create("KelvadT2.cnf", "Kelvad1\nRoute T2\nn\n---\n");
    Create("KelvadT3.cnf", "Kelvad1\nRoute T3\nn\n---\n");
    Create("Autre essai.cnf", "Kelvad1\nAutre\nn\n---\nSecond\nm\n---\n");
    Create("Majuscules.CNF", "Kelvad1\nX\n---\n");
    Create("LangageT2.lng", "");
    ASSERT_EQ(mkdir(ProgramFile("Dossier.cnf").c_str(), 0755), 0);
    created_.push_back(ProgramFile("Dossier.cnf"));
    TForm1& f = Open("[LANG]\nNb_lng=3\nLng1=Français\nLng2=English\nLng3=Deutsch\nExt2=T2\nExt3=T3\nLng_ind=2\n");
    EXPECT_EQ(f.Caption(), "Kelvad - KelvadT2.cnf");

    std::vector<std::string> offered;
    std::string selected;
    Options({OkAfter([&](OptionsDialogControls& c) {
        offered = c.file->Items();
        selected = c.file->Text();
        for (int i = 0; i < c.file->ItemCount(); ++i)
            if (c.file->Items()[i] == "Autre essai.cnf") test::ChooseItem(*c.file, i);
    })});
    const std::set<std::string> names(offered.begin(), offered.end());
    EXPECT_EQ(names.size(), offered.size());
    EXPECT_TRUE(names.count("KelvadT2.cnf"));      // the current language's default
    EXPECT_TRUE(names.count("Autre essai.cnf"));
    EXPECT_FALSE(names.count("Kelvad.cnf"));        // language 1's default
    EXPECT_FALSE(names.count("KelvadT3.cnf"));      // language 3's
    EXPECT_FALSE(names.count("Dossier.cnf"));       // a directory
    EXPECT_FALSE(names.count("Majuscules.CNF"));
    EXPECT_EQ(selected, "KelvadT2.cnf");            // "Kelvad.cnf" stands for it
    EXPECT_EQ(f.Caption(), "Kelvad - Autre essai.cnf");
    EXPECT_EQ(Shared().configurationFile, ProgramDirectory() + "Autre essai.cnf");
    EXPECT_EQ(Setting("Fic_conf"), "Autre essai.cnf");
    EXPECT_EQ(f.Conf->Items(), (std::vector<std::string>{"Triangle sphérique", "Autre", "Second"}));

    // The language's own default file is stored by the generic name.
    Options({OkAfter([&](OptionsDialogControls& c) {
        EXPECT_EQ(c.file->Text(), "Autre essai.cnf");
        c.file->SetText("KelvadT2.cnf");
    })});
    EXPECT_EQ(Setting("Fic_conf"), "Kelvad.cnf");
    EXPECT_EQ(f.Conf->Items(), (std::vector<std::string>{"Triangle sphérique", "Route T2"}));
}

// A file name that is not valid UTF-8 could only be listed altered, and the altered name
// would name no file: it is not offered, and every name offered opens its own file.
TEST_F(OptionsDialogTest, FileNamesThatAreNotValidUtf8AreNotOffered) {
    Create("Caf\xE9.cnf", "Kelvad1\nLatin-1\nn\n---\n");
    Create("Caf\xC3\xA9.cnf", "Kelvad1\nUTF-8\nn\n---\n");
    TForm1& f = Open();
    std::vector<std::string> offered;
    Options({OkAfter([&](OptionsDialogControls& c) { offered = c.file->Items(); })});
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "Caf\xC3\xA9.cnf"), 1);
    for (std::size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE(offered[i]);
        EXPECT_TRUE(fs::is_regular_file(ProgramFile(offered[i])));
        Options({OkAfter([&](OptionsDialogControls& c) { test::ChooseItem(*c.file, static_cast<int>(i)); })});
        EXPECT_EQ(Shared().configurationFile, ProgramFile(offered[i]));
        EXPECT_GT(f.Conf->ItemCount(), 1);  // its configurations were read
    }
}

// The settings file changes on disk while the dialog is open (another program, or the user
// in an editor): OK writes its own keys and keeps the other change.
TEST_F(OptionsDialogTest, OkKeepsWhatChangedInTheSettingsFileMeanwhile) {
    Open("[CONST]\nApp_conf=leafpad\nRayon_util=2\n");
    Options({OkAfter([&](OptionsDialogControls& c) {
        std::ofstream(SettingsPath(), std::ios::binary)
            << "[CONST]\nApp_conf=leafpad\nRayon_util=2\n; added meanwhile\n[LANG]\nVisib=0\n";
        test::TypeText(*c.radius, "33.3");
    })});
    EXPECT_EQ(ReadWhole(SettingsPath()),
              "[CONST]\nApp_conf=leafpad\nRayon_util=33.3\n; added meanwhile\nFic_conf=Kelvad.cnf\n[LANG]\nVisib=0\n");
    EXPECT_EQ(UserRadius(), 33.3);
}

TEST_F(OptionsDialogTest, OkWithoutSelectionKeepsTheConfigurationFile) {
    const DialogStep notFound{DialogAction::Press, 1, ""};
    TForm1& f = Open("[CONST]\nFic_conf=Absent.cnf\n", {notFound});
    const std::string before = Shared().configurationFile;
    auto records = Options({OkAfter([](OptionsDialogControls& c) { EXPECT_EQ(c.file->ItemIndex(), -1); }),
                            notFound});  // the file is read again: still not found
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].text, "Fichier de configuration Absent.cnf non trouvé");
    EXPECT_EQ(Shared().configurationFile, before);
    EXPECT_EQ(f.Caption(), "Kelvad - Absent.cnf");
    EXPECT_EQ(Setting("Fic_conf"), "Absent.cnf");
    EXPECT_EQ(f.Conf->ItemCount(), 1);
}

TEST_F(OptionsDialogTest, EditorAndOptionAreConfirmed) {
    Open();
    auto records = Options({OkAfter([](OptionsDialogControls& c) {
                                test::TypeText(*c.editor, "mousepad");
                                test::TypeText(*c.option, "-n");
                            }),
                            kSecond, kFirst});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].caption, "Confirmation");
    EXPECT_EQ(records[1].text, "Voulez-vous utiliser l’éditeur mousepad\r\nà la place de leafpad ?");
    ASSERT_EQ(records[1].buttons.size(), 2u);
    EXPECT_EQ(records[1].buttons[0].caption, "Annuler");
    EXPECT_EQ(records[1].buttons[1].caption, "OK");
    EXPECT_EQ(records[1].left, records[0].left);
    EXPECT_EQ(records[2].text, "Voulez-vous modifier l’option \r\nde l’éditeur de texte par -n ?");
    EXPECT_EQ(Shared().editorProgram, "mousepad");
    EXPECT_EQ(Setting("App_conf"), "mousepad");
    EXPECT_EQ(Shared().editorOption, "");  // "Annuler"
    EXPECT_EQ(Setting("Opt_conf"), "<absent>");

    // Only the option changed: only its question; closing it keeps the old option.
    records = Options({OkAfter([](OptionsDialogControls& c) {
                           EXPECT_EQ(c.editor->Text(), "mousepad");
                           test::TypeText(*c.option, "--line 1");
                       }),
                       {DialogAction::CloseBox, 1, ""}});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].text, "Voulez-vous modifier l’option \r\nde l’éditeur de texte par --line 1 ?");
    EXPECT_EQ(Shared().editorOption, "");
    records = Options({OkAfter([](OptionsDialogControls& c) { test::TypeText(*c.option, "--line 1"); }), kSecond});
    EXPECT_EQ(Shared().editorOption, "--line 1");
    EXPECT_EQ(Setting("Opt_conf"), "--line 1");
}

// The sun model: read at start with DUT1, shown, chosen, written as Mod_soleil and taken by
// the computations that follow (ChosenSunModel); OK without a change writes nothing for it.
TEST_F(OptionsDialogTest, TheSunModelIsChosenAndKept) {
    Open("[CONST]\nDUT1=0.4\n");
    EXPECT_EQ(ChosenSunModel(), (SunModel{SunModelKind::Compact, 0.4}));
    Options({OkAfter([](OptionsDialogControls&) {})});
    EXPECT_EQ(Setting("Mod_soleil"), "<absent>");
    Options({OkAfter([](OptionsDialogControls& c) {
        EXPECT_EQ(c.sun->ItemIndex(), 0);
        c.sun->SetItemIndex(1);
    })});
    EXPECT_EQ(Setting("Mod_soleil"), "precis");
    EXPECT_EQ(ChosenSunModel(), (SunModel{SunModelKind::Precise, 0.4}));
    Options({OkAfter([](OptionsDialogControls& c) {
        EXPECT_EQ(c.sun->ItemIndex(), 1);
        c.sun->SetItemIndex(0);
    })});
    EXPECT_EQ(Setting("Mod_soleil"), "compact");
    EXPECT_EQ(ChosenSunModel().kind, SunModelKind::Compact);
    form_.reset();

    // The next start takes the stored model.
    Open("[CONST]\nMod_soleil=precis\n");
    EXPECT_EQ(ChosenSunModel(), (SunModel{SunModelKind::Precise, 0.0}));
}

TEST_F(OptionsDialogTest, ClosingTheDialogChangesNothing) {
    TForm1& f = Open();
    Create("Kelvad-options-test.cnf", "Kelvad1\nNouveau\nn\n---\n");
    const int items = f.Conf->ItemCount();
    DialogStep close{DialogAction::CloseBox, 1, ""};
    close.before = [] {
        OptionsDialogControls* c = OpenOptionsDialog();
        test::TypeText(*c->radius, "7");
        test::TypeText(*c->editor, "vi");
        c->file->SetText("Kelvad-options-test.cnf");
    };
    Options({close});
    EXPECT_EQ(UserRadius(), 1);
    EXPECT_EQ(Shared().editorProgram, "leafpad");
    EXPECT_EQ(f.Conf->ItemCount(), items);
    EXPECT_FALSE(fs::exists(SettingsPath()));
    // And the menu works again afterwards.
    Options({OkAfter([](OptionsDialogControls&) {})});
    EXPECT_TRUE(fs::exists(SettingsPath()));
}

TEST_F(OptionsDialogTest, ASettingsFileThatCannotBeWrittenIsReportedOnce) {
    TForm1& f = Open();
    ASSERT_EQ(mkdir(SettingsPath().c_str(), 0755), 0);
    created_.push_back(SettingsPath());
    auto records = Options({OkAfter([](OptionsDialogControls& c) { test::TypeText(*c.radius, "3"); }), kFirst});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].caption, "Erreur");
    EXPECT_NE(records[1].text.find("Kelvad.ini"), std::string::npos) << records[1].text;
    EXPECT_EQ(UserRadius(), 3);  // in force for this run
    (void)f;
}

// ---- "Config." -------------------------------------------------------------------------------

class EditorTest : public OptionsDialogTest {
protected:
    void SetUp() override {
        OptionsDialogTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "kelvad-editor-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        created_.push_back(dir_.string());
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        OptionsDialogTest::TearDown();
    }

    // A shell script that writes each argument it receives on a line of `record`.
    std::string Script(const fs::path& path, const fs::path& record) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string()
                            << ".part'\nmv '" << record.string() << ".part' '" << record.string() << "'\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    std::vector<std::string> Recorded(const fs::path& record) {
        EXPECT_TRUE(test::RunUntil([&] { return fs::exists(record); }, 10000)) << "the editor did not run";
        std::vector<std::string> args;
        std::istringstream in(ReadWhole(record.string()));
        for (std::string line; std::getline(in, line);) args.push_back(line);
        return args;
    }

    fs::path dir_;
    std::string oldPath_;
};

TEST_F(EditorTest, StartedWithTheOptionWordsAndThePathWhole) {
    TForm1& f = Open();
    const fs::path record = dir_ / "args.txt";
    Script(dir_ / "bin" / "kelvad-test-editor", record);
    setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    Shared().editorProgram = "kelvad-test-editor";
    Shared().editorOption = " --line  12 -x";
    Shared().configurationFile = (dir_ / "dossier avec blanc" / "Mon fichier.cnf").string();
    test::Click(*f.BtConfig);
    EXPECT_EQ(Recorded(record), (std::vector<std::string>{"--line", "12", "-x", Shared().configurationFile}));
    EXPECT_EQ(EditorArguments("e", "", "/a b/c d.cnf"), (std::vector<std::string>{"e", "/a b/c d.cnf"}));
}

// The editor setting as the settings file holds it: its first word is the program, the others
// come before the option's words.
TEST_F(EditorTest, TheFirstWordOfTheEditorSettingIsTheProgram) {
    const fs::path record = dir_ / "args3.txt";
    Script(dir_ / "bin" / "kelvad-test-editor", record);
    setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    TForm1& f = Open("[CONST]\nApp_conf=kelvad-test-editor -s\nOpt_conf=--line 3\n");
    ASSERT_EQ(Shared().editorProgram, "kelvad-test-editor -s");
    test::Click(*f.BtConfig);
    EXPECT_EQ(Recorded(record), (std::vector<std::string>{"-s", "--line", "3", Shared().configurationFile}));
}

TEST_F(EditorTest, AProgramNamedByAPathWithABlank) {
    TForm1& f = Open();
    const fs::path record = dir_ / "args2.txt";
    Shared().editorProgram = Script(dir_ / "mon éditeur" / "edit", record);
    Shared().editorOption = "";
    Shared().configurationFile = ProgramFile("Kelvad.cnf");
    test::Click(*f.BtConfig);
    EXPECT_EQ(Recorded(record), std::vector<std::string>{ProgramFile("Kelvad.cnf")});
}

TEST_F(EditorTest, AnEditorThatDoesNotExistGivesMessage24) {
    TForm1& f = Open();
    Shared().editorProgram = "kelvad-no-such-editor";
    test::ExpectDialogs({kFirst});
    test::Click(*f.BtConfig);
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Erreur à la tentative d’ouvrir\r\nle fichier de configuration avec kelvad-no-such-editor");
    EXPECT_EQ(records[0].caption, "Erreur");
    EXPECT_EQ(records[0].left, f.Left());
    EXPECT_EQ(records[0].top, f.Top());
    // An empty program name is no program either.
    Shared().editorProgram = "";
    test::ExpectDialogs({kFirst});
    test::Click(*f.BtConfig);
    records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, FormatMsg(Msg(1, 24), {""}));
}

// ---- A system-wide installation ------------------------------------------------------------

// The program in root/usr/bin with its shipped files in root/usr/share/kelvad (the package's
// layout) and the user's configuration directory in the scratch directory.
class PackageLayoutTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        previousDirectory_ = ProgramDirectory();
        shared_ = dir_ / "root" / "usr" / "share" / "kelvad";
        fs::create_directories(dir_ / "root" / "usr" / "bin");
        fs::create_directories(shared_);
        fs::copy_file(ProgramFile("Kelvad.cnf"), shared_ / "Kelvad.cnf");
        std::ofstream(shared_ / "Kelvad.ini") << "[LANG]\nNb_lng=2\nLng_ind=1\nLng1=Français\nExt1=\nLng2=English\nExt2=EN\n";
        const char* config = std::getenv("XDG_CONFIG_HOME");
        oldConfig_ = config ? config : "";
        hadConfig_ = config != nullptr;
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        user_ = dir_ / "config" / "kelvad";
        SetProgramDirectoryForTests((dir_ / "root" / "usr" / "bin").string() + "/");
    }
    void TearDown() override {
        form_.reset();
        SetProgramDirectoryForTests(previousDirectory_);
        if (hadConfig_) setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        EditorTest::TearDown();
    }

    std::string previousDirectory_, oldConfig_;
    bool hadConfig_ = false;
    fs::path shared_, user_;
};

TEST_F(PackageLayoutTest, ConfigOpensTheUsersCopyOfTheShippedFile) {
    TForm1& f = Open();
    EXPECT_EQ(fs::weakly_canonical(Shared().configurationFile), shared_ / "Kelvad.cnf");
    const fs::path record = dir_ / "args-package.txt";
    Shared().editorProgram = Script(dir_ / "bin" / "edit", record);
    test::Click(*f.BtConfig);
    const std::string copy = (user_ / "Kelvad.cnf").string();
    EXPECT_EQ(Recorded(record), std::vector<std::string>{copy});
    EXPECT_EQ(ReadWhole(copy), ReadWhole((shared_ / "Kelvad.cnf").string()));
    EXPECT_EQ(Shared().configurationFile, copy);
    // Options offers the file once, and choosing it keeps the user's copy.
    Options({OkAfter([](OptionsDialogControls& c) {
        const std::vector<std::string>& names = c.file->Items();
        EXPECT_EQ(std::count(names.begin(), names.end(), "Kelvad.cnf"), 1);
        c.file->SetItemIndex(static_cast<int>(std::find(names.begin(), names.end(), "Kelvad.cnf") - names.begin()));
    })});
    EXPECT_EQ(Shared().configurationFile, copy);
}

TEST_F(PackageLayoutTest, OptionsWritesTheUsersSettingsFromTheShippedDefaults) {
    Open();
    EXPECT_FALSE(fs::exists(user_));  // reading writes nothing
    Options({OkAfter([](OptionsDialogControls& c) { test::TypeText(*c.radius, "3"); })});
    const SettingsFile written((user_ / "Kelvad.ini").string());
    EXPECT_EQ(written.ReadString("CONST", "Rayon_util", ""), "3");
    EXPECT_EQ(written.ReadString("LANG", "Lng2", ""), "English");
    EXPECT_FALSE(fs::exists(dir_ / "root" / "usr" / "bin" / "Kelvad.ini"));
    EXPECT_EQ(SettingsFile((shared_ / "Kelvad.ini").string()).ReadString("CONST", "Rayon_util", "<absent>"), "<absent>");
}

TEST_F(PackageLayoutTest, AConfigurationThatCannotBeCopiedIsReported) {
    TForm1& f = Open();
    // The configuration directory cannot be made where a file stands.
    std::ofstream(dir_ / "config") << "a file";
    const fs::path record = dir_ / "args-refused.txt";
    Shared().editorProgram = Script(dir_ / "bin" / "edit", record);
    const std::string shipped = Shared().configurationFile;
    test::ExpectDialogs({kFirst});
    test::Click(*f.BtConfig);
    auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Erreur");
    EXPECT_EQ(records[0].text.rfind("Impossible de copier le fichier de configuration " + shipped, 0), 0u)
        << records[0].text;
    EXPECT_EQ(Shared().configurationFile, shipped);
    EXPECT_FALSE(test::RunUntil([&] { return fs::exists(record); }, 300)) << "the editor ran on the shipped file";
}

}  // namespace
}  // namespace kelvad
