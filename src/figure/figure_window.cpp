// The figure window: view selector, export button and the drawing, which fills the rest.
#include "figure/figure_window.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <glib.h>

#include "files/language_gtk.h"
#include "figure/dial_sheet.h"
#include "figure/calculation_record.h"
#include "figure/figure_draw_gtk.h"
#include "figure/paper.h"
#include "figure/paper_export_gtk.h"
#include "figure/sun_year_figure.h"
#include "figure/sundial_figure.h"
#include "figure/triangle_figure.h"
#include "figure/working_draw_gtk.h"
#include "messages/figure_messages.h"
#include "messages/fix_messages.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "messages/working_messages.h"
#include "solver/configuration_gtk.h"
#include "state/configuration_state.h"
#include "state/figure_updates.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

std::unique_ptr<FigureWindow> gFigureForm;
std::optional<HandedFix> gLatestFix;
unsigned gHandings = 0;

const std::string& FigMsg(int index) { return Msg(kFigureUnit, index); }

void FollowProgram() {
    if (gFigureForm) gFigureForm->Rebuild();
}

constexpr const char* kExtensions[] = {".png", ".svg", ".pdf"};
constexpr FigureFormat kFormats[] = {FigureFormat::Png, FigureFormat::Svg, FigureFormat::Pdf};
// The working is text to read or print: text, SVG or PDF (a PNG of text would only be blurred).
constexpr const char* kWorkingExtensions[] = {".txt", ".svg", ".pdf"};

// Letters, digits and a few signs are kept; anything that could mean a folder or trouble
// in a shell becomes "_".
std::string SafeFileStem(const std::string& name) {
    std::string out;
    for (const char* p = name.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (g_unichar_isalnum(c) || c == '-' || c == '_' || c == '.') {
            out.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
        } else if (!out.empty() && out.back() != '_') {
            out += '_';
        }
    }
    while (!out.empty() && (out.back() == '_' || out.back() == '.')) out.pop_back();
    while (!out.empty() && out.front() == '.') out.erase(0, 1);
    return out;
}

// The file an export writes, and its format, from the name chosen and the file type of the
// chooser: a name ending in one of the exported extensions keeps it and its format; any other
// name (none, or an extension no export writes, like "dial.weird") gets the extension of the
// chosen type, so that the name tells what the file holds.
struct ExportTarget {
    std::string path;
    FigureFormat format;
    bool text = false;  // the working as plain text
};

bool EndsWithText(const std::string& name) {
    if (name.size() < 4) return false;
    gchar* lower = g_ascii_strdown(name.c_str() + name.size() - 4, -1);
    const bool text = std::string(lower) == ".txt";
    g_free(lower);
    return text;
}

ExportTarget ExportTargetOf(const std::string& chosen, int filter, bool working) {
    if (working) {
        if (EndsWithText(chosen)) return {chosen, FigureFormat::Pdf, true};
        const std::optional<FigureFormat> format = FormatOfFileName(chosen);
        if (format && *format != FigureFormat::Png) return {chosen, *format};
        return {chosen + kWorkingExtensions[filter], kFormats[filter], filter == 0};
    }
    if (const std::optional<FigureFormat> format = FormatOfFileName(chosen)) return {chosen, *format};
    return {chosen + kExtensions[filter], kFormats[filter]};
}

// The value of an auxiliary row when its entry shows one (a reset empties the entry but
// leaves the number behind).
std::optional<double> RowValue(int row) {
    const RowControls& c = Rows().rows[row];
    if (!c.edit || c.edit->Text().empty()) return std::nullopt;
    return Tvar[row][0];
}

// A typed angle: decimal or sexagesimal degrees, or hours for the time zone.
std::optional<double> Typed(const Entry& entry, int unit) {
    RowNotation n;
    n.unit = unit;
    const ReadResult r = StrToVal(entry.Text(), n);
    if (entry.Text().empty() || r.failed) return std::nullopt;
    return r.value;
}

// A gnomon height typed in the strip: a number, read as the gnomonic window reads its row.
std::optional<double> TypedGnomon(const Entry& entry) {
    const ReadResult r = StrToVal(entry.Text(), NotationOf(kRowGnomon));
    if (entry.Text().empty() || r.failed) return std::nullopt;
    return r.value;
}

