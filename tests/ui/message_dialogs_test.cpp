// Tests of ShowMsg and AskChoice as real modal dialogs under Xvfb: layout from the measured
// text, exact placement, icons and captions from the message table, results of AskChoice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "messages/message_dialogs.h"
#include "toolkit/controls.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {

using test::DialogAction;
using test::DialogRecord;

struct Units {
    int mx;
    int my;
};

// The layout units, computed here independently: half of an odd height goes to the even side.
Units ExpectedUnits() {
    const TextSize x = MeasureText("X");
    const double half = x.height / 2.0;
    int my = static_cast<int>(half);
    if (half - my == 0.5 && my % 2 != 0) ++my;
    return {x.width, my};
}

class MessageDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        ResetMessageTables();
        SetChoiceButtonWidth(88);
        test::TakeDialogRecords();
    }
    void TearDown() override {
        ResetMessageTables();
        SetChoiceButtonWidth(88);
        EXPECT_EQ(test::PendingDialogSteps(), 0);
    }

    // Runs `show` with one answer queued and returns the one dialog it opened.
    template <typename F>
    DialogRecord Run(test::DialogStep step, F show) {
        test::ExpectDialogs({step});
        show();
        auto records = test::TakeDialogRecords();
        EXPECT_EQ(records.size(), 1u);
        if (records.empty()) return {};
        EXPECT_TRUE(records[0].expected);
        EXPECT_FALSE(records[0].stayedOpen) << "the answer did not close the dialog";
        return records[0];
    }

    const Units u = ExpectedUnits();
};

TEST_F(MessageDialogsTest, ShowMsgLaysOutIconTextAndCentredOk) {
    struct Case {
        std::string text;
        MessageKind kind;
        int lines;
    };
    const Case cases[] = {
        {"Pas de solution", MessageKind::Warning, 1},
        {Msg(1, 14), MessageKind::Information, 3},  // two CR LF inside: three lines
        {"Il faut 3 paramètres\r\n", MessageKind::Error, 1},  // a final CR LF adds no line
        {Msg(1, 16), MessageKind::Information, 3},  // an empty line inside, CR LF at the end
        {"Valeurs :\r\n0 : False, True, 60\r\n1 : False, False, 0\r\n2 : True, True, 45.5", MessageKind::Information,
         4},
    };
    const int lineHeight = MeasureText("X").height;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DialogRecord d = Run({DialogAction::Press, 1, {}}, [&] { ShowMsg(c.text, c.kind, 160, 180); });
        EXPECT_EQ(d.caption, KindCaption(c.kind));
        EXPECT_EQ(d.iconPixels, test::PictureBytes(KindPicture(c.kind)));
        EXPECT_EQ(d.left, 160);
        EXPECT_EQ(d.top, 180);

        EXPECT_EQ(d.icon.left, u.mx);
        EXPECT_EQ(d.icon.top, u.my);
        EXPECT_EQ(d.icon.width, 32);
        EXPECT_EQ(d.icon.height, 32);
        const TextSize text = MeasureText(c.text);
        EXPECT_EQ(text.height, c.lines * lineHeight);
        EXPECT_EQ(d.label.left, u.mx + 32 + u.mx);
        EXPECT_EQ(d.label.top, u.my);
        EXPECT_EQ(d.label.height, text.height);  // what GTK draws is what was measured
        EXPECT_EQ(d.label.width, text.width);

        const int textRight = d.label.left + text.width;
        const int bottom = std::max(u.my + 32, u.my + text.height);
        ASSERT_EQ(d.buttons.size(), 1u);
        const test::ButtonRecord& ok = d.buttons[0];
        EXPECT_EQ(ok.caption, "OK");
        EXPECT_EQ(ok.rect.width, Button::DefaultSize("OK").width);
        EXPECT_EQ(ok.rect.height, Button::DefaultSize("OK").height);
        EXPECT_EQ(ok.rect.left, (textRight + u.mx - ok.rect.width) / 2);
        EXPECT_EQ(ok.rect.top, bottom + u.my);
        EXPECT_EQ(d.client.width, textRight + u.mx);
        EXPECT_EQ(d.client.height, ok.rect.Bottom() + u.my);
        // Centred: the margins on either side differ by the rounding at most.
        EXPECT_LE(std::abs(ok.rect.left - (d.client.width - ok.rect.Right())), 1);
    }
}

