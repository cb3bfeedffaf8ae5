// Fixture of the tests of an auxiliary window: the real main window and the window under
// test, a configuration file of their own (so no start-up warning), clean shared state,
// real dialogs, and the settings file beside the test program put back as it was.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "files/program_directory.h"
#include "state/shared_values.h"
#include "messages/message_dialogs.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "values/notation.h"
#include "state/value_table.h"
#include "ui_test_support.h"

namespace kelvad::test {

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The answers the tests give to a dialog.
inline DialogStep Press(int button) { return DialogStep(DialogAction::Press, button); }
inline DialogStep CloseBox() { return DialogStep(DialogAction::CloseBox); }

// Messages, values, configuration, shared values and user radius as at start-up.
void ResetProgramState();

template <typename Window>
class AuxWindowTest : public testing::Test {
protected:
    explicit AuxWindowTest(std::string configurationFile) : configurationFile_(std::move(configurationFile)) {}

    void SetUp() override {
        settingsPath_ = ProgramFile("Kelvad.ini");
        hadSettings_ = std::ifstream(settingsPath_).good();
        if (hadSettings_) savedSettings_ = ReadWhole(settingsPath_);
        std::ofstream(settingsPath_, std::ios::binary) << "[CONST]\nFic_conf=" << configurationFile_ << "\n";
        std::ofstream(ProgramFile(configurationFile_), std::ios::binary) << "Plain\na,b,c,A,B,C\n\n\n---\n";

        ResetProgramState();
        SetDialogs(&dialogs_);
        TakeDialogRecords();

        main_ = std::make_unique<TForm1>();
        form_ = std::make_unique<Window>();
        ShowForm(*main_);
    }

    void TearDown() override {
        form_.reset();
        main_.reset();
        SetDialogs(nullptr);
        ResetProgramState();
        std::remove(ProgramFile(configurationFile_).c_str());
        if (hadSettings_) {
            std::ofstream(settingsPath_, std::ios::binary) << savedSettings_;
        } else {
            std::remove(settingsPath_.c_str());
        }
        EXPECT_EQ(PendingDialogSteps(), 0);
        EXPECT_TRUE(TakeDialogRecords().empty()) << "a dialog was left unchecked";
    }

    // Presses the window's "Calculer", answering the dialogs it opens with `steps`.
    std::vector<DialogRecord> Calculate(const std::vector<DialogStep>& steps = {}) {
        ExpectDialogs(steps);
        Click(*form_->BtCalcul);
        auto records = TakeDialogRecords();
        EXPECT_EQ(records.size(), steps.size());
        return records;
    }

    MessageDialogs dialogs_;
    std::unique_ptr<TForm1> main_;
    std::unique_ptr<Window> form_;

private:
    std::string configurationFile_;
    std::string settingsPath_;
    bool hadSettings_ = false;
    std::string savedSettings_;
};

}  // namespace kelvad::test