// The name of the gnomonic window's gnomon row, as its check box shows it.
std::string GnomonRowName() {
    const CheckBox* box = Rows().rows[kRowGnomon].check;
    return box && !box->Caption().empty() ? box->Caption() : std::string("G");
}

FigureModel PlottingSheetView() {
    const std::string none = Msg(kFixUnit, kFixSheetNoFix);
    if (!gLatestFix) return SundialNothingToDraw(none);
    if (gLatestFix->stale) return SundialNothingToDraw(FigMsg(kMsgFigStale));
    return BuildPlottingSheet(gLatestFix->result, gLatestFix->title, none).model;
}

FigureModel SunYearView() {
    const std::optional<int> year = YearOfYearBox();
    if (!year) return SundialNothingToDraw(FigMsg(kMsgFigNoYear));
    return SunYearFigure(ComputeSunYear(*year, RowValue(kRowDay), ChosenSunModel()));
}

}  // namespace

const SolvedTriangle* HandedTriangle::Current() const {
    return triangle && configuration == ConfigurationChanges() ? &*triangle : nullptr;
}

FigureModel FigureWindow::BuildView(int view) const {
    switch (view) {
        case kViewSunYear: return SunYearView();
        case kViewSundial: return BuildDialModel();
        case kViewPlottingSheet: return PlottingSheetView();
        case kViewWorking: {
            // The sheet is text, drawn by its own function; the model holds only the reason
            // when there is nothing to show (which the export looks at too).
            FigureModel reason;
            reason.nothingToDraw = sheet_.nothingToShow;
            return reason;
        }
        case kViewTriangle:
        default: return BuildTriangleFigure(TriangleFigureInputOf(Triangle(), TriangleRowsNow())).model;
    }
}

std::optional<SundialInput> FigureWindow::DialInputNow(std::string& whyNot) const {
    SundialInput in;
    // A value comes from its linked row when the configuration has one, else from the strip.
    const int latitudeRow = Config().LatitudeSide();
    const std::optional<double> latitude = latitudeRow >= 0 ? LinkedLatitude(Triangle()) : Typed(*latitudeEntry, kUnitDms);
    if (!latitude || std::fabs(*latitude) >= 90) {
        whyNot = latitudeRow >= 0 ? FormatMsg(FigMsg(kMsgFigNoLinkedLatitude), {Config().names[latitudeRow]})
                                  : FigMsg(kMsgFigNoLatitude);
        return std::nullopt;
    }
    const bool gnomonLinked = GnomonicWindowLinked();
    const std::optional<double> gnomon = gnomonLinked ? RowValue(kRowGnomon) : TypedGnomon(*gnomonEntry);
    if (!gnomon || *gnomon <= 0) {
        whyNot = FigMsg(gnomonLinked ? kMsgFigNoGnomon : kMsgFigTypeGnomon);
        return std::nullopt;
    }
    in.latitude = *latitude;
    in.gnomon = *gnomon;
    in.halfHours = halfHoursCheck->Checked();
    in.civilTime = civilTimeCheck->Checked();
    in.zone = Typed(*zoneEntry, kUnitHour).value_or(0);
    in.longitude = Typed(*longitudeEntry, kUnitDms).value_or(0);
    if (const std::optional<int> year = YearOfYearBox()) in.year = *year;
    in.sun = ChosenSunModel();
    if (planeList->ItemIndex() == static_cast<int>(DialPlane::Vertical)) {
        in.plane = DialPlane::Vertical;
        in.wallDeclination = std::remainder(Typed(*wallEntry, kUnitDms).value_or(0), 360.0);
    }
    const std::optional<double> x = RowValue(kRowX), y = RowValue(kRowY);
    if (x && y) in.shadow = DialPoint{*x, *y};
    return in;
}

FigureModel FigureWindow::BuildDialModel() const {
    std::string whyNot;
    const std::optional<SundialInput> in = DialInputNow(whyNot);
    if (!in) return SundialNothingToDraw(whyNot);
    return SundialFigure(ComputeSundial(*in));
}

