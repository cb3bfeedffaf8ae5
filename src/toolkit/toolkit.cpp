// Colours, fonts, text measurement, built-in pictures and the event loop of the toolkit layer.
// Measurement uses a widget's own Pango context, so it agrees with what labels draw.
#include "toolkit/toolkit.h"

#include <algorithm>

#include "toolkit/built_in_pictures.h"
#include "toolkit/toolkit_internal.h"

namespace kelvad {
namespace {

// A label that is never shown: its style gives the default font and its Pango context the
// screen's resolution and font options, as every label on a form has them.
GtkWidget* MeasureWidget() {
    static GtkWidget* widget = [] {
        GtkWidget* w = gtk_label_new(nullptr);
        g_object_ref_sink(w);
        gtk_widget_ensure_style(w);
        return w;
    }();
    return widget;
}

TextSize LayoutSize(PangoLayout* layout, const std::string& text) {
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    return {w, h};
}

// A style colour of a fresh widget of the given type, looked up without building one (every
// entry asks for it as it is made, so it must be cheap). As for the fresh widget: a window
// takes the style rules that match its type's name (its widget path and class path), while
// any other widget has no screen before it is placed in a window and keeps the default style.
Rgb StyleColour(GType type, bool base) {
    GtkStyle* style = nullptr;
    if (g_type_is_a(type, GTK_TYPE_WINDOW)) {
        const char* path = g_type_name(type);
        style = gtk_rc_get_style_by_paths(gtk_settings_get_default(), path, path, type);
    }
    if (!style) style = gtk_widget_get_default_style();
    return ToRgb(base ? style->base[GTK_STATE_NORMAL] : style->bg[GTK_STATE_NORMAL]);
}

}  // namespace

PangoFontDescription* NewFontDescription(const Font& font) {
    PangoFontDescription* desc = pango_font_description_copy(gtk_widget_get_style(MeasureWidget())->font_desc);
    if (!font.family.empty()) pango_font_description_set_family(desc, font.family.c_str());
    if (font.pixelSize > 0) pango_font_description_set_absolute_size(desc, font.pixelSize * PANGO_SCALE);
    if (font.bold) pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
    return desc;
}

GdkColor ToGdkColor(Rgb colour) {
    GdkColor c{};
    c.red = static_cast<guint16>(colour.r * 257);
    c.green = static_cast<guint16>(colour.g * 257);
    c.blue = static_cast<guint16>(colour.b * 257);
    return c;
}

Rgb ToRgb(const GdkColor& colour) {
    return {static_cast<std::uint8_t>(colour.red >> 8), static_cast<std::uint8_t>(colour.green >> 8),
            static_cast<std::uint8_t>(colour.blue >> 8)};
}

TextSize MeasureText(const std::string& text, const Font& font) {
    const std::string valid = ValidUtf8(text);
    PangoContext* context = gtk_widget_create_pango_context(MeasureWidget());
    PangoFontDescription* desc = NewFontDescription(font);
    pango_context_set_font_description(context, desc);
    pango_font_description_free(desc);
    PangoLayout* layout = pango_layout_new(context);

    // One line's height: the whole text on a single line, so that every glyph (and any
    // fallback font it needs) counts, but the number of lines does not.
    std::string oneLine = valid;
    std::replace(oneLine.begin(), oneLine.end(), '\r', ' ');
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    const int lineHeight = LayoutSize(layout, oneLine).height;

    int width = 0;
    int lines = 0;
    std::string_view rest = valid;
    do {
        const std::size_t cut = rest.find("\r\n");
        const std::string_view line = rest.substr(0, cut);
        width = std::max(width, LayoutSize(layout, std::string(line)).width);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 2);
        ++lines;
    } while (!rest.empty());

    g_object_unref(layout);
    g_object_unref(context);
    return {width, lines * lineHeight};
}

TextSize ScreenSize() {
    GdkScreen* screen = gdk_screen_get_default();
    if (screen == nullptr) return {1024, 768};
    return {gdk_screen_get_width(screen), gdk_screen_get_height(screen)};
}

Rgb TextFieldColor() { return StyleColour(GTK_TYPE_ENTRY, true); }
Rgb FormColor() { return StyleColour(GTK_TYPE_WINDOW, false); }

namespace {
const BuiltInPicture* FindPicture(const std::string& name) {
    for (int i = 0; i < kBuiltInPictureCount; ++i)
        if (name == kBuiltInPictures[i].name) return &kBuiltInPictures[i];
    return nullptr;
}
}  // namespace

bool HasPicture(const std::string& name) { return FindPicture(name) != nullptr; }

GdkPixbuf* LoadPicture(const std::string& name) {
    const BuiltInPicture* p = FindPicture(name);
    if (!p) return nullptr;
    // The pixbuf reads the program's own pixels, never copies nor frees them.
    return gdk_pixbuf_new_from_data(p->pixels, GDK_COLORSPACE_RGB, p->hasAlpha ? TRUE : FALSE, 8, p->width,
                                    p->height, p->rowstride, nullptr, nullptr);
}

std::string ValidUtf8(std::string_view text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result(fixed);
    g_free(fixed);
    return result;
}

std::string MnemonicCaption(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == '_') {
            out += "__";
        } else if (c == '&' && i + 1 < caption.size()) {
            ++i;
            out += caption[i] == '&' ? "&" : "_";
            if (caption[i] != '&') out += caption[i] == '_' ? "__" : std::string(1, caption[i]);
        } else {
            out += c;
        }
    }
    return out;
}

void ApplyToolkitStyle() {
    // The windows were laid out for compact controls: drop-down lists 23 pixels high and
    // buttons 57 pixels wide must still show their whole text, so buttons lose their padding.
    gtk_rc_parse_string(
        "style \"kelvad-compact\" {\n"
        "  GtkButton::inner-border = {0, 0, 0, 0}\n"
        "  GtkButton::focus-padding = 0\n"
        "  GtkWidget::focus-line-width = 1\n"
        "  xthickness = 1\n"
        "  ythickness = 1\n"
        "}\n"
        "widget_class \"*GtkComboBox*\" style \"kelvad-compact\"\n"
        "widget_class \"*GtkButton\" style \"kelvad-compact\"\n"
        // Check boxes of the designed width must hold their caption: less room around the box.
        "style \"kelvad-check\" {\n"
        "  GtkCheckButton::indicator-spacing = 1\n"
        "  GtkWidget::focus-padding = 0\n"
        "}\n"
        "widget_class \"*GtkCheckButton\" style \"kelvad-check\"\n"
        // Long drop-down lists pop up as a scrolled list (see ComboList::SetItems).
        "style \"kelvad-long-list\" {\n"
        "  GtkComboBox::appears-as-list = 1\n"
        "}\n"
        "widget \"*.kelvad-long-list\" style \"kelvad-long-list\"\n");
}

void InitToolkit(int* argc, char*** argv) {
    gtk_init(argc, argv);
    ApplyToolkitStyle();
    // Every window shows the application's icon unless it is given its own.
    if (GdkPixbuf* icon = LoadPicture("kelvad")) {
        gtk_window_set_default_icon(icon);
        g_object_unref(icon);
    }
}

void RunMainLoop() { gtk_main(); }

void QuitMainLoop() {
    if (gtk_main_level() > 0) gtk_main_quit();
}

void ProcessPendingEvents() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace kelvad
