// The message tables (one per window unit, and one of kelvad-calc) with their French defaults.
// A language file may replace entries at start-up; every message is read from here when shown.
#pragma once

#include <string>
#include <vector>

#include "messages/figure_messages.h"
#include "messages/fix_messages.h"
#include "messages/working_messages.h"

namespace kelvad {

// The numeric values are part of every call of ShowMsg.
enum class MessageKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3 };

// Designed messages that the core returns as data, by name.
inline constexpr int kMsgEphemerisTitle = 0;  // the windows' titles: "Éphémérides du Soleil"
inline constexpr int kMsgAltitudeTitle = 1;   // "Hauteur du Soleil"
inline constexpr int kMsgGnomonicTitle = 2;   // "Projection gnomonique"
inline constexpr int kMsgAngleValuesInconsistent = 3;  // "Incompatibilité des valeurs d’angle"
inline constexpr int kMsgMultipleSolution = 13;     // caption of the choice between two triangles
inline constexpr int kMsgProportionalGeometry = 14;  // case 'B': lengths only in proportion
inline constexpr int kMsgValuePrompt = 20;          // "Valeur de %s (en %s) :"
inline constexpr int kMsgNoSolution = 21;

// Messages added after the designed ones, by name, so that their numbers live in one place.
// Unit1: the settings file that cannot be written. The reasons (61..69) and the failed steps
// (70..74) fill the "%s" of the three sentences.
inline constexpr int kMsgSettingNotSaved = 58;       // setting, reason
inline constexpr int kMsgSettingsUnreadable = 59;    // file, cause, setting
inline constexpr int kMsgSettingsNotWritten = 60;    // file, step, system error
inline constexpr int kMsgBadSectionName = 61;
inline constexpr int kMsgBadKeyName = 62;
inline constexpr int kMsgValueWithLineBreak = 63;
inline constexpr int kMsgNoProgramDirectory = 64;
inline constexpr int kMsgSettingsWouldBeTooLarge = 65;
inline constexpr int kMsgValueNotFinite = 66;
inline constexpr int kMsgIsADirectory = 67;
inline constexpr int kMsgNotARegularFile = 68;
inline constexpr int kMsgSettingsTooLarge = 69;
inline constexpr int kMsgStepTemporaryFile = 70;
inline constexpr int kMsgStepWrite = 71;
inline constexpr int kMsgStepSync = 72;
inline constexpr int kMsgStepClose = 73;
inline constexpr int kMsgStepReplace = 74;
// The text shown when a language is chosen and the settings file has none for it.
inline constexpr int kMsgLanguageChange = 75;
// Parts of the reason shown when the settings file cannot be rewritten in place.
inline constexpr int kMsgSettingsOpenForWriting = 76;     // "ouverture en écriture"
inline constexpr int kMsgSettingsRewriteInPlace = 77;     // "réécriture sur place"
inline constexpr int kMsgSettingsOldBytesNotPutBack = 78; // "l’ancien contenu n’a pas pu être remis"
// The step that keeps a whole copy of the new settings before a rewrite in place.
inline constexpr int kMsgStepJournal = 79;                // "copie de sûreté du nouveau contenu"
// The configuration file could not be copied to the user's directory before editing it.
inline constexpr int kMsgConfigurationCopyFailed = 80;
// The options dialog's choice of the sun model.
inline constexpr int kMsgSunModel = 81;    // "Modèle du Soleil :"
inline constexpr int kMsgSunCompact = 82;  // "compact"
inline constexpr int kMsgSunPrecise = 83;  // "précis"
inline constexpr int kUnit1Size = 84;
// Unit2: a year box that forms no date, a day that the selected year does not have.
inline constexpr int kMsgYearFormsNoDate = 31;  // year text
inline constexpr int kMsgDayNotInYear = 32;     // day, year text
inline constexpr int kUnit2Size = 33;

// Table sizes: Unit1, Unit2, Unit3 4, Unit4 5 entries; table 5 is the figure window's,
// table 6 kelvad-calc's, table 7 the working's, table 8 the fix's.
inline constexpr int kMessageTableCount = 8;
inline constexpr int kMessageTableSizes[kMessageTableCount] = {kUnit1Size, kUnit2Size, 4, 5, kMsgFigMessageCount, 40,
                                                               kWorkMessageCount, kFixMessageCount};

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
