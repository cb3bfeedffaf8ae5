// The last triangle the main window solved.
#include "state/last_triangle.h"

namespace kelvad {

LastTriangle& LastSolvedTriangle() {
    static LastTriangle last;
    return last;
}

}  // namespace kelvad
