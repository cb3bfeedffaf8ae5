// Forms and the control base: geometry, focus and exit events, key preview, modal loop.
// Exit events follow the window's own focus widget ("set-focus"), never X focus events.
#include "toolkit/form.h"

#include <algorithm>

#include "toolkit/controls.h"
#include "toolkit/toolkit_internal.h"

namespace kelvad {
namespace {

// The key under which each control's widget keeps a pointer back to its Control. The Control
// constructor sets it, ControlOf reads it, and the Control destructor clears it.
constexpr const char* kControlKey = "kelvad-control";
// Set by SetMainForm. The close box of this form quits the main loop, and ShowModal makes modal
// forms transient for it. The destructor resets it when this form goes.
Form* gMainForm = nullptr;

}  // namespace

// Walks up from the widget through its parents and returns the first one tagged with a Control. An
// inner widget of a composite control therefore maps to its control. The result is nullptr when no
// ancestor belongs to a control.
Control* ControlOf(GtkWidget* widget) {
    for (GtkWidget* w = widget; w; w = gtk_widget_get_parent(w)) {
        if (auto* control = static_cast<Control*>(g_object_get_data(G_OBJECT(w), kControlKey))) return control;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Form

struct Form::Signals {
    // Connected after the default handler, so GTK has already moved the focus to `widget` (which
    // may be null) when FocusChanged runs.
    static void SetFocus(GtkWidget*, GtkWidget* widget, gpointer self) { static_cast<Form*>(self)->FocusChanged(widget); }
    static gboolean KeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean Delete(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean WindowState(GtkWidget*, GdkEventWindowState* event, gpointer self);
    // Decorations need a GdkWindow, which exists only after realization. Settings made earlier by
    // SetResizable or SetMinimizeBox take effect here.
    static void Realize(GtkWidget*, gpointer self) { static_cast<Form*>(self)->ApplyDecorations(); }
    // The window moved (by the window manager or the user): Left and Top follow it.
    static gboolean Configure(GtkWidget* window, GdkEventConfigure*, gpointer self) {
        auto* form = static_cast<Form*>(self);
        // Only a mapped window reports a real position. Until then, left_ and top_ keep what
        // SetPosition asked for.
        if (gtk_widget_get_mapped(window)) gtk_window_get_position(GTK_WINDOW(window), &form->left_, &form->top_);
        return FALSE;
    }
    // The fixed container's allocation is the client area, below the menu bar that shares the vbox
    // with it.
    static void ClientAllocated(GtkWidget*, GtkAllocation* allocation, gpointer self) {
        auto* form = static_cast<Form*>(self);
        if (form->OnResize) form->OnResize(allocation->width, allocation->height);
    }
};

Form::Form(FormKind kind) : kind_(kind) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(window_);
    // Not resizable by default; SetResizable switches this on.
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    if (kind_ == FormKind::Dialog) {
        gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_DIALOG);
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
        // ApplyDecorations reads this flag, so a dialog never offers minimise unless
        // SetMinimizeBox turns it back on.
        minimizeBox_ = false;
    }
    box_ = gtk_vbox_new(FALSE, 0);
    fixed_ = gtk_fixed_new();
    // The fixed fills the rest of the vbox; AttachMenuBar later puts the menu bar above it.
    gtk_box_pack_end(GTK_BOX(box_), fixed_, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window_), box_);
    gtk_widget_show(fixed_);
    gtk_widget_show(box_);
    accelerators_ = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(window_), accelerators_);
    // The client size is 100x100 until SetClientSize. Width and Height read this size request.
    gtk_widget_set_size_request(fixed_, 100, 100);
    gtk_window_move(GTK_WINDOW(window_), 0, 0);

    // Every handler gets `this` as its data, which lets the destructor disconnect them all in one
    // call.
    g_signal_connect_after(window_, "set-focus", G_CALLBACK(Signals::SetFocus), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(Signals::KeyPress), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(Signals::Delete), this);
    g_signal_connect(window_, "window-state-event", G_CALLBACK(Signals::WindowState), this);
    g_signal_connect_after(window_, "realize", G_CALLBACK(Signals::Realize), this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(Signals::Configure), this);
    g_signal_connect(fixed_, "size-allocate", G_CALLBACK(Signals::ClientAllocated), this);
}

