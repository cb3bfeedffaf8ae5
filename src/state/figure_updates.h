// Figures follow the program: the handlers that change what a figure shows (a calculation,
// a reset, a configuration or unit change, in any window) tell the figure window when they
// end, through this notice. The core knows nothing of the window behind it.
#pragma once

namespace kelvad {

using FigureListener = void (*)();

// The one listener (the figure window while it exists); nullptr removes it.
void SetFigureListener(FigureListener listener);

// Runs the listener, unless a FigureUpdate is still open: nested handlers (a configuration
// change that resets the other windows) make one notice, when the outermost one ends.
void FiguresChanged();

// Put at the top of a handler: the notice goes out when the handler returns, by any path.
class FigureUpdate {
public:
    FigureUpdate();
    ~FigureUpdate();
    FigureUpdate(const FigureUpdate&) = delete;
    FigureUpdate& operator=(const FigureUpdate&) = delete;
};

}  // namespace kelvad
