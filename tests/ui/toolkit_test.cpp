// Tests of the toolkit layer against real GTK widgets under Xvfb: exit events, check boxes,
// drop-down lists, entries, buttons, modal forms, key preview, menus, measurement, pictures.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/menus.h"
#include "toolkit/toolkit_internal.h"
#include "ui_test_support.h"

namespace kelvad {
namespace {

using test::Click;
using test::FocusOn;
using test::PressKey;
using test::ShowForm;
using test::TypeText;

// A form with the controls of one parameter row and a second row, as the windows have them.
class ToolkitTest : public testing::Test {
protected:
    void SetUp() override {
        form.SetPosition(40, 40);
        form.SetClientSize(300, 200);
        for (Control* c : std::initializer_list<Control*>{&edA, &edB, &chk, &bt}) {
            c->OnExit = [this, c] { exits.push_back(c); };
        }
        test::TakeDialogRecords();
    }
    void TearDown() override { EXPECT_TRUE(test::TakeDialogRecords().empty()) << "a dialog opened"; }

    Form form;
    Entry edA{form, 8, 8, 88, 23};
    Entry edB{form, 8, 40, 88, 23};
    CheckBox chk{form, 8, 72, 80, 19, "X"};
    Button bt{form, 8, 100, 75, 25, "Calculer"};
    std::vector<Control*> exits;
};

TEST_F(ToolkitTest, ExitRunsWhenFocusMovesWithinTheForm) {
    ShowForm(form);
    FocusOn(edA);
    EXPECT_TRUE(exits.empty());
    FocusOn(edA);  // focusing the focused control again is no move
    EXPECT_TRUE(exits.empty());
    FocusOn(edB);
    EXPECT_EQ(exits, std::vector<Control*>{&edA});
    Click(chk);  // a click on a check box takes the focus before it toggles
    EXPECT_EQ(exits, (std::vector<Control*>{&edA, &edB}));
    Click(bt);
    EXPECT_EQ(exits, (std::vector<Control*>{&edA, &edB, &chk}));
    EXPECT_EQ(form.ActiveControl(), &bt);
}

TEST_F(ToolkitTest, ExitRunsOnTabAndTabSkipsControlsWithoutTabStop) {
    edB.SetTabStop(false);
    ShowForm(form);
    FocusOn(edA);
    PressKey(form, kKeyTab);
    EXPECT_EQ(form.ActiveControl(), &chk);
    EXPECT_EQ(exits, std::vector<Control*>{&edA});
    // Without tab stop a control still takes the focus from a click.
    FocusOn(edB);
    EXPECT_EQ(form.ActiveControl(), &edB);
}

// The tab order is the order of creation, whether a control was made before the window was
// shown or after, and whatever its tab stop was when the window appeared.
TEST_F(ToolkitTest, TabOrderFollowsControlsAddedAndChangedWhileShown) {
    edA.SetTabStop(false);
    ShowForm(form);
    // Shown with no focus: the first tab stop takes it.
    EXPECT_EQ(form.ActiveControl(), &edB);
    Entry late(form, 120, 8, 88, 23);
    edA.SetTabStop(true);
    chk.SetTabStop(false);
    const struct {
        Control* from;
        bool backwards;
        Control* to;
    } moves[] = {{&edA, false, &edB}, {&edB, false, &bt}, {&late, true, &bt}, {&edB, true, &edA}};
    for (const auto& m : moves) {
        FocusOn(*m.from);
        PressKey(form, kKeyTab, false, m.backwards);
        EXPECT_EQ(form.ActiveControl(), m.to) << "from the control at " << m.from->Left() << ", " << m.from->Top();
    }
}

TEST_F(ToolkitTest, ActivatingAnotherWindowRunsNoExit) {
    Form other;
    other.SetPosition(400, 40);
    other.SetClientSize(120, 60);
    Entry otherEntry(other, 4, 4, 88, 23);
    bool otherExit = false;
    otherEntry.OnExit = [&] { otherExit = true; };
    ShowForm(form);
    ShowForm(other);
    FocusOn(edA);
    other.Activate();
    FocusOn(otherEntry);
    form.Activate();
    ProcessPendingEvents();
    EXPECT_TRUE(exits.empty());
    EXPECT_FALSE(otherExit);
    // Each window keeps its own focused control.
    EXPECT_EQ(form.ActiveControl(), &edA);
    EXPECT_EQ(other.ActiveControl(), &otherEntry);
    FocusOn(edB);
    EXPECT_EQ(exits, std::vector<Control*>{&edA});
}

TEST_F(ToolkitTest, ProgramCheckRunsTheClickHandlerWithTheNewState) {
    std::vector<bool> seen;
    chk.OnClick = [&] { seen.push_back(chk.Checked()); };
    chk.SetChecked(true);
    chk.SetChecked(true);  // no change, no click
    EXPECT_EQ(seen, std::vector<bool>{true});
    ShowForm(form);
    Click(chk);
    chk.SetChecked(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(ToolkitTest, ProgramSelectionRunsNoChangeHandlerButUserChoiceDoes) {
    ComboList uni(form, 120, 8, 52, 23);
    std::vector<std::string> changes;
    uni.OnChange = [&] { changes.push_back(uni.Text()); };
    uni.SetItems({"°", "°°", "rad", "gr"});
    uni.SetItemIndex(0);
    uni.SetText("rad");
    EXPECT_EQ(uni.ItemIndex(), 2);
    uni.SetText("xyz");  // not an item: nothing selected
    EXPECT_EQ(uni.ItemIndex(), -1);
    EXPECT_EQ(uni.Text(), "");
    uni.SetItemIndex(1);
    uni.DeleteItem(1);  // deleting the selected item changes the selection, silently too
    uni.SetItems({"°", "h", "hv"});
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(uni.Items(), (std::vector<std::string>{"°", "h", "hv"}));

    ShowForm(form);
    test::ChooseItem(uni, 2);
    EXPECT_EQ(changes, std::vector<std::string>{"hv"});
    EXPECT_EQ(form.ActiveControl(), &uni);
    // The item already shown, chosen again in the list, is a choice too; a list opened and
    // closed without a choice is none.
    test::ChooseItem(uni, 2);
    EXPECT_EQ(changes, (std::vector<std::string>{"hv", "hv"}));
    gtk_combo_box_popup(GTK_COMBO_BOX(uni.Widget()));
    ProcessPendingEvents();
    gtk_combo_box_popdown(GTK_COMBO_BOX(uni.Widget()));
    ProcessPendingEvents();
    test::ChooseItem(uni, 0);
    EXPECT_EQ(changes, (std::vector<std::string>{"hv", "hv", "°"}));
}

// The popup shows the rows of the widget's own list: after a refill they are the new items,
// nothing is chosen, and a choice through the widget still reaches the handler.
TEST_F(ToolkitTest, RefilledListHoldsTheNewItemsInItsWidget) {
    const auto widgetRows = [](ComboList& list) {
        std::vector<std::string> rows;
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(list.Widget()));
        GtkTreeIter iter;
        for (gboolean ok = gtk_tree_model_get_iter_first(model, &iter); ok; ok = gtk_tree_model_iter_next(model, &iter)) {
            gchar* text = nullptr;
            gtk_tree_model_get(model, &iter, 0, &text, -1);
            rows.emplace_back(text ? text : "");
            g_free(text);
        }
        return rows;
    };
    ComboList uni(form, 120, 8, 52, 23);
    ComboList year(form, 120, 40, 88, 23, true);
    int changes = 0;
    uni.OnChange = [&] { ++changes; };
    year.OnChange = [&] { ++changes; };
    ShowForm(form);
    uni.SetItems({"°", "°°", "rad", "gr", "m", "Km", "M", "Au", "Cu"});
    uni.SetItemIndex(4);
    year.SetItems({"2010", "2011"});
    year.SetText("2015");
    uni.SetItems({"°", "°°", "rad", "gr", "h", "hv"});
    year.SetItems({"2020", "2021", "2022"});
    uni.SetItemIndex(3);
    uni.SetItems({"°", "°°", "rad", "gr", "h", "hv"});  // the same items: the choice goes all the same
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(widgetRows(uni), (std::vector<std::string>{"°", "°°", "rad", "gr", "h", "hv"}));
    EXPECT_EQ(widgetRows(year), (std::vector<std::string>{"2020", "2021", "2022"}));
    EXPECT_EQ(uni.ItemIndex(), -1);
    EXPECT_EQ(year.Text(), "2015");  // a typed year stays until the user changes it
    test::ChooseItem(uni, 5);
    test::ChooseItem(year, 1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(uni.Text(), "hv");
    EXPECT_EQ(year.Text(), "2021");
}

TEST_F(ToolkitTest, EditableListKeepsTypedTextAndRunsExit) {
    ComboList year(form, 120, 8, 88, 23, true);
    year.SetItems({"2010", "2011"});
    year.SetText("2015");
    EXPECT_EQ(year.Text(), "2015");
    bool left = false;
    year.OnExit = [&] { left = true; };
    ShowForm(form);
    FocusOn(year);
    EXPECT_EQ(form.ActiveControl(), &year);
    FocusOn(edA);
    EXPECT_TRUE(left);
}

TEST_F(ToolkitTest, ModifiedFlagFollowsUserEditsOnly) {
    ShowForm(form);
    edA.SetText("12");
    EXPECT_FALSE(edA.Modified());
    TypeText(edA, "30°15");
    EXPECT_EQ(edA.Text(), "30°15");
    EXPECT_TRUE(edA.Modified());
    edA.SetText("45");  // the program's text leaves the flag alone
    EXPECT_TRUE(edA.Modified());
    edA.SetModified(false);
    TypeText(edA, "");
    EXPECT_EQ(edA.Text(), "");
    EXPECT_TRUE(edA.Modified());

    edB.SetReadOnly(true);
    edB.SetText("7");
    TypeText(edB, "8");
    EXPECT_EQ(edB.Text(), "7");
    EXPECT_FALSE(edB.Modified());
}

TEST_F(ToolkitTest, TextsAreMadeValidUtf8) {
    const std::string bad = "a\xff" "b\xc3";
    edA.SetText(bad);
    chk.SetCaption(bad);
    form.SetCaption(bad);
    EXPECT_TRUE(g_utf8_validate(edA.Text().c_str(), -1, nullptr));
    EXPECT_TRUE(g_utf8_validate(chk.Caption().c_str(), -1, nullptr));
    EXPECT_TRUE(g_utf8_validate(form.Caption().c_str(), -1, nullptr));
    EXPECT_EQ(edA.Text().front(), 'a');
    EXPECT_EQ(ValidUtf8("Éphémérides"), "Éphémérides");
}

TEST_F(ToolkitTest, EntryColourHintAndSystemColours) {
    EXPECT_EQ(edA.Color(), TextFieldColor());
    const Rgb formColour = FormColor();
    edA.SetColor(formColour);
    gtk_widget_ensure_style(edA.Widget());
    EXPECT_EQ(ToRgb(gtk_widget_get_style(edA.Widget())->base[GTK_STATE_NORMAL]), formColour);
    edA.SetHint("Format : dd°mm°ss");
    gchar* tip = gtk_widget_get_tooltip_text(edA.Widget());
    EXPECT_STREQ(tip, "Format : dd°mm°ss");
    g_free(tip);
    // The entry colour of the windows is a mix of the two: they must not be the same colour.
    EXPECT_NE(TextFieldColor(), FormColor());
}

// The system colours are those a fresh entry and a fresh window take, under style rules that
// match them by class and by widget path.
TEST(ToolkitColours, SystemColoursFollowTheStyleRules) {
    gtk_rc_parse_string(
        "style \"test-field\" { base[NORMAL] = \"#123456\" }\n"
        "class \"GtkEntry\" style \"test-field\"\n"
        "style \"test-form\" { bg[NORMAL] = \"#654321\" }\n"
        "widget \"GtkWindow\" style \"test-form\"\n");
    const auto freshColour = [](GtkWidget* widget, bool base) {
        g_object_ref_sink(widget);
        gtk_widget_ensure_style(widget);
        const Rgb colour = ToRgb(base ? gtk_widget_get_style(widget)->base[GTK_STATE_NORMAL]
                                      : gtk_widget_get_style(widget)->bg[GTK_STATE_NORMAL]);
        gtk_widget_destroy(widget);
        g_object_unref(widget);
        return colour;
    };
    EXPECT_EQ(FormColor(), (Rgb{0x65, 0x43, 0x21}));
    EXPECT_EQ(TextFieldColor(), freshColour(gtk_entry_new(), true));
    EXPECT_EQ(FormColor(), freshColour(gtk_window_new(GTK_WINDOW_TOPLEVEL), false));
    Form form;
    Entry entry(form, 8, 8, 88, 23);
    EXPECT_EQ(entry.Color(), TextFieldColor());
}

TEST_F(ToolkitTest, EnterClicksDefaultAndEscapeClicksCancel) {
    Button cancel(form, 100, 100, 75, 25, "Annuler");
    int defaults = 0;
    int cancels = 0;
    bt.OnClick = [&] { ++defaults; };
    cancel.OnClick = [&] { ++cancels; };
    bt.SetDefault(true);
    cancel.SetCancel(true);
    ShowForm(form);
    TypeText(edA, "1");
    PressKey(form, kKeyReturn);
    EXPECT_EQ(defaults, 1);
    PressKey(form, kKeyEscape);
    EXPECT_EQ(cancels, 1);
    // Enter on a focused button presses that button, not the default one.
    FocusOn(cancel);
    PressKey(form, kKeyReturn);
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(defaults, 1);
}

TEST_F(ToolkitTest, KeyPreviewSeesKeysFirstAndF1AsksForHelp) {
    std::vector<unsigned> keys;
    form.OnKeyDown = [&](const KeyEvent& k) {
        keys.push_back(k.key);
        return k.ctrl && k.key == 'Y';  // eaten: the entry never sees it
    };
    int helps = 0;
    form.OnHelp = [&] { ++helps; };
    ShowForm(form);
    TypeText(edA, "ab");
    PressKey(form, 'y', true);
    PressKey(form, kKeyF1);
    EXPECT_EQ(edA.Text(), "ab");
    EXPECT_EQ(keys, (std::vector<unsigned>{'A', 'B', 'Y', kKeyF1}));
    EXPECT_EQ(helps, 1);
}

TEST(ToolkitModal, ShowModalReturnsTheButtonsResultOrCancelForTheCloseBox) {
    struct Case {
        test::DialogAction action;
        int expected;
    };
    const Case cases[] = {{test::DialogAction::Press, 7}, {test::DialogAction::CloseBox, kMrCancel}};
    for (const Case& c : cases) {
        Form dialog(FormKind::Dialog);
        dialog.SetCaption("Modal");
        dialog.SetPosition(100, 120);
        dialog.SetClientSize(120, 50);
        Button seven(dialog, 10, 10, 75, 25, "Sept");
        seven.SetModalResult(7);
        test::ExpectDialogs({{c.action, 1, {}}});
        EXPECT_EQ(dialog.ShowModal(), c.expected);
        EXPECT_FALSE(dialog.Visible());
        const auto records = test::TakeDialogRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_FALSE(records[0].stayedOpen);
        EXPECT_EQ(records[0].caption, "Modal");
        EXPECT_EQ(records[0].left, 100);
        EXPECT_EQ(records[0].top, 120);
        EXPECT_EQ(records[0].client.width, 120);
        EXPECT_EQ(records[0].client.height, 50);
    }
}

TEST(ToolkitForm, GeometryIsClientSizeAndOuterPosition) {
    Form form;
    MenuBar menu(form);
    menu.AddItem("&Options");
    form.SetPosition(160, 180);
    form.SetClientSize(412, 249);
    Label label(form, 0, 0, "Param.");
    ShowForm(form);
    EXPECT_EQ(form.Left(), 160);
    EXPECT_EQ(form.Top(), 180);
    auto frameAt = [&](int x, int y) {
        return test::RunUntil([&] {
            GdkRectangle frame;
            gdk_window_get_frame_extents(gtk_widget_get_window(form.Window()), &frame);
            return frame.x == x && frame.y == y;
        });
    };
    EXPECT_TRUE(frameAt(160, 180));
    GtkAllocation client;
    gtk_widget_get_allocation(form.ClientArea(), &client);
    EXPECT_EQ(client.width, 412);
    EXPECT_EQ(client.height, 249);
    EXPECT_GT(client.y, 0);  // below the menu bar
    EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(form.Window())));
    // A control at (0, 0) sits at the client area's corner.
    GtkAllocation at;
    gtk_widget_get_allocation(label.Widget(), &at);
    EXPECT_EQ(at.y, client.y);
    form.SetPosition(300, 200);
    EXPECT_TRUE(frameAt(300, 200));
    EXPECT_EQ(form.Left(), 300);
    EXPECT_EQ(form.Top(), 200);
    form.Hide();
    form.Show();  // comes back where it was
    EXPECT_TRUE(frameAt(300, 200));
    EXPECT_EQ(form.Left(), 300);
}

TEST(ToolkitForm, CloseBoxOfAFormRunsOnCloseAndHides) {
    Form form;
    form.SetClientSize(100, 50);
    int closes = 0;
    form.OnClose = [&] { ++closes; };
    ShowForm(form);
    form.Close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form.Visible());
}

TEST(ToolkitMenu, ItemsRunHandlersByClickAndShortcutAndKeepTheirCheckMark) {
    Form form;
    form.SetClientSize(200, 50);
    MenuBar bar(form);
    MenuItem& options = bar.AddItem("&Options");
    MenuItem& lang = bar.AddItem("&Language");
    MenuItem& fr = lang.AddItem("Français", true);
    MenuItem& en = lang.AddItem("English", true);
    fr.SetTag(0);
    en.SetTag(1);
    std::vector<int> clicks;
    for (MenuItem* item : {&fr, &en}) item->OnClick = [&](MenuItem& m) { clicks.push_back(m.Tag()); };
    int optionClicks = 0;
    options.OnClick = [&](MenuItem&) { ++optionClicks; };
    fr.SetChecked(true);
    ShowForm(form);

    en.Click();
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_FALSE(en.Checked());  // only the handler moves the mark
    EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(en.Widget())));
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(fr.Widget())));

    options.SetShortcut('O');
    ProcessPendingEvents();  // the window learns its new keys on its next turn
    PressKey(form, 'o', true);
    EXPECT_EQ(optionClicks, 1);
    options.SetShortcut(0);
    ProcessPendingEvents();
    PressKey(form, 'o', true);
    EXPECT_EQ(optionClicks, 1);

    // One quick mouse click on a bar item without a submenu runs it, and leaves the bar idle;
    // a click on an item with a submenu opens the submenu and runs nothing.
    for (int click = 1; click <= 2; ++click) {
        test::MouseClick(options.Widget());
        EXPECT_TRUE(test::RunUntil([&] { return optionClicks == 1 + click; }, 1500)) << "click " << click;
        EXPECT_FALSE(GTK_MENU_SHELL(bar.Widget())->active);
    }
    test::MouseClick(lang.Widget());
    GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(lang.Widget()));
    EXPECT_TRUE(test::RunUntil([&] { return gtk_widget_get_mapped(submenu); }, 1500));
    gtk_menu_shell_cancel(GTK_MENU_SHELL(bar.Widget()));
    ProcessPendingEvents();
    EXPECT_EQ(optionClicks, 3);
    EXPECT_EQ(clicks, std::vector<int>{1});

    EXPECT_EQ(options.Caption(), "&Options");
    EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(options.Widget())), "_Options");
    lang.SetVisible(false);
    EXPECT_FALSE(lang.Visible());
}

