// One problem of kelvad-calc, from its words to its results.
#include "calc/calc_problem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "altitude/sight_reduction.h"
#include "messages/calc_messages.h"
#include "ephemeris/ephemeris_cases.h"
#include "ephemeris/solar_model.h"
#include "gnomonic/gnomonic_projection.h"
#include "messages/message_tables.h"
#include "solver/configuration_file.h"
#include "solver/triangle_calculation.h"
#include "state/shared_values.h"
#include "values/notation.h"
#include "values/row_rules.h"

namespace kelvad {
namespace {

// Pseudo-rows of the words that are not rows of the value table.
constexpr int kEotWord = -2;
constexpr int kLimbWord = -3;
constexpr std::array<const char*, kTriangleRows> kLetters = {"a", "b", "c", "A", "B", "C"};

using Param = CalcParam;

// Unit labels of the unit table, and ASCII spellings for a shell: "deg", "dms", "km", "NM".
int UnitOfLabel(const std::string& label) {
    static const std::pair<const char*, int> kAliases[] = {
        {"deg", kUnitDeg}, {"dms", kUnitDms}, {"km", kUnitKm}, {"NM", kUnitNauticalMile}, {"nm", kUnitNauticalMile}};
    const int unit = UnitIndex(label);
    if (unit >= 0) return unit;
    for (const auto& [alias, number] : kAliases)
        if (label == alias) return number;
    return kNoUnit;
}

std::string UnitList(const std::vector<int>& units) {
    std::string out;
    for (int u : units) out += (out.empty() ? "" : ", ") + UnitLabel(u);
    return out.empty() ? CalcMsg(kCalcNoUnit) : out;
}

std::string NameList(const std::vector<Param>& params) {
    std::string out;
    for (const Param& p : params) out += (out.empty() ? "" : ", ") + p.name;
    return out;
}

std::string OneLine(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') continue;
        out += text[i] == '\n' ? ' ' : text[i];
    }
    return out;
}

// ---- Parameters of each command --------------------------------------------------------------

const std::vector<int> kSideUnits = {kUnitDeg, kUnitDms, kUnitRad, kUnitGrad, kUnitMetre, kUnitKm,
                                     kUnitNauticalMile, kUnitArc, kUnitChord, kUnitYard, kUnitMile};
const std::vector<int> kPlaneSideUnits = {kUnitMetre, kUnitKm, kUnitNauticalMile, kUnitArc, kUnitChord,
                                          kUnitYard, kUnitMile};
const std::vector<int> kAngleUnits = {kUnitDeg, kUnitDms, kUnitRad, kUnitGrad, kUnitHour, kUnitHourAngle};
const std::vector<int> kDegreeUnits = {kUnitDeg, kUnitDms};
const std::vector<int> kNoUnits = {};
const std::vector<int> kHourAngleUnits = {kUnitDeg, kUnitDms, kUnitHour, kUnitHourAngle};
const std::vector<int> kEotUnits = {kUnitDeg, kUnitDms, kUnitHour};

bool Angular(int unit) { return unit == kUnitDeg || unit == kUnitDms || unit == kUnitRad || unit == kUnitGrad; }

std::string TriangleName(const ConfigurationState& conf, int row) {
    return conf.names[row].empty() ? kLetters[row] : conf.names[row];
}

std::vector<Param> TriangleParams(const ConfigurationState& conf) {
    std::vector<Param> params;
    for (int row = 0; row < kTriangleRows; ++row)
        params.push_back({TriangleName(conf, row), row, row < 3 ? (conf.plane ? &kPlaneSideUnits : &kSideUnits) : &kAngleUnits});
    // The letters stay valid where the configuration does not use them for another parameter.
    for (int row = 0; row < kTriangleRows; ++row) {
        const bool taken = std::any_of(params.begin(), params.end(), [&](const Param& p) { return p.name == kLetters[row]; });
        if (!taken) params.push_back({kLetters[row], row, params[row].units});
    }
    return params;
}

const std::vector<Param>& SunParams() {
    static const std::vector<Param> params = {
        {"day", kRowDay, &kNoUnits}, {"hour", kRowHour, &kNoUnits}, {"zone", kRowZone, &kNoUnits},
        {"longitude", kRowLongitude, &kDegreeUnits}, {"hourangle", kRowHourAngle, &kHourAngleUnits},
        {"declination", kRowDeclination, &kDegreeUnits}, {"eot", kEotWord, &kEotUnits}};
    return params;
}

// The true altitude has no row of its own: like a configuration's HR link, it is side a
// shown as its complement.
constexpr int kTrueAltitudeRow = kRowA;

const std::vector<Param>& SightParams() {
    static const std::vector<Param> params = {
        {"Hi", kRowInstrument, &kDegreeUnits}, {"collimation", kRowCollimation, &kDegreeUnits},
        {"eye", kRowEyeHeight, &kNoUnits}, {"Ht", kTrueAltitudeRow, &kDegreeUnits}, {"limb", kLimbWord, &kNoUnits}};
    return params;
}

const std::vector<Param>& DialParams() {
    static const std::vector<Param> params = {
        {"G", kRowGnomon, &kNoUnits}, {"X", kRowX, &kNoUnits}, {"Y", kRowY, &kNoUnits},
        {"site", kRowSite, &kDegreeUnits}, {"azimuth", kRowAzimuth, &kDegreeUnits}};
    return params;
}

constexpr const char* kLimbs[3] = {"centre", "lower", "upper"};

// ---- Ranges, as the error message states them --------------------------------------------------

std::string RangeText(const ConfigurationState& conf, int row, const std::string& n) {
    if (row < 3) {
        if (conf.plane) return n + " > 0";
        return conf.complement[row] ? "-90° < " + n + " < 90°" : "0° < " + n + " < 180°";
    }
    if (row < kTriangleRows) {
        const int s = conf.orientation != 0 ? std::abs(conf.SignCodeOfRow(row)) : 0;
        if (s == 1) return "-180° < " + n + " < 180°, " + n + " ≠ 0°";
        if (s == 2) return "0° < " + n + " < 360°, " + n + " ≠ 180°";
        return "0° < " + n + " < 180°";
    }
    switch (row) {
        case kRowHour: return "00:00:00 ≤ " + n + " ≤ 24:00:00";
        case kRowZone: return "-12:00 ≤ " + n + " ≤ 12:00, " + CalcMsg(kCalcWholeHours);
        case kRowLongitude:
        case kRowHourAngle: return "-180° ≤ " + n + " ≤ 180°";
        case kRowDeclination: return "-23.5° ≤ " + n + " ≤ 23.5°";
        case kRowInstrument: return "-1° ≤ " + n + " ≤ 90°";
        case kRowCollimation: return "-1° ≤ " + n + " ≤ 1°";
        case kRowEyeHeight: return "0 ≤ " + n + " ≤ 100";
        case kRowGnomon: return n + " > 0";
        case kRowX: return n + " ≠ 0";
        case kRowSite: return "0° < " + n + " < 90°";
        case kRowAzimuth: return "-180° < " + n + " < 180°, " + n + " ≠ 0°";
        default: return {};
    }
}

// What a value of `param` in `unit` must look like. The plain numbers (eye height, gnomon,
// X, Y) carry unit 0 without being angles: a decimal number.
std::string FormatHelp(const Param& param, int unit) {
    if (param.units->empty() && unit == kUnitDeg) return CalcMsg(kCalcDecimal);
    if (unit == kDateUnit) return CalcMsg(kCalcDateFormat);
    const std::string hint = UnitHint(unit);
    return hint.empty() ? CalcMsg(kCalcDecimal) : hint;
}

// ---- One problem --------------------------------------------------------------------------

struct Assignment {
    const Param* param = nullptr;
    std::string value;
    int unit = kNoUnit;  // kNoUnit: the row's own
};

class Problem {
public:
    Problem(CalcContext& context, CalcCommand command, const CalcOptions& options)
        : context_(context), command_(command), options_(options) {}

