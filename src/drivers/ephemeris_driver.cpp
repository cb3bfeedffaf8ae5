// The ephemeris window's driver (see ephemeris_driver.h).
#include "drivers/ephemeris_driver.h"

#include <string>
#include <vector>

#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/value_table.h"
#include "values/notation.h"

namespace kelvad {
namespace {

constexpr int kEphemerisForm = 2;

// Writes and shows the rows, and shows the messages, of a run's steps in their order.
void PlayEvents(const std::vector<EphemerisEvent>& events, EphemerisOutput& output) {
    for (const EphemerisEvent& e : events) {
        if (e.row >= 0) {
            Tvar[e.row][0] = e.value;
            output.ShowRow(e.row);
        } else {
            ShowCoreMessage(e.message, kEphemerisForm);
        }
    }
}

}  // namespace

void ShowSearchReport(const CoreMessage& note) { ShowCoreMessage(note, kEphemerisForm); }

bool ChooseDay(const SunModel& model, SunQuantityKind kind, double& day, double value, double shift, int year) {
    const DaySearch search = FindDays(model, kind, value, shift, year);
    const ScreenPoint origin = FormOrigin(kEphemerisForm);
    for (const CoreMessage& note : search.notes) ShowSearchReport(note);
    if (!search.inRange) return false;
    std::vector<std::string> buttons;
    buttons.reserve(search.days.size());
    for (double d : search.days) buttons.push_back(FormatDate(d, Msg(1, 29)));
    int pos = Dialogs().AskChoice(Msg(1, 13), Msg(2, 2), buttons, origin.left, origin.top);
    if (pos < 1 || pos > static_cast<int>(search.days.size())) pos = 1;
    day = search.days[static_cast<std::size_t>(pos - 1)];
    return true;
}


void RunEphemerisCase(int mask, int year, EphemerisOutput& output, const SunModel& sun) {
    const EphemerisResult result = ComputeEphemeris(EphemerisInputOfRows(mask, year, sun));
    PlayEvents(result.events, output);
    if (!result.dayOffer) return;
    std::vector<std::string> buttons;
    buttons.reserve(result.dayOffer->size());
    for (double d : *result.dayOffer) buttons.push_back(FormatDate(d, Msg(1, 29)));
    const ScreenPoint at = FormOrigin(kEphemerisForm);
    int pos = Dialogs().AskChoice(Msg(1, kMsgMultipleSolution), Msg(2, 2), buttons, at.left, at.top);
    if (pos < 1 || pos > static_cast<int>(buttons.size())) pos = 1;
    PlayEvents(result.afterChoice[static_cast<std::size_t>(pos - 1)], output);
}

}  // namespace kelvad
