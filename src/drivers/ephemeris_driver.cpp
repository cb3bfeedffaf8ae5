// The ephemeris window's driver (see ephemeris_driver.h).
#include "drivers/ephemeris_driver.h"

#include <string>
#include <utility>
#include <vector>

#include "figure/working_sheet.h"

#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/value_table.h"
#include "values/notation.h"

namespace kelvad {
namespace {

// The same form number goes to ShowCoreMessage, FormOrigin and RecordCalculation, so the messages,
// the day dialog and the recorded calculation all refer to the ephemeris window.
constexpr int kEphemerisForm = 2;

// Writes and shows the rows, and shows the messages, of a run's steps in their order.
void PlayEvents(const std::vector<EphemerisEvent>& events, EphemerisOutput& output) {
    for (const EphemerisEvent& e : events) {
        // An event with a row index of zero or more carries a value for that row; a negative row
        // marks a message event. Playing them in one loop keeps messages between the rows written
        // before and after them.
        if (e.row >= 0) {
            // The value is stored before ShowRow because the output reads the new value from
            // Tvar[row][0].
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
    // The reports are shown even when the value is out of range, before the early return.
    for (const CoreMessage& note : search.notes) ShowSearchReport(note);
    if (!search.inRange) return false;
    std::vector<std::string> buttons;
    buttons.reserve(search.days.size());
    for (double d : search.days) buttons.push_back(FormatDate(d, Msg(1, 29)));
    int pos = Dialogs().AskChoice(Msg(1, 13), Msg(2, 2), buttons, origin.left, origin.top);
    // Any answer outside 1..number of days, such as 0, falls back to the first day offered.
    if (pos < 1 || pos > static_cast<int>(search.days.size())) pos = 1;
    day = search.days[static_cast<std::size_t>(pos - 1)];
    return true;
}


RecordedWorking EphemerisWorkingRun::operator()() const {
    // The stored input is copied and only the copy is switched to working mode, so running the
    // working leaves the recorded calculation unchanged.
    EphemerisInput again = input;
    again.working = true;
    RecordedWorking out;
    const auto figure = [](int index) { return Msg(kFigureUnit, index); };
    out.given.push_back(figure(kMsgFigGivenYear) + " = " + std::to_string(again.year));
    // The day as a date, the other rows as they show their values; the angles under the
    // symbols of the working's formulas.
    if (again.mask & kBitDay) out.given.push_back(figure(kMsgFigGivenDay) + " = " + FormatDate(again.day, Msg(1, 29)));
    if (again.mask & kBitHour) out.given.push_back(figure(kMsgFigGivenHour) + " = " + RowValueText(kRowHour, again.hour));
    if (again.mask & kBitZone) out.given.push_back(figure(kMsgFigGivenZone) + " = " + RowValueText(kRowZone, again.zone));
    if (again.mask & kBitLongitude) out.given.push_back("Lon = " + RowValueText(kRowLongitude, again.longitude));
    if (again.mask & kBitHourAngle) out.given.push_back("H = " + GeneralFormat(again.hourAngle, 10) + "°");
    if (again.mask & kBitDeclination) out.given.push_back("δ = " + GeneralFormat(again.declination, 10) + "°");
    out.given.push_back(Msg(1, kMsgSunModel) + " " +
                        Msg(1, again.sun.kind == SunModelKind::Precise ? kMsgSunPrecise : kMsgSunCompact));
    const EphemerisResult result = ComputeEphemeris(again);
    out.parts.push_back(result.working);
    // dayTaken is -1 when no day was chosen, which skips this. Otherwise it indexes the offer of
    // this rerun, so it is checked against that offer's size and again against workingAfterChoice
    // before indexing.
    if (dayTaken >= 0 && result.dayOffer && static_cast<std::size_t>(dayTaken) < result.dayOffer->size()) {
        out.given.push_back(FormatMsg(figure(kMsgFigDayTaken),
                                      {FormatDate((*result.dayOffer)[static_cast<std::size_t>(dayTaken)], Msg(1, 29))}));
        if (static_cast<std::size_t>(dayTaken) < result.workingAfterChoice.size())
            out.parts.push_back(result.workingAfterChoice[static_cast<std::size_t>(dayTaken)]);
    }
    return out;
}

void RunEphemerisCase(int mask, int year, EphemerisOutput& output, const SunModel& sun) {
    EphemerisWorkingRun run{EphemerisInputOfRows(mask, year, sun)};
    const EphemerisResult result = ComputeEphemeris(run.input);
    PlayEvents(result.events, output);
    // With no day to choose, the case is complete after its events, and it is recorded as it ran.
    if (!result.dayOffer) {
        RecordCalculation({Msg(1, kMsgEphemerisTitle), std::move(run), kEphemerisForm});
        return;
    }
    std::vector<std::string> buttons;
    buttons.reserve(result.dayOffer->size());
    for (double d : *result.dayOffer) buttons.push_back(FormatDate(d, Msg(1, 29)));
    const ScreenPoint at = FormOrigin(kEphemerisForm);
    int pos = Dialogs().AskChoice(Msg(1, kMsgMultipleSolution), Msg(2, 2), buttons, at.left, at.top);
    // Any answer outside the buttons, such as 0, takes the first day; e.g. pos 3 of 2 buttons
    // becomes 1, so dayTaken is 0.
    if (pos < 1 || pos > static_cast<int>(buttons.size())) pos = 1;
    // dayTaken is set before recording, so the working view reruns the case with the same chosen
    // day.
    run.dayTaken = pos - 1;
    RecordCalculation({Msg(1, kMsgEphemerisTitle), std::move(run), kEphemerisForm});
    // The rows and messages that follow from the chosen day are played only after the calculation
    // is recorded.
    PlayEvents(result.afterChoice[static_cast<std::size_t>(pos - 1)], output);
}

}  // namespace kelvad
