// The sun altitude window's driver of the sight reduction (see sight_driver.h).
#include "drivers/sight_driver.h"

#include "figure/working_sheet.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

constexpr int kAltitudeForm = 3;

// Every message of the sight reduction is shown as an error.
CoreMessage SightMessage(int unit, int message) { return CoreMessage{unit, message, MessageKind::Error, -1, {}}; }

void Tell(const CoreMessage& m) { ShowCoreMessage(m, kAltitudeForm); }

}  // namespace

double ApparentFromTrue(double trueAltitude) {
    const ApparentSearch search = SearchApparentAltitude(trueAltitude);
    if (search.stepLimitReached) Tell(SightMessage(3, 0));
    return search.apparent;
}

RecordedWorking SightWorkingRun::operator()() const {
    SightInput again = input;
    again.working = true;
    RecordedWorking out;
    // The given values under the symbols of the working's formulas.
    if (again.mask & 1) out.given.push_back("Hi = " + RowValueText(kRowInstrument, again.instrument));
    if (again.mask & 2) out.given.push_back("co = " + RowValueText(kRowCollimation, again.collimation));
    if (again.mask & 4) out.given.push_back("h = " + GeneralFormat(again.eyeHeight, 10) + " m");
    if (again.mask & 8) out.given.push_back("Ht = " + GeneralFormat(again.trueAltitude, 10) + "°");
    out.parts.push_back(ReduceSight(again).working);
    return out;
}

int SightReductionCalculation(int limbItem, const AltitudeHooks& hooks) {
    int count = 0;
    const int mask = AltitudeMask(&count);
    // The window's unknown ticks are cleared as soon as enough rows are known, before any message.
    if (count >= 3 && hooks.clearUnknownTicks) hooks.clearUnknownTicks();
    SightInput input = SightInputOfRows(limbItem, mask);
    const SightResult r = ReduceSight(input);
    RecordCalculation({Msg(1, kMsgAltitudeTitle), SightWorkingRun{std::move(input)}, kAltitudeForm});
    for (const CoreMessage& m : r.messages) Tell(m);
    const int row = WriteSightResult(r);
    if (row >= 0 && hooks.show) hooks.show(row);
    return row;
}

}  // namespace kelvad
