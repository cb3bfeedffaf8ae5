// Telling the user that a settings write did not happen: a change he made would otherwise
// be lost silently at the next start.
#pragma once

#include "files/settings_file.h"

namespace kelvad {

// Shows the write's reason (it names the file and the cause) as an Error at (left, top);
// does nothing when the write succeeded.
void ReportSettingsFailure(const SettingsResult& result, int left, int top);

}  // namespace kelvad
