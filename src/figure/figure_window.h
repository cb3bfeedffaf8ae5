// The figure window: draws what the program computes. A view selector chooses the figure
// (the triangle of the main window, the sun's year, the sundial, or the working of the latest
// calculation of any window); the figure is rebuilt whenever a calculation, a reset,
// a configuration or a unit change ends in any window; it can be exported as PNG, SVG or PDF.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drivers/fix_reading.h"
#include "figure/figure_draw_gtk.h"
#include "figure/figure_inputs.h"
#include "figure/figure_model.h"
#include "figure/plotting_sheet.h"
#include "figure/sundial.h"
#include "figure/working_sheet.h"
#include "solver/triangle_calculation.h"
#include "toolkit/controls.h"
#include "toolkit/drawing.h"

namespace kelvad {

// What the main window's calculation hands the figure: the triangle solved (none after a
// reset, or before any calculation) and the configuration change it followed. A configuration
// change since voids it: the rows of the new configuration show no calculation.
struct HandedTriangle {
    std::optional<SolvedTriangle> triangle;
    int configuration = -1;  // ConfigurationChanges() when it was handed
    unsigned handing = 0;    // NextFigureHanding() when it was handed: which calculation came last

    // The triangle while the configuration it was solved under is still the present one.
    const SolvedTriangle* Current() const;
};

// The latest fix of the window "Point astronomique": the plotting sheet draws it, and the
// working view lays out its sights' forms while it is the latest calculation handed.
struct HandedFix {
    FixResult result;
    std::string title;                      // the plotting sheet's
    FixTexts texts;                         // what the fix window held when it calculated
    bool stale = false;                     // its texts changed since: the sheet draws nothing
    unsigned handing = 0;                   // set by HandFixToFigure
};

// Counts the calculations handed to the figure, so that the working view shows the latest.
unsigned NextFigureHanding();

class FigureWindow : public Form {
public:
    explicit FigureWindow(HandedTriangle handed = {});
    ~FigureWindow() override;

    static constexpr int kDesignedWidth = 640;
    static constexpr int kDesignedHeight = 520;
    static constexpr int kBarHeight = 36;  // the strip with the selector and the button

    std::unique_ptr<Label> viewLabel;
    std::unique_ptr<ComboList> viewList;
    std::unique_ptr<Button> exportButton;
    std::unique_ptr<DrawingArea> Figure;
    // Beside the drawing in the working view, while the working is taller than the drawing.
    std::unique_ptr<ScrollBar> sheetScroll;
    static constexpr int kScrollWidth = 16;
    // The sundial's strip, shown under the bar with the sundial view, on three lines: its
    // latitude and gnomon height (typed there, or shown read-only when a row of the
    // configuration gives them), half hours and the style's thickness; the clock time of a zone
    // at a longitude and the paper; the dial's plane and a wall's declination.
    static constexpr int kDialBarHeight = 88;
    // The views, in the order of the selector (FigureView).
    static constexpr int kViewTriangle = FigureView::kViewTriangle;
    static constexpr int kViewSunYear = FigureView::kViewSunYear;
    static constexpr int kViewSundial = FigureView::kViewSundial;
    static constexpr int kViewWorking = FigureView::kViewWorking;
    static constexpr int kViewPlottingSheet = FigureView::kViewPlottingSheet;
    std::unique_ptr<Label> latitudeLabel, gnomonLabel, zoneLabel, longitudeLabel;
    std::unique_ptr<Entry> latitudeEntry, gnomonEntry, zoneEntry, longitudeEntry;
    std::unique_ptr<CheckBox> halfHoursCheck, civilTimeCheck;
    // The printed sheet: its paper (automatic, A4, A3, Letter, as PaperSize counts them) and
    // the style's thickness, which sets the two half-dials apart.
    std::unique_ptr<Label> paperLabel, styleLabel;
    std::unique_ptr<ComboList> paperList;
    std::unique_ptr<Entry> styleEntry;
    // The dial's plane (horizontal or vertical, in the order of DialPlane) and, for a wall,
    // its declination typed as the windows' angles.
    std::unique_ptr<ComboList> planeList;
    std::unique_ptr<Label> wallLabel;
    std::unique_ptr<Entry> wallEntry;
    // Whether the printed sheet carries the gnomonic window's shadow point (the screen shows it
    // whenever there is one).
    std::unique_ptr<CheckBox> sheetShadowCheck;

