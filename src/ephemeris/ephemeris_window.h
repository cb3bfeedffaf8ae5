// The sun ephemeris window (TForm2): the year, the six rows of day, hour, zone, longitude,
// hour angle and declination, and the buttons that compute and reset them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "files/language_gtk.h"
#include "toolkit/controls.h"
#include "values/row_window_gtk.h"

namespace kelvad {

class TForm2 : public RowWindow {
public:
    TForm2();  // the creation steps: language, year, rows 6..11, width gain
    // The same, with `year` in the year box (the year of the program's start when the
    // window is created after it).
    explicit TForm2(int year);
    // The current year of the local clock.
    static int CurrentYear();
    ~TForm2() override;

    // Designed geometry, before the width gain.
    static constexpr int kDesignedWidth = 249;
    static constexpr int kDesignedHeight = 249;
    static constexpr int kDesignedLeft = 918;
    static constexpr int kDesignedTop = 361;

    // Controls, created in tab order (the buttons, BtCalcul and BtRaz, last).
    std::unique_ptr<Label> Label1, Label2, Label3, Label4;
    std::unique_ptr<ComboList> CmbAn;
    std::unique_ptr<CheckBox> ChkJo;
    std::unique_ptr<Entry> EdJo;
    std::unique_ptr<Label> AEdJo;
    std::unique_ptr<CheckBox> ChkHo;
    std::unique_ptr<Entry> EdHo;
    std::unique_ptr<Label> AEdHo;
    std::unique_ptr<CheckBox> ChkFo;
    std::unique_ptr<Entry> EdFo;
    std::unique_ptr<CheckBox> ChkLg;
    std::unique_ptr<ComboList> UniLg;
    std::unique_ptr<Entry> EdLg;
    std::unique_ptr<CheckBox> ChkAh;
    std::unique_ptr<ComboList> UniAh;
    std::unique_ptr<Entry> EdAh;
    std::unique_ptr<CheckBox> ChkDc;
    std::unique_ptr<ComboList> UniDc;
    std::unique_ptr<Entry> EdDc;

    // The year box's check, run when it is left (and by ValidatePending while it has the focus).
    void CmbAnExit();

    // The components a language file can address, by index.
    std::vector<LanguageTarget> LanguageTargets();

private:
    void FormCreate(int year);
    void Widen();
    void BeforeReadingEntries() override { yearReported_ = false; }
    void Calculate() override;
    void SetYearText(const std::string& text);
    void ReportYearWithoutDate(const std::string& text);

    // Set when the year check has just reported a year that forms no date, so that the
    // calculation it ran for does not report it a second time.
    bool yearReported_ = false;
};

// The ephemeris window, reachable once it is built.
extern TForm2* Form2;

}  // namespace kelvad
