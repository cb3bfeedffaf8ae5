// Reading the entries of the window "Point astronomique" (the dead reckoning, the run, one row
// per sun sight) into the fix's input, each checked as the other windows check their rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "altitude/sun_fix.h"
#include "messages/core_message.h"

namespace kelvad {

// One sight row as typed.
struct SightTexts {
    std::string date;         // d/m/yyyy, the zone's date
    std::string time;         // hh:mm:ss, the zone's clock
    std::string zone;         // hours (h or h:mm), universal time = time - zone
    std::string instrument;   // Hi, degrees (decimal or sexagesimal)
    int limbItem = 1;         // 0 centre, 1 lower limb, 2 upper limb
    std::string collimation;  // degrees; empty is 0
    std::string eyeHeight;    // metres; empty is 0
    bool operator==(const SightTexts&) const = default;
};

struct FixTexts {
    std::string latitude, longitude;  // degrees, north and west positive
    std::string course, speed;        // both empty: no run
    std::vector<SightTexts> sights;
    bool operator==(const FixTexts&) const = default;
};

// The input read, or the first fault found: its message names the entry and, for a sight,
// the sight ("Visée 2").
struct FixReading {
    std::optional<FixInput> input;
    std::optional<CoreMessage> fault;
};
FixReading ReadFixTexts(const FixTexts& texts);

// The name of sight `index` (0-based) as messages and the window show it.
std::string SightName(int index);

}  // namespace kelvad
