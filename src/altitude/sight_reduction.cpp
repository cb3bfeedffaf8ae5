// The corrections of a sextant sight of the sun and the calculation of the sun altitude
// window: any one of instrument altitude, collimation, eye height and true altitude from the others.
#include "altitude/sight_reduction.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "messages/message_tables.h"
#include "messages/working_messages.h"
#include "state/configuration_state.h"
#include "values/row_rules.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180;

// Every message of the sight reduction is shown as an error.
CoreMessage SightMessage(int unit, int message) { return CoreMessage{unit, message, MessageKind::Error, -1, {}}; }

// The row of the true altitude when the HR link designates a main-window parameter, else -1.
int TrueAltitudeRow() {
    const int link = Config().link[kLinkHR];
    return link >= 0 && link < kTriangleRows ? link : -1;
}

// Bits of the mask.
constexpr int kHi = 1, kCo = 2, kHe = 4, kHt = 8;

// The working of a reduction: every correction with its formula, its numbers and its value.
struct SightWorking {
    Working* out;  // nullptr: nothing recorded
    void Step(const char* quantity, int rule, const std::string& formula, std::optional<std::string> substituted,
              double value, int row = -1) const {
        if (!out) return;
        out->push_back(WorkingStep{quantity, CoreMessage{kWorkingUnit, rule, MessageKind::Information, -1, {}},
                                   formula, std::move(substituted), value,
                                   row == kRowEyeHeight ? WorkingStep::Kind::Length : WorkingStep::Kind::Angle, row, 0});
    }
    // The refraction at apparent altitude `a`, as Refraction computes it.
    void RefractionStep(double a) const {
        const std::string x = ExactNumber(a);
        Step("R", kWorkRefraction, "R = (1/60)° / tan(Ha + 7.31 / (Ha + 4.41))",
             "(1/60)/tan(" + x + "+7.31/(" + x + "+4.41))", Refraction(a));
    }
    void DipStep(double eyeHeight) const {
        Step("dip", kWorkDip, "dip = " + ExactNumber(kDipPerRootMetre) + "° √h",
             ExactNumber(kDipPerRootMetre) + "*sqrt(" + ExactNumber(eyeHeight) + ")", Dip(eyeHeight));
    }
    void SemiDiameterStep(double limb) const {
        Step("sd", kWorkSemiDiameter, "sd = ±16′", ExactNumber(limb), limb);
    }
};

}  // namespace

double LimbCorrection(int item) { return item >= 0 && item < 3 ? kLimbCorrections[item] : 0.0; }

double Dip(double eyeHeight) { return kDipPerRootMetre * std::sqrt(eyeHeight); }

double Refraction(double apparent) {
    return (1.0 / 60) / std::tan((apparent + 7.31 / (apparent + 4.41)) * kRadPerDeg);
}

double TrueFromApparent(double apparent) { return apparent - Refraction(apparent); }

ApparentSearch SearchApparentAltitude(double trueAltitude) {
    const double t = trueAltitude;
    double a0 = t;
    double f0 = TrueFromApparent(a0) - t;
    double a1 = a0 - f0;
    double f1 = TrueFromApparent(a1) - t;
    double a = a1;
    int step = 0;
    for (int i = 0; i <= 5; ++i) {
        step = i;
        // Equal values leave the secant without a slope: the pair cannot tell more than it has.
        if (f1 == f0) break;
        a = (f1 * a0 - f0 * a1) / (f1 - f0);
        if (std::fabs(a - a0) <= kSecantTolerance || std::fabs(a - a1) <= kSecantTolerance) break;
        if (std::fabs(a - a0) < std::fabs(a - a1)) {
            a1 = a;
            f1 = TrueFromApparent(a) - t;
        } else {
            a0 = a;
            f0 = TrueFromApparent(a) - t;
        }
    }
    return {a, step == 5};
}

int AltitudeMask(int* count) {
    const int htRow = TrueAltitudeRow();
    int mask = 0;
    if (Tbol[kRowInstrument]) mask |= kHi;
    if (Tbol[kRowCollimation]) mask |= kCo;
    if (Tbol[kRowEyeHeight]) mask |= kHe;
    if (htRow >= 0 && Tbol2[htRow]) mask |= kHt;
    if (count) *count = std::popcount(static_cast<unsigned>(mask));
    return mask;
}

