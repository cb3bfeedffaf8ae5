// ShowMsg and AskChoice: small modal dialogs laid out from the measured text in units of
// the letter "X" of the dialog's font, placed exactly where the calling window says.
#include "messages/message_dialogs.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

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

constexpr std::string_view kEllipsis = "…";

// Where each character of valid UTF-8 `line` starts, and its end.
std::vector<size_t> CharacterStarts(std::string_view line) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(line.size());
    return starts;
}

// One line no wider than `maxWidth`: a wider one keeps its beginning and its end with "…"
// between them (a long file name keeps the words around it). A character is at least a
// pixel wide, so no more than `maxWidth` characters of either end are ever measured: a
// line of a megabyte costs no more than one of a few thousand characters.
std::string FitLine(std::string_view line, const Font& font, int maxWidth) {
    const std::vector<size_t> starts = CharacterStarts(line);
    const size_t count = starts.size() - 1;
    const size_t limit = static_cast<size_t>(std::max(maxWidth, 1));
    if (count <= limit && MeasureText(std::string(line), font).width <= maxWidth) return std::string(line);
    auto elided = [&](size_t kept) {
        return std::string(line.substr(0, starts[kept])) + std::string(kEllipsis) +
               std::string(line.substr(starts[count - kept]));
    };
    // The most characters kept at each end that still fit.
    size_t low = 0;
    size_t high = std::min(count / 2, limit);
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (MeasureText(elided(middle), font).width <= maxWidth) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return elided(low);
}

// The text as the dialog shows it: every line fitted to `maxWidth`, and at most `maxLines`
// lines (the last one kept then says "…"), so that a dialog never outgrows the screen
// whatever the text holds (a file name of a megabyte read from the settings, say).
std::string FitText(const std::string& text, const Font& font, int maxWidth, int maxLines) {
    const std::string valid = ValidUtf8(text);
    std::string out;
    std::string_view rest = valid;
    for (int lines = 0;; ++lines) {
        const size_t cut = rest.find("\r\n");
        if (lines == std::max(maxLines, 1) - 1 && cut != std::string_view::npos && cut + 2 < rest.size()) {
            out += kEllipsis;
            break;
        }
        out += FitLine(rest.substr(0, cut), font, maxWidth);
        if (cut == std::string_view::npos) break;
        out += "\r\n";
        rest = rest.substr(cut + 2);
        if (rest.empty()) break;
    }
    return out;
}

// The icon and the text, common to both dialogs; the controls live as long as the dialog.
struct MessageBody {
    Image icon;
    Label label;
    int textRight;
    int bottom;

    MessageBody(Form& dialog, Units u, const char* picture, const std::string& text)
        : MessageBody(dialog, u, picture, text, ScreenSize()) {}

    // The text is fitted so that the dialog stays on the screen: its width leaves the icon,
    // the margins and the window frame room, its height the button row.
    MessageBody(Form& dialog, Units u, const char* picture, const std::string& text, TextSize screen)
        : icon(dialog, u.mx, u.my, picture),
          label(dialog, u.mx + icon.Width() + u.mx, u.my, ""),
          textRight(0),
          bottom(0) {
        const int lineHeight = std::max(MeasureText("X", dialog.GetFont()).height, 1);
        const int maxWidth = screen.width - label.Left() - 4 * u.mx;
        const int maxLines = (screen.height - label.Top() - 12 * u.my - 2 * lineHeight) / lineHeight;
        const std::string shown = FitText(text, dialog.GetFont(), maxWidth, maxLines);
        label.SetCaption(LabelText(shown));
        const TextSize size = MeasureText(shown, dialog.GetFont());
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
