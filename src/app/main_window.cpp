// The main window: its components and layout, the creation steps (settings, rows,
// widening, configuration), minimise and restore, the diagnostic display, start-up.
#include "app/main_window.h"

#include <charconv>
#include <clocale>
#include <optional>
#include <utility>

#include "altitude/fix_window.h"
#include "app/help_gtk.h"
#include "app/later_windows_gtk.h"
#include "files/language_gtk.h"
#include "app/options_dialog.h"
#include "files/file_locations.h"
#include "files/kelvad_settings.h"
#include "files/settings_file.h"
#include "files/settings_report.h"
#include "state/shared_values.h"
#include "figure/calculation_record.h"
#include "figure/figure_window.h"
#include "figure/working_sheet.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "solver/calculation_gtk.h"
#include "solver/configuration_gtk.h"
#include "state/configuration_state.h"
#include "state/figure_updates.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"
#include "state/value_table.h"

namespace kelvad {

TForm1* Form1 = nullptr;

namespace {

constexpr const char* kSideUnits[] = {"°", "°°", "rad", "gr", "m", "Km", "M", "Au", "Cu"};
constexpr const char* kAngleUnits[] = {"°", "°°", "rad", "gr", "h", "hv"};
constexpr int kRowTops[6] = {28, 60, 92, 124, 156, 188};  // entries and lists; boxes 2 px lower
// The widest value text the entries must hold.
constexpr const char* kWidestValue = " -888°88°88.88 ";

ScreenPoint OriginOfForm(int form) {
    Form* f = form >= 1 && form <= 4 ? Rows().forms[form] : nullptr;
    if (!f) return {};
    return {f->Left(), f->Top()};
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "|" : "") + items[i];
    return out;
}

std::string RealText(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

// The settings as they are read (the shipped defaults until the user has settings of his own)
// and as they are written (the user's file, made from those defaults when missing).
SettingsFile SettingsToRead() { return SettingsFile(SettingsPathToRead(CurrentFileLocations())); }
SettingsFile SettingsToWrite() { return SettingsFile(SettingsPathToWrite(CurrentFileLocations())); }

void ChangeLng(MenuItem& item) {
    TForm1& form = *Form1;
    for (int i = 0; i < form.MLang->Count(); ++i) form.MLang->Item(i).SetChecked(false);
    item.SetChecked(true);
    const int k = item.Tag();
    SettingsFile settings = SettingsToWrite();
    const std::string text = LanguageChangeText(settings, k + 1, Msg(1, kMsgLanguageChange));
    ShowMsg(text, MessageKind::Information, form.Left(), form.Top());
    ReportSettingsFailure(settings.WriteInteger(kChosenLanguageSection, kChosenLanguageKey, k + 1), form.Left(),
                          form.Top());
}

void MAPropClick() { ShowMsg(Msg(1, 57), MessageKind::Information, Form1->Left(), Form1->Top()); }

}  // namespace

TForm1::TForm1() : Form(FormKind::Window) {
    Form1 = this;
    SetMainWindow(this);
    SetCaption("Kelvad");
    SetIcon("kelvad");
    SetMinimizeBox(true);
    SetClientSize(kDesignedWidth, kDesignedHeight);
    SetPosition(482, 130);

    MPrinc = std::make_unique<MenuBar>(*this);
    MConst = &MPrinc->AddItem("&Options");
    MConst->OnClick = [](MenuItem&) { MConstClick(); };
    MLang = &MPrinc->AddItem("&Language");
    MPInt = &MPrinc->AddItem("&?");
    MAide = &MPInt->AddItem("&Aide");
    MAProp = &MPInt->AddItem("À &propos");
    MAide->OnClick = [](MenuItem&) { MAideClick(); };
    MAProp->OnClick = [](MenuItem&) { MAPropClick(); };
    MFigure = &MPrinc->AddItem("&Figure");
    MFigure->SetShortcut('F');
    MFigure->OnClick = [this](MenuItem&) { ShowFigureWindow(solvedTriangle_); };
    // The fix window is created on first use; its caption comes from the fix's message table,
    // which the language file has filled by the end of FormCreate.
    MFix = &MPrinc->AddItem(Msg(kFixUnit, kFixTitle));
    MFix->SetShortcut('P');
    MFix->OnClick = [](MenuItem&) { ShowFixWindow(); };
    OnHelp = [] { FormHelp(); };

    // The headers take their natural width: the designed widths were measured for a
    // narrower bitmap font, and a clipped header helps nobody.
    const Font headerFont{"Sans", 13, true};
    Label1 = std::make_unique<Label>(*this, 200, 4, "Param.");
    Label2 = std::make_unique<Label>(*this, 276, 4, "Valeur");
    Label3 = std::make_unique<Label>(*this, 352, 4, "Unité");
    for (Label* l : {Label1.get(), Label2.get(), Label3.get()}) l->SetFont(headerFont);
    Conf = std::make_unique<ComboList>(*this, 8, 8, 185, 23);
    Conf->SetItems({kBuiltInConfigurationName});
    Conf->OnChange = [] { ConfChange(); };

    for (int row = 0; row < 6; ++row) {
        const int top = kRowTops[row];
        Chk2[row] = std::make_unique<CheckBox>(*this, 196, top + 2, 13, 19);
        Chk2[row]->SetVisible(false);
        Chk[row] = MakeRowCheck(*this, row, 208, top + 2, 50, 19, "X");
        const std::vector<std::string> items =
            row < 3 ? std::vector<std::string>(std::begin(kSideUnits), std::end(kSideUnits))
                    : std::vector<std::string>(std::begin(kAngleUnits), std::end(kAngleUnits));
        Uni[row] = MakeRowUnits(*this, row, 352, top, 52, 23, items);
        Ed[row] = MakeRowEntry(*this, row, 256, top, kDesignedEntryWidth, 23);
        Ed[row]->SetHint("Format : dd°mm°ss");
        Chk2[row]->OnClick = [row] {
            ShowLinked(row);
            RowCheck(row);
        };
    }
    BtCalcul = std::make_unique<Button>(*this, 256, 216, 129, 25, "Calculer");
    BtCalcul->SetDefault(true);
    // The figure follows once, when the calculation and the handing are both done.
    BtCalcul->OnClick = [this] {
        const FigureUpdate update;
        std::optional<SolvedTriangle> solved = BtCalculClick();
        if (solved) HandToFigure(std::move(solved));
    };
    BtRaz = std::make_unique<Button>(*this, 176, 216, 57, 25, "RàZ");
    BtRaz->OnClick = [this] {
        const FigureUpdate update;
        BtRazClick();
        HandToFigure(std::nullopt);
    };
    BtConfig = std::make_unique<Button>(*this, 72, 216, 57, 25, "Config.");
    BtConfig->OnClick = [] { BtConfigClick(); };
    Info = std::make_unique<Memo>(*this, 8, 40, 185, 169);
    Info->SetColor(FormColor());
    Info->SetTabStop(false);

    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    OnMinimizeChange = [this](bool minimized) { FormWindowStateChange(minimized); };
    OnKeyDown = [this](const KeyEvent& key) { return FormKeyDown(key); };
    FormCreate();
}

TForm1::~TForm1() {
    DestroyFixWindow();
    DestroyFigureWindow();
    RowRegistry& reg = Rows();
    for (int row = 0; row < 6; ++row) reg.rows[row] = RowControls{};
    reg.forms[1] = nullptr;
    ConfControls() = ConfigurationControls{};
    SetFormOriginProvider(nullptr);
    if (Form1 == this) Form1 = nullptr;
    if (MainWindow() == this) SetMainWindow(nullptr);
}

void TForm1::HandToFigure(std::optional<SolvedTriangle>&& solved) {
    // Moved once, into the value kept: a result holds texts, and "Calculer" is pressed often.
    solvedTriangle_.triangle = std::move(solved);
    solvedTriangle_.configuration = ConfigurationChanges();
    solvedTriangle_.handing = NextFigureHanding();
    if (FigureWindow* figure = OpenedFigureWindow()) figure->HandTriangle(solvedTriangle_);
    // The latest calculation for the working view, under the configuration's name: its input
    // only, which the view computes again. A reset forgets it when it was this window's.
    if (solvedTriangle_.triangle) {
        if (std::optional<CalculationRecord> record = TriangleCalculationRecord(*solvedTriangle_.triangle, Conf->Text()))
            RecordCalculation(std::move(*record));
    } else {
        ForgetCalculationOf(kMainWindowNumber);
    }
}

void TForm1::ReadSettings() {
    SharedValues& shared = Shared();
    // Temporary files of a write that was interrupted (a crash, a power cut) would
    // otherwise stay until the next setting is saved, which may be never.
    const FileLocations locations = CurrentFileLocations();
    if (!locations.SettingsPath().empty()) RemoveStaleSettingsTemporaries(locations.SettingsPath());
    const KelvadSettings settings = ReadKelvadSettings(SettingsToRead());
    shared.editorProgram = settings.editorProgram;
    shared.editorOption = settings.editorOption;
    shared.preciseSun = settings.preciseSun;
    shared.dut1Seconds = settings.dut1Seconds;
    shared.languageExtension = settings.LanguageExtension();
    for (std::size_t i = 0; i < settings.languages.size(); ++i) {
        MenuItem& item = MLang->AddItem(settings.languages[i].name, true);
        item.SetTag(static_cast<int>(i));
        item.OnClick = [](MenuItem& clicked) { ChangeLng(clicked); };
    }
    if (settings.chosenLanguage >= 1) MLang->Item(settings.chosenLanguage - 1).SetChecked(true);
    MLang->SetVisible(!settings.languages.empty() && settings.languageMenuVisible);
    const std::string name = settings.ConfigurationFileName();
    SetCaption("Kelvad - " + name);
    shared.configurationFile = ConfigurationFilePath(locations, name);
    SetUserRadius(settings.userRadius);
}

void TForm1::Widen() {
    SharedValues& shared = Shared();
    const int gain = MeasureText(kWidestValue).width - Ed[0]->Width();
    shared.widthGain = gain;
    SetClientSize(Width() + gain, Height());
    Label2->SetLeft(Label2->Left() + gain / 2);
    Label3->SetLeft(Label3->Left() + gain);
    BtCalcul->SetWidth(BtCalcul->Width() + gain);
    for (int row = 0; row < 6; ++row) {
        Ed[row]->SetWidth(Ed[row]->Width() + gain);
        Uni[row]->SetLeft(Uni[row]->Left() + gain);
    }
    SetChoiceButtonWidth(Ed[0]->Width());
}

void TForm1::FormCreate() {
    // Number texts use "." whatever the user's locale (GTK sets the process locale).
    std::setlocale(LC_NUMERIC, "C");
    ReadSettings();
    SetPosition(160, 180);
    // Messages first: the unit lists keep only the items that are unit labels by then.
    ApplyLanguage(0);
    ApplyLanguage(1, LanguageTargets());
    // The fix's texts: its menu item now, its window when it is first opened.
    ReadLanguageAhead(kFixWindow);
    MFix->SetCaption(Msg(kFixUnit, kFixTitle));

    const Rgb field = TextFieldColor(), form = FormColor();
    RowRegistry& reg = Rows();
    reg.entryColour = Rgb{static_cast<std::uint8_t>((field.r + form.r) / 2),
                          static_cast<std::uint8_t>((field.g + form.g) / 2),
                          static_cast<std::uint8_t>((field.b + form.b) / 2)};
    reg.forms[1] = this;
    for (int row = 0; row < 6; ++row) {
        reg.rows[row] = RowControls{Chk[row].get(), Chk2[row].get(), Ed[row].get(), Uni[row].get()};
        Tbol[row] = false;
        Tbol2[row] = false;
        RowUnit[row] = FirstUnit(Uni[row]->Items());
    }
    for (int row = 0; row < 3; ++row) Shared().savedUnitLists[row] = Join(Uni[row]->Items());
    SetFormOriginProvider(OriginOfForm);

    Widen();

    ConfControls() = ConfigurationControls{Conf.get(), Info.get()};
    LoadConfigurationFile();
    Shared().startupComplete = true;
    Conf->SetFocus();
}

void TForm1::FormShow() {
    SharedValues& shared = Shared();
    if (!shared.languageFileMissing) return;
    shared.languageFileMissing = false;
    ShowMsg("Fichier Langage" + shared.languageExtension + ".lng non trouvé", MessageKind::Warning, Left(), Top());
}

void TForm1::FormClose() {
    // The other windows go with the main one; the settings were written as they changed.
    for (int w = 2; w <= 4; ++w)
        if (Form* f = Rows().forms[w]) f->Hide();
    if (Form* figure = OpenedFigureWindow()) figure->Hide();
    if (Form* fix = OpenedFixWindow()) fix->Hide();
}

void TForm1::FormWindowStateChange(bool minimized) {
    RowRegistry& reg = Rows();
    if (minimized) {
        hiddenByMinimise_ = {};
        for (int w = 2; w <= 4; ++w) {
            Form* f = reg.forms[w];
            if (f && f->Visible()) {
                hiddenByMinimise_[w - 2] = true;
                f->Hide();
            }
        }
    } else {
        for (int w = 2; w <= 4; ++w)
            if (hiddenByMinimise_[w - 2] && reg.forms[w]) reg.forms[w]->Show();
        Activate();
    }
}

std::vector<LanguageTarget> TForm1::LanguageTargets() {
    using enum TargetSetting;
    std::vector<LanguageTarget> targets = {
        {0, Caption, nullptr, Label1.get()}, {1, Caption, nullptr, Label2.get()},
        {2, Caption, nullptr, Label3.get()}, {3, AllItems, nullptr, Conf.get()},
        {10, Caption, nullptr, BtCalcul.get()}, {11, Caption, nullptr, BtRaz.get()},
        {12, Menu, nullptr, nullptr, MPrinc.get()}, {13, Caption, nullptr, BtConfig.get()},
        {14, Menu, nullptr, nullptr, nullptr, MPInt},
    };
    for (int row = 0; row < 6; ++row) targets.push_back({4 + row, UnitItems, nullptr, Uni[row].get()});
    return targets;
}

std::string TForm1::DiagnosticText(int first, int last) {
    std::string text = Msg(1, 15);
    const auto boolText = [](bool b) { return std::string(b ? "True" : "False"); };
    for (int row = first; row <= last; ++row) {
        text += "\r\n" + std::to_string(row) + " : ";
        if (row < kTriangleRows) text += boolText(Tbol2[row]) + ", ";
        text += boolText(Tbol[row]) + ", " + RealText(Tvar[row][0]);
    }
    return text;
}

bool TForm1::DiagnosticKey(Form& window, const KeyEvent& key, int first, int last) {
    if (!(key.ctrl && key.key == 'Y')) return false;
    ValidatePending();
    Dialogs().ShowMsg(DiagnosticText(first, last), MessageKind::Information, window.Left() + window.Width(),
                      window.Top());
    return true;
}

void TForm1::OpenHelp() { MAide->Click(); }

bool TForm1::FormKeyDown(const KeyEvent& key) { return DiagnosticKey(*this, key, 0, 5); }

int RunKelvad(int argc, char** argv) {
    InitToolkit(&argc, &argv);
    MessageDialogs dialogs;
    SetDialogs(&dialogs);
    {
        TForm1 form1;
        Form::SetMainForm(&form1);
        // The other windows, created hidden when a configuration is first chosen, with what
        // they take from the start; they are destroyed before the main window when the event
        // loop ends.
        LaterWindows others;
        form1.Show();
        RunMainLoop();
    }
    SetDialogs(nullptr);
    return 0;
}

}  // namespace kelvad
