// Range checks, shown values and relation texts of the parameter rows.
#include "values/row_rules.h"

#include <cmath>
#include <optional>

#include "state/shared_values.h"
#include "messages/message_tables.h"
#include "state/configuration_state.h"
#include "state/value_table.h"

namespace kelvad {
namespace {

bool RejectAuxiliary(int row, double v) {
    switch (row) {
        case kRowDay: return false;
        case kRowHour: return v < 0 || v > 360;
        // A time zone is a whole number of hours within 12 h of Greenwich.
        case kRowZone: return std::fabs(v) > 180 || std::llround(10 * v) % 150 != 0;
        case kRowLongitude: return std::fabs(v) > 180;
        case kRowHourAngle: return std::fabs(v) > 180;
        case kRowDeclination: return std::fabs(v) > 23.5;
        case kRowInstrument: return v < -1 || v > 90;
        case kRowCollimation: return v < -1 || v > 1;
        case kRowEyeHeight: return v < 0 || v > 100;
        case kRowGnomon: return v <= 0;
        case kRowX: return v == 0;
        case kRowY: return false;
        case kRowSite: return v <= 0 || v >= 90;
        case kRowAzimuth: return v == 0 || std::fabs(v) >= 180;
        default: return true;
    }
}

bool RejectSide(int row) {
    ConfigurationState& conf = Config();
    double& v = Tvar[row][0];
    if (conf.complement[row]) v = 90 - v;
    return v <= 0 || (v >= 180 && !conf.plane);
}

bool RejectAngle(int row, std::optional<CoreMessage>& message) {
    ConfigurationState& conf = Config();
    double& v = Tvar[row][0];
    const int s = conf.signCode[row - 3];
    if (conf.orientation != 0) {
        const bool otherKnown = (row != 3 && Tbol[3]) || (row != 4 && Tbol[4]) || (row != 5 && Tbol[5]);
        if (otherKnown) {
            const int k = s * conf.orientation;
            bool inconsistent = false;
            if (k == 1 || k == -1) {
                v = k * v;
                inconsistent = v < 0;
            } else if (k == 2 || k == -2) {
                if (k < 0) v = 360 - v;
                inconsistent = v > 180;
            }
            if (inconsistent) message = CoreMessage{1, kMsgAngleValuesInconsistent, MessageKind::Error, row, {}};
        } else if (s == 1 || s == -1) {
            // The first angle entered sets the orientation of the sign codes.
            if (v < 0) {
                v = -v;
                conf.orientation = -s;
            } else {
                conf.orientation = s;
            }
        } else if (s == 2 || s == -2) {
            if (v > 180) {
                v = 360 - v;
                conf.orientation = -s / 2;
            } else {
                conf.orientation = s / 2;
            }
        }
    }
    if (conf.complement[row]) v = 180 - v;
    return v <= 0 || v >= 180;
}

}  // namespace

bool AuxiliaryValueRejected(int row, double value) { return row < 6 || RejectAuxiliary(row, value); }

RowRangeCheck CheckRowRange(int row) {
    RowRangeCheck check;
    if (row < 0 || row >= kRowCount) {
        check.rejected = true;
    } else if (row <= 2) {
        check.rejected = RejectSide(row);
    } else if (row <= 5) {
        check.rejected = RejectAngle(row, check.message);
    } else {
        check.rejected = RejectAuxiliary(row, Tvar[row][0]);
    }
    return check;
}

double DisplayVal(int row) {
    if (row < 0 || row >= kRowCount) return 0;
    return DisplayValOf(row, Tvar[row][0]);
}

double DisplayValOf(int row, double v) {
    if (row < 0 || row >= kTriangleRows) return v;
    const ConfigurationState& conf = Config();
    if (conf.complement[row]) v = (row <= 2 ? 90 : 180) - v;
    if (row >= 3 && conf.orientation != 0) {
        const int k = conf.signCode[row - 3] * conf.orientation;
        if (k == -2) v = 360 - v;
        if (k == -1) v = -v;
    }
    return v;
}

std::string RelationText(int row) {
    static const char* const kFormats[24] = {
        "= %s", "= %s", "= 180 - %s", "= 180 - %s", "= 90 - %s", "= 90 - %s", "= %s - 90", "= %s + 90",
        "= -%s", "= -%s", "= %s + 180", "= %s - 180", "= %s + 90", "= %s - 90", "= -90 - %s", "= -90 - %s",
        "= 360 - %s", "= 360 - %s", "= %s - 180", "= %s + 180", "= %s - 270", "= %s + 270", "= 270 - %s",
        "= 270 - %s"};
    if (row < 0 || row >= kTriangleRows) return {};
    const ConfigurationState& conf = Config();
    const int side = row % 3;
    const int angle = side + 3;
    const int k = conf.signCode[side] * conf.orientation;
    const int code = (row >= 3 ? 1 : 0) + (conf.complement[angle] ? 2 : 0) + (conf.complement[side] ? 4 : 0) +
                     (k == -1 ? 8 : 0) + (k == -2 ? 16 : 0);
    return FormatMsg(kFormats[code], {conf.names[(row + 3) % 6]});
}

RowNotation NotationOf(int row) {
    RowNotation n;
    n.row = row;
    n.unit = row >= 0 && row < kRowCount ? RowUnit[row] : kNoUnit;
    n.signCode = Config().SignCodeOfRow(row);
    if (row == kRowDay) n.yearText = Shared().yearBoxText;
    return n;
}

}  // namespace kelvad
