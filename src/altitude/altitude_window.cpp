// The sun altitude window: its components and layout, row registration, the width gain, the
// calculation and reset buttons, and the diagnostic display of its rows.
#include "altitude/altitude_window.h"

#include <initializer_list>
#include <vector>

#include "altitude/sight_reduction.h"
#include "files/language_gtk.h"
#include "state/figure_updates.h"
#include "state/shared_values.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "state/value_table.h"
#include "toolkit/main_window_port.h"

namespace kelvad {

TForm3* Form3 = nullptr;

namespace {

constexpr int kWindow = 3;
constexpr int kFirstRow = kRowInstrument;
constexpr int kLastRow = kRowEyeHeight;
constexpr const char* kAngleUnits[] = {"°", "°°"};
// The window's own icon when the program has one; the application's icon otherwise.
constexpr const char* kIcon = "altitude";

// One parameter row as the window description lays it out.
struct RowLayout {
    int row;
    const char* caption;
    int top;        // of the entry and the unit list; the check box sits 2 pixels lower
    bool hasUnits;  // the eye height is a plain number of metres
};
constexpr RowLayout kRowLayouts[] = {
    {kRowInstrument, "H. inst.", 60, true},
    {kRowCollimation, "Collim.", 92, true},
    {kRowEyeHeight, "H. œil", 124, false},
};

void ClearWindowTicks() { ClearUnknownTicks(kFirstRow, kLastRow, LinkedMainRows({kLinkHR})); }

}  // namespace

TForm3::TForm3() : Form(FormKind::Window) {
    Form3 = this;
    SetCaption("Hauteur du Soleil");
    SetIcon(kIcon);
    SetMinimizeBox(false);
    SetClientSize(kDesignedWidth, kDesignedHeight);
    SetPosition(kDesignedLeft, kDesignedTop);

    // The headers take their natural width in the bold header font, as in the main window.
    const Font headerFont{"Sans", 13, true};
    Label1 = std::make_unique<Label>(*this, 24, 32, "Soleil");
    Label2 = std::make_unique<Label>(*this, 16, 4, "Param.");
    Label3 = std::make_unique<Label>(*this, 112, 4, "Valeur");
    Label4 = std::make_unique<Label>(*this, 192, 36, "Unité");
    for (Label* l : {Label2.get(), Label3.get(), Label4.get()}) l->SetFont(headerFont);
    Label5 = std::make_unique<Label>(*this, 192, 129, "m");

    CmbSo = std::make_unique<ComboList>(*this, 96, 28, 88, 23);
    CmbSo->SetItems({"Centre", "Bord inf.", "Bord sup."});
    CmbSo->SetItemIndex(0);

    std::unique_ptr<CheckBox>* checks[] = {&ChkHi, &ChkCo, &ChkHe};
    std::unique_ptr<Entry>* edits[] = {&EdHi, &EdCo, &EdHe};
    std::unique_ptr<ComboList>* units[] = {&UniHi, &UniCo, nullptr};
    for (int i = 0; i < 3; ++i) {
        const RowLayout& r = kRowLayouts[i];
        const int row = r.row;
        auto& check = *checks[i];
        auto& edit = *edits[i];
        check = MakeRowCheck(*this, row, 16, r.top + 2, 82, 19, r.caption);
        edit = MakeRowEntry(*this, row, 96, r.top, 88, 23);
        if (r.hasUnits)
            *units[i] = MakeRowUnits(*this, row, 192, r.top, 52, 23, {std::begin(kAngleUnits), std::end(kAngleUnits)});
    }

    BtCalcul = std::make_unique<Button>(*this, 96, 152, 129, 25, "Calculer");
    BtCalcul->SetDefault(true);
    BtCalcul->OnClick = [this] { BtCalculClick(); };
    BtRaz = std::make_unique<Button>(*this, 16, 152, 57, 25, "RàZ");
    BtRaz->OnClick = [this] { BtRazClick(); };

    OnKeyDown = [this](const KeyEvent& key) { return FormKeyDown(key); };
    OnHelp = [] { MainWindowHelp(); };  // the main window's help command
    FormCreate();
}

TForm3::~TForm3() {
    RowRegistry& reg = Rows();
    for (int row = kFirstRow; row <= kLastRow; ++row) reg.rows[row] = RowControls{};
    if (reg.forms[kWindow] == this) reg.forms[kWindow] = nullptr;
    if (Form3 == this) Form3 = nullptr;
}

void TForm3::FormCreate() {
    ApplyLanguage(kWindow, {
        {.index = 0, .setting = TargetSetting::Caption, .window = this},
        {.index = 1, .setting = TargetSetting::Caption, .control = Label1.get()},
        {.index = 2, .setting = TargetSetting::Caption, .control = Label2.get()},
        {.index = 3, .setting = TargetSetting::Caption, .control = Label3.get()},
        {.index = 4, .setting = TargetSetting::Caption, .control = Label4.get()},
        {.index = 5, .setting = TargetSetting::AllItems, .control = CmbSo.get()},
        {.index = 6, .setting = TargetSetting::Caption, .control = ChkHi.get()},
        {.index = 7, .setting = TargetSetting::UnitItems, .control = UniHi.get()},
        {.index = 8, .setting = TargetSetting::Caption, .control = ChkCo.get()},
        {.index = 9, .setting = TargetSetting::UnitItems, .control = UniCo.get()},
        {.index = 10, .setting = TargetSetting::Caption, .control = ChkHe.get()},
        {.index = 11, .setting = TargetSetting::Caption, .control = BtCalcul.get()},
        {.index = 12, .setting = TargetSetting::Caption, .control = BtRaz.get()},
    });
    // Lists whose items a language file replaced start on their first item too.
    for (ComboList* list : {CmbSo.get(), UniHi.get(), UniCo.get()})
        if (list->ItemIndex() < 0) list->SetItemIndex(0);

    RowRegistry& reg = Rows();
    reg.forms[kWindow] = this;
    reg.rows[kRowInstrument] = RowControls{ChkHi.get(), nullptr, EdHi.get(), UniHi.get()};
    reg.rows[kRowCollimation] = RowControls{ChkCo.get(), nullptr, EdCo.get(), UniCo.get()};
    reg.rows[kRowEyeHeight] = RowControls{ChkHe.get(), nullptr, EdHe.get(), nullptr};
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        Tbol[row] = false;
        ComboList* unit = reg.rows[row].unit;
        if (unit) {
            RowUnit[row] = FirstUnit(unit->Items());
            reg.rows[row].edit->SetHint(UnitHint(RowUnit[row]));
        } else {
            RowUnit[row] = kUnitDeg;  // unit number 0: a plain number of metres
        }
    }

    const int gain = Shared().widthGain;
    SetClientSize(Width() + gain, Height());
    for (Control* c : std::initializer_list<Control*>{CmbSo.get(), BtCalcul.get(), EdHi.get(), EdCo.get(), EdHe.get()})
        c->SetWidth(c->Width() + gain);
    for (Control* c : std::initializer_list<Control*>{Label4.get(), Label5.get(), UniHi.get(), UniCo.get()})
        c->SetLeft(c->Left() + gain);
    Label3->SetLeft(Label3->Left() + gain / 2);

    CmbSo->SetFocus();
}

void TForm3::BtCalculClick() {
    const FigureUpdate update;
    ValidatePending();
    SightReductionCalculation(CmbSo->ItemIndex(), {ClearWindowTicks, [](int row) { RowShow(row); }});
}

void TForm3::BtRazClick() {
    const FigureUpdate update;
    ResetWindowRows(kFirstRow, kLastRow, LinkedMainRows({kLinkHR}));
}

bool TForm3::FormKeyDown(const KeyEvent& key) { return MainWindowDiagnosticKey(*this, key, kFirstRow, kLastRow); }

}  // namespace kelvad