TEST_F(MessageDialogsTest, TextWithFinalCrLfIsAsHighAsWithout) {
    const DialogRecord with = Run({DialogAction::Press, 1, {}}, [] {
        ShowMsg("Seulement 3 paramètres\r\n", MessageKind::Error, 10, 10);
    });
    const DialogRecord without = Run({DialogAction::Press, 1, {}}, [] {
        ShowMsg("Seulement 3 paramètres", MessageKind::Error, 10, 10);
    });
    EXPECT_EQ(with.client.height, without.client.height);
    EXPECT_EQ(with.label.height, without.label.height);
}

TEST_F(MessageDialogsTest, DialogOpensExactlyAtTheGivenCornerAndClosesByCloseBox) {
    // The diagnostic display opens at a window's right edge, far from the screen's corner.
    Form window;
    window.SetPosition(160, 180);
    window.SetClientSize(412, 249);
    test::ShowForm(window);
    const int left = window.Left() + window.Width();
    const DialogRecord d = Run({DialogAction::CloseBox, 1, {}}, [&] {
        ShowMsg("Valeurs de Tbol2[i], Tbol[i] et Tvar[i, 0] :", MessageKind::Information, left, window.Top());
    });
    EXPECT_EQ(d.left, 572);
    EXPECT_EQ(d.top, 180);
    EXPECT_EQ(d.frame.left, 572);
    EXPECT_EQ(d.frame.top, 180);
}

TEST_F(MessageDialogsTest, AskChoiceReturnsThePressedPositionAndOneWhenClosed) {
    struct Case {
        DialogAction action;
        int button;
        int count;
        int expected;
    };
    const Case cases[] = {
        {DialogAction::Press, 1, 2, 1},    {DialogAction::Press, 2, 2, 2},  {DialogAction::Press, 3, 4, 3},
        {DialogAction::Press, 4, 4, 4},    {DialogAction::CloseBox, 0, 2, 1}, {DialogAction::Escape, 0, 2, 1},
        {DialogAction::Enter, 0, 4, 1},
    };
    const std::vector<std::string> captions = {"12/3", "15/9", "2/4", "1/10"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " of " << c.count);
        int result = 0;
        const DialogRecord d = Run({c.action, c.button, {}}, [&] {
            result = AskChoice(Msg(1, 13), Msg(2, 2), captions, c.count, 200, 150);
        });
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(d.caption, "Solution multiple");
        EXPECT_EQ(d.text, "Choix du jour :");
        EXPECT_EQ(d.iconPixels, test::PictureBytes("confirmation"));
        ASSERT_EQ(static_cast<int>(d.buttons.size()), c.count);
        EXPECT_TRUE(d.buttons[0].isDefault);
        EXPECT_TRUE(d.buttons[0].focused);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(d.buttons[i].caption, captions[i]);
    }
}

TEST_F(MessageDialogsTest, AskChoiceButtonRowLayout) {
    struct Case {
        std::string text;
        int count;
        int buttonWidth;
        bool rowWider;  // the case is meant to have a button row wider than the text
    };
    const Case cases[] = {
        {"?", 4, 88, true},  // the row widens the dialog
        {Msg(1, 55), 2, 88, false},  // the text sets the width
        {"Valeur de a (en °) :", 2, 131, true},  // a width gain of 43 widens the buttons
    };
    const std::vector<std::string> captions = {"Annuler", "OK", "3", "4"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetChoiceButtonWidth(c.buttonWidth);
        const DialogRecord d = Run({DialogAction::Press, 1, {}}, [&] {
            AskChoice(Msg(1, 11), c.text, captions, c.count, 50, 60);
        });
        const TextSize text = MeasureText(c.text);
        const int textRight = u.mx + 32 + u.mx + text.width;
        const int bottom = std::max(u.my + 32, u.my + text.height);
        ASSERT_EQ(static_cast<int>(d.buttons.size()), c.count);
        const int height = d.buttons[0].rect.height;
        EXPECT_EQ(height, Button::DefaultSize(captions[0]).height);
        const int rowBottom = bottom + u.my + height;
        int x = 0;
        for (const test::ButtonRecord& b : d.buttons) {
            EXPECT_EQ(b.rect.left, x + u.mx);
            EXPECT_EQ(b.rect.width, c.buttonWidth);
            EXPECT_EQ(b.rect.Bottom(), rowBottom);
            x = b.rect.Right();
        }
        EXPECT_EQ(x > textRight, c.rowWider);
        EXPECT_EQ(d.client.width, std::max(textRight, x) + u.mx);
        EXPECT_EQ(d.client.height, rowBottom + u.my);
        EXPECT_EQ(d.left, 50);
        EXPECT_EQ(d.top, 60);
    }
}

