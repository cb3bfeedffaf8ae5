// The sun altitude window: its components and layout, row registration, the width gain, the
// calculation and reset buttons, and the diagnostic display of its rows.
#include "altitude/altitude_window.h"

#include <initializer_list>
#include <vector>

#include "altitude/sight_reduction.h"
#include "files/language_gtk.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "state/value_table.h"
#include "drivers/sight_driver.h"

namespace kelvad {

TForm3* Form3 = nullptr;

namespace {

constexpr int kWindow = 3;
constexpr const char* kAngleUnits[] = {"°", "°°"};

const RowWindowDescription kDescription{
    kWindow, kRowInstrument, kRowEyeHeight, "Hauteur du Soleil", "altitude",
    TForm3::kDesignedWidth, TForm3::kDesignedHeight, TForm3::kDesignedLeft, TForm3::kDesignedTop, {kLinkHR},
};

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

}  // namespace

TForm3::TForm3() : RowWindow(kDescription) {
    Form3 = this;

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
        *checks[i] = MakeRowCheck(*this, row, 16, r.top + 2, 82, 19, r.caption);
        *edits[i] = MakeRowEntry(*this, row, 96, r.top, 88, 23);
        if (r.hasUnits)
            *units[i] = MakeRowUnits(*this, row, 192, r.top, 52, 23, {std::begin(kAngleUnits), std::end(kAngleUnits)});
    }
    MakeButtons(152);
    FormCreate();
}

TForm3::~TForm3() {
    UnregisterRows();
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

    // The eye height is a plain number of metres (unit number 0).
    RegisterRows({{kRowInstrument, RowControls{ChkHi.get(), nullptr, EdHi.get(), UniHi.get()}},
                  {kRowCollimation, RowControls{ChkCo.get(), nullptr, EdCo.get(), UniCo.get()}},
                  {kRowEyeHeight, RowControls{ChkHe.get(), nullptr, EdHe.get(), nullptr}}},
                 kUnitDeg);
    for (int row : {kRowInstrument, kRowCollimation}) Rows().rows[row].edit->SetHint(UnitHint(RowUnit[row]));

    TakeWidthGain({CmbSo.get(), BtCalcul.get(), EdHi.get(), EdCo.get(), EdHe.get()},
                  {Label4.get(), Label5.get(), UniHi.get(), UniCo.get()}, Label3.get());
    CmbSo->SetFocus();
}

void TForm3::Calculate() {
    SightReductionCalculation(CmbSo->ItemIndex(), {[this] { ClearWindowTicks(); }, [](int row) { RowShow(row); }});
}

}  // namespace kelvad
