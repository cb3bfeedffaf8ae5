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
#include "drivers/ephemeris_driver.h"

namespace kelvad {

TForm2* Form2 = nullptr;

namespace {

constexpr int kWindow = 2;
constexpr int kFirstRow = kRowDay;
constexpr int kLastRow = kRowDeclination;

const RowWindowDescription kDescription{
    kWindow, kFirstRow, kLastRow, "Éphémérides du Soleil", "ephemeris",
    TForm2::kDesignedWidth, TForm2::kDesignedHeight, TForm2::kDesignedLeft, TForm2::kDesignedTop, {kLinkAH, kLinkDC},
};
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

TForm2::TForm2(int year) : RowWindow(kDescription) {
    Form2 = this;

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

    MakeButtons(216);
    FormCreate(year);
}

TForm2::~TForm2() {
    UnregisterRows();
    RowRegistry& reg = Rows();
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

    RegisterRows({{kRowDay, RowControls{ChkJo.get(), nullptr, EdJo.get(), nullptr}},
                  {kRowHour, RowControls{ChkHo.get(), nullptr, EdHo.get(), nullptr}},
                  {kRowZone, RowControls{ChkFo.get(), nullptr, EdFo.get(), nullptr}},
                  {kRowLongitude, RowControls{ChkLg.get(), nullptr, EdLg.get(), UniLg.get()}},
                  {kRowHourAngle, RowControls{ChkAh.get(), nullptr, EdAh.get(), UniAh.get()}},
                  {kRowDeclination, RowControls{ChkDc.get(), nullptr, EdDc.get(), UniDc.get()}}},
                 kUnitHour);
    RowRegistry& reg = Rows();
    reg.dayEcho = AEdJo.get();
    reg.hourEcho = AEdHo.get();
    reg.yearBox = CmbAn.get();
    reg.yearBoxExit = [this] { CmbAnExit(); };
    RowUnit[kRowDay] = kDateUnit;
    for (int row = kRowLongitude; row <= kLastRow; ++row) reg.rows[row].edit->SetHint(UnitHint(RowUnit[row]));
    Widen();
    CmbAn->SetFocus();
}

void TForm2::Widen() {
    TakeWidthGain({CmbAn.get(), BtCalcul.get(), EdJo.get(), EdHo.get(), EdFo.get(), EdLg.get(), EdAh.get(), EdDc.get()},
                  {Label4.get(), AEdJo.get(), AEdHo.get(), UniLg.get(), UniAh.get(), UniDc.get()}, Label3.get());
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

void TForm2::Calculate() {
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
    ClearWindowTicks();
    WindowRows output;
    RunEphemerisCase(mask, year, output, ChosenSunModel());
}

}  // namespace kelvad
