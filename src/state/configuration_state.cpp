// Storage of the configuration state.
#include "state/configuration_state.h"

namespace kelvad {

ConfigurationState& Config() {
    static ConfigurationState state;
    return state;
}

}  // namespace kelvad
