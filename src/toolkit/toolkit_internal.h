// Helpers shared by the toolkit layer's own files (not for the windows): conversions between
// the layer's value types and GTK's, and the link from a GTK widget back to its control.
#pragma once

#include <gtk/gtk.h>

#include "toolkit/toolkit.h"

namespace kelvad {

class Control;

// A new font description for `font`, starting from the toolkit's default font.
// The caller frees it with pango_font_description_free.
PangoFontDescription* NewFontDescription(const Font& font);

GdkColor ToGdkColor(Rgb colour);
Rgb ToRgb(const GdkColor& colour);

// The control that owns `widget` or one of its ancestors, nullptr if none.
Control* ControlOf(GtkWidget* widget);

}  // namespace kelvad