void FigureWindow::CreateDialStrip() {
    // First line: what the dial is (latitude, gnomon), the half hours and the style's thickness;
    // second line: the clock time of a zone at a longitude, and the paper; third line: the plane.
    const int top = kBarHeight + 4, second = top + 28, third = second + 28;
    latitudeLabel = std::make_unique<Label>(*this, 8, top + 4, FigMsg(kMsgFigLatitudeLabel));
    latitudeEntry = std::make_unique<Entry>(*this, 82, top, 70, 23);
    gnomonLabel = std::make_unique<Label>(*this, 166, top + 4, FigMsg(kMsgFigGnomonLabel));
    gnomonEntry = std::make_unique<Entry>(*this, 240, top, 62, 23);
    halfHoursCheck = std::make_unique<CheckBox>(*this, 316, top + 2, 140, 19, FigMsg(kMsgFigHalfHours));
    civilTimeCheck = std::make_unique<CheckBox>(*this, 8, second + 2, 150, 19, FigMsg(kMsgFigCivilTime));
    zoneLabel = std::make_unique<Label>(*this, 166, second + 4, FigMsg(kMsgFigZoneLabel));
    zoneEntry = std::make_unique<Entry>(*this, 240, second, 62, 23);
    longitudeLabel = std::make_unique<Label>(*this, 316, second + 4, FigMsg(kMsgFigLongitudeLabel));
    longitudeEntry = std::make_unique<Entry>(*this, 392, second, 70, 23);
    styleLabel = std::make_unique<Label>(*this, 462, top + 4, FigMsg(kMsgFigStyleLabel));
    styleEntry = std::make_unique<Entry>(*this, 550, top, 50, 23);
    paperLabel = std::make_unique<Label>(*this, 474, second + 4, FigMsg(kMsgFigPaperLabel));
    paperList = std::make_unique<ComboList>(*this, 530, second, 80, 25);
    paperList->SetItems({FigMsg(kMsgFigPaperAutomatic), "A4", "A3", "Letter"});
    paperList->SetItemIndex(static_cast<int>(PaperSize::Automatic));
    // Third line: the dial's plane and a wall's declination.
    planeList = std::make_unique<ComboList>(*this, 8, third, 150, 25);
    planeList->SetItems({FigMsg(kMsgFigPlaneHorizontal), FigMsg(kMsgFigPlaneVertical)});
    planeList->SetItemIndex(static_cast<int>(DialPlane::Horizontal));
    wallLabel = std::make_unique<Label>(*this, 166, third + 4, FigMsg(kMsgFigWallLabel));
    wallEntry = std::make_unique<Entry>(*this, 240, third, 70, 23);
    wallEntry->SetHint(FigMsg(kMsgFigWallHint));
    planeList->OnChange = [this] { Rebuild(); };
    sheetShadowCheck = std::make_unique<CheckBox>(*this, 324, third + 2, 220, 19, FigMsg(kMsgFigSheetShadowCheck));
    // The zone and longitude of the ephemeris window, when it has them, to begin with.
    if (const auto zone = RowValue(kRowZone)) zoneEntry->SetText(GeneralFormat(*zone / 15, 6));
    if (const auto longitude = RowValue(kRowLongitude)) longitudeEntry->SetText(GeneralFormat(*longitude, 6));
    latitudeEntry->OnExit = [this] {
        if (!latitudeLinked_) typedLatitude_ = latitudeEntry->Text();
        Rebuild();
    };
    gnomonEntry->OnExit = [this] {
        if (!gnomonLinked_) typedGnomon_ = gnomonEntry->Text();
        Rebuild();
    };
    for (Entry* e : {zoneEntry.get(), longitudeEntry.get(), wallEntry.get()}) e->OnExit = [this] { Rebuild(); };
    for (CheckBox* c : {halfHoursCheck.get(), civilTimeCheck.get()}) c->OnClick = [this] { Rebuild(); };
}

void FigureWindow::ShowDialSources() {
    // A box turns linked: what the user had typed there is kept for when it turns free
    // again; it shows the row's value (empty while the row has none).
    const auto feed = [](Entry& box, bool linked, bool& wasLinked, std::string& typed,
                         const std::optional<double>& value, const std::string& hint) {
        if (linked) {
            if (!wasLinked) typed = box.Text();
            const std::string text = value ? GeneralFormat(*value, 6) : std::string();
            if (box.Text() != text) box.SetText(text);
        } else if (wasLinked) {
            box.SetText(typed);
        }
        box.SetReadOnly(linked);
        box.SetTabStop(!linked);
        if (box.Hint() != hint) box.SetHint(hint);
        wasLinked = linked;
    };
    const int latitudeRow = Config().LatitudeSide();
    feed(*latitudeEntry, latitudeRow >= 0, latitudeLinked_, typedLatitude_, LinkedLatitude(Triangle()),
         latitudeRow >= 0 ? FormatMsg(FigMsg(kMsgFigFromMainRow), {Config().names[latitudeRow]}) : std::string());
    const bool gnomonLinked = GnomonicWindowLinked();
    feed(*gnomonEntry, gnomonLinked, gnomonLinked_, typedGnomon_,
         gnomonLinked ? RowValue(kRowGnomon) : std::nullopt,
         gnomonLinked ? FormatMsg(FigMsg(kMsgFigFromGnomonicRow), {GnomonRowName()}) : std::string());
}