// Texts far too large for the screen (a configuration file name of 900 KB read from the
// settings, thousands of lines): the dialog stays within the screen; a line too wide keeps
// its beginning and its end around "…", lines past the screen's height give way to "…".
TEST_F(MessageDialogsTest, LongTextsAreCutSoThatTheDialogStaysOnTheScreen) {
    const std::string hugeName = std::string(900000, 'x') + ".cnf";
    std::string manyLines;
    for (int i = 0; i < 5000; ++i) manyLines += "ligne " + std::to_string(i) + "\r\n";
    manyLines += "dernière";
    struct Case {
        std::string text;
        std::string head;  // what the shown text begins with
        std::string tail;  // and ends with
    };
    const Case cases[] = {
        {FormatMsg(Msg(1, 27), {hugeName}), "Fichier de configuration xxx", "xxx.cnf non trouvé"},
        {"Début\r\n" + std::string(300000, 'e') + "\u00e9\r\nFin", "Début\r\neeee", "eeeé\r\nFin"},
        {std::string(200000, '\xC3') + "fin", "\uFFFD", "fin"},  // invalid UTF-8
        {manyLines, "ligne 0\r\nligne 1\r\n", "\r\n…"},
    };
    const TextSize screen = ScreenSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const DialogRecord d = Run({DialogAction::Press, 1, {}}, [&] { ShowMsg(c.text, MessageKind::Error, 0, 0); });
        EXPECT_LE(d.frame.width, screen.width);
        EXPECT_LE(d.frame.height, screen.height);
        EXPECT_LE(d.client.width, screen.width);
        EXPECT_LE(d.client.height, screen.height);
        EXPECT_NE(d.text.find("…"), std::string::npos);
        EXPECT_TRUE(d.text.starts_with(c.head)) << d.text.substr(0, 80);
        EXPECT_TRUE(d.text.ends_with(c.tail)) << d.text.substr(d.text.size() - std::min<size_t>(80, d.text.size()));
        // The OK button stays inside the dialog, below the text.
        ASSERT_EQ(d.buttons.size(), 1u);
        EXPECT_LE(d.buttons[0].rect.Bottom(), d.client.height);
        EXPECT_GE(d.buttons[0].rect.top, d.label.top + d.label.height);
        EXPECT_LE(d.label.left + d.label.width, d.client.width);
    }
    // A choice with a long text too.
    const DialogRecord d = Run({DialogAction::Press, 1, {}}, [&] {
        AskChoice(Msg(1, 11), "Voulez-vous ouvrir " + hugeName + " ?", {"Oui", "Non"}, 2, 0, 0);
    });
    EXPECT_LE(d.client.width, screen.width);
    EXPECT_TRUE(d.text.ends_with("xxx.cnf ?")) << d.text.substr(d.text.size() - 40);
}

TEST_F(MessageDialogsTest, CaptionsComeFromTheMessageTableWhenTheDialogIsBuilt) {
    std::vector<std::string>& unit1 = MessageTable(1);
    unit1[8] = "Error";
    unit1[9] = "Warning";
    unit1[10] = "Notice";
    unit1[11] = "Confirm";
    unit1[12] = "Okay";
    struct Case {
        MessageKind kind;
        const char* caption;
    };
    for (const Case& c : {Case{MessageKind::Error, "Error"}, Case{MessageKind::Warning, "Warning"},
                          Case{MessageKind::Information, "Notice"}}) {
        const DialogRecord d = Run({DialogAction::PressCaption, 0, "Okay"}, [&] { ShowMsg("x", c.kind, 0, 0); });
        EXPECT_EQ(d.caption, c.caption);
        ASSERT_EQ(d.buttons.size(), 1u);
        EXPECT_EQ(d.buttons[0].caption, "Okay");
        EXPECT_EQ(d.buttons[0].rect.width, Button::DefaultSize("Okay").width);
    }
    // Through the core's interface, as the calculation code reaches the dialogs.
    MessageDialogs real;
    SetDialogs(&real);
    int answer = 0;
    const DialogRecord d = Run({DialogAction::PressCaption, 0, "Okay"}, [&] {
        answer = Dialogs().AskChoice(Msg(1, 11), "Voulez-vous ?", {"Annuler", Msg(1, 12)}, 0, 0);
    });
    SetDialogs(nullptr);
    EXPECT_EQ(d.caption, "Confirm");
    EXPECT_EQ(answer, 2);
}

}  // namespace
}  // namespace kelvad
