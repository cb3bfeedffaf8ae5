// The gnomonic window's driver (see gnomonic_driver.h).
#include "drivers/gnomonic_driver.h"

#include <cstddef>
#include <utility>

#include "figure/working_sheet.h"

#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

constexpr int kGnomonicForm = 4;

}  // namespace

RecordedWorking GnomonicWorkingRun::operator()() const {
    GnomonicInput again = input;
    again.working = true;
    RecordedWorking out;
    // The given values under the symbols of the working's formulas.
    if (again.mask & kBitG) out.given.push_back("G = " + GeneralFormat(again.gnomon, 10));
    if (again.mask & kBitX) out.given.push_back("X = " + GeneralFormat(again.x, 10));
    if (again.mask & kBitY) out.given.push_back("Y = " + GeneralFormat(again.y, 10));
    if (again.mask & kBitSite) out.given.push_back("h = " + GeneralFormat(again.site, 10) + "°");
    if (again.mask & kBitAzimuth) out.given.push_back("Az = " + GeneralFormat(again.azimuth, 10) + "°");
    out.parts.push_back(ProjectGnomon(again).working);
    out.shownSolution = shownSolution;
    return out;
}

int GnomonicCalculation(const GnomonicHooks& hooks) {
    int count = 0;
    const int mask = GnomonMask(&count);
    // The window's unknown ticks are cleared as soon as three quantities are known.
    if (count >= 3 && hooks.clearUnknownTicks) hooks.clearUnknownTicks();
    GnomonicInput input = GnomonicInputOfRows(mask);
    const GnomonicResult r = ProjectGnomon(input);
    GnomonicWorkingRun run{std::move(input)};
    for (const CoreMessage& m : r.messages) ShowCoreMessage(m, kGnomonicForm);
    if (r.solutions.empty()) {
        RecordCalculation({Msg(1, kMsgGnomonicTitle), std::move(run), kGnomonicForm});
        return 0;
    }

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
        run.shownSolution = static_cast<int>(pick) + 1;
    }
    RecordCalculation({Msg(1, kMsgGnomonicTitle), std::move(run), kGnomonicForm});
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