    CalcOutcome Solve(const std::vector<std::string>& words);

private:
    bool Fail(std::string message, int status = kCalcBadInput) {
        outcome_.status = status;
        outcome_.message = std::move(message);
        return false;
    }
    bool LoadConfiguration();
    bool ReadWords(const std::vector<std::string>& words);
    bool ChooseYear();
    void PrepareState();
    bool ReadValues();
    // The sight: read, reduced once.
    bool SolveSight();
    // A solution of the problem, unless one of its results is no finite number (then the
    // problem fails, naming it).
    bool Keep(CalcSolution&& solution);
    // The triangle: read, computed once, every answer printed from the one result.
    bool SolveTriangle();
    // The sun: read, computed once, each day offered printed with what follows it.
    bool SolveSun();
    bool AddEquationOfTime(CalcSolution& solution);
    // A search that ran out of steps kept its estimate: the result stands, the report is a warning.
    void Warn(const CoreMessage& message);
    bool RunSight(CalcSolution& solution);
    // The dial: read, computed once, each solution printed from the one result.
    bool SolveDial();
    // The messages a computation returned: one that says the data admit no answer, or an error,
    // ends the problem; an explanation goes beside the result.
    bool TakeMessages(const std::vector<CoreMessage>& messages, CalcSolution& solution);
    // The messages of the run so far: a bad-input or no-solution message ends it.
    void AddRow(CalcSolution& solution, int row);
    // The unit of a row before any "@unit".
    int DefaultUnit(int row) const {
        if (row >= 0 && row < kTriangleRows) return base_->units[row];
        if (row == kRowDay) return kDateUnit;
        if (row == kRowHour || row == kRowZone) return kUnitHour;
        return kUnitDeg;
    }
    const Assignment* Given(int row) const {
        for (const Assignment& a : given_)
            if (a.param->row == row && !a.value.empty()) return &a;
        return nullptr;
    }

