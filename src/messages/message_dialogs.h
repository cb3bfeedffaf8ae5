// The program's own message dialogs, ShowMsg and AskChoice, built at run time from the
// measured text, and the UserDialogs through which the core reaches them.
#pragma once

#include <string>
#include <vector>

#include "messages/message_tables.h"
#include "messages/user_dialogs.h"

namespace kelvad {

// Shows `text` (lines split at CR LF) with the kind's icon and caption and an OK button,
// modally, with the window's outer top-left corner at (left, top). Returns when closed.
void ShowMsg(const std::string& text, MessageKind kind, int left, int top);

// Shows `text` with the confirmation icon and the first `count` captions of `buttons` as a
// row of buttons; returns the 1-based position of the pressed button. Closing the window
// (close box, or Escape, which presses the first button) gives 1.
int AskChoice(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons,
              int count, int left, int top);

// Width of AskChoice's buttons: the current width of the main window's value entry of row 0
// (88 pixels as designed, plus the width gain once the main window is built).
void SetChoiceButtonWidth(int width);
int ChoiceButtonWidth();

// The name of the built-in picture shown for a kind of message.
const char* KindPicture(MessageKind kind);

// The real dialogs, for SetDialogs.
class MessageDialogs final : public UserDialogs {
public:
    void ShowMsg(const std::string& text, MessageKind kind, int left, int top) override;
    int AskChoice(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons,
                  int left, int top) override;
};

}  // namespace kelvad
