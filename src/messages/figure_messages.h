// Index of each message of the figure window's table (unit 5, language prefix "MFig"), and of
// each of its components (prefix "OFig"). The French defaults are in message_tables.cpp.
#pragma once

namespace kelvad {

inline constexpr int kFigureUnit = 5;    // message table of the figure window
inline constexpr int kFigureWindow = 5;  // its window number in language files

// Messages (MFig).
inline constexpr int kMsgFigViewTriangle = 0;     // the view selector's item for the triangle
inline constexpr int kMsgFigFewValues = 1;        // nothing to draw: fewer than six values
inline constexpr int kMsgFigUndetermined = 2;     // nothing to draw: an undetermined element
inline constexpr int kMsgFigNoSolution = 3;       // nothing to draw: no solution
inline constexpr int kMsgFigExportTitle = 4;      // title of the export file chooser
inline constexpr int kMsgFigPngFiles = 5;         // file types offered by the chooser
inline constexpr int kMsgFigSvgFiles = 6;
inline constexpr int kMsgFigPdfFiles = 7;
inline constexpr int kMsgFigWriteFailed = 8;      // "%s": the file that could not be written
inline constexpr int kMsgFigDefaultName = 9;      // file name proposed without a configuration
inline constexpr int kMsgFigStale = 10;           // nothing to draw: values changed since the calculation
inline constexpr int kMsgFigMessageCount = 11;

// Components (OFig).
inline constexpr int kObjFigCaption = 0;  // the window's title
inline constexpr int kObjFigView = 1;     // label before the view selector
inline constexpr int kObjFigExport = 2;   // the export button
inline constexpr int kObjFigCount = 3;

}  // namespace kelvad
