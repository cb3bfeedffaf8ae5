// The gnomonic projection window: its components and layout, row registration, the width
// gain, the calculation and reset buttons, and the diagnostic display of its rows.
#include "gnomonic/gnomonic_window.h"

#include <initializer_list>
#include <vector>

#include "files/language_gtk.h"
#include "gnomonic/gnomonic_projection.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "state/value_table.h"
#include "drivers/gnomonic_driver.h"

namespace kelvad {

TForm4* Form4 = nullptr;

namespace {

constexpr int kWindow = 4;
constexpr const char* kAngleUnits[] = {"°", "°°"};

const RowWindowDescription kDescription{
    kWindow, kRowGnomon, kRowAzimuth, "Projection gnomonique", "gnomonic",
    TForm4::kDesignedWidth, TForm4::kDesignedHeight, TForm4::kDesignedLeft, TForm4::kDesignedTop, {kLinkST, kLinkAZ},
};

// One parameter row as the window description lays it out.
struct RowLayout {
    int row;
    const char* caption;
    int top;        // of the entry and the unit list; the check box sits 2 pixels lower
    bool hasUnits;  // G, X and Y are plain numbers in the user's length unit
};
constexpr RowLayout kRowLayouts[] = {
    {kRowGnomon, "Gnomon", 28, false}, {kRowX, "X", 60, false},      {kRowY, "Y", 92, false},
    {kRowSite, "Site", 124, true},       {kRowAzimuth, "Azimut", 124, true},
};

}  // namespace

TForm4::TForm4() : RowWindow(kDescription) {
    Form4 = this;

    // The headers take their natural width in the bold header font, as in the main window.
    const Font headerFont{"Sans", 13, true};
    Label1 = std::make_unique<Label>(*this, 16, 4, "Param.");
    Label2 = std::make_unique<Label>(*this, 112, 4, "Valeur");
    Label3 = std::make_unique<Label>(*this, 192, 100, "Unité");
    for (Label* l : {Label1.get(), Label2.get(), Label3.get()}) l->SetFont(headerFont);

    std::unique_ptr<CheckBox>* checks[] = {&ChkG, &ChkX, &ChkY, &ChkSt, &ChkAz};
    std::unique_ptr<Entry>* edits[] = {&EdG, &EdX, &EdY, &EdSt, &EdAz};
    std::unique_ptr<ComboList>* units[] = {nullptr, nullptr, nullptr, &UniSt, &UniAz};
    for (int i = 0; i < 5; ++i) {
        const RowLayout& r = kRowLayouts[i];
        const int row = r.row;
        *checks[i] = MakeRowCheck(*this, row, 16, r.top + 2, 82, 19, r.caption);
        *edits[i] = MakeRowEntry(*this, row, 96, r.top, 88, 23);
        if (r.hasUnits)
            *units[i] = MakeRowUnits(*this, row, 192, r.top, 52, 23, {std::begin(kAngleUnits), std::end(kAngleUnits)});
    }
    EdSt->SetHint("Format : dd°mm°ss");
    MakeButtons(152);
    FormCreate();
}

TForm4::~TForm4() {
    UnregisterRows();
    RowRegistry& reg = Rows();
    if (reg.gnomonicUnitHeader == Label3.get()) reg.gnomonicUnitHeader = nullptr;
    if (Form4 == this) Form4 = nullptr;
}

void TForm4::FormCreate() {
    ApplyLanguage(kWindow, {
        {.index = 0, .setting = TargetSetting::Caption, .window = this},
        {.index = 1, .setting = TargetSetting::Caption, .control = Label1.get()},
        {.index = 2, .setting = TargetSetting::Caption, .control = Label2.get()},
        {.index = 3, .setting = TargetSetting::Caption, .control = Label3.get()},
        {.index = 4, .setting = TargetSetting::Caption, .control = ChkG.get()},
        {.index = 5, .setting = TargetSetting::Caption, .control = ChkX.get()},
        {.index = 6, .setting = TargetSetting::Caption, .control = ChkY.get()},
        {.index = 7, .setting = TargetSetting::Caption, .control = ChkSt.get()},
        {.index = 8, .setting = TargetSetting::UnitItems, .control = UniSt.get()},
        {.index = 9, .setting = TargetSetting::Caption, .control = ChkAz.get()},
        {.index = 10, .setting = TargetSetting::UnitItems, .control = UniAz.get()},
        {.index = 11, .setting = TargetSetting::Caption, .control = BtCalcul.get()},
        {.index = 12, .setting = TargetSetting::Caption, .control = BtRaz.get()},
        {.index = 13, .setting = TargetSetting::Hint, .control = EdSt.get()},
    });
    // Lists whose items a language file replaced start on their first item too.
    for (ComboList* list : {UniSt.get(), UniAz.get()})
        if (list->ItemIndex() < 0) list->SetItemIndex(0);

    // G, X and Y are plain numbers (unit number 0).
    RegisterRows({{kRowGnomon, RowControls{ChkG.get(), nullptr, EdG.get(), nullptr}},
                  {kRowX, RowControls{ChkX.get(), nullptr, EdX.get(), nullptr}},
                  {kRowY, RowControls{ChkY.get(), nullptr, EdY.get(), nullptr}},
                  {kRowSite, RowControls{ChkSt.get(), nullptr, EdSt.get(), UniSt.get()}},
                  {kRowAzimuth, RowControls{ChkAz.get(), nullptr, EdAz.get(), UniAz.get()}}},
                 kUnitDeg);
    Rows().gnomonicUnitHeader = Label3.get();
    // The site keeps the hint of its description; the azimuth's follows its unit.
    EdAz->SetHint(UnitHint(RowUnit[kRowAzimuth]));

    TakeWidthGain({BtCalcul.get(), EdG.get(), EdX.get(), EdY.get(), EdSt.get(), EdAz.get()},
                  {Label3.get(), UniSt.get(), UniAz.get()}, Label2.get());
    ChkG->SetFocus();
}

void TForm4::Calculate() {
    GnomonicCalculation({[this] { ClearWindowTicks(); }, [](int row) { RowShow(row); }});
}

}  // namespace kelvad
