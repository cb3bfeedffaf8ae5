// A message that a computation of the core has for the user, as data: which table entry, with
// which arguments, of which kind and about which row. The core never shows it; each front end
// (a window's driver, kelvad-calc) turns it into a dialog or a line of text.
#pragma once

#include <string>
#include <vector>

#include "messages/message_tables.h"

namespace kelvad {

struct CoreMessage {
    int unit = 1;        // message table (1 = Unit1 ..)
    int index = 0;       // entry of that table
    MessageKind kind = MessageKind::Information;
    int row = -1;        // the row it concerns, or -1
    std::vector<std::string> args;  // fill the "%s" of the entry in turn

    // The text in the language in force.
    std::string Text() const { return args.empty() ? Msg(unit, index) : FormatMsg(Msg(unit, index), args); }
    bool operator==(const CoreMessage&) const = default;
};

}  // namespace kelvad
