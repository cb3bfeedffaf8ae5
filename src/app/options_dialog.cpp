// The options dialog, built at run time and laid out in units of the letter "X", and the
// start of the text editor on the configuration file.
#include "app/options_dialog.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include <glib.h>

#include "files/file_locations.h"
#include "files/kelvad_settings.h"
#include "files/settings_file.h"
#include "files/settings_report.h"
#include "state/shared_values.h"
#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "solver/configuration_gtk.h"
#include "values/notation.h"
#include "values/parameter_rows_gtk.h"

namespace kelvad {
namespace {

bool gOptionsOpen = true;  // false while the dialog is shown
OptionsDialogControls* gOpenDialog = nullptr;

// n / 2 rounded to the nearest integer, a half going to the even neighbour.
int HalfRoundedEven(int n) {
    const int q = n / 2;
    if (n % 2 == 0) return q;
    return q % 2 == 0 ? q : q + (n > 0 ? 1 : -1);
}

bool EndsWithCnf(const std::string& name) {
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".cnf") == 0;
}

// The ".cnf" files of the user's directory and of the shipped files (one directory when the
// user's files lie beside the program), each in the directory's own order and a name once,
// without directories, without the other languages' default files and without names that
// are not valid UTF-8.
std::vector<std::string> ConfigurationFiles(const KelvadSettings& settings) {
    std::vector<std::string> excluded;
    const int n = static_cast<int>(settings.languages.size());
    for (int i = 1; i <= n; ++i)
        if (i != settings.chosenLanguage) excluded.push_back(settings.LanguageConfigurationFile(i));

    std::vector<std::string> files;
    for (const std::string& directory : ConfigurationDirectories(CurrentFileLocations())) {
        DIR* dir = opendir(directory.c_str());
        if (!dir) continue;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (!EndsWithCnf(name)) continue;
            // A name that is not valid UTF-8 could only be shown altered, and the altered name,
            // once chosen, would name no file: such files are not offered.
            if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) continue;
            struct stat st {};
            if (stat((directory + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
            if (std::find(excluded.begin(), excluded.end(), name) != excluded.end()) continue;
            if (std::find(files.begin(), files.end(), name) != files.end()) continue;
            files.push_back(name);
        }
        closedir(dir);
    }
    return files;
}


// The dialog and its controls, built from top to bottom.
class OptionsDialog {
public:
    explicit OptionsDialog(const SettingsFile& settings) : form_(FormKind::Dialog) {
        form_.SetCaption(Msg(1, 22));
        if (const Form* main = Rows().forms[1]) form_.SetPosition(main->Left(), main->Top());

        const TextSize x = form_.MeasureText("X");
        const int mx = 2 * x.width;
        const int my = HalfRoundedEven(x.height);

        radius_ = std::make_unique<Entry>(form_, 0, 0, -1, -1);
        file_ = std::make_unique<ComboList>(form_, 0, 0, -1, -1);
        editor_ = std::make_unique<Entry>(form_, 0, 0, -1, -1);
        option_ = std::make_unique<Entry>(form_, 0, 0, -1, -1);
        sun_ = std::make_unique<ComboList>(form_, 0, 0, -1, -1);
        sun_->SetItems({Msg(1, kMsgSunCompact), Msg(1, kMsgSunPrecise)});
        // The list is filled before it is measured, so that it is as wide as its longest name;
        // it is never narrower than an entry, and the editor entry takes its width.
        FillFiles(ReadKelvadSettings(settings));
        const int listWidth = std::max(file_->Width(), radius_->Width());

        struct Pair {
            std::unique_ptr<Label>& label;
            int message;
            Control& field;
            int width;
        };
        Pair pairs[] = {
            {radiusLabel_, 23, *radius_, radius_->Width()},
            {fileLabel_, 51, *file_, listWidth},
            {editorLabel_, 52, *editor_, listWidth},
            {optionLabel_, 53, *option_, option_->Width()},
            {sunLabel_, kMsgSunModel, *sun_, std::max(sun_->Width(), radius_->Width())},
        };
        int bottom = 0;
        int labelsRight = 0;
        for (Pair& pair : pairs) {
            const std::string caption = Msg(1, pair.message);
            pair.label = std::make_unique<Label>(form_, mx, bottom + HalfRoundedEven(3 * my), caption);
            labelsRight = std::max(labelsRight, mx + form_.MeasureText(caption).width);
            const int top = bottom + my;
            pair.field.SetBounds(0, top, pair.width, pair.field.Height());
            bottom = top + pair.field.Height();
        }
        const int left = labelsRight + mx;
        int right = 0;
        for (Pair& pair : pairs) {
            pair.field.SetLeft(left);
            right = std::max(right, left + pair.width);
        }

        const std::string okCaption = Msg(1, 12);
        const TextSize button = Button::DefaultSize(okCaption);
        ok_ = std::make_unique<Button>(form_, (right + mx - button.width) / 2, bottom + my, button.width,
                                       button.height, okCaption);
        ok_->SetModalResult(kMrOk);
        form_.SetDefaultButton(ok_.get());
        bottom = ok_->Top() + ok_->Height();
        form_.SetClientSize(right + mx, bottom + my);

        radius_->SetText(RadiusText(UserRadius()));
        editor_->SetText(Shared().editorProgram);
        option_->SetText(Shared().editorOption);
        sun_->SetItemIndex(Shared().preciseSun ? 1 : 0);
        radius_->SetFocus();

        controls_ = {&form_,         radiusLabel_.get(), radius_.get(),  fileLabel_.get(),
                     file_.get(),    editorLabel_.get(), editor_.get(),  optionLabel_.get(),
                     option_.get(),  sunLabel_.get(),    sun_.get(),     ok_.get()};
    }

    OptionsDialogControls& Controls() { return controls_; }

private:
    void FillFiles(const KelvadSettings& settings) {
        file_->SetItems(ConfigurationFiles(settings));
        file_->SetText(settings.ConfigurationFileName());  // no item of that name: nothing selected
    }

    Form form_;
    std::unique_ptr<Label> radiusLabel_, fileLabel_, editorLabel_, optionLabel_, sunLabel_;
    std::unique_ptr<Entry> radius_, editor_, option_;
    std::unique_ptr<ComboList> file_, sun_;
    std::unique_ptr<Button> ok_;
    OptionsDialogControls controls_;
};

// Writes one key; only the first failure of one OK is shown (they share their cause).
class SettingsWriter {
public:
    SettingsWriter(SettingsFile& settings, const Form& dialog) : settings_(settings), dialog_(dialog) {}

    void String(const char* key, const std::string& value) { Report(settings_.WriteString("CONST", key, value)); }

private:
    void Report(const SettingsResult& result) {
        if (result.Ok() || reported_) return;
        reported_ = true;
        ReportSettingsFailure(result, dialog_.Left(), dialog_.Top());
    }

    SettingsFile& settings_;
    const Form& dialog_;
    bool reported_ = false;
};

std::string RealText15(double v) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// Steps 9 to 13: what OK accepts.
void ApplyOptions(const OptionsDialogControls& c, SettingsFile& settings) {
    const Form& dialog = *c.dialog;
    SettingsWriter write(settings, dialog);

    const ReadResult radius = DecimalNumber(c.radius->Text());
    if (!radius.failed && std::isfinite(radius.value) && radius.value > 0) {
        write.String("Rayon_util", RealText15(radius.value));
        SetUserRadius(radius.value);
        // The sides shown in "Au" or "Cu" change with the radius. A row that shows a
        // relation text (its list disabled) has no value to show again.
        for (int row = 0; row < 3; ++row) {
            const RowControls& rc = Rows().rows[row];
            if (rc.unit && rc.unit->Enabled()) RowUnitChange(row);
        }
    } else {
        Dialogs().ShowMsg(Msg(1, 30), MessageKind::Error, dialog.Left(), dialog.Top());
    }

    // No file selected: the current configuration file stays (the program's directory is
    // no configuration file).
    if (c.file->ItemIndex() >= 0) {
        const std::string selected = c.file->Text();
        if (Form* main = Rows().forms[1]) main->SetCaption("Kelvad - " + selected);
        Shared().configurationFile = ConfigurationFilePath(CurrentFileLocations(), selected);
        write.String("Fic_conf", ReadKelvadSettings(settings).ConfigurationSettingFor(selected));
    }

    if (ComboList* conf = ConfControls().conf)
        for (int i = conf->ItemCount() - 1; i >= 1; --i) conf->DeleteItem(i);
    LoadConfigurationFile();

    SharedValues& shared = Shared();
    // The sun model: every later computation of the sun (the ephemeris window, the figure's
    // sun year and dial) takes it.
    if (const int sun = c.sun->ItemIndex(); sun >= 0 && (sun == 1) != shared.preciseSun) {
        shared.preciseSun = sun == 1;
        write.String(kSunModelKey, shared.preciseSun ? kSunModelPrecise : kSunModelCompact);
    }

    const std::vector<std::string> buttons = {Msg(1, 54), Msg(1, 12)};
    const std::string editor = c.editor->Text();
    if (editor != shared.editorProgram) {
        const std::string text = FormatMsg(Msg(1, 55), {editor, shared.editorProgram});
        if (Dialogs().AskChoice(Msg(1, 11), text, buttons, dialog.Left(), dialog.Top()) == 2) {
            shared.editorProgram = editor;
            write.String("App_conf", editor);
        }
    }
    const std::string option = c.option->Text();
    if (option != shared.editorOption) {
        const std::string text = FormatMsg(Msg(1, 56), {shared.editorOption, option});
        if (Dialogs().AskChoice(Msg(1, 11), text, buttons, dialog.Left(), dialog.Top()) == 2) {
            shared.editorOption = option;
            write.String("Opt_conf", option);
        }
    }
}

}  // namespace

std::string RadiusText(double radius) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, radius, std::chars_format::general, 6);
    if (ec != std::errc()) return {};
    std::string text(buffer, end);
    // "1e-07" is written "1E-7", as every other number of the program.
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text;
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-') sign = "-";
        exponent.erase(0, 1);
    }
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return text.substr(0, e) + "E" + sign + exponent;
}

