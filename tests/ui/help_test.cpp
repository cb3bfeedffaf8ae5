// The help command for real: stand-in document openers (small shell scripts first on PATH)
// record the arguments they receive; Kelvad must start the first opener found, with the
// absolute path of the manual beside the program, without waiting for it, from the menu and
// from F1 in every window; without an opener or without the manual it shows Unit1 message 25
// at the main window.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glib.h>
#include <glib/gstdio.h>

#include "altitude/altitude_window.h"
#include "app/help_gtk.h"
#include "app/main_window.h"
#include "files/program_directory.h"
#include "state/shared_values.h"
#include "ephemeris/ephemeris_window.h"
#include "gnomonic/gnomonic_window.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {


std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS); }

// A directory of stand-in openers, put alone on PATH while it lives. Each opener adds its
// process id to "<name>.pids" and writes its arguments (one a line) to "<name>.args", then
// sleeps, as a document viewer stays open: a caller that waited for it would hang.
class FakeOpeners {
public:
    FakeOpeners() {
        gchar* dir = g_dir_make_tmp("kelvad-openers-XXXXXX", nullptr);
        dir_ = dir ? dir : "";
        g_free(dir);
        const char* path = std::getenv("PATH");
        hadPath_ = path != nullptr;
        if (path) savedPath_ = path;
        setenv("PATH", dir_.c_str(), 1);
    }
    ~FakeOpeners() {
        for (const std::string& name : names_) {
            for (int pid : Pids(name)) kill(pid, SIGTERM);  // the sleeping stand-ins this test started
            for (const char* suffix : {"", ".args", ".pids", ".args.part"}) g_remove(File(name + suffix).c_str());
        }
        g_rmdir(dir_.c_str());
        if (hadPath_) {
            setenv("PATH", savedPath_.c_str(), 1);
        } else {
            unsetenv("PATH");
        }
    }
    FakeOpeners(const FakeOpeners&) = delete;
    FakeOpeners& operator=(const FakeOpeners&) = delete;

    void Add(const std::string& name) {
        const std::string script = File(name);
        std::ofstream(script) << "#!/bin/sh\n"
                                 "echo $$ >> \"$0.pids\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.part\"\n"
                                 "/bin/mv \"$0.args.part\" \"$0.args\"\n"
                                 "exec /bin/sleep 30\n";
        chmod(script.c_str(), 0755);
        names_.push_back(name);
    }
    std::string File(const std::string& name) const { return dir_ + "/" + name; }
    // The arguments the opener received, once it has written them (empty if it never ran).
    std::vector<std::string> WaitForArguments(const std::string& name, int timeoutMs = 5000) const {
        const std::string args = File(name + ".args");
        if (!test::RunUntil([&] { return Exists(args); }, timeoutMs)) return {};
        std::vector<std::string> lines;
        std::istringstream in(ReadWhole(args));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    bool Ran(const std::string& name) const { return Exists(File(name + ".pids")); }
    std::vector<int> Pids(const std::string& name) const {
        std::vector<int> pids;
        std::istringstream in(ReadWhole(File(name + ".pids")));
        for (int pid = 0; in >> pid;)
            if (pid > 1) pids.push_back(pid);
        return pids;
    }
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
    std::string savedPath_;
    bool hadPath_ = false;
    std::vector<std::string> names_;
};

class HelpTest : public testing::Test {
protected:
    void SetUp() override {
        std::remove(ProgramFile("Kelvad.ini").c_str());
        ResetMessageTables();
        ClearValueTable();
        Config() = ConfigurationState{};
        Shared() = SharedValues{};
        SetDialogs(&dialogs_);
        test::TakeDialogRecords();
        form_ = std::make_unique<TForm1>();
        test::ShowForm(*form_);
    }
    void TearDown() override {
        form_.reset();
        SetDialogs(nullptr);
        std::remove(ProgramFile("Kelvad.ini").c_str());
        EXPECT_EQ(test::PendingDialogSteps(), 0);
        EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }
    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(HelpTest, FirstOpenerOnPathGetsTheManualsAbsolutePathAndIsNotWaitedFor) {
    const std::string manual = ProgramFile("Lisezmoi.pdf");
    ASSERT_TRUE(g_path_is_absolute(manual.c_str()));
    ASSERT_TRUE(g_file_test(manual.c_str(), G_FILE_TEST_IS_REGULAR)) << "the build lays out " << manual;
    struct Case {
        std::vector<std::string> installed;
        std::string used;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {{"gnome-open", "kfmclient", "xdg-open"}, "xdg-open", {manual}},
        {{"gnome-open", "kfmclient"}, "kfmclient", {"exec", manual}},
        {{"gnome-open"}, "gnome-open", {manual}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        FakeOpeners openers;
        for (const std::string& name : c.installed) openers.Add(name);
        const auto start = std::chrono::steady_clock::now();
        form_->MAide->Click();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_LT(elapsed, std::chrono::seconds(3)) << "the click waited for the viewer";
        EXPECT_EQ(openers.WaitForArguments(c.used), c.arguments);
        // The opener is still running (it sleeps 30 s): the program went on without it.
        const std::vector<int> pids = openers.Pids(c.used);
        ASSERT_EQ(pids.size(), 1u);
        EXPECT_EQ(kill(pids[0], 0), 0);
        for (const std::string& name : c.installed) {
            if (name != c.used) {
                EXPECT_FALSE(openers.Ran(name)) << name;
            }
        }
        EXPECT_TRUE(test::TakeDialogRecords().empty());
    }
}

TEST_F(HelpTest, F1InTheMainWindowOpensTheSameManual) {
    FakeOpeners openers;
    openers.Add("xdg-open");
    test::PressKey(*form_, kKeyF1);
    EXPECT_EQ(openers.WaitForArguments("xdg-open"), std::vector<std::string>{ProgramFile("Lisezmoi.pdf")});
    EXPECT_TRUE(test::TakeDialogRecords().empty());
}

TEST_F(HelpTest, MissingManualOrNoOpenerGivesMessage25NamingTheFile) {
    struct Case {
        const char* what;
        std::string extension;
        bool opener;
        std::string text;
    };
    const Case cases[] = {
        // No language selected: the name with an empty extension.
        {"no opener", "", false, "Erreur à la tentative de visualiser\r\nle fichier d’aide Lisezmoi.pdf"},
        {"no manual for the language", "ZZ", true,
         "Erreur à la tentative de visualiser\r\nle fichier d’aide LisezmoiZZ.pdf"},
    };
    form_->SetPosition(230, 170);
    test::RunUntil([&] { return form_->Left() == 230 && form_->Top() == 170; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeOpeners openers;
        if (c.opener) openers.Add("xdg-open");
        Shared().languageExtension = c.extension;
        test::ExpectDialogs({test::DialogStep{}});
        form_->MAide->Click();
        const auto records = test::TakeDialogRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].text, c.text);
        EXPECT_EQ(records[0].caption, "Erreur");
        EXPECT_EQ(records[0].left, form_->Left());
        EXPECT_EQ(records[0].top, form_->Top());
        EXPECT_FALSE(openers.Ran("xdg-open")) << "a missing file is never handed to the opener";
    }
}

// F1 in each of the other windows asks the main window for help: the same manual, and a
// failure reported at the main window, not at the window where F1 was pressed.
TEST_F(HelpTest, F1InEveryOtherWindowOpensTheManualAndReportsAtTheMainWindow) {
    TForm2 ephemeris;
    TForm3 altitude;
    TForm4 gnomonic;
    form_->SetPosition(200, 150);
    test::RunUntil([&] { return form_->Left() == 200 && form_->Top() == 150; });
    Form* const windows[] = {&ephemeris, &altitude, &gnomonic};
    for (Form* window : windows) {
        SCOPED_TRACE(window->Caption());
        if (!window->OnHelp) {
            ADD_FAILURE() << "F1 does nothing in this window";
            continue;
        }
        window->SetPosition(700, 400);
        test::ShowForm(*window);
        {
            FakeOpeners openers;
            openers.Add("xdg-open");
            test::PressKey(*window, kKeyF1);
            EXPECT_EQ(openers.WaitForArguments("xdg-open"), std::vector<std::string>{ProgramFile("Lisezmoi.pdf")});
        }
        FakeOpeners none;
        test::ExpectDialogs({test::DialogStep{}});
        test::PressKey(*window, kKeyF1);
        const auto records = test::TakeDialogRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].text, "Erreur à la tentative de visualiser\r\nle fichier d’aide Lisezmoi.pdf");
        EXPECT_EQ(records[0].left, 200);
        EXPECT_EQ(records[0].top, 150);
        window->Hide();
    }
}

