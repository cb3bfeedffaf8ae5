// A UserDialogs that records every message and choice and answers choices from a script.
// Used by tests and benchmarks, where no window may open.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "messages/user_dialogs.h"

namespace kelvad {

class RecordingDialogs final : public UserDialogs {
public:
    struct Record {
        bool choice = false;           // AskChoice rather than ShowMsg
        std::string caption;           // the kind's caption for ShowMsg
        std::string text;
        MessageKind kind = MessageKind::Information;
        std::vector<std::string> buttons;
        int left = 0;
        int top = 0;
    };

    std::vector<Record> records;
    std::deque<int> answers;  // answers for AskChoice, in order; 1 once exhausted
    bool keepRecords = true;  // benchmarks switch recording off

    void ShowMsg(const std::string& text, MessageKind kind, int left, int top) override {
        if (keepRecords) records.push_back({false, KindCaption(kind), text, kind, {}, left, top});
    }
    int AskChoice(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons,
                  int left, int top) override {
        if (keepRecords) records.push_back({true, caption, text, MessageKind::Confirmation, buttons, left, top});
        if (answers.empty()) return 1;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Installs a recorder for the lifetime of a scope.
class ScopedDialogs {
public:
    explicit ScopedDialogs(UserDialogs& d) { SetDialogs(&d); }
    ~ScopedDialogs() { SetDialogs(nullptr); }
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;
};

}  // namespace kelvad
