// The configuration reader and ConfChange over the main window's rows and, through the row
// registry, the other windows' rows and windows (each of which may not exist yet).
#include "solver/configuration_gtk.h"

#include <algorithm>

#include "state/figure_updates.h"
#include "state/shared_values.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "solver/configuration_file.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

// What a link of each kind does to the other windows.
struct KindEffect {
    int window;      // 2 ephemeris, 3 sun altitude, 4 gnomonic
    int ownRow;      // the window's own row that the linked parameter replaces, or -1
    int hintMessage; // Unit1 message: the hint of the parameter's secondary check box
};
constexpr KindEffect kKindEffects[5] = {
    {2, kRowHourAngle, 0},   // AH
    {2, kRowDeclination, 0}, // DC
    {3, -1, 1},              // HR
    {4, kRowSite, 2},        // ST
    {4, kRowAzimuth, 2},     // AZ
};

// Rows of the other windows that have a unit list.
constexpr int kRowsWithUnitList[] = {9, 10, 11, 12, 13, 18, 19};

// The unit labels a plane triangle's sides lose: angles, arcs, chords and hours.
constexpr int kAngularUnits[] = {kUnitDeg, kUnitDms, kUnitRad, kUnitGrad, kUnitArc, kUnitChord, kUnitHour,
                                 kUnitHourAngle};

// Items between bars; an empty text has none, and a bar at the very end adds no empty item.
std::vector<std::string> SplitBar(const std::string& joined) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < joined.size()) {
        const std::size_t bar = std::min(joined.find('|', start), joined.size());
        items.push_back(joined.substr(start, bar - start));
        start = bar + 1;
    }
    return items;
}

bool ComboHas(const ComboList& list, const std::string& label) {
    for (const std::string& item : list.Items())
        if (item == label) return true;
    return false;
}

Form* WindowForm(int window) { return window >= 1 && window <= 4 ? Rows().forms[window] : nullptr; }

ScreenPoint MainOrigin() { return FormOrigin(1); }

void ShowMessage(int index, MessageKind kind, const std::vector<std::string>& args = {}) {
    const ScreenPoint at = MainOrigin();
    Dialogs().ShowMsg(args.empty() ? Msg(1, index) : FormatMsg(Msg(1, index), args), kind, at.left, at.top);
}

void SetRowControlsVisible(int row, bool visible) {
    RowControls& c = Rows().rows[row];
    if (c.check) c.check->SetVisible(visible);
    if (c.edit) c.edit->SetVisible(visible);
    if (c.unit) c.unit->SetVisible(visible);
}

// Step 1: the other windows hidden, emptied and unlinked.
void ResetOtherWindows() {
    RowRegistry& reg = Rows();
    for (int window = 2; window <= 4; ++window)
        if (Form* form = WindowForm(window)) form->Hide();
    for (const KindEffect& effect : kKindEffects)
        if (effect.ownRow >= 0) SetRowControlsVisible(effect.ownRow, true);
    if (reg.gnomonicUnitHeader) reg.gnomonicUnitHeader->SetVisible(true);
    for (int row = kTriangleRows; row < kRowCount; ++row) {
        if (reg.rows[row].check) reg.rows[row].check->SetChecked(false);
        ClearRowEdit(row);
    }
    for (int row : kRowsWithUnitList) {
        ComboList* unit = reg.rows[row].unit;
        if (!unit || unit->ItemCount() == 0) continue;
        unit->SetItemIndex(0);
        RowUnit[row] = FirstUnit(unit->Items());
        // The hint follows the unit, as a change of unit does (rows 12 and 18 keep theirs).
        if (row != kRowInstrument && row != kRowSite && reg.rows[row].edit)
            reg.rows[row].edit->SetHint(UnitHint(RowUnit[row]));
    }
    if (reg.dayEcho) reg.dayEcho->SetCaption("");
    if (reg.hourEcho) reg.hourEcho->SetCaption("");
}

// Steps 2 to 4: the main window's rows as no configuration has them.
void ResetMainRows() {
    ConfigurationState& conf = Config();
    RowRegistry& reg = Rows();
    for (int k = 0; k < 5; ++k) conf.link[k] = kLinkDefaults[k];
    for (int row = 0; row < kTriangleRows; ++row) {
        RowControls& c = reg.rows[row];
        if (c.check) c.check->SetChecked(false);
        if (c.check2) {
            c.check2->SetChecked(false);
            c.check2->SetVisible(false);
        }
        ClearRowEdit(row);
        conf.names[row].clear();
        conf.complement[row] = false;
        if (row >= 3) conf.signCode[row - 3] = 0;
        if (c.unit) {
            c.unit->SetEnabled(true);
            if (row <= 2) c.unit->SetItems(SplitBar(Shared().savedUnitLists[row]));
            RowUnit[row] = FirstUnit(c.unit->Items());
        }
    }
    conf.plane = false;
    conf.kindUsed = {};
    if (ConfControls().info) ConfControls().info->SetText("");
}

