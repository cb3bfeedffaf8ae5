// State reset shared by the window fixtures.
#include "aux_window_fixture.h"

namespace kelvad::test {

void ResetProgramState() {
    ResetMessageTables();
    ClearValueTable();
    Config() = ConfigurationState{};
    Shared() = SharedValues{};
    SetUserRadius(1);
}

}  // namespace kelvad::test
