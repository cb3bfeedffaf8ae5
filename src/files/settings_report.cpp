// Report of a failed settings write through the program's dialogs.
#include "files/settings_report.h"

#include "messages/user_dialogs.h"

namespace kelvad {

void ReportSettingsFailure(const SettingsResult& result, int left, int top) {
    if (result.Ok()) return;
    Dialogs().ShowMsg(result.error, MessageKind::Error, left, top);
}

}  // namespace kelvad
