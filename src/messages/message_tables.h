// The message tables (one per window unit, and one of kelvad-calc) with their French defaults.
// A language file may replace entries at start-up; every message is read from here when shown.
#pragma once

#include <string>
#include <vector>

namespace kelvad {

// The numeric values are part of every call of ShowMsg.
enum class MessageKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3 };

// Table sizes: Unit1 58, Unit2 31, Unit3 4, Unit4 5 entries; table 5 is the figure window's,
// table 6 kelvad-calc's.
inline constexpr int kMessageTableCount = 6;
inline constexpr int kMessageTableSizes[kMessageTableCount] = {58, 31, 4, 5, 11, 21};

// The table of window unit `unit` (1 to kMessageTableCount), filled with the defaults on first use.
std::vector<std::string>& MessageTable(int unit);

// Entry `index` of table `unit`; an index outside the table gives an empty text.
const std::string& Msg(int unit, int index);

// Restores every table to its default texts.
void ResetMessageTables();

// The dialog caption of a message kind (Unit1 messages 9, 8, 10, 11).
const std::string& KindCaption(MessageKind kind);

// Replaces the first "%s" (or "%S", or "%d") in `pattern` by each argument in turn.
std::string FormatMsg(const std::string& pattern, const std::vector<std::string>& args);

}  // namespace kelvad
