// Storage of the shared value arrays.
#include "state/value_table.h"

namespace kelvad {

double Tvar[kRowCount][2] = {};
bool Tbol[kRowCount] = {};
bool Tbol2[kTriangleRows] = {};
int RowUnit[kRowCount] = {};

void ClearValueTable() {
    for (int i = 0; i < kRowCount; ++i) {
        Tvar[i][0] = Tvar[i][1] = 0.0;
        Tbol[i] = false;
        RowUnit[i] = 0;
    }
    for (bool& b : Tbol2) b = false;
}

}  // namespace kelvad
