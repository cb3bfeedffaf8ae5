// The sun altitude window's driver of the sight reduction (see sight_driver.h).
#include "drivers/sight_driver.h"

#include "messages/user_dialogs.h"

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

int SightReductionCalculation(int limbItem, const AltitudeHooks& hooks) {
    int count = 0;
    const int mask = AltitudeMask(&count);
    // The window's unknown ticks are cleared as soon as enough rows are known, before any message.
    if (count >= 3 && hooks.clearUnknownTicks) hooks.clearUnknownTicks();
    const SightResult r = ReduceSight(SightInputOfRows(limbItem, mask));
    for (const CoreMessage& m : r.messages) Tell(m);
    const int row = WriteSightResult(r);
    if (row >= 0 && hooks.show) hooks.show(row);
    return row;
}

}  // namespace kelvad
