// The window "Point astronomique": its controls and layout, the sight rows, "Calculer" and
// the results (see fix_window.h).
#include "altitude/fix_window.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "ephemeris/solar_model.h"
#include "figure/calculation_record.h"
#include "figure/figure_window.h"
#include "messages/fix_messages.h"
#include "messages/message_tables.h"
#include "state/figure_updates.h"
#include "toolkit/main_window_port.h"
#include "toolkit/toolkit.h"
#include "values/notation.h"

namespace kelvad {
namespace {

std::unique_ptr<FixWindow> gFixWindow;

const std::string& FixMsg(int index) { return Msg(kFixUnit, index); }

const Font kHeaderFont{"Sans", 13, true};

// The columns of a sight row: left edge and width of each entry, the limb list and the
// remove button; the headers stand above them.
struct Column {
    int header;  // message of the column's header
    int left, width;
};
constexpr Column kColumns[] = {
    {kFixColumnDate, 8, 96},        {kFixColumnTime, 108, 72},     {kFixColumnZone, 184, 48},
    {kFixColumnInstrument, 236, 88}, {kFixColumnLimb, 328, 92},     {kFixColumnCollimation, 424, 64},
    {kFixColumnEye, 492, 70},
};
constexpr int kRemoveLeft = 572, kRemoveWidth = 80;

constexpr int kDeadReckoningTop = 6;
constexpr int kSightsTop = 96;             // the heading of the sights; the column headers below
constexpr int kFirstSightTop = kSightsTop + 44;
constexpr int kSightHeight = 52;           // entries, then the results line
// Kept free of the window on the screen: its title bar and a desktop's panel.
constexpr int kScreenReserve = 64;
constexpr int kRowHeight = 23;

}  // namespace

FixWindow::FixWindow() : Form(FormKind::Window) {
    SetCaption(FixMsg(kFixTitle));
    SetIcon("kelvad");
    SetMinimizeBox(true);
    SetPosition(300, 260);

    deadReckoningLabel = std::make_unique<Label>(*this, 8, kDeadReckoningTop, FixMsg(kFixDeadReckoning));
    deadReckoningLabel->SetFont(kHeaderFont);
    const int first = kDeadReckoningTop + 26, second = first + 30;
    latitudeLabel = std::make_unique<Label>(*this, 8, first + 4, FixMsg(kFixLatitude));
    latitudeEntry = std::make_unique<Entry>(*this, 140, first, 110, kRowHeight);
    longitudeLabel = std::make_unique<Label>(*this, 280, first + 4, FixMsg(kFixLongitude));
    longitudeEntry = std::make_unique<Entry>(*this, 412, first, 110, kRowHeight);
    courseLabel = std::make_unique<Label>(*this, 8, second + 4, FixMsg(kFixCourse));
    courseEntry = std::make_unique<Entry>(*this, 140, second, 70, kRowHeight);
    speedLabel = std::make_unique<Label>(*this, 280, second + 4, FixMsg(kFixSpeed));
    speedEntry = std::make_unique<Entry>(*this, 412, second, 70, kRowHeight);
    const std::string hint = UnitHint(kUnitDms);
    for (Entry* e : {latitudeEntry.get(), longitudeEntry.get(), courseEntry.get()}) e->SetHint(hint);
    for (Entry* e : {latitudeEntry.get(), longitudeEntry.get(), courseEntry.get(), speedEntry.get()})
        e->OnExit = [this] { NoteFixTexts(Texts()); };

    sightsLabel = std::make_unique<Label>(*this, 8, kSightsTop, FixMsg(kFixSightsHeading));
    sightsLabel->SetFont(kHeaderFont);
    for (const Column& c : kColumns)
        columnLabels.push_back(std::make_unique<Label>(*this, c.left, kSightsTop + 22, FixMsg(c.header)));

    addButton = std::make_unique<Button>(*this, 8, 0, 160, 25, FixMsg(kFixAddSight));
    addButton->OnClick = [this] {
        AddSight();
        sights.back()->date->SetFocus();
    };
    calculateButton = std::make_unique<Button>(*this, 180, 0, 129, 25, FixMsg(kFixCalculate));
    calculateButton->SetDefault(true);
    calculateButton->OnClick = [this] { Calculate(); };

    fixLabel = std::make_unique<Label>(*this, 8, 0, FixMsg(kFixSheetFix));
    fixLabel->SetFont(kHeaderFont);
    fixLatitudeLabel = std::make_unique<Label>(*this, 8, 0, FixMsg(kFixLatitude));
    fixLatitude = std::make_unique<Entry>(*this, 140, 0, 110, kRowHeight);
    fixLongitudeLabel = std::make_unique<Label>(*this, 280, 0, FixMsg(kFixLongitude));
    fixLongitude = std::make_unique<Entry>(*this, 412, 0, 110, kRowHeight);
    for (Entry* e : {fixLatitude.get(), fixLongitude.get()}) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }
    cutLabel = std::make_unique<Label>(*this, 8, 0, "");
    residualsLabel = std::make_unique<Label>(*this, 8, 0, "");