TEST(ToolkitText, MeasureTextCountsLinesAtCrLf) {
    const TextSize x = MeasureText("X");
    ASSERT_GT(x.width, 0);
    ASSERT_GT(x.height, 0);
    const int line = MeasureText("Pas de solution").height;
    struct Case {
        const char* text;
        int lines;
        const char* widest;
    };
    const Case cases[] = {
        {"Pas de solution", 1, "Pas de solution"},
        {"Géométrie proportionnelle :\r\npour obtenir une géométrie réelle\r\ndécocher un angle", 3,
         "pour obtenir une géométrie réelle"},
        {"Pas de solution\r\n", 1, "Pas de solution"},
        {"a\r\n\r\nb", 3, "a"},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        const TextSize size = MeasureText(c.text);
        EXPECT_EQ(size.height, c.lines * line) << c.text;
        EXPECT_EQ(size.width, std::string(c.widest).empty() ? 0 : MeasureText(c.widest).width) << c.text;
    }
    EXPECT_EQ(MeasureText("").width, 0);
    EXPECT_GT(MeasureText(" -888°88°88.88 ").width, MeasureText("-888°88°88.88").width);
    const Font big{"MS Sans Serif", 16, true};
    EXPECT_GT(MeasureText("Valeur", big).width, MeasureText("Valeur").width);
}

