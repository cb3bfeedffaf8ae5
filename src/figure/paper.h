// The sheet a true-size figure is printed on: the smallest of A4 and A3, either way round,
// that holds it with its margin, or a sheet the user names (A4, A3, Letter), and, for a
// figure larger than that sheet, the reduction to offer.
#pragma once

#include <string>

namespace kelvad {

// Kept free around the figure on the sheet, in millimetres.
inline constexpr double kPaperMargin = 10.0;

struct PaperChoice {
    std::string name;          // "A4", "A3" or "Letter"
    double widthMm = 0;        // of the sheet as it is used (landscape: the long side)
    double heightMm = 0;
    double reduction = 1;      // 1 at true size; k when the figure is drawn at 1:k
    bool TrueSize() const { return reduction == 1; }
};

// The smallest sheet that holds a figure of widthMm x heightMm at true size (portrait first),
// or, when A3 is too small, A3 with the smallest reduction of 1:2, 1:3, 1:4, 1:5, 1:10, 1:20,
// 1:50... that makes it fit.
PaperChoice ChoosePaper(double widthMm, double heightMm);

// The sheets a user may ask for; Automatic is the choice above.
enum class PaperSize { Automatic = 0, A4 = 1, A3 = 2, Letter = 3 };

// The sheet `size` (either way round, portrait first) at true size when it holds the figure,
// else with the smallest reduction of the list above that makes the figure fit on it.
PaperChoice ChoosePaper(double widthMm, double heightMm, PaperSize size);

}  // namespace kelvad
