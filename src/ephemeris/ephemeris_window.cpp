// The sun ephemeris window: its components and layout, the creation steps, the year check,
// the reset, the calculation and the diagnostic display of rows 6 to 11.
#include "ephemeris/ephemeris_window.h"

#include <algorithm>
#include <ctime>

#include "state/figure_updates.h"
#include "state/shared_values.h"
#include "ephemeris/ephemeris_cases.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "state/value_table.h"
#include "toolkit/main_window_port.h"

namespace kelvad {

TForm2* Form2 = nullptr;

namespace {

constexpr int kWindow = 2;
constexpr int kFirstRow = kRowDay;
constexpr int kLastRow = kRowDeclination;
constexpr Rgb kFuchsia{255, 0, 255};

// Designed places of the rows: check box top, entry top (the unit lists share it).
struct RowPlace {
    const char* caption;
    int checkTop;
    int entryTop;
    int entryLeft;
};
constexpr RowPlace kRowPlaces[6] = {
    {"Jour", 62, 60, 96},     {"Heure", 94, 92, 96},      {"Fuseau", 126, 124, 96},
    {"Longit.", 158, 156, 96}, {"Ang. hor.", 190, 188, 97}, {"Déclin.", 190, 188, 96},
};
// The hour angle and the declination share one place: a configuration that links one of
// them hides it. The hour angle's entry is one pixel right of the others, as designed.

// Plain constants: nothing is built for them before the window is.
constexpr const char* kLongitudeUnits[] = {"°", "°°"};
constexpr const char* kHourAngleUnits[] = {"°", "°°", "h", "hv"};
constexpr const char* kDeclinationUnits[] = {"°", "°°"};

std::vector<std::string> YearItems() {
    std::vector<std::string> items;
    for (int year = 2010; year <= 2030; ++year) items.push_back(std::to_string(year));
    return items;
}

void Say(const std::string& text, MessageKind kind) {
    const ScreenPoint at = FormOrigin(kWindow);
    Dialogs().ShowMsg(text, kind, at.left, at.top);
}

// The rows the cases write are shown as any computed row is.
class WindowRows final : public EphemerisOutput {
public:
    void ShowRow(int row) override { RowShow(row); }
};

}  // namespace

int TForm2::CurrentYear() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm.tm_year + 1900;
}

TForm2::TForm2() : TForm2(CurrentYear()) {}

TForm2::TForm2(int year) : Form(FormKind::Window) {
    Form2 = this;
    SetCaption("Éphémérides du Soleil");
    SetIcon("ephemeris");
    SetMinimizeBox(false);
    SetClientSize(kDesignedWidth, kDesignedHeight);
    SetPosition(kDesignedLeft, kDesignedTop);

    // The headers take their natural width, as in the main window.
    const Font headerFont{"Sans", 13, true};
    Label1 = std::make_unique<Label>(*this, 24, 34, "Année");
    Label2 = std::make_unique<Label>(*this, 16, 4, "Param.");
    Label3 = std::make_unique<Label>(*this, 112, 4, "Valeur");
    Label4 = std::make_unique<Label>(*this, 192, 131, "Unité");
    for (Label* l : {Label2.get(), Label3.get(), Label4.get()}) l->SetFont(headerFont);
    CmbAn = std::make_unique<ComboList>(*this, 96, 28, 88, 23, true);
    CmbAn->SetItems(YearItems());
    CmbAn->OnExit = [this] { CmbAnExit(); };
    // A year picked from the list is checked at once; typing is checked on leaving.
    CmbAn->OnChange = [this] {
        if (CmbAn->ItemIndex() >= 0) CmbAnExit();
    };

    const auto makeCheck = [this](int row) {
        const RowPlace& p = kRowPlaces[row - kFirstRow];
        return MakeRowCheck(*this, row, 16, p.checkTop, 82, 19, p.caption);
    };
    const auto makeEntry = [this](int row, const std::string& hint) {
        const RowPlace& p = kRowPlaces[row - kFirstRow];
        auto edit = MakeRowEntry(*this, row, p.entryLeft, p.entryTop, 88, 23);
        edit->SetHint(hint);
        return edit;
    };
    const auto makeUnits = [this](int row, const auto& units) {
        return MakeRowUnits(*this, row, 192, kRowPlaces[row - kFirstRow].entryTop, 52, 23,
                            {std::begin(units), std::end(units)});
    };

    ChkJo = makeCheck(kRowDay);
    EdJo = makeEntry(kRowDay, "Format : jj/mm");
    AEdJo = std::make_unique<Label>(*this, 192, 63);
    AEdJo->SetTextColor(kFuchsia);
    ChkHo = makeCheck(kRowHour);
    EdHo = makeEntry(kRowHour, "Format : hh:mm:ss");
    AEdHo = std::make_unique<Label>(*this, 192, 95);
    AEdHo->SetTextColor(kFuchsia);
    ChkFo = makeCheck(kRowZone);
    EdFo = makeEntry(kRowZone, "Format : [-]hh:mm");
    ChkLg = makeCheck(kRowLongitude);
    UniLg = makeUnits(kRowLongitude, kLongitudeUnits);
    EdLg = makeEntry(kRowLongitude, "");
    ChkAh = makeCheck(kRowHourAngle);
    UniAh = makeUnits(kRowHourAngle, kHourAngleUnits);
    EdAh = makeEntry(kRowHourAngle, "");
    ChkDc = makeCheck(kRowDeclination);
    UniDc = makeUnits(kRowDeclination, kDeclinationUnits);
    EdDc = makeEntry(kRowDeclination, "");

    BtCalcul = std::make_unique<Button>(*this, 96, 216, 129, 25, "Calculer");
    BtCalcul->SetDefault(true);
    BtCalcul->OnClick = [this] { BtCalculClick(); };
    BtRaz = std::make_unique<Button>(*this, 16, 216, 57, 25, "RàZ");
    BtRaz->OnClick = [this] { BtRazClick(); };

    OnKeyDown = [this](const KeyEvent& key) { return FormKeyDown(key); };
    OnHelp = [] { MainWindowHelp(); };  // the main window's help command
    FormCreate(year);
}