Form::~Form() {
    if (gMainForm == this) gMainForm = nullptr;
    if (modalLoop_) g_main_loop_quit(modalLoop_);
    // Handlers are disconnected before the window is destroyed, so signals emitted during
    // destruction do not reach this Form.
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
    // Drops the reference taken with g_object_ref_sink in the constructor.
    g_object_unref(window_);
    g_object_unref(accelerators_);
}

// The position asked for, until the window reports where it really is: a window manager
// places a window some time after it is shown.
int Form::Left() const { return left_; }
int Form::Top() const { return top_; }

void Form::SetPosition(int left, int top) {
    // Stored at once, so Left and Top give the requested position before the window manager places
    // the window.
    left_ = left;
    top_ = top;
    gtk_window_move(GTK_WINDOW(window_), left, top);
}

// Reads the size request, not the allocation. It is the size given to SetClientSize, which for a
// resizable form is the smallest.
int Form::Width() const {
    int w = 0;
    gtk_widget_get_size_request(fixed_, &w, nullptr);
    return w;
}

int Form::Height() const {
    int h = 0;
    gtk_widget_get_size_request(fixed_, nullptr, &h);
    return h;
}

int Form::MenuBarHeight() const {
    // A form without a menu bar, or with a hidden one, gives 0.
    if (!menuBar_ || !gtk_widget_get_visible(menuBar_)) return 0;
    GtkRequisition size;
    gtk_widget_size_request(menuBar_, &size);
    return size.height;
}

void Form::SetClientSize(int width, int height) {
    // Clamped to at least 1 pixel: SetClientSize(0, 300) requests 1x300.
    gtk_widget_set_size_request(fixed_, std::max(width, 1), std::max(height, 1));
}

std::string Form::Caption() const {
    const gchar* title = gtk_window_get_title(GTK_WINDOW(window_));
    // GTK gives null when no title was set; that becomes an empty string.
    return title ? title : "";
}

void Form::SetCaption(const std::string& caption) {
    gtk_window_set_title(GTK_WINDOW(window_), ValidUtf8(caption).c_str());
}

void Form::SetIcon(const std::string& pictureName) {
    // The window holds its own reference to the icon, so this one is released. A name that loads
    // nothing leaves the icon as it was.
    if (GdkPixbuf* icon = LoadPicture(pictureName)) {
        gtk_window_set_icon(GTK_WINDOW(window_), icon);
        g_object_unref(icon);
    }
}

void Form::SetResizable(bool on) {
    // Stored before ApplyDecorations reads it. If the window is not yet realized, Realize applies
    // it later.
    resizable_ = on;
    gtk_window_set_resizable(GTK_WINDOW(window_), on ? TRUE : FALSE);
    ApplyDecorations();
}

int Form::ClientWidth() const {
    GtkAllocation a;
    gtk_widget_get_allocation(fixed_, &a);
    // Before realization the allocation holds no real size, so the requested size is returned.
    return gtk_widget_get_realized(fixed_) ? a.width : Width();
}

int Form::ClientHeight() const {
    GtkAllocation a;
    gtk_widget_get_allocation(fixed_, &a);
    return gtk_widget_get_realized(fixed_) ? a.height : Height();
}

void Form::ResizeTo(int width, int height) {
    // Clamped to 1 pixel like SetClientSize. GTK does not make the window smaller than the fixed's
    // size request.
    gtk_window_resize(GTK_WINDOW(window_), std::max(width, 1), std::max(height, 1));
}

void Form::SetMinimizeBox(bool on) {
    minimizeBox_ = on;
    ApplyDecorations();
}

