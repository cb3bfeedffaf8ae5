// The figure window: draws what the program computes. A view selector chooses the figure
// (the triangle of the main window); the figure is rebuilt whenever a calculation, a reset,
// a configuration or a unit change ends in any window; it can be exported as PNG, SVG or PDF.
#pragma once

#include <memory>
#include <string>

#include "figure/figure_draw_gtk.h"
#include "figure/figure_inputs.h"
#include "figure/figure_model.h"
#include "toolkit/controls.h"
#include "toolkit/drawing.h"

namespace kelvad {

class FigureWindow : public Form {
public:
    FigureWindow();
    ~FigureWindow() override;

    static constexpr int kDesignedWidth = 640;
    static constexpr int kDesignedHeight = 520;
    static constexpr int kBarHeight = 36;  // the strip with the selector and the button

    std::unique_ptr<Label> viewLabel;
    std::unique_ptr<ComboList> viewList;
    std::unique_ptr<Button> exportButton;
    std::unique_ptr<DrawingArea> Figure;
    // The sundial's strip, shown under the bar with the sundial view, on two lines: its
    // latitude and gnomon height (typed there, or shown read-only when a row of the
    // configuration gives them), half hours, and the clock time of a zone at a longitude.
    static constexpr int kDialBarHeight = 60;
    // The views, in the order of the selector (FigureView).
    static constexpr int kViewTriangle = FigureView::kViewTriangle;
    static constexpr int kViewSunYear = FigureView::kViewSunYear;
    static constexpr int kViewSundial = FigureView::kViewSundial;
    std::unique_ptr<Label> latitudeLabel, gnomonLabel, zoneLabel, longitudeLabel;
    std::unique_ptr<Entry> latitudeEntry, gnomonEntry, zoneEntry, longitudeEntry;
    std::unique_ptr<CheckBox> halfHoursCheck, civilTimeCheck;

    // Builds the model of the selected view from the program's state and redraws it.
    void Rebuild();
    const FigureModel& Model() const { return model_; }
    // The sundial view from the program's state and the strip's entries.
    FigureModel BuildDialModel() const;

    // The file name proposed for an export: the configuration's name made safe for a file
    // name, or the default name, with the extension of `format`.
    std::string ProposedFileName(int format) const;
    // Asks for a file and writes the figure there, in the format of the name's extension or
    // else of the file type chosen; tells the user when it cannot, and asks for no file when
    // nothing is drawn.
    void ExportClicked();

private:
    void Resized(int width, int height);
    void CreateDialStrip();
    // The latitude and gnomon boxes: fed by their linked rows (read-only, with a tooltip that
    // names the row) or the user's own values, which a configuration change keeps.
    void ShowDialSources();
    bool declined_ = false;  // the user declined the reduction a large dial needs
    // Exports a true-size figure in SVG or PDF on the smallest sheet that holds it, after
    // offering a reduction when even A3 is too small. False: not written (or declined).
    bool ExportTrueSize(const std::string& target, FigureFormat format);
    FigureModel model_;
    int configurationSeen_ = -1;  // the configuration change the view last followed
    // What the user typed in the strip's latitude and gnomon boxes, kept while a linked row
    // shows its value there instead.
    std::string typedLatitude_, typedGnomon_;
    bool latitudeLinked_ = false, gnomonLinked_ = false;
    std::string lastFolder_;
};

// The figure window, created on first use and shown ("Figure" in the main window's menu).
FigureWindow& ShowFigureWindow();
// The figure window if it was created, else nullptr.
FigureWindow* OpenedFigureWindow();
// Destroys it (the main window does, before it goes).
void DestroyFigureWindow();

// The model of a view, built from the program's state (also what an export draws).
FigureModel BuildView(int view);

}  // namespace kelvad
