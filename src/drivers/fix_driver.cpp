// The driver of the window "Point astronomique" (see fix_driver.h).
#include "drivers/fix_driver.h"

#include <cmath>

#include "ephemeris/solar_model.h"
#include "messages/fix_messages.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "values/notation.h"

namespace kelvad {
namespace {

const std::string& FixMsg(int index) { return Msg(kFixUnit, index); }

// A number of miles or degrees at a fixed number of decimals, never "-0.0".
std::string Decimals(double value, int decimals) {
    const std::string text = FixedText(value, decimals);
    // A small negative value such as -0.04 at one decimal gives "-0.0", which is replaced by
    // "0.0"; every other text is kept.
    return text == "-" + FixedText(0, decimals) ? FixedText(0, decimals) : text;
}

}  // namespace

std::string AngleText(double degrees) { return SexaFormat(degrees); }

std::string SightResultText(int index, const ReducedSight& s) {
    // The intercept is written as its magnitude with a direction word: -2.3 gives "2.3" with the
    // away text, and 0 counts as toward.
    const std::string intercept = FormatMsg(FixMsg(kFixInterceptText), {Decimals(std::fabs(s.intercept), 1),
                                                                         FixMsg(s.intercept >= 0 ? kFixToward : kFixAway)});
    return SightName(index) + " : " +
           FormatMsg(FixMsg(kFixSightResult),
                     {AngleText(s.observed), AngleText(s.greenwichHourAngle), AngleText(s.declination),
                      AngleText(s.localHourAngle), AngleText(s.computed), Decimals(s.azimuth, 1) + "°", intercept});
}

std::string FixResidualsText(const FixResult& result) {
    if (result.status != FixStatus::Fixed) return {};
    std::string list;
    // Residuals are written at two decimals and joined by three spaces, with no separator before
    // the first.
    for (const ReducedSight& s : result.sights) list += (list.empty() ? "" : "   ") + Decimals(s.residual, 2);
    return FormatMsg(FixMsg(kFixResiduals), {list});
}

std::optional<FixResult> FixCalculation(const FixTexts& texts, int left, int top) {
    FixReading reading = ReadFixTexts(texts);
    // A reading fault is shown at (left, top) and nothing is computed.
    if (reading.fault) {
        Dialogs().ShowMsg(reading.fault->Text(), reading.fault->kind, left, top);
        return std::nullopt;
    }
    FixInput& input = *reading.input;
    // The sun model is set here, after reading, so reading the texts does not depend on the chosen
    // model.
    input.sun = ChosenSunModel();
    FixResult result = ComputeSunFix(input);
    // Every message of the computation is shown, including those of a failed fix, before the
    // status decides the result.
    for (const CoreMessage& m : result.messages) Dialogs().ShowMsg(m.Text(), m.kind, left, top);
    if (result.status == FixStatus::Failed) return std::nullopt;
    return result;
}

}  // namespace kelvad