// With English selected the help is the English manual, and message 25 comes from the
// English language file.
TEST_F(HelpTest, EnglishSelectedOpensTheEnglishManual) {
    form_.reset();
    std::ofstream(ProgramFile("Kelvad.ini"), std::ios::binary)
        << "[LANG]\nNb_lng=2\nLng1=Français\nExt1=\nLng2=English\nExt2=EN\nLng_ind=2\n";
    form_ = std::make_unique<TForm1>();
    test::ShowForm(*form_);
    {
        FakeOpeners openers;
        openers.Add("xdg-open");
        form_->MAide->Click();
        EXPECT_EQ(openers.WaitForArguments("xdg-open"), std::vector<std::string>{ProgramFile("LisezmoiEN.pdf")});
    }
    FakeOpeners none;
    test::ExpectDialogs({test::DialogStep{}});
    form_->MAide->Click();
    const auto records = test::TakeDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Error");
    EXPECT_EQ(records[0].text, "Error while trying to display\r\nthe help file LisezmoiEN.pdf");
}

// A path is handed over as one argument, whatever its characters: no shell ever reads it.
TEST_F(HelpTest, DocumentPathIsOneArgumentWhateverItsCharacters) {
    FakeOpeners openers;
    openers.Add("xdg-open");
    const std::string names[] = {
        "with space.pdf",
        "semi;colon $(touch injected) `touch injected`.pdf",
        "quote ' and \" and | and & and *.pdf",
        "manuel é.pdf",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = openers.Dir() + "/" + name;
        std::ofstream(path) << "%PDF-1.4\n";
        g_remove(openers.File("xdg-open.args").c_str());
        EXPECT_TRUE(OpenDocument(path));
        EXPECT_EQ(openers.WaitForArguments("xdg-open"), std::vector<std::string>{path});
        g_remove(path.c_str());
    }
    EXPECT_FALSE(Exists(openers.Dir() + "/injected"));
    EXPECT_FALSE(Exists("injected"));
    // A relative path or a directory is no document.
    EXPECT_FALSE(OpenDocument("Lisezmoi.pdf"));
    EXPECT_FALSE(OpenDocument(openers.Dir()));
}

}  // namespace
}  // namespace kelvad