FigureWindow::FigureWindow(HandedTriangle handed) : Form(FormKind::Window), handed_(std::move(handed)) {
    SetCaption("Figure");
    SetIcon("kelvad");
    SetMinimizeBox(true);
    SetClientSize(kDesignedWidth / 2, kDesignedHeight / 2);  // the smallest it may become
    SetResizable(true);
    ResizeTo(kDesignedWidth, kDesignedHeight);
    SetPosition(600, 180);

    viewLabel = std::make_unique<Label>(*this, 8, 10, "Vue :");
    viewList = std::make_unique<ComboList>(*this, 60, 6, 160, 25);
    exportButton = std::make_unique<Button>(*this, 232, 6, 110, 25, "Exporter…");
    Figure = std::make_unique<DrawingArea>(*this, 0, kBarHeight, kDesignedWidth, kDesignedHeight - kBarHeight);
    sheetScroll = std::make_unique<ScrollBar>(*this, kDesignedWidth - kScrollWidth, kBarHeight, kScrollWidth,
                                              kDesignedHeight - kBarHeight);
    sheetScroll->SetVisible(false);
    ApplyLanguage(kFigureWindow, {{kObjFigCaption, TargetSetting::Caption, this},
                                  {kObjFigView, TargetSetting::Caption, nullptr, viewLabel.get()},
                                  {kObjFigExport, TargetSetting::Caption, nullptr, exportButton.get()}});
    viewList->SetItems(
        {FigMsg(kMsgFigViewTriangle), FigMsg(kMsgFigViewSunYear), FigMsg(kMsgFigViewSundial), WorkMsg(kWorkTitle),
         Msg(kFixUnit, kFixSheetView)});
    viewList->SetItemIndex(kViewTriangle);
    CreateDialStrip();
    viewList->OnChange = [this] { Rebuild(); };
    exportButton->OnClick = [this] { ExportClicked(); };
    Figure->OnDraw = [this](cairo_t* cr, int width, int height) {
        lastLineSeen_ = -1;
        if (!sheet_.Empty())
            lastLineSeen_ = DrawWorkingSheet(cr, sheet_, 0, 0, width, height,
                                             sheetScroll->Visible() ? sheetScroll->Value() : 0.0);
        else
            DrawFigure(cr, model_, 0, 0, width, height);
    };
    sheetScroll->OnChange = [this] { Figure->Redraw(); };
    // The wheel moves a long working as the scroll bar does.
    Figure->OnWheel = [this](int notches) {
        if (sheetScroll->Visible())
            sheetScroll->SetValue(std::clamp(sheetScroll->Value() + 40.0 * notches, 0.0, sheetScroll->Largest()));
    };
    OnResize = [this](int width, int height) {
        clientWidth_ = width;
        clientHeight_ = height;
        Resized(width, height);
    };

    const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    lastFolder_ = pictures ? pictures : g_get_home_dir();
    SetFigureListener(FollowProgram);
    Rebuild();
}

FigureWindow::~FigureWindow() { SetFigureListener(nullptr); }

