// The figure window: draws what the program computes. A view selector chooses the figure
// (the triangle of the main window); the figure is rebuilt whenever a calculation, a reset,
// a configuration or a unit change ends in any window; it can be exported as PNG, SVG or PDF.
#pragma once

#include <memory>
#include <string>

#include "figure/figure_model.h"
#include "toolkit/controls.h"
#include "toolkit/drawing.h"

namespace kelvad {

class TFigureForm : public Form {
public:
    TFigureForm();
    ~TFigureForm() override;

    static constexpr int kDesignedWidth = 640;
    static constexpr int kDesignedHeight = 520;
    static constexpr int kBarHeight = 36;  // the strip with the selector and the button

    std::unique_ptr<Label> LblVue;
    std::unique_ptr<ComboList> CmbVue;
    std::unique_ptr<Button> BtExport;
    std::unique_ptr<DrawingArea> Figure;

    // The views, in the order of the selector.
    enum View { kViewTriangle = 0 };

    // Builds the model of the selected view from the program's state and redraws it.
    void Rebuild();
    const FigureModel& Model() const { return model_; }

    // The file name proposed for an export: the configuration's name made safe for a file
    // name, or the default name, with the extension of `format`.
    std::string ProposedFileName(int format) const;
    // Asks for a file and writes the figure there; tells the user when it cannot.
    void BtExportClick();

private:
    void FormResize(int width, int height);
    FigureModel model_;
    std::string lastFolder_;
};

// The figure window, created on first use and shown ("Figure" in the main window's menu).
TFigureForm& ShowFigureWindow();
// The figure window if it was created, else nullptr.
TFigureForm* FigureWindow();
// Destroys it (the main window does, before it goes).
void DestroyFigureWindow();

// The model of a view, built from the program's state (also what an export draws).
FigureModel BuildView(int view);

}  // namespace kelvad