TEST(ToolkitText, LabelIsAsLargeAsTheMeasuredText) {
    Form form;
    form.SetClientSize(400, 200);
    const std::string text = "Ce paragraphe ne se trouve plus\r\ndans le fichier de configuration.\r\nRelancer Kelvad.";
    Label label(form, 10, 10, text);
    const TextSize size = MeasureText(text);
    EXPECT_EQ(label.Width(), size.width);
    EXPECT_EQ(label.Height(), size.height);
}

TEST(ToolkitText, AccessKeyMarksBecomeMnemonics) {
    EXPECT_EQ(MnemonicCaption("&Options"), "_Options");
    EXPECT_EQ(MnemonicCaption("À &propos"), "À _propos");
    EXPECT_EQ(MnemonicCaption("R&&D_1"), "R&D__1");
    EXPECT_EQ(MnemonicCaption("&?"), "_?");
}

TEST(ToolkitPictures, BuiltInPicturesByName) {
    for (const char* name : {"confirmation", "error", "information", "warning"}) {
        GdkPixbuf* p = LoadPicture(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(gdk_pixbuf_get_width(p), 32) << name;
        EXPECT_EQ(gdk_pixbuf_get_height(p), 32) << name;
        EXPECT_EQ(gdk_pixbuf_get_n_channels(p), 4) << name;
        EXPECT_EQ(gdk_pixbuf_get_bits_per_sample(p), 8) << name;
        g_object_unref(p);
    }
    GdkPixbuf* icon = LoadPicture("kelvad");
    ASSERT_NE(icon, nullptr);
    EXPECT_GE(gdk_pixbuf_get_width(icon), 48);
    g_object_unref(icon);
    EXPECT_EQ(LoadPicture("nothing"), nullptr);
    EXPECT_FALSE(HasPicture("nothing"));
}

// The pictures are compiled in as raw pixels: they must be the very pixels of the PNG files.
TEST(ToolkitPictures, BuiltInPicturesHoldThePixelsOfTheirFiles) {
    for (const char* name : {"confirmation", "error", "information", "warning", "kelvad"}) {
        const std::string file = std::string(KELVAD_ICONS_DIR) + "/" + name + ".png";
        GdkPixbuf* decoded = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
        ASSERT_NE(decoded, nullptr) << file;
        GdkPixbuf* builtIn = LoadPicture(name);
        ASSERT_NE(builtIn, nullptr) << name;
        EXPECT_EQ(gdk_pixbuf_get_width(builtIn), gdk_pixbuf_get_width(decoded)) << name;
        EXPECT_EQ(gdk_pixbuf_get_has_alpha(builtIn), gdk_pixbuf_get_has_alpha(decoded)) << name;
        g_object_unref(builtIn);
        EXPECT_EQ(test::PictureBytes(name), test::PixbufBytes(decoded)) << name;
        g_object_unref(decoded);
    }
}

}  // namespace
}  // namespace kelvad