void FigureWindow::Resized(int width, int height) {
    const bool dial = viewList->ItemIndex() == kViewSundial;
    const int top = kBarHeight + (dial ? kDialBarHeight : 0);
    for (Control* c : std::initializer_list<Control*>{latitudeLabel.get(), latitudeEntry.get(), gnomonLabel.get(), gnomonEntry.get(),
                                                      halfHoursCheck.get(), civilTimeCheck.get(), zoneLabel.get(), zoneEntry.get(),
                                                      longitudeLabel.get(), longitudeEntry.get(), styleLabel.get(),
                                                      styleEntry.get(), paperLabel.get(), paperList.get(), planeList.get(),
                                                      wallLabel.get(), wallEntry.get(), sheetShadowCheck.get()})
        c->SetVisible(dial);
    ShowDialSources();
    const int h = std::max(height - top, 1);
    // A working taller than the drawing scrolls: the scroll bar takes the right edge.
    const bool scroll = !sheet_.Empty() && WorkingSheetHeight(sheet_, width) > h;
    const int w = scroll ? std::max(width - kScrollWidth, 1) : width;
    if (scroll) {
        sheetScroll->SetBounds(w, top, kScrollWidth, h);
        sheetScroll->SetExtent(WorkingSheetHeight(sheet_, w), h);
    }
    sheetScroll->SetVisible(scroll);
    if (Figure->Top() != top || Figure->Width() != w || Figure->Height() != h) Figure->SetBounds(0, top, w, h);
}

void FigureWindow::Rebuild() {
    // A new configuration brings the view it calls for; the selector changes it by hand.
    if (configurationSeen_ != ConfigurationChanges()) {
        configurationSeen_ = ConfigurationChanges();
        viewList->SetItemIndex(ViewOfConfiguration());
    }
    // The working is recorded only here, while its view is shown: the latest calculation of
    // any window kept its input, which is computed again recording.
    const int view = viewList->ItemIndex();
    WorkingSheet sheet = view == kViewWorking ? CalculationWorkingSheet(LatestCalculation()) : WorkingSheet{};
    // Another working is read from its top.
    if (WorkingSheetText(sheet) != WorkingSheetText(sheet_)) sheetScroll->SetValue(0);
    sheet_ = std::move(sheet);
    // The size the window has (its smallest size until it is first given one).
    Resized(clientWidth_ > 0 ? clientWidth_ : Width(), clientHeight_ > 0 ? clientHeight_ : Height());
    model_ = BuildView(view);
    Figure->Redraw();
}

std::string FigureWindow::ProposedFileName(int format) const {
    const ConfigurationControls& cc = ConfControls();
    std::string stem = cc.conf ? SafeFileStem(cc.conf->Text()) : std::string();
    if (stem.empty()) stem = SafeFileStem(FigMsg(kMsgFigDefaultName));
    if (stem.empty()) stem = "figure";
    return stem + (viewList->ItemIndex() == kViewWorking ? kWorkingExtensions : kExtensions)[format];
}

void FigureWindow::ExportClicked() {
    // What is on the screen now, rebuilt so that the file shows the program's present state
    // (the chooser is modal: nothing changes that state while it is open).
    Rebuild();
    if (!model_.nothingToDraw.empty()) {
        // A file holding only the reason would be no figure: no name is asked for nothing.
        Dialogs().ShowMsg(FormatMsg(FigMsg(kMsgFigNothingToExport), {model_.nothingToDraw}),
                          MessageKind::Information, Left(), Top());
        return;
    }
    declined_ = false;
    const bool working = viewList->ItemIndex() == kViewWorking;
    FigureFormat format = FigureFormat::Png;
    bool text = false;
    // The question before replacing a file is asked here, about the file written, which may
    // not be the name typed.
    const auto check = [this, &format, &text, working](const std::string& chosen, int filter) {
        const ExportTarget t = ExportTargetOf(chosen, filter, working);
        if (g_file_test(t.path.c_str(), G_FILE_TEST_EXISTS)) {
            const int answer = Dialogs().AskChoice(KindCaption(MessageKind::Confirmation),
                                                   FormatMsg(FigMsg(kMsgFigReplaceFile), {t.path}),
                                                   {Msg(1, 54), FigMsg(kMsgFigReplace)}, Left(), Top());
            if (answer != 2) return std::string();  // another name, in the chooser still open
        }
        format = t.format;
        text = t.text;
        return t.path;
    };
    const std::string target =
        AskSaveFileName(*this, FigMsg(kMsgFigExportTitle), ProposedFileName(0), lastFolder_,
                        {{working ? FigMsg(kMsgFigTextFiles) : FigMsg(kMsgFigPngFiles), working ? "*.txt" : "*.png"},
                         {FigMsg(kMsgFigSvgFiles), "*.svg"},
                         {FigMsg(kMsgFigPdfFiles), "*.pdf"}},
                        nullptr, check);
    if (target.empty()) return;
    if (gchar* folder = g_path_get_dirname(target.c_str())) {
        lastFolder_ = folder;
        g_free(folder);
    }
    bool written = false;
    if (working)
        written = text ? ExportWorkingText(sheet_, target) : ExportWorkingSheet(sheet_, target, format);
    else
        written = model_.trueMillimetres ? ExportTrueSize(target, format) : ExportFigureFile(model_, target, format);
    if (!written && !declined_)
        Dialogs().ShowMsg(FormatMsg(FigMsg(kMsgFigWriteFailed), {target}), MessageKind::Error, Left(), Top());
}