// Where a window shown by a link appears when it was hidden.
void PlaceLinkedWindow(int window, Form& form) {
    const Form* main = WindowForm(1);
    if (!main) return;
    switch (window) {
        case 2: form.SetPosition(main->Left() + main->Width() + 16, main->Top() + 120); break;
        case 3: form.SetPosition(main->Left() + main->Width() + 16, main->Top() - form.Height() + 82); break;
        // Below the main window's menu bar and client area: its title bar would cover the
        // main window's bottom if the menu bar were left out.
        case 4:
            form.SetPosition(main->Left() + main->Width() - form.Width(),
                             main->Top() + main->MenuBarHeight() + main->Height() + 38);
            break;
        default: break;
    }
}

// A known zero typed into a row of the sun altitude window, as the user would.
void EnterZero(int row) {
    RowControls& c = Rows().rows[row];
    if (!c.check || !c.edit) return;
    c.check->SetChecked(true);
    c.edit->SetText("0");
    c.edit->SetModified(true);
    RowExit(row);
}

// The parameter-kind step for row `row` linked as `kind`.
void LinkRow(int row, int kind) {
    ConfigurationState& conf = Config();
    RowRegistry& reg = Rows();
    const KindEffect& effect = kKindEffects[kind];
    if (effect.ownRow >= 0) SetRowControlsVisible(effect.ownRow, false);
    // The gnomonic window's unit header goes when both of its unit rows are hidden.
    if (kind == kLinkST && conf.link[kLinkAZ] < kTriangleRows && reg.gnomonicUnitHeader)
        reg.gnomonicUnitHeader->SetVisible(false);
    if (kind == kLinkAZ && conf.link[kLinkST] < kTriangleRows && reg.gnomonicUnitHeader)
        reg.gnomonicUnitHeader->SetVisible(false);
    conf.link[kind] = row;
    if (CheckBox* check2 = reg.rows[row].check2) {
        check2->SetVisible(true);
        check2->SetHint(Msg(1, effect.hintMessage));
    }
    conf.kindUsed[kind] = true;

    Form* window = WindowForm(effect.window);
    if (!window || window->Visible()) return;
    PlaceLinkedWindow(effect.window, *window);
    window->Show();
    if (kind == kLinkHR) {
        EnterZero(kRowCollimation);
        EnterZero(kRowEyeHeight);
    }
}

// The occurrence of the selected item's text among the items before it (from item 1), so
// that two blocks of the same name each apply their own.
int SelectedOccurrence(const ComboList& list) {
    const int selected = list.ItemIndex();
    const std::string text = list.Text();
    int occurrence = 0;
    for (int i = 1; i < selected; ++i)
        if (list.Items()[i] == text) ++occurrence;
    return occurrence;
}

// Step 6: the selected block, read whole, or none (Unit1 message 17 then).
std::optional<ConfigurationBlockContent> ReadSelectedBlock(const ComboList& list) {
    const ConfigurationFileLines file = ReadConfigurationFile(Shared().configurationFile);
    if (file.status != ConfigurationFileStatus::Read) return std::nullopt;
    const ConfigurationList parsed = ParseConfigurationList(file.lines);
    const std::optional<std::size_t> block = FindConfigurationBlock(parsed, list.Text(), SelectedOccurrence(list));
    if (!block) return std::nullopt;
    return ParseConfigurationBlock(file.lines, parsed.blocks[*block], parsed.version);
}

