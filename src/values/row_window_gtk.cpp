// The skeleton of the auxiliary windows.
#include "values/row_window_gtk.h"

#include "figure/calculation_record.h"
#include "state/figure_updates.h"
#include "state/shared_values.h"
#include "state/value_table.h"
#include "toolkit/main_window_port.h"
#include "values/notation.h"

namespace kelvad {

RowWindow::RowWindow(const RowWindowDescription& description)
    : Form(FormKind::Window), description_(description) {
    SetCaption(description.caption);
    SetIcon(description.icon);
    SetMinimizeBox(false);
    SetClientSize(description.width, description.height);
    SetPosition(description.left, description.top);
    const int first = description.firstRow, last = description.lastRow;
    OnKeyDown = [this, first, last](const KeyEvent& key) { return MainWindowDiagnosticKey(*this, key, first, last); };
    OnHelp = [] { MainWindowHelp(); };  // the main window's help command
}

RowWindow::~RowWindow() { UnregisterRows(); }

void RowWindow::UnregisterRows() {
    RowRegistry& reg = Rows();
    for (int row = description_.firstRow; row <= description_.lastRow; ++row) reg.rows[row] = RowControls{};
    if (reg.forms[description_.window] == this) reg.forms[description_.window] = nullptr;
}

std::vector<int> RowWindow::LinkedRows() const { return LinkedMainRows(description_.linkKinds); }

void RowWindow::ClearWindowTicks() const {
    ClearUnknownTicks(description_.firstRow, description_.lastRow, LinkedRows());
}

void RowWindow::MakeButtons(int top) {
    BtCalcul = std::make_unique<Button>(*this, 96, top, 129, 25, "Calculer");
    BtCalcul->SetDefault(true);
    BtCalcul->OnClick = [this] { BtCalculClick(); };
    BtRaz = std::make_unique<Button>(*this, 16, top, 57, 25, "RàZ");
    BtRaz->OnClick = [this] { BtRazClick(); };
}

void RowWindow::RegisterRows(std::initializer_list<std::pair<int, RowControls>> rows, int plainUnit) {
    RowRegistry& reg = Rows();
    reg.forms[description_.window] = this;
    for (const auto& [row, controls] : rows) {
        reg.rows[row] = controls;
        Tbol[row] = false;
        RowUnit[row] = controls.unit ? FirstUnit(controls.unit->Items()) : plainUnit;
    }
}

void RowWindow::TakeWidthGain(std::initializer_list<Control*> widen, std::initializer_list<Control*> shift,
                              Control* centre) {
    const int gain = Shared().widthGain;
    SetClientSize(Width() + gain, Height());
    for (Control* c : widen) c->SetWidth(c->Width() + gain);
    for (Control* c : shift) c->SetLeft(c->Left() + gain);
    if (centre) centre->SetLeft(centre->Left() + gain / 2);
}

void RowWindow::BtCalculClick() {
    const FigureUpdate update;
    BeforeReadingEntries();
    ValidatePending();
    Calculate();
}

void RowWindow::BtRazClick() {
    const FigureUpdate update;
    ResetWindowRows(description_.firstRow, description_.lastRow, LinkedRows());
    // Its rows show no result now: the working view has none of this window's to show.
    ForgetCalculationOf(description_.window);
}

}  // namespace kelvad
