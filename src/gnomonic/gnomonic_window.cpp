// The gnomonic projection window: its components and layout, row registration, the width
// gain, the calculation and reset buttons, and the diagnostic display of its rows.
#include "gnomonic/gnomonic_window.h"

#include <initializer_list>
#include <vector>

#include "files/language_gtk.h"
#include "state/figure_updates.h"
#include "state/shared_values.h"
#include "gnomonic/gnomonic_projection.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "state/value_table.h"
#include "toolkit/main_window_port.h"

namespace kelvad {

TForm4* Form4 = nullptr;

namespace {

constexpr int kWindow = 4;
constexpr int kFirstRow = kRowGnomon;
constexpr int kLastRow = kRowAzimuth;
constexpr const char* kAngleUnits[] = {"°", "°°"};
// The window's own icon when the program has one; the application's icon otherwise.
constexpr const char* kIcon = "gnomonic";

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

// The main-window parameters that the ST and AZ links designate.
std::vector<int> LinkedRows() { return LinkedMainRows({kLinkST, kLinkAZ}); }

void ClearWindowTicks() { ClearUnknownTicks(kFirstRow, kLastRow, LinkedRows()); }

}  // namespace

TForm4::TForm4() : Form(FormKind::Window) {
    Form4 = this;
    SetCaption("Projection gnomonique");
    SetIcon(kIcon);
    SetMinimizeBox(false);
    SetClientSize(kDesignedWidth, kDesignedHeight);
    SetPosition(kDesignedLeft, kDesignedTop);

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
        auto& check = *checks[i];
        auto& edit = *edits[i];
        check = MakeRowCheck(*this, row, 16, r.top + 2, 82, 19, r.caption);
        edit = MakeRowEntry(*this, row, 96, r.top, 88, 23);
        if (r.hasUnits)
            *units[i] = MakeRowUnits(*this, row, 192, r.top, 52, 23, {std::begin(kAngleUnits), std::end(kAngleUnits)});
    }
    EdSt->SetHint("Format : dd°mm°ss");

    BtCalcul = std::make_unique<Button>(*this, 96, 152, 129, 25, "Calculer");
    BtCalcul->SetDefault(true);
    BtCalcul->OnClick = [this] { BtCalculClick(); };
    BtRaz = std::make_unique<Button>(*this, 16, 152, 57, 25, "RàZ");
    BtRaz->OnClick = [this] { BtRazClick(); };

    OnKeyDown = [this](const KeyEvent& key) { return FormKeyDown(key); };
    OnHelp = [] { MainWindowHelp(); };  // the main window's help command
    FormCreate();
}

TForm4::~TForm4() {
    RowRegistry& reg = Rows();
    for (int row = kFirstRow; row <= kLastRow; ++row) reg.rows[row] = RowControls{};
    if (reg.gnomonicUnitHeader == Label3.get()) reg.gnomonicUnitHeader = nullptr;
    if (reg.forms[kWindow] == this) reg.forms[kWindow] = nullptr;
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

    RowRegistry& reg = Rows();
    reg.forms[kWindow] = this;
    reg.gnomonicUnitHeader = Label3.get();
    reg.rows[kRowGnomon] = RowControls{ChkG.get(), nullptr, EdG.get(), nullptr};
    reg.rows[kRowX] = RowControls{ChkX.get(), nullptr, EdX.get(), nullptr};
    reg.rows[kRowY] = RowControls{ChkY.get(), nullptr, EdY.get(), nullptr};
    reg.rows[kRowSite] = RowControls{ChkSt.get(), nullptr, EdSt.get(), UniSt.get()};
    reg.rows[kRowAzimuth] = RowControls{ChkAz.get(), nullptr, EdAz.get(), UniAz.get()};
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        Tbol[row] = false;
        ComboList* unit = reg.rows[row].unit;
        RowUnit[row] = !unit ? kUnitDeg  // unit number 0: a plain number
                             : FirstUnit(unit->Items());
    }
    // The site keeps the hint of its description; the azimuth's follows its unit.
    EdAz->SetHint(UnitHint(RowUnit[kRowAzimuth]));

    const int gain = Shared().widthGain;
    SetClientSize(Width() + gain, Height());
    for (Control* c : std::initializer_list<Control*>{BtCalcul.get(), EdG.get(), EdX.get(), EdY.get(), EdSt.get(),
                                                      EdAz.get()})
        c->SetWidth(c->Width() + gain);
    for (Control* c : std::initializer_list<Control*>{Label3.get(), UniSt.get(), UniAz.get()})
        c->SetLeft(c->Left() + gain);
    Label2->SetLeft(Label2->Left() + gain / 2);

    ChkG->SetFocus();
}

void TForm4::BtCalculClick() {
    const FigureUpdate update;
    ValidatePending();
    GnomonicCalculation({ClearWindowTicks, [](int row) { RowShow(row); }});
}

void TForm4::BtRazClick() {
    const FigureUpdate update;
    ResetWindowRows(kFirstRow, kLastRow, LinkedRows());
}

bool TForm4::FormKeyDown(const KeyEvent& key) { return MainWindowDiagnosticKey(*this, key, kFirstRow, kLastRow); }

}  // namespace kelvad
