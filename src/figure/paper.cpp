// Choosing the sheet of a true-size figure.
#include "figure/paper.h"

#include <cmath>

namespace kelvad {
namespace {

struct Sheet {
    const char* name;
    double shortSide, longSide;
};
constexpr Sheet kSheets[] = {{"A4", 210, 297}, {"A3", 297, 420}};
constexpr Sheet kLetter{"Letter", 215.9, 279.4};

// The sheet's orientation that holds w x h, portrait first; false when neither does.
bool Fits(const Sheet& s, double w, double h, PaperChoice& out) {
    const double fw = w + 2 * kPaperMargin, fh = h + 2 * kPaperMargin;
    if (fw <= s.shortSide && fh <= s.longSide) {
        out.widthMm = s.shortSide;
        out.heightMm = s.longSide;
    } else if (fw <= s.longSide && fh <= s.shortSide) {
        out.widthMm = s.longSide;
        out.heightMm = s.shortSide;
    } else {
        return false;
    }
    out.name = s.name;
    return true;
}

// The smallest reduction of 2, 3, 4, 5, then 1, 2, 5 times the powers of ten, that puts the
// figure on `sheet`.
PaperChoice Reduced(const Sheet& sheet, double widthMm, double heightMm) {
    PaperChoice c;
    for (double k : {2.0, 3.0, 4.0, 5.0}) {
        c.reduction = k;
        if (Fits(sheet, widthMm / k, heightMm / k, c)) return c;
    }
    for (double power = 10;; power *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            c.reduction = m * power;
            if (Fits(sheet, widthMm / c.reduction, heightMm / c.reduction, c) || !std::isfinite(c.reduction))
                return c;
        }
    }
}

}  // namespace

PaperChoice ChoosePaper(double widthMm, double heightMm) {
    PaperChoice c;
    for (const Sheet& s : kSheets)
        if (Fits(s, widthMm, heightMm, c)) return c;
    return Reduced(kSheets[1], widthMm, heightMm);
}

PaperChoice ChoosePaper(double widthMm, double heightMm, PaperSize size) {
    if (size == PaperSize::Automatic) return ChoosePaper(widthMm, heightMm);
    const Sheet& sheet = size == PaperSize::A4 ? kSheets[0] : size == PaperSize::A3 ? kSheets[1] : kLetter;
    PaperChoice c;
    if (Fits(sheet, widthMm, heightMm, c)) return c;
    return Reduced(sheet, widthMm, heightMm);
}

}  // namespace kelvad