namespace {

// The blank-separated words of a text.
void AppendWords(const std::string& text, std::vector<std::string>& words) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        const std::size_t stop = text.find_first_of(" \t", start);
        words.push_back(text.substr(start, stop == std::string::npos ? std::string::npos : stop - start));
        at = stop == std::string::npos ? text.size() : stop;
    }
}

}  // namespace

std::vector<std::string> EditorArguments(const std::string& program, const std::string& option,
                                         const std::string& path) {
    // The first word of the editor setting is the program, the others its first arguments
    // ("gedit -s"). A setting that names an executable file as a whole is that program even
    // with a blank in its path: no split could mean anything else for it.
    std::vector<std::string> args;
    if (program.find('/') != std::string::npos && access(program.c_str(), X_OK) == 0) {
        args.push_back(program);
    } else {
        AppendWords(program, args);
        if (args.empty()) args.push_back(program);  // no program: the start fails and says so
    }
    AppendWords(option, args);
    args.push_back(path);
    return args;
}

OptionsDialogControls* OpenOptionsDialog() { return gOpenDialog; }

void MConstClick() {
    if (!gOptionsOpen) return;
    gOptionsOpen = false;
    const FileLocations locations = CurrentFileLocations();
    SettingsFile settings(SettingsPathToRead(locations));
    {
        OptionsDialog dialog(settings);
        gOpenDialog = &dialog.Controls();
        const int result = dialog.Controls().dialog->ShowModal();
        gOpenDialog = nullptr;
        if (result == kMrOk) {
            // The user's own settings file is made only when a setting is kept.
            const std::string path = SettingsPathToWrite(locations);
            if (path != settings.Path()) settings.Load(path);
            ApplyOptions(dialog.Controls(), settings);
        }
    }
    gOptionsOpen = true;
}

