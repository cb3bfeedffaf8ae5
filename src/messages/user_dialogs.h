// The small interface through which the core speaks to the user. The windows implement
// it with real modal dialogs; tests and benchmarks with RecordingDialogs.
#pragma once

#include <string>
#include <vector>

#include "messages/core_message.h"
#include "messages/message_tables.h"

namespace kelvad {

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // A message with one OK button, its outer top-left corner at (left, top).
    virtual void ShowMsg(const std::string& text, MessageKind kind, int left, int top) = 0;
    // A choice among buttons; returns the 1-based position of the pressed button
    // (closing the dialog without a button gives 1).
    virtual int AskChoice(const std::string& caption, const std::string& text,
                          const std::vector<std::string>& buttons, int left, int top) = 0;
};

// The dialogs in force. Until the windows install theirs, messages go to a silent
// implementation that answers every choice with the first button.
UserDialogs& Dialogs();
void SetDialogs(UserDialogs* dialogs);  // nullptr restores the silent one

// Screen position of window `form` (1 = main window .. 4 = gnomonic window), where the
// dialogs that come from that window open. The windows register a provider; until then (0, 0).
struct ScreenPoint {
    int left = 0;
    int top = 0;
};
using FormOriginProvider = ScreenPoint (*)(int form);
void SetFormOriginProvider(FormOriginProvider provider);
ScreenPoint FormOrigin(int form);

// Shows a message of a computation in the dialogs in force, placed at window `form`.
void ShowCoreMessage(const CoreMessage& message, int form);

}  // namespace kelvad