TForm2::~TForm2() {
    RowRegistry& reg = Rows();
    for (int row = kFirstRow; row <= kLastRow; ++row) reg.rows[row] = RowControls{};
    if (reg.forms[kWindow] == this) reg.forms[kWindow] = nullptr;
    reg.dayEcho = nullptr;
    reg.hourEcho = nullptr;
    reg.yearBox = nullptr;
    reg.yearBoxExit = nullptr;
    if (Form2 == this) Form2 = nullptr;
}

std::vector<LanguageTarget> TForm2::LanguageTargets() {
    const auto caption = [](int index, Control* c) {
        return LanguageTarget{index, TargetSetting::Caption, nullptr, c, nullptr, nullptr};
    };
    const auto units = [](int index, Control* c) {
        return LanguageTarget{index, TargetSetting::UnitItems, nullptr, c, nullptr, nullptr};
    };
    const auto hint = [](int index, Control* c) {
        return LanguageTarget{index, TargetSetting::Hint, nullptr, c, nullptr, nullptr};
    };
    return {
        LanguageTarget{0, TargetSetting::Caption, this, nullptr, nullptr, nullptr},
        caption(1, Label1.get()), caption(2, Label2.get()), caption(3, Label3.get()), caption(4, Label4.get()),
        caption(5, ChkJo.get()), caption(6, ChkHo.get()), caption(7, ChkFo.get()), caption(8, ChkLg.get()),
        units(9, UniLg.get()), caption(10, ChkAh.get()), units(11, UniAh.get()),
        caption(12, ChkDc.get()), units(13, UniDc.get()),
        caption(14, BtCalcul.get()), caption(15, BtRaz.get()),
        hint(16, EdJo.get()), hint(17, EdHo.get()), hint(18, EdFo.get()),
    };
}

void TForm2::FormCreate(int year) {
    if (!Shared().languageExtension.empty()) ApplyLanguage(kWindow, LanguageTargets());
    // The date settings (separators, "d/m" + "/yyyy", month names) are read from the message
    // tables by the notation whenever a date is read or written, so the language file's
    // texts apply from here on.
    SetYearText(std::to_string(year));

    RowRegistry& reg = Rows();
    reg.forms[kWindow] = this;
    reg.rows[kRowDay] = RowControls{ChkJo.get(), nullptr, EdJo.get(), nullptr};
    reg.rows[kRowHour] = RowControls{ChkHo.get(), nullptr, EdHo.get(), nullptr};
    reg.rows[kRowZone] = RowControls{ChkFo.get(), nullptr, EdFo.get(), nullptr};
    reg.rows[kRowLongitude] = RowControls{ChkLg.get(), nullptr, EdLg.get(), UniLg.get()};
    reg.rows[kRowHourAngle] = RowControls{ChkAh.get(), nullptr, EdAh.get(), UniAh.get()};
    reg.rows[kRowDeclination] = RowControls{ChkDc.get(), nullptr, EdDc.get(), UniDc.get()};
    reg.dayEcho = AEdJo.get();
    reg.hourEcho = AEdHo.get();
    reg.yearBox = CmbAn.get();
    reg.yearBoxExit = [this] { CmbAnExit(); };

    for (int row = kFirstRow; row <= kLastRow; ++row) Tbol[row] = false;
    RowUnit[kRowDay] = kDateUnit;
    RowUnit[kRowHour] = kUnitHour;
    RowUnit[kRowZone] = kUnitHour;
    for (int row = kRowLongitude; row <= kLastRow; ++row) {
        RowControls& c = reg.rows[row];
        RowUnit[row] = FirstUnit(c.unit->Items());
        c.edit->SetHint(UnitHint(RowUnit[row]));
    }
    Widen();
    CmbAn->SetFocus();
}