// Step 7: the block applied, in the order of its lines.
void ApplyBlock(const ConfigurationBlockContent& block) {
    ConfigurationState& conf = Config();
    RowRegistry& reg = Rows();

    bool tilde = false;
    for (int k = 0; k < kTriangleRows; ++k) {
        if (!block.namePresent[k]) continue;
        conf.names[k] = block.names[k];
        if (block.linkKind[k] >= 0) LinkRow(k, block.linkKind[k]);
        tilde = tilde || block.hadTilde[k];
    }
    if (tilde) {
        Form* main = WindowForm(1);
        if (main && main->Visible()) main->Activate();
    }

    conf.plane = block.plane;
    conf.complement = block.complement;
    if (conf.plane) {
        for (int row = 0; row < 3; ++row) {
            ComboList* unit = reg.rows[row].unit;
            if (!unit) continue;
            std::vector<std::string> lengths;
            for (const std::string& item : unit->Items()) {
                bool angular = false;
                for (int u : kAngularUnits) angular = angular || item == UnitLabel(u);
                if (!angular) lengths.push_back(item);
            }
            unit->SetItems(lengths);
            RowUnit[row] = FirstUnit(unit->Items());
        }
    }

    conf.orientation = block.orientation;
    conf.signCode = block.signCode;

    if (block.hasUnitsAndValues) {
        for (int k = 0; k < kTriangleRows; ++k)
            if (!block.units[k].empty()) RowUnit[k] = UnitIndex(block.units[k]);
        for (int k = 0; k < kTriangleRows; ++k) {
            RowControls& c = reg.rows[k];
            if (block.values[k].empty() || RowUnit[k] == kNoUnit || !c.check || !c.edit) continue;
            c.check->SetChecked(true);
            c.edit->SetText(block.values[k]);
            c.edit->SetModified(true);
            RowExit(k);
        }
    }

    if (ConfControls().info) ConfControls().info->SetText(block.description);
}

// Step 8: captions, unit lists and hints of the six rows.
void ShowMainRows() {
    const ConfigurationState& conf = Config();
    RowRegistry& reg = Rows();
    for (int row = 0; row < kTriangleRows; ++row) {
        RowControls& c = reg.rows[row];
        if (c.check) c.check->SetCaption(conf.names[row]);
        if (c.unit) {
            const std::string label = UnitLabel(RowUnit[row]);
            if (RowUnit[row] != kNoUnit && ComboHas(*c.unit, label)) {
                c.unit->SetText(label);
            } else {
                c.unit->SetItemIndex(0);
                RowUnit[row] = FirstUnit(c.unit->Items());
                if (c.check) c.check->SetChecked(false);
                ClearRowEdit(row);
            }
        }
        if (c.edit) c.edit->SetHint(UnitHint(RowUnit[row]));
    }
}

std::string BareFileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ConfigurationControls& ConfControls() {
    static ConfigurationControls controls;
    return controls;
}

void LoadConfigurationFile() {
    ConfigurationState& conf = Config();
    ComboList* list = ConfControls().conf;
    // Reset first: a file without header read after a version-1 file is version 0.
    conf.fileVersion = 0;
    const std::string& path = Shared().configurationFile;
    const ConfigurationFileLines file = ReadConfigurationFile(path);
    if (file.status != ConfigurationFileStatus::Read) {
        ShowMessage(27, MessageKind::Warning, {BareFileName(path)});
    } else {
        const ConfigurationList parsed = ParseConfigurationList(file.lines);
        conf.fileVersion = parsed.version;
        if (list && !parsed.blocks.empty()) {
            // All names in one go: a file may hold thousands of configurations.
            std::vector<std::string> items = list->Items();
            items.reserve(items.size() + parsed.blocks.size());
            for (const ConfigurationBlock& block : parsed.blocks) items.push_back(block.name);
            list->SetItems(items);
        }
        if (parsed.tooNew) ShowMessage(26, MessageKind::Warning, {std::to_string(parsed.version)});
    }
    if (list) list->SetItemIndex(0);
    ConfChange();
}

void ConfChange() {
    const FigureUpdate update;
    NoteConfigurationChange();
    ConfigurationState& conf = Config();
    ConfigurationControls& cc = ConfControls();

    if (Shared().startupComplete) {
        // A configuration shows the other windows and changes their rows: they exist from here.
        CreateOtherWindows();
        ResetOtherWindows();
    }
    ResetMainRows();

    if (!cc.conf || cc.conf->ItemIndex() <= 0) {
        conf.names = {"a", "b", "c", "A", "B", "C"};
        conf.orientation = 0;
        if (cc.info) cc.info->SetText(Msg(1, 16));
    } else if (const std::optional<ConfigurationBlockContent> block = ReadSelectedBlock(*cc.conf)) {
        ApplyBlock(*block);
    } else {
        conf.orientation = 0;
        ShowMessage(17, MessageKind::Error);
    }

    ShowMainRows();
}

}  // namespace kelvad
