// An evaluator of the plain expressions a working writes (tests only): decimal numbers
// (optionally marked °), + - * / ^, parentheses, and sin cos tan asin acos atan atan2 sqrt abs,
// whose trigonometric functions take degrees and whose inverses give degrees. Written apart
// from the program, so that a test re-evaluates what the program printed with code of its own.
#pragma once

#include <optional>
#include <string>

namespace kelvad::test {

// The value of `expression`, or nothing when it does not read.
std::optional<double> EvaluateExpression(const std::string& expression);

}  // namespace kelvad::test
