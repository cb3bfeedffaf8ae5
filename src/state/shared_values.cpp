// Storage of the shared values.
#include "state/shared_values.h"

namespace kelvad {

SharedValues& Shared() {
    static SharedValues values;
    return values;
}

}  // namespace kelvad