bool FigureWindow::ExportTrueSize(const std::string& target, FigureFormat format) {
    std::string whyNot;
    const std::optional<SundialInput> in = DialInputNow(whyNot);
    if (!in) return false;
    DialSheetOptions options;
    options.paper = static_cast<PaperSize>(std::max(paperList->ItemIndex(), 0));
    options.styleThickness = std::max(TypedGnomon(*styleEntry).value_or(0), 0.0);
    options.showShadow = sheetShadowCheck->Checked();
    if (GnomonicWindowLinked()) {
        const std::string unit = UnitLabel(NotationOf(kRowGnomon).unit);
        if (!unit.empty()) options.gnomonUnit = unit;
    }
    DialSheet sheet = ComposeDialSheet(ComputeSundial(*in), options);
    const PaperChoice& paper = sheet.paper;
    if (!paper.TrueSize()) {
        const std::string k = GeneralFormat(paper.reduction, 6);
        const FigureExtent& e = sheet.dialLines;
        const std::string w = GeneralFormat(std::round(e.Width() + 2 * kDialLabelRoom), 6);
        const std::string h = GeneralFormat(std::round(e.Height() + 2 * kDialLabelRoom), 6);
        const std::string text = options.paper == PaperSize::Automatic
                                     ? FormatMsg(FigMsg(kMsgFigTooLarge), {w, h, k})
                                     : FormatMsg(FigMsg(kMsgFigTooLargeForPaper), {w, h, paper.name, k});
        const int answer = Dialogs().AskChoice(KindCaption(MessageKind::Confirmation), text, {"1:" + k, Msg(1, 54)},
                                               Left(), Top());
        if (answer != 1) {
            declined_ = true;
            return false;
        }
    }
    if (sheet.enlargement > 1) {
        // Too small for its numbers at true size: offered enlarged, or at true size all the same.
        const std::string k = GeneralFormat(sheet.enlargement, 6);
        const FigureExtent& e = sheet.dialLines;
        const std::string text =
            FormatMsg(FigMsg(kMsgFigTooSmall), {SmallSizeText(e.Width()), SmallSizeText(e.Height()), k});
        const int answer = Dialogs().AskChoice(KindCaption(MessageKind::Confirmation), text,
                                               {k + ":1", "1:1", Msg(1, 54)}, Left(), Top());
        if (answer == 2) {
            options.enlargeWhenSmall = false;
            sheet = ComposeDialSheet(ComputeSundial(*in), options);
        } else if (answer != 1) {
            declined_ = true;
            return false;
        }
    }
    return ExportDialSheet(sheet, target, format);
}

FigureWindow& ShowFigureWindow(const HandedTriangle& handed) {
    if (!gFigureForm) gFigureForm = std::make_unique<FigureWindow>(handed);
    gFigureForm->HandTriangle(handed);
    gFigureForm->Rebuild();
    gFigureForm->Show();
    gFigureForm->Activate();
    return *gFigureForm;
}

FigureWindow* OpenedFigureWindow() { return gFigureForm.get(); }

void DestroyFigureWindow() { gFigureForm.reset(); }

unsigned NextFigureHanding() { return ++gHandings; }

void HandFixToFigure(HandedFix fix) {
    fix.handing = NextFigureHanding();
    gLatestFix = std::move(fix);
    if (gFigureForm) gFigureForm->Rebuild();
}

const HandedFix* LatestFix() { return gLatestFix ? &*gLatestFix : nullptr; }

void ForgetLatestFix() { gLatestFix.reset(); }

void NoteFixTexts(const FixTexts& now) {
    if (!gLatestFix) return;
    const bool stale = !(now == gLatestFix->texts);
    if (stale == gLatestFix->stale) return;
    gLatestFix->stale = stale;
    if (gFigureForm) gFigureForm->Rebuild();
}

}  // namespace kelvad
