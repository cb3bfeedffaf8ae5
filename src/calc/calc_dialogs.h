// The dialogs of kelvad-calc: no window to answer in, so every message is kept for the
// output and every question is answered from a script, so that each of its choices can be
// computed in turn and printed (the command prints all the answers a window would ask for).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ephemeris/solar_model.h"
#include "messages/user_dialogs.h"

namespace kelvad {

class CalcDialogs final : public UserDialogs {
public:
    struct Message {
        MessageKind kind;
        std::string text;
        // A sun search ran out of steps and kept its estimate: the result stands, with the
        // message as a warning.
        bool searchLimit = false;
    };
    struct Question {
        std::size_t buttons = 0;
        std::string chosen;  // the text of the button the script pressed
    };

    std::vector<int> script;  // answers, in order; a question beyond the script gets 1
    std::vector<Message> messages;
    std::vector<Question> questions;

    void Restart(std::vector<int> answers) {
        script = std::move(answers);
        messages.clear();
        questions.clear();
        searchReportsSeen_ = SearchLimitReportCount();
    }

    void ShowMsg(const std::string& text, MessageKind kind, int, int) override {
        const unsigned long reports = SearchLimitReportCount();
        messages.push_back({kind, text, reports != searchReportsSeen_});
        searchReportsSeen_ = reports;
    }
    int AskChoice(const std::string&, const std::string&, const std::vector<std::string>& buttons, int,
                  int) override {
        const std::size_t k = questions.size();
        int answer = k < script.size() ? script[k] : 1;
        if (answer < 1 || static_cast<std::size_t>(answer) > buttons.size()) answer = 1;
        questions.push_back({buttons.size(), buttons.empty() ? std::string() : buttons[answer - 1]});
        return answer;
    }

private:
    unsigned long searchReportsSeen_ = SearchLimitReportCount();
};

}  // namespace kelvad