SightResult ReduceSight(const SightInput& in) {
    SightResult r;
    const auto fail = [&r](int unit, int message) {
        r.messages.push_back(SightMessage(unit, message));
        return r;
    };
    const double limb = LimbCorrection(in.limbItem);
    const int mask = in.mask;
    if (std::popcount(static_cast<unsigned>(mask)) < 3) return fail(1, 18);
    if (mask == 15) return fail(1, 19);
    if ((mask == 7 || mask == 11) && in.instrument + in.collimation < 0) return fail(3, 2);

    // The apparent altitude of a true one, the search's step limit noted on the way.
    const auto apparent = [&r](double trueAltitude) {
        const ApparentSearch search = SearchApparentAltitude(trueAltitude);
        if (search.stepLimitReached) r.messages.push_back(SightMessage(3, 0));
        return search.apparent;
    };
    const double hi = in.instrument, co = in.collimation, he = in.eyeHeight, ht = in.trueAltitude;
    const SightWorking w{in.working ? &r.working : nullptr};
    const std::string Hi = ExactNumber(hi), Co = ExactNumber(co), Ht = ExactNumber(ht), Sd = ExactNumber(limb);
    // The apparent altitude of the true altitude, found by the search (no formula to show).
    const auto searched = [&](double x) {
        const double a = apparent(x);
        w.Step("Ha", kWorkApparentSearch, "Ha − R(Ha) = Ht − sd", std::nullopt, a);
        w.RefractionStep(a);
        return a;
    };
    switch (mask) {
        case 7: {
            // Without a linked parameter there is nowhere to put the true altitude.
            if (!in.trueAltitudeLinked) return r;
            const double dip = Dip(he), a = hi + co - dip;
            r.row = kSightTrueAltitude;
            r.value = TrueFromApparent(a) + limb;
            if (w.out) {
                w.Step("Hi + co", kWorkCollimation, "Hi + co", Hi + "+" + Co, hi + co);
                w.DipStep(he);
                w.Step("Ha", kWorkApparent, "Ha = Hi + co − dip", Hi + "+" + Co + "-" + ExactNumber(dip), a);
                w.RefractionStep(a);
                w.SemiDiameterStep(limb);
                w.Step("Ht", kWorkTrueAltitude, "Ht = Ha − R + sd",
                       ExactNumber(a) + "-" + ExactNumber(Refraction(a)) + "+" + Sd, r.value);
            }
            break;
        }
        case 11: {
            w.SemiDiameterStep(limb);
            double x = ht - limb;
            w.Step("Ht − sd", kWorkTrueAltitude, "Ht − sd", Ht + "-" + Sd, x);
            // At or below -1 degree the sun is not observable: no refraction is applied.
            if (x > -1) x = searched(x);
            const double d = hi + co - x;
            w.Step("dip", kWorkDip, "dip = Hi + co − Ha", Hi + "+" + Co + "-" + ExactNumber(x), d);
            if (d < 0 || d > kLargestDip) return fail(3, 3);
            r.row = kRowEyeHeight;
            r.value = (d / kDipPerRootMetre) * (d / kDipPerRootMetre);
            w.Step("h", kWorkEyeHeight, "h = (dip / " + ExactNumber(kDipPerRootMetre) + "°)² m",
                   "(" + ExactNumber(d) + "/" + ExactNumber(kDipPerRootMetre) + ")*(" + ExactNumber(d) + "/" +
                       ExactNumber(kDipPerRootMetre) + ")",
                   r.value, kRowEyeHeight);
            break;
        }
        case 13:
        case 14: {
            w.SemiDiameterStep(limb);
            double x = ht - limb;
            w.Step("Ht − sd", kWorkTrueAltitude, "Ht − sd", Ht + "-" + Sd, x);
            if (x > -1) {
                const double a = searched(x);
                w.DipStep(he);
                x = a + Dip(he);
                w.Step("Ha + dip", kWorkApparent, "Ha + dip", ExactNumber(a) + "+" + ExactNumber(Dip(he)), x);
            }
            if (x < 0) return fail(3, 1);
            if (mask == 13) {
                if (x - hi < -1 || x - hi > 1) return fail(3, 3);
                r.row = kRowCollimation;
                r.value = x - hi;
                w.Step("co", kWorkCollimation, "co = Ha + dip − Hi", ExactNumber(x) + "-" + Hi, r.value, kRowCollimation);
            } else {
                // The instrument altitude is shown as computed, without its row's range.
                r.row = kRowInstrument;
                r.value = x - co;
                w.Step("Hi", kWorkCollimation, "Hi = Ha + dip − co", ExactNumber(x) + "-" + Co, r.value, kRowInstrument);
            }
            break;
        }
        default:
            break;
    }
    return r;
}

SightInput SightInputOfRows(int limbItem, int mask) {
    const int htRow = TrueAltitudeRow();
    SightInput in;
    in.mask = mask;
    in.limbItem = limbItem;
    in.instrument = Tvar[kRowInstrument][0];
    in.collimation = Tvar[kRowCollimation][0];
    in.eyeHeight = Tvar[kRowEyeHeight][0];
    in.trueAltitude = htRow >= 0 ? DisplayVal(htRow) : 0.0;
    in.trueAltitudeLinked = htRow >= 0;
    return in;
}

int WriteSightResult(const SightResult& result) {
    if (result.row == -1) return -1;
    const int row = result.row == kSightTrueAltitude ? TrueAltitudeRow() : result.row;
    if (row < 0) return -1;
    Tvar[row][0] = result.value;
    return row;
}

}  // namespace kelvad