void Form::ApplyDecorations() {
    GdkWindow* gdkWindow = gtk_widget_get_window(window_);
    // Called at realize and by each SetResizable and SetMinimizeBox.
    if (!gdkWindow) return;  // applied on realize
    // Move and close always, minimise on request; resize and maximise only for a resizable form.
    int functions = GDK_FUNC_MOVE | GDK_FUNC_CLOSE;
    // Example: a non-resizable Dialog gets only MOVE|CLOSE and BORDER|TITLE|MENU.
    int decorations = GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU;
    if (minimizeBox_) {
        functions |= GDK_FUNC_MINIMIZE;
        decorations |= GDK_DECOR_MINIMIZE;
    }
    if (resizable_) {
        functions |= GDK_FUNC_RESIZE | GDK_FUNC_MAXIMIZE;
        decorations |= GDK_DECOR_RESIZEH | GDK_DECOR_MAXIMIZE;
    }
    gdk_window_set_functions(gdkWindow, static_cast<GdkWMFunction>(functions));
    gdk_window_set_decorations(gdkWindow, static_cast<GdkWMDecoration>(decorations));
}

void Form::Show() {
    // An already visible form returns at once, so OnShow runs only when a hidden form is shown.
    if (gtk_widget_get_visible(window_)) return;
    if (OnShow) {
        // The handler is copied before the call, so it may reassign or clear OnShow while it runs.
        // Every event below is called the same way.
        auto handler = OnShow;
        handler();
    }
    // Showing gives the focus to the first control of the chain when none has it yet.
    ApplyFocusChain();
    // Moving again to left_/top_ brings a hidden window back where it was.
    gtk_window_move(GTK_WINDOW(window_), left_, top_);
    gtk_widget_show(window_);
}

void Form::Hide() {
    // Left and Top keep the last position, so that the window comes back where it was.
    gtk_widget_hide(window_);
}

bool Form::Visible() const { return gtk_widget_get_visible(window_); }

void Form::Activate() {
    // A hidden form is left hidden.
    if (Visible()) gtk_window_present(GTK_WINDOW(window_));
}

void Form::Minimize() { gtk_window_iconify(GTK_WINDOW(window_)); }
void Form::Restore() { gtk_window_deiconify(GTK_WINDOW(window_)); }

// Runs the same path as the close box, so a modal form gets kMrCancel here too.
void Form::Close() { Signals::Delete(window_, nullptr, this); }

gboolean Form::Signals::Delete(GtkWidget*, GdkEvent*, gpointer self) {
    auto* form = static_cast<Form*>(self);
    // A modal form neither runs OnClose nor hides here. kMrCancel quits the nested loop, and
    // ShowModal then hides the form.
    if (form->modalLoop_) {
        form->SetModalResult(kMrCancel);
        return TRUE;
    }
    if (form->OnClose) {
        auto handler = form->OnClose;
        handler();
    }
    if (form == gMainForm) QuitMainLoop();
    form->Hide();
    // Returning TRUE stops GTK's default handler, which would destroy the window.
    return TRUE;  // the C++ object owns the window; it is destroyed with it
}

gboolean Form::Signals::WindowState(GtkWidget*, GdkEventWindowState* event, gpointer self) {
    auto* form = static_cast<Form*>(self);
    // Other state changes, such as maximising, are ignored. Only a change of the iconified bit
    // updates minimized_ and calls OnMinimizeChange.
    if (!(event->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
    form->minimized_ = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    if (form->OnMinimizeChange) {
        auto handler = form->OnMinimizeChange;
        handler(form->minimized_);
    }
    return FALSE;
}

int Form::ShowModal() {
    // A second call while the loop runs returns kMrNone without nesting another loop.
    if (modalLoop_) return kMrNone;  // already shown modally
    modalResult_ = kMrNone;
    // Only a visible main form other than this one becomes the parent.
    if (gMainForm && gMainForm != this && gMainForm->Visible())
        gtk_window_set_transient_for(GTK_WINDOW(window_), GTK_WINDOW(gMainForm->window_));
    gtk_window_set_modal(GTK_WINDOW(window_), TRUE);
    Show();
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    modalLoop_ = loop;
    // A result already set during Show (by OnShow calling SetModalResult(kMrOk), say) skips the
    // loop. The form is then hidden and kMrOk returned.
    if (modalResult_ == kMrNone) g_main_loop_run(loop);
    // Cleared before Hide, so Delete and SetModalResult no longer use the finished loop.
    modalLoop_ = nullptr;
    g_main_loop_unref(loop);
    gtk_window_set_modal(GTK_WINDOW(window_), FALSE);
    Hide();
    return modalResult_;
}

void Form::SetModalResult(int result) {
    modalResult_ = result;
    // kMrNone never ends the loop. A result set while no loop runs is only stored, and the next
    // ShowModal resets it.
    if (result != kMrNone && modalLoop_) g_main_loop_quit(modalLoop_);
}

Control* Form::ActiveControl() const {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window_));
    // ControlOf maps an inner focused widget to its control; a widget outside any control gives
    // nullptr.
    return focus ? ControlOf(focus) : nullptr;
}

