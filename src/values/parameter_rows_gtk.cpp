// Row states, validation on leaving an entry, unit changes and result display of the
// parameter rows, over the controls registered by the windows.
#include "values/parameter_rows_gtk.h"

#include <ctime>
#include <utility>

#include "state/figure_updates.h"
#include "state/shared_values.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/row_rules.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

bool IsMainRow(int row) { return row >= 0 && row < kTriangleRows; }

bool TextEmpty(int row) { return Rows().rows[row].edit->Text().empty(); }

void SetEcho(Label* label, const std::string& text) {
    if (label) label->SetCaption(text);
}

// The echo labels of the day and hour rows show the value read, in words and in full.
void UpdateEcho(int row) {
    RowRegistry& reg = Rows();
    if (row == kRowDay) SetEcho(reg.dayEcho, Tbol[kRowDay] ? FormatDate(Tvar[kRowDay][0], Msg(1, 29)) : "");
    if (row == kRowHour) SetEcho(reg.hourEcho, Tbol[kRowHour] ? ClockText(Tvar[kRowHour][0] / 360, true) : "");
}

std::string NowAsClockText() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return ClockText((tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) / 86400.0, true);
}

std::string TodayAsDayMonth() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return FormatDate(DayNumber(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), Msg(1, 28));
}

Form* WindowForm(int window) { return window >= 1 && window <= 4 ? Rows().forms[window] : nullptr; }

void ShowIfHidden(int window) {
    Form* form = WindowForm(window);
    if (form && !form->Visible()) form->Show();
}

}  // namespace

bool RowRange(int row) {
    const RowRangeCheck check = CheckRowRange(row);
    if (check.message) ShowCoreMessage(*check.message, 1);
    return check.rejected;
}

RowRegistry& Rows() {
    static RowRegistry registry;
    return registry;
}

int WindowOfRow(int row) {
    if (row < 6) return 1;
    if (row < 12) return 2;
    if (row < 15) return 3;
    return 4;
}

void ClearRowEdit(int row) {
    Entry* edit = Rows().rows[row].edit;
    if (!edit) return;
    edit->SetText("");
    edit->SetModified(false);
}

std::unique_ptr<CheckBox> MakeRowCheck(Form& form, int row, int left, int top, int width, int height,
                                       const std::string& caption) {
    auto box = std::make_unique<CheckBox>(form, left, top, width, height, caption);
    box->OnClick = [row] { RowCheck(row); };
    return box;
}

std::unique_ptr<Entry> MakeRowEntry(Form& form, int row, int left, int top, int width, int height) {
    auto edit = std::make_unique<Entry>(form, left, top, width, height);
    edit->SetReadOnly(true);
    edit->SetTabStop(false);
    edit->SetColor(FormColor());
    edit->OnExit = [row] { RowExit(row); };
    return edit;
}

std::unique_ptr<ComboList> MakeRowUnits(Form& form, int row, int left, int top, int width, int height,
                                        const std::vector<std::string>& items) {
    auto list = std::make_unique<ComboList>(form, left, top, width, height);
    list->SetItems(items);
    list->SetItemIndex(0);
    list->SetTabStop(false);
    list->OnChange = [row] { RowUnitChange(row); };
    return list;
}

void ResetWindowRows(int first, int last, const std::vector<int>& linkedRows) {
    ValidatePending();
    RowRegistry& reg = Rows();
    for (int row = first; row <= last; ++row) {
        if (Tbol[row]) continue;
        ClearRowEdit(row);
        if (row == kRowDay) SetEcho(reg.dayEcho, "");
        if (row == kRowHour) SetEcho(reg.hourEcho, "");
    }
    for (int row : linkedRows) {
        if (Tbol2[row]) continue;
        ClearRowEdit(row);
        Tbol[row] = false;
    }
}

std::vector<int> LinkedMainRows(std::initializer_list<int> kinds) {
    std::vector<int> rows;
    for (int kind : kinds) {
        const int link = Config().link[kind];
        if (link >= 0 && link < kTriangleRows) rows.push_back(link);
    }
    return rows;
}

void ClearUnknownTicks(int first, int last, const std::vector<int>& linkedRows) {
    RowRegistry& reg = Rows();
    for (int row = first; row <= last; ++row) {
        CheckBox* box = reg.rows[row].check;
        if (box && box->Checked() && !Tbol[row]) box->SetChecked(false);
    }
    for (int row : linkedRows) {
        CheckBox* box = reg.rows[row].check2;
        if (box && box->Checked() && !Tbol2[row]) box->SetChecked(false);
    }
}

void RowUnmark(int row) {
    if (!IsMainRow(row) || Tvar[row][0] >= kMarkerLimit) return;
    RowControls& c = Rows().rows[row];
    if (c.unit) {
        c.unit->SetEnabled(true);
        c.unit->SetText(UnitLabel(RowUnit[row]));
    }
    ClearRowEdit(row);
}

