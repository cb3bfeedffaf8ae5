// The triangle view: the solved triangle as a figure model. A spherical triangle is drawn on
// the unit sphere in orthographic projection, turned to face the viewer; a plane one to
// scale with a scale bar. Where the data admit two triangles the other one is drawn dashed.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "figure/figure_model.h"
#include "solver/triangle_calculation.h"
#include "values/notation.h"

namespace kelvad {

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

// Why the view cannot draw. Stale: a value of the rows changed since the calculation (another
// window wrote a linked parameter), so the rows no longer show one triangle.
enum class TriangleGap { None, FewValues, Undetermined, NoSolution, Stale };

// What the view needs to know, made from the triangle the calculation handed and the rows by
// TriangleFigureInputOf, or written by hand in tests.
struct TriangleFigureInput {
    TriangleGap gap = TriangleGap::None;
    bool plane = false;
    // Rows 0..5 (a, b, c, A, B, C): degrees; plane sides in the internal length unit.
    std::array<double, 6> shown{};
    std::optional<std::array<double, 6>> other;  // the solution the rows do not show
    // Which of the six were known: the two triangles share their placement around them.
    std::array<bool, 6> known{};
    std::array<std::string, 6> names{"a", "b", "c", "A", "B", "C"};
    // Each value as its row shows it ("40°", "0.5 Km"), and the same for the other solution.
    std::array<std::string, 6> shownText{};
    std::array<std::string, 6> otherText{};
    // The unit the scale bar of a plane triangle speaks (that of side a).
    RowNotation sideNotation{0, kUnitMetre, 0, {}};
};

// The triangle's vertices and sampled side arcs in the view's 3-D frame (unit sphere, viewer
// on +z): the model's drawing projects them. Vertex k is that of angle k (A, B, C); arc k is
// side k (a = BC, b = CA, c = AB) from its first vertex to its second. Plane: z = 0.
struct TriangleGeometry {
    std::array<Vec3, 3> vertex{};
    std::array<std::vector<Vec3>, 3> arc;
};

struct TriangleFigure {
    FigureModel model;
    std::optional<TriangleGeometry> shown;
    std::optional<TriangleGeometry> other;
    // Plane: the scale bar's length in the internal length unit, and model units per internal
    // length unit (the model is drawn in units of the longest side).
    double scaleBarLength = 0.0;
    double modelPerLength = 1.0;
};

// Builds the view. A gap gives a model with only its one-line reason.
TriangleFigure BuildTriangleFigure(const TriangleFigureInput& input);

// The main window's rows as the triangle view reads them: whether each is known and the value
// it holds (to tell whether they still show the triangle handed), the configuration's names,
// and how a row writes a value (its relation and unit).
struct TriangleRows {
    std::array<bool, 6> known{};
    std::array<double, 6> value{};
    std::array<std::string, 6> names{"a", "b", "c", "A", "B", "C"};
    std::function<std::string(int row, double value)> valueText;
    RowNotation sideNotation{0, kUnitMetre, 0, {}};  // the unit of side a, for the scale bar
};

// The rows as the program holds them now (Tbol, Tvar, the configuration, the rows' units).
TriangleRows TriangleRowsNow();

// The input of the view for the triangle the calculation handed (nullptr: nothing calculated
// since the start, the last reset or configuration change) and the rows: stale when the rows
// no longer show that triangle. Reads nothing else.
TriangleFigureInput TriangleFigureInputOf(const SolvedTriangle* handed, const TriangleRows& rows);

// The one-line reason of a gap (figure window's messages).
std::string TriangleGapText(TriangleGap gap);

// The text a row shows for a triangle value: the value with the row's relation and unit.
std::string TriangleValueText(int row, double value);

}  // namespace kelvad
