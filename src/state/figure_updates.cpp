// The notice that tells the figure window to rebuild its figure.
#include "state/figure_updates.h"

namespace kelvad {
namespace {

FigureListener gListener = nullptr;
int gOpenUpdates = 0;

}  // namespace

void SetFigureListener(FigureListener listener) { gListener = listener; }

void FiguresChanged() {
    if (gOpenUpdates == 0 && gListener) gListener();
}

FigureUpdate::FigureUpdate() { ++gOpenUpdates; }

FigureUpdate::~FigureUpdate() {
    --gOpenUpdates;
    FiguresChanged();
}

}  // namespace kelvad