    OnHelp = [] { MainWindowHelp(); };
    AddSight();
    AddSight();
    latitudeEntry->SetFocus();
}

// The figure keeps no fix of a window that is gone.
FixWindow::~FixWindow() { ForgetLatestFix(); }

SightRow& FixWindow::AddSight() {
    retired_.clear();
    auto row = std::make_unique<SightRow>();
    SightRow& r = *row;
    const auto entry = [this](const Column& c) { return std::make_unique<Entry>(*this, c.left, 0, c.width, kRowHeight); };
    r.date = entry(kColumns[0]);
    r.time = entry(kColumns[1]);
    r.zone = entry(kColumns[2]);
    r.instrument = entry(kColumns[3]);
    r.limb = std::make_unique<ComboList>(*this, kColumns[4].left, 0, kColumns[4].width, kRowHeight);
    r.limb->SetItems({FixMsg(kFixLimbCentre), FixMsg(kFixLimbLower), FixMsg(kFixLimbUpper)});
    r.limb->SetItemIndex(1);
    r.collimation = entry(kColumns[5]);
    r.eyeHeight = entry(kColumns[6]);
    r.time->SetHint(UnitHint(kUnitHour));
    for (Entry* e : {r.instrument.get(), r.collimation.get()}) e->SetHint(UnitHint(kUnitDms));
    r.remove = std::make_unique<Button>(*this, kRemoveLeft, 0, kRemoveWidth, kRowHeight + 2, FixMsg(kFixRemoveSight));
    // A value typed after the calculation leaves the plotting sheet without a fix to draw.
    for (Entry* e : {r.date.get(), r.time.get(), r.zone.get(), r.instrument.get(), r.collimation.get(), r.eyeHeight.get()})
        e->OnExit = [this] { NoteFixTexts(Texts()); };
    r.limb->OnChange = [this] { NoteFixTexts(Texts()); };
    r.result = std::make_unique<Label>(*this, 16, 0, "");
    SightRow* added = row.get();
    r.remove->OnClick = [this, added] {
        const auto at = std::find_if(sights.begin(), sights.end(), [added](const auto& s) { return s.get() == added; });
        if (at != sights.end()) RemoveSight(static_cast<int>(at - sights.begin()));
    };
    sights.push_back(std::move(row));
    // The results no longer answer the rows.
    ClearResults();
    NoteFixTexts(Texts());
    Layout();
    return *sights.back();
}

void FixWindow::RemoveSight(int index) {
    if (index < 0 || index >= static_cast<int>(sights.size())) return;
    // The focus leaves the row first: its controls are about to go. The row's remove button
    // runs this from its own click handler, so the row is hidden and kept until the next
    // change of the rows rather than destroyed under that handler.
    latitudeEntry->SetFocus();
    retired_.clear();
    SightRow& row = *sights[static_cast<std::size_t>(index)];
    for (Control* c : std::initializer_list<Control*>{row.date.get(), row.time.get(), row.zone.get(), row.instrument.get(),
                                                      row.limb.get(), row.collimation.get(), row.eyeHeight.get(),
                                                      row.remove.get(), row.result.get()})
        c->SetVisible(false);
    retired_.push_back(std::move(sights[static_cast<std::size_t>(index)]));
    sights.erase(sights.begin() + index);
    ClearResults();
    NoteFixTexts(Texts());
    Layout();
}

