// The sun altitude window (TForm3): instrument altitude, collimation and eye height rows, the
// limb list, and the true altitude exchanged with the triangle through the HR link.
#pragma once

#include <memory>

#include "toolkit/controls.h"
#include "values/row_window_gtk.h"

namespace kelvad {

class TForm3 : public RowWindow {
public:
    TForm3();  // created hidden; registers rows 12..14 and takes over the width gain
    ~TForm3() override;

    // Designed geometry, before the width gain.
    static constexpr int kDesignedWidth = 249;
    static constexpr int kDesignedHeight = 185;
    static constexpr int kDesignedLeft = 919;
    static constexpr int kDesignedTop = 130;

    // Controls, created in tab order (the buttons, BtCalcul and BtRaz, last).
    std::unique_ptr<Label> Label1, Label2, Label3, Label4, Label5;
    std::unique_ptr<ComboList> CmbSo;
    std::unique_ptr<CheckBox> ChkHi, ChkCo, ChkHe;
    std::unique_ptr<Entry> EdHi, EdCo, EdHe;
    std::unique_ptr<ComboList> UniHi, UniCo;

private:
    void FormCreate();
    void Calculate() override;
};

// The sun altitude window, reachable once it is built.
extern TForm3* Form3;

}  // namespace kelvad