    CalcContext& context_;
    CalcCommand command_;
    CalcOptions options_;
    CalcOutcome outcome_;
    const CalcConfiguration* base_ = nullptr;
    const std::vector<Param>* params_ = nullptr;
    std::vector<Assignment> given_;
    int limb_ = 0;
    int year_ = 0;
    std::string notFinite_;  // the first result of the run that is no finite number

    // The sun model of this problem: --sun, else the settings' model; DUT1 from the settings.
    SunModel Sun() const {
        SunModel sun = context_.sun;
        if (options_.sun) sun.kind = *options_.sun;
        return sun;
    }
};

CalcConfiguration BuiltIn(bool plane) {
    CalcConfiguration c;
    c.state.plane = plane;
    for (int row = 0; row < kTriangleRows; ++row) c.units[row] = row < 3 && plane ? kUnitMetre : kUnitDeg;
    return c;
}

// The plane flag given as an option on top of a configuration.
void MakePlane(CalcConfiguration& c) {
    if (c.state.plane) return;
    c.state.plane = true;
    for (int k = 0; k < 3; ++k) {
        c.state.complement[k] = false;
        if (Angular(c.units[k])) c.units[k] = kUnitMetre;
    }
}

bool Problem::LoadConfiguration() {
    // Only the triangle is dressed by a configuration.
    if (command_ != CalcCommand::Triangle) options_.config.reset();
    const std::string key = (options_.plane ? "P" : "S") + (options_.config ? ":" + *options_.config : std::string());
    if (const auto known = context_.configurations.find(key); known != context_.configurations.end()) {
        base_ = &known->second;
        return true;
    }
    CalcConfiguration c = BuiltIn(options_.plane);
    if (options_.config) {
        const std::string& name = *options_.config;
        const ConfigurationFileLines file = ReadConfigurationFile(context_.configurationFile);
        if (file.status != ConfigurationFileStatus::Read) {
            const std::size_t slash = context_.configurationFile.rfind('/');
            return Fail(FormatMsg(Msg(1, 27), {context_.configurationFile.substr(slash + 1)}));
        }
        const ConfigurationList list = ParseConfigurationList(file.lines);
        const std::optional<std::size_t> block = FindConfigurationBlock(list, name);
        if (!block) {
            const std::size_t slash = context_.configurationFile.rfind('/');
            return Fail(FormatMsg(CalcMsg(kCalcNoConfiguration), {QuotedPart(name), context_.configurationFile.substr(slash + 1)}));
        }
        const ConfigurationBlockContent content = ParseConfigurationBlock(file.lines, list.blocks[*block], list.version);
        c = BuiltIn(content.plane);
        for (int k = 0; k < kTriangleRows; ++k) c.state.names[k] = content.namePresent[k] ? content.names[k] : "";
        c.state.complement = content.complement;
        c.state.signCode = content.signCode;
        c.state.orientation = content.orientation;
        if (content.hasUnitsAndValues) {
            for (int k = 0; k < kTriangleRows; ++k) {
                const int unit = content.units[k].empty() ? kNoUnit : UnitIndex(content.units[k]);
                const std::vector<int>& accepted = k < 3 ? (c.state.plane ? kPlaneSideUnits : kSideUnits) : kAngleUnits;
                if (std::find(accepted.begin(), accepted.end(), unit) != accepted.end()) c.units[k] = unit;
                c.values[k] = content.values[k];
            }
        }
        if (options_.plane) MakePlane(c);
    }
    c.params = TriangleParams(c.state);
    base_ = &context_.configurations.emplace(key, std::move(c)).first->second;
    return true;
}

bool Problem::ReadWords(const std::vector<std::string>& words) {
    switch (command_) {
        case CalcCommand::Triangle: params_ = &base_->params; break;
        case CalcCommand::Sun: params_ = &SunParams(); break;
        case CalcCommand::Sight: params_ = &SightParams(); break;
        case CalcCommand::Dial: params_ = &DialParams(); break;
    }
    const std::vector<Param>& params = *params_;
    given_.reserve(words.size());
    for (const std::string& word : words) {
        const std::size_t equals = word.find('=');
        std::string_view name, rest;
        if (equals == std::string::npos) {
            // The day of `sun` may stand alone.
            if (command_ != CalcCommand::Sun) return Fail(FormatMsg(CalcMsg(kCalcBadWord), {QuotedPart(word)}));
            name = "day";
            rest = word;
        } else {
            name = std::string_view(word).substr(0, equals);
            rest = std::string_view(word).substr(equals + 1);
        }
        const auto p = std::find_if(params.begin(), params.end(), [&](const Param& q) { return q.name == name; });
        if (p == params.end()) return Fail(FormatMsg(CalcMsg(kCalcUnknownParameter), {QuotedPart(name), NameList(params)}));
        for (const Assignment& a : given_)
            if (a.param->row == p->row) return Fail(FormatMsg(CalcMsg(kCalcTwice), {QuotedPart(name)}));
        Assignment a;
        a.param = &*p;
        const std::size_t at = rest.rfind('@');
        if (at != std::string_view::npos) {
            const std::string label(rest.substr(at + 1));
            a.unit = UnitOfLabel(label);
            if (std::find(p->units->begin(), p->units->end(), a.unit) == p->units->end())
                return Fail(FormatMsg(CalcMsg(kCalcUnknownUnit), {QuotedPart(label), std::string(name), UnitList(*p->units)}));
            rest = rest.substr(0, at);
        }
        if (p->row == kLimbWord) {
            const auto limb = std::find_if(std::begin(kLimbs), std::end(kLimbs), [&](const char* l) { return rest == l; });
            if (limb == std::end(kLimbs))
                return Fail(FormatMsg(CalcMsg(kCalcBadValue), {QuotedPart(rest), std::string(name), "centre, lower, upper"}));
            limb_ = static_cast<int>(limb - std::begin(kLimbs));
        } else if (rest.empty() && at == std::string_view::npos) {
            return Fail(FormatMsg(CalcMsg(kCalcBadValue), {std::string(rest), std::string(name), FormatHelp(*p, DefaultUnit(p->row))}));
        }
        a.value = rest;
        given_.push_back(std::move(a));
    }
    return true;
}

// The year of the sun's searches and of its day: the option, else the year written in the
// day, else this year.
bool Problem::ChooseYear() {
    year_ = options_.year;
    if (year_ == 0)
        if (const Assignment* day = Given(kRowDay)) {
            const std::size_t slash = day->value.rfind('/');
            if (slash != std::string::npos && day->value.find('/') != slash) year_ = YearOfText(day->value.substr(slash + 1));
        }
    if (year_ == 0) year_ = context_.currentYear;
    if (year_ < 1900 || year_ > 2099) return Fail(CalcMsg(kCalcYearRange));
    return true;
}

void Problem::PrepareState() {
    ClearValueTable();
    Config() = base_->state;
    ConfigurationState& conf = Config();
    for (int row = 0; row < kTriangleRows; ++row) RowUnit[row] = base_->units[row];
    RowUnit[kRowDay] = kDateUnit;
    RowUnit[kRowHour] = RowUnit[kRowZone] = kUnitHour;
    if (command_ == CalcCommand::Sight) {
        conf.link[kLinkHR] = kTrueAltitudeRow;
        conf.complement[kTrueAltitudeRow] = true;
        conf.names[kTrueAltitudeRow] = "Ht";
    }
    for (const Assignment& a : given_)
        if (a.unit != kNoUnit && a.param->row >= 0) RowUnit[a.param->row] = a.unit;
    if (command_ == CalcCommand::Sun) Shared().yearBoxText = std::to_string(year_);
    SetUserRadius(options_.radius ? *options_.radius : context_.radius);
}

bool Problem::ReadValues() {
    // The words' values, and the configuration's values the words do not replace (they count
    // as given, as in the window), read in the order of the rows.
    std::array<const Assignment*, kRowCount> byRow{};
    std::size_t count = 0;
    for (const Assignment& a : given_)
        if (!a.value.empty() && a.param->row >= 0) {
            byRow[static_cast<std::size_t>(a.param->row)] = &a;
            ++count;
        }
    std::array<Assignment, kTriangleRows> fromConfiguration;
    if (command_ == CalcCommand::Triangle)
        for (int row = 0; row < kTriangleRows; ++row)
            if (!base_->values[row].empty() && !Given(row)) {
                const auto r = static_cast<std::size_t>(row);
                fromConfiguration[r] = {&base_->params[r], base_->values[row], kNoUnit};
                byRow[r] = &fromConfiguration[r];
                ++count;
            }
    std::array<const Assignment*, kRowCount> order{};
    std::size_t n = 0;
    for (const Assignment* a : byRow)
        if (a) order[n++] = a;
    // Collimation unknown with too little else: the window enters 0 there, so does the command.
    if (command_ == CalcCommand::Sight && count == 2 && !Given(kRowCollimation)) {
        Tvar[kRowCollimation][0] = 0;
        Tbol[kRowCollimation] = true;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Assignment* a = order[i];
        const int row = a->param->row;
        const ReadResult r = StrToVal(a->value, NotationOf(row));
        // A length in arcs or chords of the user radius may be out of reach through the radius
        // as much as through the value (a number that reads, turned into no angle): the
        // message names both.
        if (RowUnit[row] == kUnitArc || RowUnit[row] == kUnitChord) {
            bool outOfReach = !DecimalNumber(a->value).failed;
            if (!r.failed) {
                Tvar[row][0] = r.value;
                outOfReach = !std::isfinite(r.value) || CheckRowRange(row).rejected;
            }
            if (outOfReach)
                return Fail(FormatMsg(CalcMsg(kCalcRadiusRange),
                                      {a->param->name, QuotedPart(a->value), ShortestText(UserRadius())}));
        }
        if (r.failed) return Fail(FormatMsg(CalcMsg(kCalcBadValue), {QuotedPart(a->value), a->param->name, FormatHelp(*a->param, RowUnit[row])}));
        Tvar[row][0] = r.value;
        // An angle that contradicts the orientation in force is refused by its range too.
        if (CheckRowRange(row).rejected) return Fail(FormatMsg(CalcMsg(kCalcRange), {a->param->name, QuotedPart(a->value), RangeText(Config(), row, a->param->name)}));
        if (command_ == CalcCommand::Sight && row == kTrueAltitudeRow) {
            Tbol2[row] = true;
        } else {
            Tbol[row] = true;
        }
    }
    return true;
}

// The core's messages that say the data, though valid, admit no answer (the windows show some
// of them as errors): "Pas de solution", no date for a value, a declination the year never
// reaches, a true altitude that cannot be observed, a result outside its range.
struct MessageRef {
    int unit, index;
};
constexpr MessageRef kNoAnswerMessages[] = {{1, 21}, {2, 10}, {2, 17}, {3, 1}, {3, 3}};

bool Problem::TakeMessages(const std::vector<CoreMessage>& messages, CalcSolution& solution) {
    for (const CoreMessage& m : messages) {
        const bool noAnswer = std::any_of(std::begin(kNoAnswerMessages), std::end(kNoAnswerMessages),
                                          [&](const MessageRef& r) { return r.unit == m.unit && r.index == m.index; });
        if (m.kind != MessageKind::Information && noAnswer) return Fail(OneLine(m.Text()), kCalcNoSolution);
        if (m.kind == MessageKind::Error) return Fail(OneLine(m.Text()));
        if (m.kind == MessageKind::Warning) return Fail(OneLine(m.Text()), kCalcNoSolution);
        solution.notes.push_back(OneLine(m.Text()));
    }
    return true;
}

void Problem::AddRow(CalcSolution& solution, int row) {
    const Param* param = nullptr;
    for (const Param& p : *params_)
        if (p.row == row && !param) param = &p;
    std::string name = param ? param->name : std::string();
    if (command_ == CalcCommand::Sun && row < kTriangleRows) name = row == HourAngleRow() ? "hourangle" : "declination";
    const RowNotation notation = NotationOf(row);
    // A triangle's row at the marker is undetermined: it shows its relation to its partner.
    const bool marker = IsUndeterminedMarker(Tvar[row][0]);
    const bool relation = command_ == CalcCommand::Triangle && marker && std::isfinite(Tvar[row][0]);
    const double value = command_ == CalcCommand::Triangle ? DisplayVal(row) : Tvar[row][0];
    CalcValue result{name, {}, std::nullopt};
    if (relation) {
        result.text = RelationText(row);
    } else {
        result.number = DecimalValueInUnit(notation, value);
        // A result too large for a double (or none at all) is never printed as inf or nan.
        if (!std::isfinite(value) || (result.number && !std::isfinite(*result.number))) {
            if (notFinite_.empty()) notFinite_ = name;
            return;
        }
        result.text = ValToStr(notation, 6, value);
    }
    // A unit of its own choice follows the value as it would be typed, so a result reads back.
    const bool fixed = param && param->units->empty();
    if (!fixed && RowUnit[row] != kUnitDeg && !marker) result.text += "@" + UnitLabel(RowUnit[row]);
    for (CalcValue& v : solution.values)
        if (v.name == name) {
            v = std::move(result);
            return;
        }
    solution.values.push_back(std::move(result));
}

bool Problem::SolveTriangle() {
    int mask = 0, count = 0;
    for (int row = 0; row < kTriangleRows; ++row)
        if (Tbol[row]) {
            mask += 1 << row;
            ++count;
        }
    if (count != 3) return Fail(FormatMsg(CalcMsg(kCalcCount), {"3", std::to_string(count)}));
    // One computation; every answer to its questions is printed from its result.
    TriangleInput input = TriangleInputOfRows(mask);
    input.working = options_.explain;
    const TriangleResult result = ComputeTriangle(input);
    outcome_.triangle = SolvedTriangle{result, 0, input};
    if (!result.Solved()) {
        outcome_.working = result.solution.working;
        return Fail(Msg(1, kMsgNoSolution), kCalcNoSolution);
    }
    std::vector<std::string> notes;
    for (const CoreMessage& note : result.solution.notes) notes.push_back(OneLine(note.Text()));

    // The answers in the order the window's questions would take them: the first buttons first,
    // then each other button of the orientation, then of the choice.
    const int orientations = result.orientation ? 2 : 1;
    const int choices = result.choice ? 2 : 1;
    const int signCodeA = Config().signCode[0];
    for (int choice = 1; choice <= choices; ++choice)
        for (int orientation = 1; orientation <= orientations; ++orientation) {
            const int column = result.choice ? result.ColumnOfButton(choice) : 0;
            const std::array<double, kTriangleRows> triangle = result.Triangle(column);
            for (int row = 0; row < kTriangleRows; ++row) Tvar[row][0] = triangle[row];
            if (result.orientation) Config().orientation = OrientationOfAnswer(signCodeA, orientation);
            CalcSolution solution;
            solution.values.reserve(kTriangleRows);
            solution.notes = notes;
            // The working of this triangle: the common steps and those of its own solution.
            for (const WorkingStep& step : result.solution.working)
                if (step.solution == 0 || !result.choice || step.solution == column + 1) solution.working.push_back(step);
            notFinite_.clear();
            for (int row = 0; row < kTriangleRows; ++row)
                if (!Tbol[row]) AddRow(solution, row);
            if (!Keep(std::move(solution))) return false;
        }
    return true;
}

bool Problem::SolveSun() {
    if (const Assignment* eot = Given(kEotWord)) {
        if (given_.size() != 1) return Fail(FormatMsg(CalcMsg(kCalcCount), {"1", std::to_string(given_.size())}));
        RowUnit[kRowDeclination] = eot->unit == kNoUnit ? kUnitDeg : eot->unit;
        const ReadResult r = StrToVal(eot->value, NotationOf(kRowDeclination));
        if (r.failed) return Fail(FormatMsg(CalcMsg(kCalcBadValue), {QuotedPart(eot->value), "eot", FormatHelp(*eot->param, RowUnit[kRowDeclination])}));
        // Every day of the year with that equation of time, each a solution.
        Working working;
        const DaySearch search = FindDays(Sun(), SunQuantityKind::EquationOfTime, r.value, 0.0, year_,
                                          options_.explain ? &working : nullptr);
        if (!search.inRange) return Fail(Msg(2, 10), kCalcNoSolution);  // "Aucune date ne peut fournir ces valeurs"
        for (const CoreMessage& note : search.notes) Warn(note);
        for (double day : search.days) {
            CalcSolution solution;
            solution.working = working;
            Tvar[kRowDay][0] = day;
            AddRow(solution, kRowDay);
            outcome_.solutions.push_back(std::move(solution));
        }
        return true;
    }
    const std::string yearText = std::to_string(year_);
    if (Tbol[kRowDay] && !PutDayInYear(yearText)) return Fail(OneLine(DayNotInYearText(yearText)));
    const int mask = EphemerisMask();
    if (TooFewEphemerisData(mask)) return Fail(OneLine(Msg(2, 5)));

    // One computation; each day it offers is a solution, with the steps that follow that day.
    EphemerisInput input = EphemerisInputOfRows(mask, year_, Sun());
    input.working = options_.explain;
    const EphemerisResult result = ComputeEphemeris(input);
    const std::vector<std::vector<EphemerisEvent>> noChoice(1);
    const auto& branches = result.dayOffer ? result.afterChoice : noChoice;
    double rows[kRowCount];
    for (int row = 0; row < kRowCount; ++row) rows[row] = Tvar[row][0];
    for (std::size_t k = 0; k < branches.size(); ++k) {
        const std::vector<EphemerisEvent>& branch = branches[k];
        for (int row = 0; row < kRowCount; ++row) Tvar[row][0] = rows[row];
        CalcSolution solution;
        // The working: the common steps, then those of the day this solution takes.
        solution.working = result.working;
        if (k < result.workingAfterChoice.size())
            solution.working.insert(solution.working.end(), result.workingAfterChoice[k].begin(),
                                    result.workingAfterChoice[k].end());
        notFinite_.clear();
        for (const auto* events : {&result.events, &branch})
            for (const EphemerisEvent& e : *events) {
                if (e.row >= 0) {
                    Tvar[e.row][0] = e.value;
                    AddRow(solution, e.row);
                } else if (e.searchReport) {
                    Warn(e.message);
                } else if (!TakeMessages({e.message}, solution)) {
                    return false;
                }
            }
        if (!AddEquationOfTime(solution)) return false;
        if (!Keep(std::move(solution))) return false;
    }
    return true;
}

// The equation of time at the instant, once day and hour are known (universal time when the
// zone is not).
bool Problem::AddEquationOfTime(CalcSolution& solution) {
    const bool hourKnown = Tbol[kRowHour] || std::any_of(solution.values.begin(), solution.values.end(),
                                                          [](const CalcValue& v) { return v.name == "hour"; });
    if (Tbol[kRowDay] && hourKnown) {
        const double ut = Tvar[kRowHour][0] - (Tbol[kRowZone] ? Tvar[kRowZone][0] : 0.0);
        RowNotation notation;
        notation.unit = kUnitDeg;
        for (const Assignment& a : given_)
            if (a.param->row == kEotWord && a.unit != kNoUnit) notation.unit = a.unit;
        const double eot = SunQuantity(Sun(), SunQuantityKind::EquationOfTime, Tvar[kRowDay][0], ut,
                                       options_.explain ? &solution.working : nullptr);
        if (!std::isfinite(eot)) return Fail(FormatMsg(CalcMsg(kCalcNotFinite), {"eot"}));
        const std::string text = ValToStr(notation, 6, eot);
        solution.values.push_back({"eot", notation.unit == kUnitDeg ? text : text + "@" + UnitLabel(notation.unit),
                                   DecimalValueInUnit(notation, eot)});
    }
    return true;
}

void Problem::Warn(const CoreMessage& message) {
    // Once per problem, however many solutions repeat it.
    std::string text = OneLine(message.Text());
    if (std::find(outcome_.warnings.begin(), outcome_.warnings.end(), text) == outcome_.warnings.end())
        outcome_.warnings.push_back(std::move(text));
}

bool Problem::RunSight(CalcSolution& solution) {
    SightInput input = SightInputOfRows(limb_, AltitudeMask());
    input.working = options_.explain;
    const SightResult result = ReduceSight(input);
    solution.working = result.working;
    if (!TakeMessages(result.messages, solution)) {
        outcome_.working = result.working;
        return false;
    }
    if (const int row = WriteSightResult(result); row >= 0) AddRow(solution, row);
    return true;
}

bool Problem::SolveDial() {
    // One computation; each sign of a free root is a solution of its own, the positive first.
    GnomonicInput input = GnomonicInputOfRows(GnomonMask());
    input.working = options_.explain;
    const GnomonicResult result = ProjectGnomon(input);
    CalcSolution explained;
    if (!TakeMessages(result.messages, explained)) return false;
    for (std::size_t k = 0; k < result.solutions.size(); ++k) {
        const auto& values = result.solutions[k];
        CalcSolution solution = explained;
        // The working of this sign of the root: the common steps and its own.
        const int number = result.solutions.size() > 1 ? static_cast<int>(k) + 1 : 0;
        for (const WorkingStep& step : result.working)
            if (step.solution == 0 || step.solution == number) solution.working.push_back(step);
        notFinite_.clear();
        for (const GnomonValue& value : values) {
            const int row = GnomonicRowOf(value.quantity);
            Tvar[row][0] = value.value;
            AddRow(solution, row);
        }
        if (!Keep(std::move(solution))) return false;
    }
    return true;
}

bool Problem::Keep(CalcSolution&& solution) {
    if (!notFinite_.empty()) return Fail(FormatMsg(CalcMsg(kCalcNotFinite), {notFinite_}));
    outcome_.solutions.push_back(std::move(solution));
    return true;
}

bool Problem::SolveSight() {
    CalcSolution solution;
    notFinite_.clear();
    if (!RunSight(solution)) return false;
    return Keep(std::move(solution));
}

CalcOutcome Problem::Solve(const std::vector<std::string>& words) {
    if (!LoadConfiguration() || !ReadWords(words) || !ChooseYear()) return std::move(outcome_);
    // The computations return their results, messages and questions as data, and each command
    // prints every answer from them: nothing is shown or asked on the way.
    PrepareState();
    bool solved = ReadValues();
    if (solved) {
        switch (command_) {
            case CalcCommand::Triangle: solved = SolveTriangle(); break;
            case CalcCommand::Sun: solved = SolveSun(); break;
            case CalcCommand::Sight: solved = SolveSight(); break;
            case CalcCommand::Dial: solved = SolveDial(); break;
        }
    }
    if (!solved) outcome_.solutions.clear();
    return std::move(outcome_);
}

}  // namespace

std::string ShortestText(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string QuotedPart(std::string_view word) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < word.size(); ++characters) {
        if (characters == kQuotedCharacters) return std::string(word.substr(0, end)) + "…";
        // A character is its lead byte and the continuation bytes (10xxxxxx) after it.
        ++end;
        while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(word);
}

CalcOutcome SolveProblem(CalcContext& context, CalcCommand command, const CalcOptions& options,
                         const std::vector<std::string>& words) {
    return Problem(context, command, options).Solve(words);
}

}  // namespace kelvad