void RowCheck(int row) {
    // A box ticked or cleared changes which values the triangle's rows give: the figure
    // says whether it still shows them.
    const FigureUpdate update;
    RowRegistry& reg = Rows();
    RowControls& c = reg.rows[row];
    if (!c.check || !c.edit) return;
    const bool main = c.check->Checked();
    const bool secondary = IsMainRow(row) && c.check2 && c.check2->Checked();
    if (!main && !secondary) {
        c.edit->SetReadOnly(true);
        c.edit->SetTabStop(false);
        c.edit->SetColor(FormColor());
        Tbol[row] = false;
        if (IsMainRow(row)) Tbol2[row] = false;
        return;
    }
    RowUnmark(row);
    c.edit->SetReadOnly(false);
    c.edit->SetTabStop(true);
    // A row that only feeds a linked window is told apart by its colour.
    c.edit->SetColor(main ? TextFieldColor() : reg.entryColour);
    const bool hasText = !TextEmpty(row);
    Tbol[row] = main && hasText;
    if (IsMainRow(row)) Tbol2[row] = secondary && hasText;
}

void ShowLinked(int row) {
    const ConfigurationState& conf = Config();
    if (row == conf.link[kLinkAH] || row == conf.link[kLinkDC]) ShowIfHidden(2);
    if (row == conf.link[kLinkHR]) ShowIfHidden(3);
    if (row == conf.link[kLinkST] || row == conf.link[kLinkAZ]) ShowIfHidden(4);
    if (Form* main = WindowForm(1)) main->Activate();
}

void RowExit(int row) {
    RowControls& c = Rows().rows[row];
    if (!c.edit) return;
    if (row == kRowDay && c.edit->Text() == "*") {
        c.edit->SetText(TodayAsDayMonth());
        c.edit->SetModified(true);
    }
    if (row == kRowHour && c.edit->Text() == "*") {
        c.edit->SetText(NowAsClockText());
        c.edit->SetModified(true);
    }
    // A new value in a row of the other windows (a gnomon height, a day) or in the latitude
    // of a sundial configuration changes the views drawn from them at once. A new value of
    // the triangle is told too: the figure then no longer shows the rows (it says so), and
    // shows them again when the value returns to the one calculated.
    const bool auxiliaryChanged = c.edit->Modified() && (!IsMainRow(row) || Config().LatitudeSide() == row);
    const double valueBefore = Tvar[row][0];
    const bool knownBefore = Tbol[row];
    if (c.edit->Modified()) {
        const ReadResult r = StrToVal(c.edit->Text(), NotationOf(row));
        if (r.failed) {
            c.edit->SetText("");
        } else {
            Tvar[row][0] = r.value;
            if (RowRange(row)) c.edit->SetText("");
        }
        if (c.check && c.check->Checked()) Tbol[row] = !TextEmpty(row);
        if (IsMainRow(row) && c.check2 && c.check2->Checked()) Tbol2[row] = !TextEmpty(row);
        c.edit->SetModified(false);
    }
    UpdateEcho(row);
    const bool triangleChanged = IsMainRow(row) && (Tvar[row][0] != valueBefore || Tbol[row] != knownBefore);
    if (auxiliaryChanged || triangleChanged) FiguresChanged();
}

void RowUnitChange(int row) {
    const FigureUpdate update;
    if (Shared().startupComplete) ValidatePending();
    RowControls& c = Rows().rows[row];
    if (!c.unit) return;
    RowUnit[row] = UnitIndex(c.unit->Text());
    if (row != kRowInstrument && row != kRowSite && c.edit) c.edit->SetHint(UnitHint(RowUnit[row]));
    if (!c.edit || c.edit->Text().empty()) return;
    if (IsMainRow(row)) {
        c.edit->SetText(ValToStr(NotationOf(row), 6, DisplayVal(row)));
        c.edit->SetModified(false);
    } else {
        RowShow(row);
    }
}

void RowShow(int row) {
    RowControls& c = Rows().rows[row];
    if (!c.edit) return;
    c.edit->SetText(ValToStr(NotationOf(row), 6, Tvar[row][0]));
    c.edit->SetModified(false);
    if (IsMainRow(row)) {
        if (RowRange(row)) c.edit->SetText("");
        if (c.check && c.check->Checked()) Tbol[row] = !TextEmpty(row);
        c.edit->SetModified(false);
    }
    if (row == kRowDay) {
        const std::string year = FormatDate(Tvar[kRowDay][0], "yyyy");
        if (year != Shared().yearBoxText) {
            const ScreenPoint at = FormOrigin(2);
            Dialogs().ShowMsg(Msg(1, 4) + year, MessageKind::Information, at.left, at.top);
        }
        SetEcho(Rows().dayEcho, FormatDate(Tvar[kRowDay][0], Msg(1, 29)));
    }
    if (row == kRowHour) SetEcho(Rows().hourEcho, ClockText(Tvar[kRowHour][0] / 360, true));
}

void CreateOtherWindows() {
    if (std::function<void()> create = std::exchange(Rows().createOtherWindows, nullptr)) create();
}

void ValidatePending() {
    static constexpr int kFirst[5] = {0, 0, 6, 12, 15};
    static constexpr int kLast[5] = {0, 5, 11, 14, 19};
    RowRegistry& reg = Rows();
    for (int window = 1; window <= 4; ++window) {
        Form* form = reg.forms[window];
        if (!form) continue;
        Control* focused = form->ActiveControl();
        if (!focused) continue;
        for (int row = kFirst[window]; row <= kLast[window]; ++row)
            if (reg.rows[row].edit == focused) RowExit(row);
        if (window == 2 && focused == reg.yearBox && reg.yearBoxExit) reg.yearBoxExit();
    }
}

}  // namespace kelvad
