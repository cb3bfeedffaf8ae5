// Checks of a computation's working shared by the core tests: every step with numbers is
// evaluated again by the tests' own evaluator and must give the step's value.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "expression_evaluator.h"
#include "values/working.h"

namespace kelvad::test {

// Equal to within 1e-9, relative above 1.
inline bool Close(double x, double y) { return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(y)); }

inline void ExpectEveryStepEvaluates(const Working& working) {
    for (const WorkingStep& step : working) {
        if (!step.substituted) continue;
        const std::optional<double> v = EvaluateExpression(*step.substituted);
        ASSERT_TRUE(v.has_value()) << *step.substituted;
        EXPECT_TRUE(Close(*v, step.value)) << step.quantity << ": " << step.formula << "\n  " << *step.substituted
                                           << " = " << *v << ", recorded " << step.value;
    }
}

}  // namespace kelvad::test