    // Keeps the triangle the calculation handed, which the triangle view draws (and the dial
    // takes its latitude from) while the rows show it. The figure follows at the next Rebuild.
    void HandTriangle(HandedTriangle handed) { handed_ = std::move(handed); }
    // The triangle handed, while it holds for the present configuration; else nullptr.
    const SolvedTriangle* Triangle() const { return handed_.Current(); }

    // Builds the model of the selected view from the triangle handed and the program's state,
    // and redraws it.
    void Rebuild();
    const FigureModel& Model() const { return model_; }
    // The working the working view shows (empty in the other views): that of the latest
    // calculation of any window (LatestCalculation), run again when the view is rebuilt.
    // Its model then holds only the reason when there is nothing to show.
    const WorkingSheet& Sheet() const { return sheet_; }
    // The index of the last line of the working seen whole when the drawing was last painted
    // (-1 when none, or in another view).
    int LastLineSeen() const { return lastLineSeen_; }
    // The model of a view (also what an export draws).
    FigureModel BuildView(int view) const;
    // The sundial view from the program's state and the strip's entries.
    FigureModel BuildDialModel() const;
    // The dial's input from the same, or none, with the reason in `whyNot`.
    std::optional<SundialInput> DialInputNow(std::string& whyNot) const;

    // The file name proposed for an export: the configuration's name made safe for a file
    // name, or the default name, with the extension of `format` (the file chooser's type:
    // PNG, SVG, PDF; in the working view text, SVG, PDF).
    std::string ProposedFileName(int format) const;
    // Asks for a file and writes the figure there, in the format of the name's extension or
    // else of the file type chosen; tells the user when it cannot, and asks for no file when
    // nothing is drawn. The working is written as text, SVG or PDF.
    void ExportClicked();

private:
    void Resized(int width, int height);
    void CreateDialStrip();
    // The latitude and gnomon boxes: fed by their linked rows (read-only, with a tooltip that
    // names the row) or the user's own values, which a configuration change keeps.
    void ShowDialSources();
    bool declined_ = false;  // the user declined the reduction a large dial needs
    // Exports the dial's sheet (PNG, SVG or PDF) on the paper chosen, after offering a
    // reduction when the dial is larger than that paper. False: not written (or declined).
    bool ExportTrueSize(const std::string& target, FigureFormat format);
    HandedTriangle handed_;
    FigureModel model_;
    WorkingSheet sheet_;
    int lastLineSeen_ = -1;
    int clientWidth_ = 0, clientHeight_ = 0;  // as the last resize gave them
    int configurationSeen_ = -1;  // the configuration change the view last followed
    // What the user typed in the strip's latitude and gnomon boxes, kept while a linked row
    // shows its value there instead.
    std::string typedLatitude_, typedGnomon_;
    bool latitudeLinked_ = false, gnomonLinked_ = false;
    std::string lastFolder_;
};

// The figure window, created on first use with the triangle the main window's calculation
// handed, and shown ("Figure" in the main window's menu).
FigureWindow& ShowFigureWindow(const HandedTriangle& handed);
// The figure window if it was created, else nullptr.
FigureWindow* OpenedFigureWindow();
// Destroys it (the main window does, before it goes).
void DestroyFigureWindow();

// Keeps `fix` as the latest fix, the latest calculation handed, and brings the figure window
// up to date when it is open.
void HandFixToFigure(HandedFix fix);
// The latest fix handed, or nullptr.
const HandedFix* LatestFix();
// Forgets it (the fix window does when it goes, and tests).
void ForgetLatestFix();
// The fix window's texts now. As the triangle does when a row is typed, the plotting sheet
// stops drawing the latest fix while they differ from those it was calculated from.
void NoteFixTexts(const FixTexts& now);

}  // namespace kelvad
