// The inputs of the sun's year and sundial views, read from the shared state.
#include "figure/figure_inputs.h"

#include <charconv>
#include <string>

#include "figure/sun_year.h"
#include "state/configuration_state.h"
#include "state/shared_values.h"
#include "state/value_table.h"

namespace kelvad {

FigureView ViewOfConfiguration() {
    const ConfigurationState& c = Config();
    const auto linked = [&](int kind) { return c.link[kind] < kTriangleRows; };
    if (linked(kLinkST) || linked(kLinkAZ)) return kViewSundial;
    if (linked(kLinkAH) || linked(kLinkDC)) return kViewSunYear;
    return kViewTriangle;
}

bool GnomonicWindowLinked() {
    const ConfigurationState& c = Config();
    return c.link[kLinkST] < kTriangleRows || c.link[kLinkAZ] < kTriangleRows;
}

std::optional<double> LinkedLatitude(const SolvedTriangle* solved) {
    const int side = Config().LatitudeSide();
    if (side < 0) return std::nullopt;
    const bool computed = solved != nullptr && solved->Solved() &&
                          Tvar[side][0] == solved->result.solution.values[side][Tbol[side] ? 0 : solved->shownColumn];
    if (!Tbol[side] && !computed) return std::nullopt;
    return 90.0 - Tvar[side][0];
}

std::optional<int> YearOfYearBox() {
    const std::string& text = Shared().yearBoxText;
    int year = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (year < kFirstSunYear || year > kLastSunYear) return std::nullopt;
    return year;
}

}  // namespace kelvad
