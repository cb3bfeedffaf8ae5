// The gnomonic window's driver (see gnomonic_driver.h).
#include "drivers/gnomonic_driver.h"

#include <cstddef>

#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

constexpr int kGnomonicForm = 4;

}  // namespace

int GnomonicCalculation(const GnomonicHooks& hooks) {
    int count = 0;
    const int mask = GnomonMask(&count);
    // The window's unknown ticks are cleared as soon as three quantities are known.
    if (count >= 3 && hooks.clearUnknownTicks) hooks.clearUnknownTicks();
    const GnomonicResult r = ProjectGnomon(GnomonicInputOfRows(mask));
    for (const CoreMessage& m : r.messages) ShowCoreMessage(m, kGnomonicForm);
    if (r.solutions.empty()) return 0;

    std::size_t pick = 0;
    if (r.signQuestion) {
        // The values as the row would show them; closing the question keeps the positive one.
        const GnomonValue& root = r.solutions[0][0];
        const RowNotation notation = NotationOf(GnomonicRowOf(root.quantity));
        const ScreenPoint at = FormOrigin(kGnomonicForm);
        const int answer = Dialogs().AskChoice(
            Msg(1, kMsgMultipleSolution), r.signQuestion->Text(),
            {ValToStr(notation, 6, root.value), ValToStr(notation, 6, -root.value)}, at.left, at.top);
        if (answer == 2) pick = 1;
    }
    int stored = 0;
    for (const GnomonValue& value : r.solutions[pick]) {
        const int row = GnomonicRowOf(value.quantity);
        Tvar[row][0] = value.value;
        ++stored;
        if (hooks.show) hooks.show(row);
    }
    return stored;
}

}  // namespace kelvad