void Form::SetDefaultButton(Button* button) {
    defaultButton_ = button;
    if (button) {
        // GTK makes a widget the window's default only once it may be default.
        gtk_widget_set_can_default(button->Widget(), TRUE);
        gtk_window_set_default(GTK_WINDOW(window_), button->Widget());
    } else {
        gtk_window_set_default(GTK_WINDOW(window_), nullptr);
    }
}

void Form::SetMainForm(Form* form) { gMainForm = form; }
Form* Form::MainForm() { return gMainForm; }

void Form::AttachMenuBar(GtkWidget* menuBar) {
    menuBar_ = menuBar;
    gtk_box_pack_start(GTK_BOX(box_), menuBar, FALSE, FALSE, 0);
    // Reordering to position 0 puts the bar above the fixed packed earlier.
    gtk_box_reorder_child(GTK_BOX(box_), menuBar, 0);
}

void Form::AddControl(Control* control) {
    controls_.push_back(control);
    // The control sits at its own Left and Top in pixels.
    gtk_fixed_put(GTK_FIXED(fixed_), control->Widget(), control->Left(), control->Top());
    UpdateFocusChain();
}

void Form::RemoveControl(Control* control) {
    // Also forgets every pointer the form holds to the control, so later exits and Escape/Enter do
    // not reach a destroyed control.
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    if (lastFocus_ == control) lastFocus_ = nullptr;
    if (defaultButton_ == static_cast<void*>(control)) SetDefaultButton(nullptr);
    if (cancelButton_ == static_cast<void*>(control)) cancelButton_ = nullptr;
    UpdateFocusChain();
}

void Form::UpdateFocusChain() {
    // Only a shown window moves the focus along the chain (Tab, or the first focus when it
    // appears): a hidden one rebuilds it once, when it is shown, instead of once for every
    // control added while it is being built.
    focusChainStale_ = true;
    if (Visible()) ApplyFocusChain();
}

void Form::ApplyFocusChain() {
    // Nothing changed since the last call, so repeated Show calls do not rebuild the chain.
    if (!focusChainStale_) return;
    focusChainStale_ = false;
    GList* chain = nullptr;
    // controls_ is in creation order, so Tab follows creation. Controls without TabStop are left
    // out but can still take the focus by a click.
    for (Control* control : controls_)
        if (control->TabStop()) chain = g_list_append(chain, control->Widget());
    // The container keeps its own copy of the list, so this one is freed.
    gtk_container_set_focus_chain(GTK_CONTAINER(fixed_), chain);
    g_list_free(chain);
}

void Form::FocusChanged(GtkWidget* widget) {
    // The focus set to nothing (a focused widget hidden, Tab wrapping round) is no move to
    // another control: the control left keeps its pending exit until a control takes over.
    if (!widget) return;
    // `now` is nullptr when the focus goes to a widget outside any control.
    Control* now = ControlOf(widget);
    Control* left = lastFocus_;
    lastFocus_ = now;
    // Runs after lastFocus_ already names the new control, so a handler that moves the focus again
    // starts a new pair. Tab from A to B sets B, then runs A's OnExit. Refocusing the same control
    // runs nothing.
    if (left && left != now && left->OnExit) {
        auto handler = left->OnExit;
        handler();
    }
}