void BtConfigClick() {
    SharedValues& shared = Shared();
    // A shipped configuration file is not the user's to change: the editor opens a copy in
    // the user's directory, which Kelvad reads from then on.
    std::string copyError;
    const std::string editable =
        EditableConfigurationFile(CurrentFileLocations(), shared.configurationFile, copyError);
    if (editable.empty()) {
        const ScreenPoint at = FormOrigin(1);
        Dialogs().ShowMsg(FormatMsg(Msg(1, kMsgConfigurationCopyFailed),
                                    {shared.configurationFile, CurrentFileLocations().userDirectory, copyError}),
                          MessageKind::Error, at.left, at.top);
        return;
    }
    shared.configurationFile = editable;
    bool started = false;
    if (!shared.editorProgram.empty()) {
        const std::vector<std::string> args =
            EditorArguments(shared.editorProgram, shared.editorOption, shared.configurationFile);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        GError* error = nullptr;
        // No shell: the path and the program reach the editor whole, blanks included. Not
        // waited for; GLib reaps it.
        started = g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                                &error) != FALSE;
        if (error) g_error_free(error);
    }
    if (!started) {
        const ScreenPoint at = FormOrigin(1);
        Dialogs().ShowMsg(FormatMsg(Msg(1, 24), {shared.editorProgram}), MessageKind::Error, at.left, at.top);
    }
}

}  // namespace kelvad
