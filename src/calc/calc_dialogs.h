// The dialogs of kelvad-calc. The computations return their messages and questions as data;
// what still comes here is said while the values are read (a value that its row refuses), and
// is kept for the output. No question is asked then; one would take its first button.
#pragma once

#include <string>
#include <vector>

#include "messages/user_dialogs.h"

namespace kelvad {

class CalcDialogs final : public UserDialogs {
public:
    struct Message {
        MessageKind kind;
        std::string text;
    };
    std::vector<Message> messages;

    void ShowMsg(const std::string& text, MessageKind kind, int, int) override { messages.push_back({kind, text}); }
    int AskChoice(const std::string&, const std::string&, const std::vector<std::string>&, int, int) override {
        return 1;
    }
};

}  // namespace kelvad
