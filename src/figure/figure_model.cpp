// Extent and placement of a figure model.
#include "figure/figure_model.h"

#include <algorithm>
#include <limits>

namespace kelvad {

FigureExtent ExtentOfContents(const FigureModel& model, double margin) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    FigureExtent e{inf, inf, -inf, -inf};
    auto take = [&e](FigurePoint p) {
        e.minX = std::min(e.minX, p.x);
        e.minY = std::min(e.minY, p.y);
        e.maxX = std::max(e.maxX, p.x);
        e.maxY = std::max(e.maxY, p.y);
    };
    for (const auto& a : model.areas)
        for (const auto& p : a.points) take(p);
    for (const auto& l : model.polylines)
        for (const auto& p : l.points) take(p);
    for (const auto& m : model.markers) take(m.at);
    for (const auto& l : model.labels) take(l.at);
    if (e.minX > e.maxX) return FigureExtent{};
    e.minX -= margin;
    e.minY -= margin;
    e.maxX += margin;
    e.maxY += margin;
    return e;
}

FigureTransform FitExtent(const FigureExtent& extent, double x, double y, double width, double height,
                          double padding) {
    const double w = std::max(width - 2 * padding, 1.0);
    const double h = std::max(height - 2 * padding, 1.0);
    // A flat extent (one point, a horizontal line) still gets a finite scale.
    const double ew = std::max(extent.Width(), 1e-12);
    const double eh = std::max(extent.Height(), 1e-12);
    FigureTransform t;
    t.scale = std::min(w / ew, h / eh);
    const double cx = (extent.minX + extent.maxX) / 2;
    const double cy = (extent.minY + extent.maxY) / 2;
    t.offsetX = x + width / 2 - cx * t.scale;
    t.offsetY = y + height / 2 + cy * t.scale;
    return t;
}

}  // namespace kelvad
