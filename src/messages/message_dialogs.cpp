// ShowMsg and AskChoice: small modal dialogs laid out from the measured text in units of
// the letter "X" of the dialog's font, placed exactly where the calling window says.
#include "messages/message_dialogs.h"

#include <algorithm>
#include <memory>

#include "toolkit/controls.h"

namespace kelvad {
namespace {

int gChoiceButtonWidth = 88;

// Layout units of a dialog: mx = width of "X", my = half the height of "X", rounded to the
// nearest integer with a half going to the even neighbour.
struct Units {
    int mx;
    int my;
};

Units DialogUnits(const Form& dialog) {
    const TextSize x = dialog.MeasureText("X");
    int my = x.height / 2;
    if (x.height % 2 != 0 && my % 2 != 0) ++my;  // h/2 = my + 0.5: go to the even one
    return {x.width, my};
}

// The label shows every line of the text; a CR LF at the very end starts no line of its own
// (GTK would draw an empty last line that the measured height leaves out).
std::string LabelText(const std::string& text) {
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) return text.substr(0, text.size() - 2);
    return text;
}

// The icon and the text, common to both dialogs; the controls live as long as the dialog.
struct MessageBody {
    Image icon;
    Label label;
    int textRight;
    int bottom;

    MessageBody(Form& dialog, Units u, const char* picture, const std::string& text)
        : icon(dialog, u.mx, u.my, picture),
          label(dialog, u.mx + icon.Width() + u.mx, u.my, LabelText(text)),
          textRight(0),
          bottom(0) {
        const TextSize size = MeasureText(text, dialog.GetFont());
        textRight = label.Left() + size.width;
        bottom = std::max(icon.Top() + icon.Height(), label.Top() + size.height);
    }
};

}  // namespace

void SetChoiceButtonWidth(int width) { gChoiceButtonWidth = width; }
int ChoiceButtonWidth() { return gChoiceButtonWidth; }

const char* KindPicture(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning: return "warning";
        case MessageKind::Error: return "error";
        case MessageKind::Information: return "information";
        case MessageKind::Confirmation: return "confirmation";
    }
    return "information";
}

void ShowMsg(const std::string& text, MessageKind kind, int left, int top) {
    Form dialog(FormKind::Dialog);
    dialog.SetCaption(KindCaption(kind));
    dialog.SetPosition(left, top);
    const Units u = DialogUnits(dialog);
    MessageBody body(dialog, u, KindPicture(kind), text);

    const std::string okCaption = Msg(1, 12);
    const TextSize size = Button::DefaultSize(okCaption);
    Button ok(dialog, (body.textRight + u.mx - size.width) / 2, body.bottom + u.my, size.width, size.height, okCaption);
    ok.SetModalResult(kMrOk);

    dialog.SetClientSize(body.textRight + u.mx, ok.Top() + ok.Height() + u.my);
    ok.SetFocus();
    dialog.ShowModal();
}

int AskChoice(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons,
              int count, int left, int top) {
    count = std::clamp(count, 0, static_cast<int>(buttons.size()));
    Form dialog(FormKind::Dialog);
    dialog.SetCaption(caption);
    dialog.SetPosition(left, top);
    const Units u = DialogUnits(dialog);
    MessageBody body(dialog, u, KindPicture(MessageKind::Confirmation), text);

    std::vector<std::unique_ptr<Button>> row;
    int rowBottom = body.bottom;
    int x = 0;
    for (int i = 0; i < count; ++i) {
        const int height = Button::DefaultSize(buttons[i]).height;
        const int width = gChoiceButtonWidth;
        if (i == 0) rowBottom = body.bottom + u.my + height;
        row.push_back(std::make_unique<Button>(dialog, x + u.mx, rowBottom - height, width, height, buttons[i]));
        Button& button = *row.back();
        x = button.Left() + width;
        button.SetModalResult(16 + i);
        if (i == 0) {
            button.SetDefault(true);
            button.SetCancel(true);
            button.SetFocus();
        }
    }

    const int contentRight = std::max(body.textRight, x);
    dialog.SetClientSize(contentRight + u.mx, rowBottom + u.my);
    int result = dialog.ShowModal();
    if (result < 16) result = 16;  // closed without a button
    return result - 15;
}

void MessageDialogs::ShowMsg(const std::string& text, MessageKind kind, int left, int top) {
    kelvad::ShowMsg(text, kind, left, top);
}

int MessageDialogs::AskChoice(const std::string& caption, const std::string& text,
                              const std::vector<std::string>& buttons, int left, int top) {
    return kelvad::AskChoice(caption, text, buttons, static_cast<int>(buttons.size()), left, top);
}

}  // namespace kelvad
