// A recursive-descent evaluator of the working's plain expressions (see expression_evaluator.h).
#include "expression_evaluator.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

namespace kelvad::test {
namespace {

constexpr long double kRad = std::numbers::pi_v<long double> / 180;

class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    long double Whole() {
        const long double v = Sum();
        Blank();
        if (i_ != s_.size()) throw std::runtime_error("trailing text");
        return v;
    }

private:
    const std::string& s_;
    std::size_t i_ = 0;

    void Blank() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    bool Take(char c) {
        Blank();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    long double Sum() {
        long double v = Product();
        for (;;) {
            if (Take('+')) v += Product();
            else if (Take('-')) v -= Product();
            else return v;
        }
    }
    long double Product() {
        long double v = Unary();
        for (;;) {
            if (Take('*')) v *= Unary();
            else if (Take('/')) v /= Unary();
            else return v;
        }
    }
    long double Unary() {
        if (Take('-')) return -Unary();
        if (Take('+')) return Unary();
        return Power();
    }
    long double Power() {
        const long double base = Atom();
        if (Take('^')) return std::pow(base, Unary());
        return base;
    }
    long double Atom() {
        Blank();
        if (Take('(')) {
            const long double v = Sum();
            if (!Take(')')) throw std::runtime_error("missing )");
            return v;
        }
        if (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) {
            const char* start = s_.c_str() + i_;
            char* end = nullptr;
            const long double v = std::strtold(start, &end);
            i_ += static_cast<std::size_t>(end - start);
            if (s_.compare(i_, 2, "°") == 0) i_ += 2;  // the degree sign is two bytes in UTF-8
            return v;
        }
        std::string name;
        while (i_ < s_.size() && (std::isalpha(static_cast<unsigned char>(s_[i_])) || (!name.empty() && std::isdigit(static_cast<unsigned char>(s_[i_]))))) name += s_[i_++];
        if (name.empty()) throw std::runtime_error("unexpected character");
        if (!Take('(')) throw std::runtime_error("function without (");
        const long double x = Sum();
        if (name == "atan2") {
            if (!Take(',')) throw std::runtime_error("atan2 needs two arguments");
            const long double y = Sum();
            if (!Take(')')) throw std::runtime_error("missing )");
            return std::atan2(x, y) / kRad;
        }
        if (!Take(')')) throw std::runtime_error("missing )");
        if (name == "sin") return std::sin(x * kRad);
        if (name == "cos") return std::cos(x * kRad);
        if (name == "tan") return std::tan(x * kRad);
        if (name == "asin") return std::asin(x) / kRad;
        if (name == "acos") return std::acos(x) / kRad;
        if (name == "atan") return std::atan(x) / kRad;
        if (name == "sqrt") return std::sqrt(x);
        if (name == "abs") return std::fabs(x);
        throw std::runtime_error("unknown function " + name);
    }
};

}  // namespace

std::optional<double> EvaluateExpression(const std::string& expression) {
    try {
        Parser parser(expression);
        return static_cast<double>(parser.Whole());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace kelvad::test
