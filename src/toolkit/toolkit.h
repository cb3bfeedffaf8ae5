// The toolkit layer's common ground: colours, fonts, text measurement, built-in pictures,
// keys, modal results and the event loop. The only door to GTK 2 besides forms and controls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// GTK's own type names, declared here so that callers need not include <gtk/gtk.h>.
typedef struct _GtkWidget GtkWidget;
typedef struct _GdkPixbuf GdkPixbuf;

namespace kelvad {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// A font as the windows describe it. An empty family and a size of 0 mean the toolkit's
// default font (the font of every control that was not given one).
struct Font {
    std::string family;
    int pixelSize = 0;  // absolute size in pixels; 0 keeps the default size
    bool bold = false;
    bool operator==(const Font&) const = default;
};

struct TextSize {
    int width = 0;
    int height = 0;
    bool operator==(const TextSize&) const = default;
};

// Size of a text in a font. A CR LF pair splits lines: the width is that of the widest line,
// the height the number of lines times the height of one line. An empty text is one line of
// width 0, and a CR LF at the very end adds no line. The height of one line is the height of
// the text laid out on a single line, so it does not grow with the number of lines.
TextSize MeasureText(const std::string& text, const Font& font = {});

// Size of the screen the windows open on, in pixels.
TextSize ScreenSize();

// The two system colours: the background of text fields and the background of windows.
Rgb TextFieldColor();
Rgb FormColor();

// Built-in pictures, compiled into the program: "confirmation", "error", "information",
// "warning" (32 x 32) and "kelvad" (the application icon).
bool HasPicture(const std::string& name);
// A new reference to the picture, or nullptr for an unknown name. The caller unrefs it.
GdkPixbuf* LoadPicture(const std::string& name);

// Text made safe for GTK: invalid UTF-8 sequences are replaced, never handed on.
std::string ValidUtf8(std::string_view text);

// A caption with the component library's access-key marks ("&Options", "&&" for a literal
// ampersand) turned into GTK's mnemonic marks ("_Options", "__" for a literal underscore).
std::string MnemonicCaption(std::string_view caption);

// Keys as the key handlers see them: GDK key values, letters in upper case (Ctrl+Y gives 'Y').
struct KeyEvent {
    unsigned key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};
inline constexpr unsigned kKeyF1 = 0xffbe;
inline constexpr unsigned kKeyReturn = 0xff0d;
inline constexpr unsigned kKeyKpEnter = 0xff8d;
inline constexpr unsigned kKeyEscape = 0xff1b;
inline constexpr unsigned kKeyTab = 0xff09;

// Modal results. A modal form closed with its close box returns kMrCancel; a button may
// carry any other positive code (the choice dialog uses 16 and up).
inline constexpr int kMrNone = 0;
inline constexpr int kMrOk = 1;
inline constexpr int kMrCancel = 2;

// The toolkit must be initialised (gtk_init) before any form is built.
void InitToolkit(int* argc, char*** argv);
// The style settings InitToolkit applies after gtk_init (the window tests call it too).
void ApplyToolkitStyle();
// Runs the event loop until QuitMainLoop (closing the main form quits it).
void RunMainLoop();
void QuitMainLoop();
// Handles every event already waiting, then returns (tests use it to let GTK settle).
void ProcessPendingEvents();

}  // namespace kelvad