void TForm2::Widen() {
    const int gain = Shared().widthGain;
    SetClientSize(Width() + gain, Height());
    Label3->SetLeft(Label3->Left() + gain / 2);
    Label4->SetLeft(Label4->Left() + gain);
    CmbAn->SetWidth(CmbAn->Width() + gain);
    AEdJo->SetLeft(AEdJo->Left() + gain);
    AEdHo->SetLeft(AEdHo->Left() + gain);
    BtCalcul->SetWidth(BtCalcul->Width() + gain);
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        RowControls& c = Rows().rows[row];
        c.edit->SetWidth(c.edit->Width() + gain);
        if (c.unit) c.unit->SetLeft(c.unit->Left() + gain);
    }
    // The echoes of the day and the hour sit right of the entries; in a font wider than the
    // designed one the longest of them would run past the window's edge, so the window grows
    // to hold it, keeping the designed margin.
    int echoWidth = MeasureText(ClockText(0, true)).width;
    for (int month = 1; month <= 12; ++month)
        echoWidth = std::max(echoWidth, MeasureText(FormatDate(DayNumber(2000, month, 28), Msg(1, 29))).width);
    const int designedMargin = kDesignedWidth - (192 + 52);
    SetClientSize(std::max(Width(), AEdHo->Left() + echoWidth + designedMargin), Height());
}

// The box and the year the rows read their dates in change together.
void TForm2::SetYearText(const std::string& text) {
    CmbAn->SetText(text);
    Shared().yearBoxText = text;
}

void TForm2::ReportYearWithoutDate(const std::string& text) {
    Say(YearFormsNoDateText(text), MessageKind::Error);
}

void TForm2::CmbAnExit() {
    const FigureUpdate update;  // the sun's year follows the year box
    const std::string typed = CmbAn->Text();
    const YearCheck check = CheckYearText(typed, CurrentYear());
    if (check.noDate) {
        // The box keeps the text and the rows read their dates in it, so every date fails
        // until the user writes a year; the calculation refuses to run meanwhile. A click on
        // "Calculer" leaves the box first: the calculation reports it then, once.
        SetYearText(typed);
        if (BtCalcul->Focused()) return;
        ReportYearWithoutDate(typed);
        yearReported_ = true;
        return;
    }
    if (check.message != 0) Say(Msg(2, check.message), MessageKind::Error);
    SetYearText(check.text);
}

void TForm2::BtCalculClick() {
    const FigureUpdate update;
    yearReported_ = false;
    ValidatePending();
    const std::string yearText = CmbAn->Text();
    const int year = YearOfText(yearText);
    if (year == 0) {
        if (!yearReported_) ReportYearWithoutDate(yearText);
        return;
    }
    // The day keeps its day and month and moves into the selected year.
    if (Tbol[kRowDay] && !PutDayInYear(yearText)) {
        Say(DayNotInYearText(yearText), MessageKind::Error);
        return;
    }
    const int mask = EphemerisMask();
    if (TooFewEphemerisData(mask)) {
        Say(Msg(2, 5), MessageKind::Error);
        return;
    }
    // A box ticked over an empty entry makes its row a result row again.
    ClearUnknownTicks(kFirstRow, kLastRow, LinkedMainRows({kLinkAH, kLinkDC}));
    WindowRows output;
    RunEphemerisCase(mask, year, output);
}

void TForm2::BtRazClick() {
    const FigureUpdate update;
    ResetWindowRows(kFirstRow, kLastRow, LinkedMainRows({kLinkAH, kLinkDC}));
}

bool TForm2::FormKeyDown(const KeyEvent& key) { return MainWindowDiagnosticKey(*this, key, kFirstRow, kLastRow); }

}  // namespace kelvad
