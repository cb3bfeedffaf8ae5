// The gnomonic projection window (TForm4): gnomon height, shadow X and Y, and the sun's site
// and azimuth, which the ST and AZ links may take from the triangle instead of its own rows.
#pragma once

#include <memory>

#include "toolkit/controls.h"
#include "values/row_window_gtk.h"

namespace kelvad {

class TForm4 : public RowWindow {
public:
    TForm4();  // created hidden; registers rows 15..19 and takes over the width gain
    ~TForm4() override;

    // Designed geometry, before the width gain.
    static constexpr int kDesignedWidth = 249;
    static constexpr int kDesignedHeight = 185;
    static constexpr int kDesignedLeft = 645;
    static constexpr int kDesignedTop = 442;

    // Controls, created in tab order (the buttons, BtCalcul and BtRaz, last). The site and
    // azimuth rows share one line: the configuration hides the one whose quantity comes from
    // the main window.
    std::unique_ptr<Label> Label1, Label2, Label3;
    std::unique_ptr<CheckBox> ChkG, ChkX, ChkY, ChkSt, ChkAz;
    std::unique_ptr<Entry> EdG, EdX, EdY, EdSt, EdAz;
    std::unique_ptr<ComboList> UniSt, UniAz;

private:
    void FormCreate();
    void Calculate() override;
};

// The gnomonic window, reachable once it is built.
extern TForm4* Form4;

}  // namespace kelvad
