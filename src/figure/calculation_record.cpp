// The latest calculation of any window (see calculation_record.h).
#include "figure/calculation_record.h"

#include <optional>
#include <utility>

#include "state/figure_updates.h"

namespace kelvad {
namespace {

// One record shared by all windows, made on first use and empty until the first RecordCalculation.
std::optional<CalculationRecord>& Latest() {
    static std::optional<CalculationRecord> latest;
    return latest;
}

}  // namespace

void RecordCalculation(CalculationRecord record) {
    // LatestCalculation compares against this stamp, so a later configuration change hides this
    // record.
    record.configuration = ConfigurationChanges();
    Latest() = std::move(record);
}

void ForgetCalculationOf(int window) {
    if (Latest() && Latest()->window == window) Latest().reset();
}

const CalculationRecord* LatestCalculation() {
    const std::optional<CalculationRecord>& latest = Latest();
    // A stale record is hidden, not erased; an empty work function also yields nullptr.
    return latest && latest->work && latest->configuration == ConfigurationChanges() ? &*latest : nullptr;
}

}  // namespace kelvad
