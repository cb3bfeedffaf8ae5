// Solving and the questions that follow it, as data; and the main window's driver that asks them.
#include "solver/triangle_calculation.h"

#include <string>
#include <utility>
#include <vector>

#include "messages/message_tables.h"
#include "messages/working_messages.h"
#include "solver/solving_cases.h"
#include "state/configuration_state.h"
#include "state/value_table.h"
#include "values/notation.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

// "Valeur de %s (en %s) :" for a row.
CoreMessage ValuePrompt(const TriangleInput& in, int row) {
    return CoreMessage{1, kMsgValuePrompt, MessageKind::Confirmation, row, {in.names[row], UnitLabel(in.unit[row])}};
}

bool IsKnown(int mask, int row) { return (mask >> row) & 1; }

// The last steps of the working: a computed value that its row shows otherwise (its
// complement, or turned by the orientation of the sign codes), as the row shows it.
void AddShownValues(const TriangleInput& in, TriangleResult& result) {
    const TriangleValues& v = result.solution.values;
    for (int row = 0; row < kTriangleRows; ++row) {
        if (IsKnown(in.mask, row)) continue;
        const bool two = v[row][1] != v[row][0];
        for (int column = 0; column < (two ? 2 : 1); ++column) {
            double value = v[row][column];
            if (IsUndeterminedMarker(value)) break;
            const int solution = two ? column + 1 : 0;
            const auto add = [&](int rule, const std::string& formula, const std::string& substituted, double shown) {
                result.solution.working.push_back(WorkingStep{
                    in.names[row],
                    CoreMessage{kWorkingUnit, rule, MessageKind::Information, -1, {}}, formula, substituted, shown,
                    WorkingStep::Kind::Angle, row, solution});
                value = shown;
            };
            if (in.complement[row]) {
                const double base = row < 3 ? 90 : 180;
                add(kWorkShownComplement, ExactNumber(base) + "° − " + in.names[row],
                    ExactNumber(base) + "-" + ExactNumber(value), base - value);
            }
            if (row >= 3 && in.orientation != 0) {
                const int k = in.signCode[row - 3] * in.orientation;
                if (k == -2) add(kWorkShownSign, "360° − " + in.names[row], "360-" + ExactNumber(value), 360 - value);
                if (k == -1) add(kWorkShownSign, "−" + in.names[row], "-" + ExactNumber(value), -value);
            }
        }
    }
}

}  // namespace

std::array<double, kTriangleRows> TriangleResult::Triangle(int column) const {
    std::array<double, kTriangleRows> rows{};
    for (int i = 0; i < kTriangleRows; ++i)
        rows[i] = solution.values[i][IsKnown(mask, i) ? 0 : column];
    return rows;
}

int OrientationOfAnswer(int signCodeA, int button) {
    const int orientation = signCodeA > 0 ? 1 : -1;
    return button == 1 ? -orientation : orientation;
}

TriangleResult ComputeTriangle(const TriangleInput& in) {
    TriangleResult result;
    result.mask = in.mask + (in.plane ? kPlaneMaskFlag : 0);
    result.solution = SolveTriangleValues(result.mask, in.values, in.working ? &in.names : nullptr);
    if (result.solution.status != 0) return result;
    const TriangleValues& v = result.solution.values;
    if (in.working) AddShownValues(in, result);

    // With the three sides known, the sign of angle A decides the orientation of the sign
    // codes; without a sign code for A the question has no meaning.
    if ((in.mask & 63) == 7 && in.signCodeA != 0) {
        const double a = v[kRowAngleA][0];
        result.orientation = TriangleQuestion{kRowAngleA, ValuePrompt(in, kRowAngleA), {-a, a}};
    }

    for (int i = 0; i < kTriangleRows; ++i) {
        if (IsKnown(in.mask, i) || v[i][1] == v[i][0]) continue;
        // Offer the two candidates in ascending order of the values the row shows.
        const bool complement = in.complement[i];
        const bool column0First = (v[i][0] < v[i][1]) != complement;
        double x = column0First ? v[i][0] : v[i][1];
        double y = column0First ? v[i][1] : v[i][0];
        if (complement) {
            x = 90 - x;
            y = 90 - y;
        }
        result.choice = TriangleQuestion{i, ValuePrompt(in, i), {x, y}};
        result.columnButton = column0First ? std::array<int, 2>{1, 2} : std::array<int, 2>{2, 1};
        break;
    }
    return result;
}

TriangleInput TriangleInputOfRows(int mask) {
    const ConfigurationState& conf = Config();
    TriangleInput in;
    in.mask = mask;
    in.plane = conf.plane;
    for (int i = 0; i < kTriangleRows; ++i) {
        in.values[i] = {Tvar[i][0], Tvar[i][1]};
        in.complement[i] = conf.complement[i];
        in.names[i] = conf.names[i];
        in.unit[i] = RowUnit[i];
    }
    // The orientation is asked only while the sign codes are in force.
    in.signCodeA = conf.orientation != 0 ? conf.signCode[0] : 0;
    in.signCode = conf.signCode;
    in.orientation = conf.orientation;
    return in;
}

}  // namespace kelvad