void FixWindow::Layout() {
    int top = kFirstSightTop;
    for (const auto& s : sights) {
        for (Control* c : std::initializer_list<Control*>{s->date.get(), s->time.get(), s->zone.get(), s->instrument.get(),
                                                          s->limb.get(), s->collimation.get(), s->eyeHeight.get()})
            c->SetTop(top);
        s->remove->SetTop(top - 1);
        s->result->SetTop(top + 28);
        top += kSightHeight;
    }
    top += 4;
    addButton->SetTop(top);
    calculateButton->SetTop(top);
    top += 36;
    fixLabel->SetTop(top);
    top += 24;
    fixLatitudeLabel->SetTop(top + 4);
    fixLatitude->SetTop(top);
    fixLongitudeLabel->SetTop(top + 4);
    fixLongitude->SetTop(top);
    top += 30;
    residualsLabel->SetTop(top);
    cutLabel->SetTop(top + 22);
    // As wide as the longest results line, and never narrower than the entries need.
    int width = kWidth;
    for (const auto& s : sights) width = std::max(width, MeasureText(s->result->Caption()).width + 32);
    width = std::max(width, MeasureText(residualsLabel->Caption()).width + 24);
    width = std::max(width, MeasureText(cutLabel->Caption()).width + 24);
    SetClientSize(width, top + 48);
    // One sight more must still leave the whole window, "Calculer" and the fix, on the screen;
    // past that, a sight is added once one is removed.
    const bool room = top + 48 + kSightHeight <= ScreenSize().height - kScreenReserve;
    addButton->SetEnabled(room);
    addButton->SetHint(room ? std::string() : FixMsg(kFixNoRoomForSight));
    // Grown past the bottom of the screen, the window moves up to keep its bottom in view.
    const int bottom = ScreenSize().height - kScreenReserve / 2;
    if (Top() + Height() > bottom) SetTop(std::max(0, bottom - Height()));
}

FixTexts FixWindow::Texts() const {
    FixTexts t{latitudeEntry->Text(), longitudeEntry->Text(), courseEntry->Text(), speedEntry->Text(), {}};
    for (const auto& s : sights)
        t.sights.push_back({s->date->Text(), s->time->Text(), s->zone->Text(), s->instrument->Text(),
                            s->limb->ItemIndex(), s->collimation->Text(), s->eyeHeight->Text()});
    return t;
}

void FixWindow::Calculate() {
    const FigureUpdate update;
    const FixTexts texts = Texts();
    std::optional<FixResult> result = FixCalculation(texts, Left(), Top());
    if (!result) return;
    ShowResult(*result);
    shown_ = std::move(result);

    // The figure window draws the latest fix and lays out its sights' working. The fix's time
    // is the latest sight's, named as the user typed it.
    HandedFix handed;
    std::size_t latest = 0;
    double latestDay = -1e300;
    const FixReading reading = ReadFixTexts(texts);
    for (std::size_t i = 0; reading.input && i < reading.input->sights.size(); ++i) {
        const SunSight& s = reading.input->sights[i];
        const double day = DayNumber(s.year, s.month, s.day) + (s.time - s.zone) / 24;
        if (day > latestDay) latestDay = day, latest = i;
    }
    handed.title = FormatMsg(FixMsg(kFixSheetTitle), {texts.sights[latest].date, texts.sights[latest].time});
    handed.texts = texts;
    handed.result = *shown_;
    HandFixToFigure(std::move(handed));

    // The working view runs the same fix again, recording each sight's reduction form, only
    // when it is shown: "Calculer" records none.
    if (!reading.input) return;
    FixInput again = *reading.input;
    again.sun = ChosenSunModel();
    again.working = true;
    std::vector<std::string> headings;
    for (std::size_t i = 0; i < texts.sights.size(); ++i)
        headings.push_back(
            FormatMsg(FixMsg(kFixWorkingSight), {std::to_string(i + 1), texts.sights[i].date, texts.sights[i].time}));
    RecordCalculation({FixMsg(kFixTitle), [again = std::move(again), headings = std::move(headings)] {
                           RecordedWorking out;
                           out.parts = ComputeSunFix(again).working;
                           out.headings = headings;
                           return out;
                       }});
}

void FixWindow::ShowResult(const FixResult& result) {
    for (std::size_t i = 0; i < sights.size(); ++i)
        sights[i]->result->SetCaption(i < result.sights.size() ? SightResultText(static_cast<int>(i), result.sights[i])
                                                               : std::string());
    const bool fixed = result.status == FixStatus::Fixed;
    fixLatitude->SetText(fixed ? AngleText(result.latitude) : std::string());
    fixLongitude->SetText(fixed ? AngleText(result.longitude) : std::string());
    residualsLabel->SetCaption(FixResidualsText(result));
    cutLabel->SetCaption(!fixed ? FixMsg(kFixShownOneLine) : result.poorCut ? FixMsg(kFixShownPoorCut) : std::string());
    Layout();
}

void FixWindow::ClearResults() {
    shown_.reset();
    for (const auto& s : sights) s->result->SetCaption("");
    fixLatitude->SetText("");
    fixLongitude->SetText("");
    residualsLabel->SetCaption("");
    cutLabel->SetCaption("");
}

FixWindow& ShowFixWindow() {
    if (!gFixWindow) gFixWindow = std::make_unique<FixWindow>();
    gFixWindow->Show();
    gFixWindow->Activate();
    return *gFixWindow;
}

FixWindow* OpenedFixWindow() { return gFixWindow.get(); }

void DestroyFixWindow() { gFixWindow.reset(); }

}  // namespace kelvad
