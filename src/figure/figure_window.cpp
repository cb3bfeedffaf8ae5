// The figure window: view selector, export button and the drawing, which fills the rest.
#include "figure/figure_window.h"

#include <algorithm>

#include <glib.h>

#include "app/language_gtk.h"
#include "figure/figure_draw_gtk.h"
#include "figure/triangle_figure.h"
#include "messages/figure_messages.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "solver/configuration_gtk.h"
#include "state/figure_updates.h"

namespace kelvad {
namespace {

std::unique_ptr<TFigureForm> gFigureForm;

const std::string& FigMsg(int index) { return Msg(kFigureUnit, index); }

void FollowProgram() {
    if (gFigureForm) gFigureForm->Rebuild();
}

constexpr const char* kExtensions[] = {".png", ".svg", ".pdf"};
constexpr FigureFormat kFormats[] = {FigureFormat::Png, FigureFormat::Svg, FigureFormat::Pdf};

// Letters, digits and a few signs are kept; anything that could mean a folder or trouble
// in a shell becomes "_".
std::string SafeFileStem(const std::string& name) {
    std::string out;
    for (const char* p = name.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (g_unichar_isalnum(c) || c == '-' || c == '_' || c == '.') {
            out.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
        } else if (!out.empty() && out.back() != '_') {
            out += '_';
        }
    }
    while (!out.empty() && (out.back() == '_' || out.back() == '.')) out.pop_back();
    while (!out.empty() && out.front() == '.') out.erase(0, 1);
    return out;
}

bool HasExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

}  // namespace

FigureModel BuildView(int view) {
    switch (view) {
        case TFigureForm::kViewTriangle:
        default: return BuildTriangleFigure(TriangleFigureInputNow()).model;
    }
}

TFigureForm::TFigureForm() : Form(FormKind::Window) {
    SetCaption("Figure");
    SetIcon("kelvad");
    SetMinimizeBox(true);
    SetClientSize(kDesignedWidth / 2, kDesignedHeight / 2);  // the smallest it may become
    SetResizable(true);
    ResizeTo(kDesignedWidth, kDesignedHeight);
    SetPosition(600, 180);

    LblVue = std::make_unique<Label>(*this, 8, 10, "Vue :");
    CmbVue = std::make_unique<ComboList>(*this, 60, 6, 160, 25);
    BtExport = std::make_unique<Button>(*this, 232, 6, 110, 25, "Exporter…");
    Figure = std::make_unique<DrawingArea>(*this, 0, kBarHeight, kDesignedWidth, kDesignedHeight - kBarHeight);
    ApplyLanguage(kFigureWindow, {{kObjFigCaption, TargetSetting::Caption, this},
                                  {kObjFigView, TargetSetting::Caption, nullptr, LblVue.get()},
                                  {kObjFigExport, TargetSetting::Caption, nullptr, BtExport.get()}});
    CmbVue->SetItems({FigMsg(kMsgFigViewTriangle)});
    CmbVue->SetItemIndex(kViewTriangle);
    CmbVue->OnChange = [this] { Rebuild(); };
    BtExport->OnClick = [this] { BtExportClick(); };
    Figure->OnDraw = [this](cairo_t* cr, int width, int height) { DrawFigure(cr, model_, 0, 0, width, height); };
    OnResize = [this](int width, int height) { FormResize(width, height); };

    const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    lastFolder_ = pictures ? pictures : g_get_home_dir();
    SetFigureListener(FollowProgram);
    Rebuild();
}

TFigureForm::~TFigureForm() { SetFigureListener(nullptr); }

void TFigureForm::FormResize(int width, int height) {
    const int h = std::max(height - kBarHeight, 1);
    if (Figure->Width() != width || Figure->Height() != h) Figure->SetBounds(0, kBarHeight, width, h);
}

void TFigureForm::Rebuild() {
    model_ = BuildView(CmbVue->ItemIndex());
    Figure->Redraw();
}

std::string TFigureForm::ProposedFileName(int format) const {
    const ConfigurationControls& cc = ConfControls();
    std::string stem = cc.conf ? SafeFileStem(cc.conf->Text()) : std::string();
    if (stem.empty()) stem = SafeFileStem(FigMsg(kMsgFigDefaultName));
    if (stem.empty()) stem = "figure";
    return stem + kExtensions[format];
}

void TFigureForm::BtExportClick() {
    int filter = 0;
    const std::string path =
        AskSaveFileName(*this, FigMsg(kMsgFigExportTitle), ProposedFileName(0), lastFolder_,
                        {{FigMsg(kMsgFigPngFiles), "*.png"}, {FigMsg(kMsgFigSvgFiles), "*.svg"},
                         {FigMsg(kMsgFigPdfFiles), "*.pdf"}},
                        &filter);
    if (path.empty()) return;
    // The name's extension decides; a name without one takes that of the chosen file type.
    std::string target = path;
    if (!HasExtension(target)) target += kExtensions[filter];
    const FigureFormat format = HasExtension(path) ? FormatOfFileName(path) : kFormats[filter];
    if (gchar* folder = g_path_get_dirname(target.c_str())) {
        lastFolder_ = folder;
        g_free(folder);
    }
    // What is on the screen now, rebuilt so that the file shows the program's present state.
    Rebuild();
    if (!ExportFigure(model_, target, format))
        Dialogs().ShowMsg(FormatMsg(FigMsg(kMsgFigWriteFailed), {target}), MessageKind::Error, Left(), Top());
}

TFigureForm& ShowFigureWindow() {
    if (!gFigureForm) gFigureForm = std::make_unique<TFigureForm>();
    gFigureForm->Rebuild();
    gFigureForm->Show();
    gFigureForm->Activate();
    return *gFigureForm;
}

TFigureForm* FigureWindow() { return gFigureForm.get(); }

void DestroyFigureWindow() { gFigureForm.reset(); }

}  // namespace kelvad
