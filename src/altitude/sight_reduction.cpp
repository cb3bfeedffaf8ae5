// The corrections of a sextant sight of the sun and the calculation of the sun altitude
// window: any one of instrument altitude, collimation, eye height and true altitude from the others.
#include "altitude/sight_reduction.h"

#include <bit>
#include <cmath>
#include <numbers>

#include "messages/message_tables.h"
#include "messages/user_dialogs.h"
#include "state/configuration_state.h"
#include "values/row_rules.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

constexpr int kWindow = 3;
constexpr double kRadPerDeg = std::numbers::pi / 180;

void Tell(int unit, int message) {
    const ScreenPoint at = FormOrigin(kWindow);
    Dialogs().ShowMsg(Msg(unit, message), MessageKind::Error, at.left, at.top);
}

// The row of the true altitude when the HR link designates a main-window parameter, else -1.
int TrueAltitudeRow() {
    const int link = Config().link[kLinkHR];
    return link >= 0 && link < kTriangleRows ? link : -1;
}

// Bits of the mask.
constexpr int kHi = 1, kCo = 2, kHe = 4, kHt = 8;

}  // namespace

double LimbCorrection(int item) { return item >= 0 && item < 3 ? kLimbCorrections[item] : 0.0; }

double Dip(double eyeHeight) { return kDipPerRootMetre * std::sqrt(eyeHeight); }

double Refraction(double apparent) {
    return (1.0 / 60) / std::tan((apparent + 7.31 / (apparent + 4.41)) * kRadPerDeg);
}

double TrueFromApparent(double apparent) { return apparent - Refraction(apparent); }

double ApparentFromTrue(double trueAltitude) {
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
    if (step == 5) Tell(3, 0);
    return a;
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

int SightReductionCalculation(int limbItem, const AltitudeHooks& hooks) {
    const double limb = LimbCorrection(limbItem);
    int count = 0;
    const int mask = AltitudeMask(&count);
    if (count < 3) {
        Tell(1, 18);
        return -1;
    }
    if (hooks.clearUnknownTicks) hooks.clearUnknownTicks();
    if (mask == 15) {
        Tell(1, 19);
        return -1;
    }

    const int htRow = TrueAltitudeRow();
    const double hi = Tvar[kRowInstrument][0];
    const double co = Tvar[kRowCollimation][0];
    const double he = Tvar[kRowEyeHeight][0];
    const double ht = htRow >= 0 ? DisplayVal(htRow) : 0.0;
    if ((mask == 7 || mask == 11) && hi + co < 0) {
        Tell(3, 2);
        return -1;
    }

    int row = -1;
    double value = 0;
    switch (mask) {
        case 7:
            // Without a linked parameter there is nowhere to put the true altitude.
            if (htRow < 0) return -1;
            row = htRow;
            value = TrueFromApparent(hi + co - Dip(he)) + limb;
            break;
        case 11: {
            double x = ht - limb;
            // At or below -1 degree the sun is not observable: no refraction is applied.
            if (x > -1) x = ApparentFromTrue(x);
            const double d = hi + co - x;
            if (d < 0 || d > kLargestDip) {
                Tell(3, 3);
                return -1;
            }
            row = kRowEyeHeight;
            value = (d / kDipPerRootMetre) * (d / kDipPerRootMetre);
            break;
        }
        case 13:
        case 14: {
            double x = ht - limb;
            if (x > -1) x = ApparentFromTrue(x) + Dip(he);
            if (x < 0) {
                Tell(3, 1);
                return -1;
            }
            if (mask == 13) {
                value = x - hi;
                if (value < -1 || value > 1) {
                    Tell(3, 3);
                    return -1;
                }
                row = kRowCollimation;
            } else {
                // The instrument altitude is shown as computed, without its row's range.
                value = x - co;
                row = kRowInstrument;
            }
            break;
        }
        default:
            return -1;
    }
    Tvar[row][0] = value;
    if (hooks.show) hooks.show(row);
    return row;
}

}  // namespace kelvad
