// The dialogs in force and the window-position provider of the core (user_dialogs.h).
#include "messages/user_dialogs.h"

namespace kelvad {
namespace {

class SilentDialogs final : public UserDialogs {
public:
    void ShowMsg(const std::string&, MessageKind, int, int) override {}
    int AskChoice(const std::string&, const std::string&, const std::vector<std::string>&, int, int) override {
        return 1;
    }
};

SilentDialogs gSilent;
UserDialogs* gDialogs = &gSilent;
FormOriginProvider gOriginProvider = nullptr;

}  // namespace

UserDialogs& Dialogs() { return *gDialogs; }
void SetDialogs(UserDialogs* dialogs) { gDialogs = dialogs ? dialogs : &gSilent; }

void SetFormOriginProvider(FormOriginProvider provider) { gOriginProvider = provider; }
ScreenPoint FormOrigin(int form) { return gOriginProvider ? gOriginProvider(form) : ScreenPoint{}; }

void ShowCoreMessage(const CoreMessage& message, int form) {
    const ScreenPoint at = FormOrigin(form);
    Dialogs().ShowMsg(message.Text(), message.kind, at.left, at.top);
}

}  // namespace kelvad
