// Applies the selected configuration to the rows of the main window.
#include "solver/configuration_gtk.h"

#include <sstream>

#include "app/shared_values.h"
#include "messages/message_tables.h"
#include "solver/configuration_state.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "values/value_table.h"

namespace kelvad {
namespace {

std::vector<std::string> SplitBar(const std::string& joined) {
    std::vector<std::string> items;
    std::string item;
    std::istringstream in(joined);
    while (std::getline(in, item, '|')) items.push_back(item);
    return items;
}

bool ComboHas(const ComboList& list, const std::string& label) {
    for (const std::string& item : list.Items())
        if (item == label) return true;
    return false;
}

}  // namespace

ConfigurationControls& ConfControls() {
    static ConfigurationControls controls;
    return controls;
}

void ConfChange() {
    ConfigurationState& conf = Config();
    RowRegistry& reg = Rows();
    ConfigurationControls& cc = ConfControls();

    for (int k = 0; k < 5; ++k) conf.link[k] = kLinkDefaults[k];
    for (int row = 0; row < kTriangleRows; ++row) {
        RowControls& c = reg.rows[row];
        if (c.check) c.check->SetChecked(false);
        if (c.check2) {
            c.check2->SetChecked(false);
            c.check2->SetVisible(false);
        }
        ClearRowEdit(row);
        if (c.unit) {
            c.unit->SetEnabled(true);
            if (row <= 2) c.unit->SetItems(SplitBar(Shared().savedUnitLists[row]));
            RowUnit[row] = c.unit->ItemCount() > 0 ? UnitIndex(c.unit->Items()[0]) : kNoUnit;
        }
        conf.names[row].clear();
        conf.complement[row] = false;
        if (row >= 3) conf.signCode[row - 3] = 0;
    }
    conf.plane = false;
    conf.kindUsed = {};
    if (cc.info) cc.info->SetText("");

    if (!cc.conf || cc.conf->ItemIndex() <= 0) {
        conf.names = {"a", "b", "c", "A", "B", "C"};
        conf.orientation = 0;
        if (cc.info) cc.info->SetText(Msg(1, 16));
    }

    for (int row = 0; row < kTriangleRows; ++row) {
        RowControls& c = reg.rows[row];
        if (c.check) c.check->SetCaption(conf.names[row]);
        if (c.unit) {
            const std::string label = UnitLabel(RowUnit[row]);
            if (RowUnit[row] != kNoUnit && ComboHas(*c.unit, label)) {
                c.unit->SetText(label);
            } else {
                c.unit->SetItemIndex(0);
                RowUnit[row] = c.unit->ItemCount() > 0 ? UnitIndex(c.unit->Items()[0]) : kNoUnit;
                if (c.check) c.check->SetChecked(false);
                ClearRowEdit(row);
            }
        }
        if (c.edit) c.edit->SetHint(UnitHint(RowUnit[row]));
    }
}

}  // namespace kelvad