gboolean Form::Signals::KeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
    KeyEvent key;
    // Upper-casing makes 'a' and 'A' match the same key code; Shift is reported on its own.
    key.key = gdk_keyval_to_upper(event->keyval);
    key.ctrl = (event->state & GDK_CONTROL_MASK) != 0;
    key.shift = (event->state & GDK_SHIFT_MASK) != 0;
    key.alt = (event->state & GDK_MOD1_MASK) != 0;
    // Connected before the default handler, so TRUE stops the key before accelerators and the
    // focused widget see it.
    return static_cast<Form*>(self)->KeyPressed(key) ? TRUE : FALSE;
}

bool Form::KeyPressed(const KeyEvent& key) {
    // The first step that acts eats the key: OnKeyDown, then F1, Escape and Enter.
    if (OnKeyDown) {
        auto handler = OnKeyDown;
        if (handler(key)) return true;
    }
    if (key.key == kKeyF1 && OnHelp) {
        auto handler = OnHelp;
        handler();
        return true;
    }
    if (key.key == kKeyEscape && cancelButton_ && cancelButton_->Enabled()) {
        cancelButton_->Click();
        return true;
    }
    // Skipped when a Button has the focus, so Enter activates that button instead. With no focused
    // control, dynamic_cast gives nullptr and the default button is clicked.
    if ((key.key == kKeyReturn || key.key == kKeyKpEnter) && defaultButton_ && defaultButton_->Enabled() &&
        !dynamic_cast<Button*>(ActiveControl())) {
        defaultButton_->Click();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Control

Control::Control(Form& form, GtkWidget* widget, int left, int top, int width, int height)
    : form_(form), widget_(widget), left_(left), top_(top), width_(width), height_(height) {
    // The Control holds its own reference to the widget until its destructor, whatever the fixed
    // does.
    g_object_ref_sink(widget_);
    g_object_set_data(G_OBJECT(widget_), kControlKey, this);
    gtk_widget_set_size_request(widget_, width, height);
    gtk_widget_show(widget_);
    // AddControl reads Left, Top and Widget, which the initialisers have set.
    form_.AddControl(this);
}

Control::~Control() {
    // The form drops its pointers first. Clearing the data means ControlOf no longer maps this
    // widget to a destroyed object.
    form_.RemoveControl(this);
    g_object_set_data(G_OBJECT(widget_), kControlKey, nullptr);
    gtk_widget_destroy(widget_);
    g_object_unref(widget_);
}

int Control::Width() const {
    // A negative size (-1) means the natural size, which is taken from the widget's size request.
    if (width_ >= 0) return width_;
    GtkRequisition size{};
    gtk_widget_size_request(widget_, &size);
    return size.width;
}

int Control::Height() const {
    if (height_ >= 0) return height_;
    GtkRequisition size{};
    gtk_widget_size_request(widget_, &size);
    return size.height;
}

void Control::SetBounds(int left, int top, int width, int height) {
    // The widget moves only when its position changed. The size request is always reset, so -1
    // restores the natural size.
    if (left != left_ || top != top_) gtk_fixed_move(GTK_FIXED(form_.ClientArea()), widget_, left, top);
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    gtk_widget_set_size_request(widget_, width, height);
}

bool Control::Visible() const { return gtk_widget_get_visible(widget_); }
void Control::SetVisible(bool visible) { gtk_widget_set_visible(widget_, visible); }
bool Control::Enabled() const { return gtk_widget_get_sensitive(widget_); }
void Control::SetEnabled(bool enabled) { gtk_widget_set_sensitive(widget_, enabled); }

void Control::SetHint(const std::string& hint) {
    hint_ = ValidUtf8(hint);
    // An empty hint removes the tooltip instead of showing an empty one.
    gtk_widget_set_tooltip_text(widget_, hint_.empty() ? nullptr : hint_.c_str());
}

void Control::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    // The chain is rebuilt at once if the form is shown, else when it is next shown.
    form_.UpdateFocusChain();
}

// FocusTarget lets a composite control focus its inner widget. The form's "set-focus" handler then
// runs any exit event.
void Control::SetFocus() { gtk_widget_grab_focus(FocusTarget()); }

}  // namespace kelvad
