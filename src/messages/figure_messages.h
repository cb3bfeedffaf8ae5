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
inline constexpr int kMsgFigViewSunYear = 11;  // the view selector's item for the sun's year
inline constexpr int kMsgFigViewSundial = 12;  // the view selector's item for the sundial
inline constexpr int kMsgFigSunYearTitle = 13;  // title of the sun's year; %s: the year
inline constexpr int kMsgFigDeclination = 14;  // caption of the declination curve
inline constexpr int kMsgFigEquationOfTime = 15;  // caption of the equation of time curve
inline constexpr int kMsgFigAnalemma = 16;  // caption of the analemma
inline constexpr int kMsgFigDialLatitude = 17;  // caption of the dial; %s: latitude, gnomon height
inline constexpr int kMsgFigNorthLetter = 18;  // the north arrow's letter
inline constexpr int kMsgFigScaleMillimetres = 19;  // the scale bar's length
inline constexpr int kMsgFigJuneSolstice = 20;  // day curves of the dial
inline constexpr int kMsgFigEquinoxes = 21;
inline constexpr int kMsgFigDecemberSolstice = 22;
inline constexpr int kMsgFigShadow = 23;  // the gnomonic window's shadow point
inline constexpr int kMsgFigClockNoon = 24;  // the noon figure-eight in civil time
inline constexpr int kMsgFigNoLatitude = 25;  // nothing to draw: no latitude
inline constexpr int kMsgFigNoGnomon = 26;  // nothing to draw: no gnomon height
inline constexpr int kMsgFigNoYear = 27;  // nothing to draw: year box
inline constexpr int kMsgFigLatitudeLabel = 28;  // dial strip: label of the latitude entry
inline constexpr int kMsgFigHalfHours = 29;  // dial strip: check box
inline constexpr int kMsgFigCivilTime = 30;  // dial strip: check box
inline constexpr int kMsgFigZoneLabel = 31;  // dial strip: label of the time zone entry
inline constexpr int kMsgFigLongitudeLabel = 32;  // dial strip: label of the longitude entry
inline constexpr int kMsgFigTooLarge = 33;  // export: dial larger than A3; %s: width, height, reduction
inline constexpr int kMsgFigNothingToExport = 34;  // export refused; %s: why nothing is drawn
inline constexpr int kMsgFigReplaceFile = 35;  // export: the file exists; %s: the file
inline constexpr int kMsgFigReplace = 36;  // export: the button that replaces it
inline constexpr int kMsgFigFromMainRow = 37;  // dial strip: tooltip of a box fed by a main-window row; %s: its name
inline constexpr int kMsgFigFromGnomonicRow = 38;  // dial strip: tooltip of a box fed by the gnomonic window; %s: the row
inline constexpr int kMsgFigGnomonLabel = 39;  // dial strip: label of the gnomon height entry
inline constexpr int kMsgFigTypeGnomon = 40;  // nothing to draw: no gnomon height in the strip
inline constexpr int kMsgFigNoLinkedLatitude = 41;  // nothing to draw: the linked latitude row is empty; %s: its name
inline constexpr int kMsgFigTextFiles = 42;  // file type of the working's text export
inline constexpr int kMsgFigGiven = 43;  // the working: heading of the given values
inline constexpr int kMsgFigSolutionShown = 44;  // the working: heading of the solution the rows show; %s: its number
inline constexpr int kMsgFigNoWorking = 45;  // the working: no calculation of any window to show
inline constexpr int kMsgFigPageOf = 46;  // the working printed: footer; %s: page, pages
inline constexpr int kMsgFigSheetTitle = 47;  // the dial sheet: its title
inline constexpr int kMsgFigSheetLatitude = 48;  // the dial sheet: %s the latitude
inline constexpr int kMsgFigSheetLongitudeZone = 49;  // the dial sheet: %s longitude, zone
inline constexpr int kMsgFigSheetSolarTime = 50;  // the dial sheet: what its hour lines read
inline constexpr int kMsgFigSheetCivilTime = 51;
inline constexpr int kMsgFigSheetGnomon = 52;  // the dial sheet: %s height and its unit, height on paper
inline constexpr int kMsgFigSheetScale = 53;  // the dial sheet: %s the reduction ("1:3")
inline constexpr int kMsgFigSheetShadow = 54;  // the dial sheet: %s X and Y of the shadow point
inline constexpr int kMsgFigCheckBar = 55;  // the check bar; %s its length
inline constexpr int kMsgFigEotTitle = 56;  // the equation-of-time table; %s the year
inline constexpr int kMsgFigEotDate = 57;  // its columns
inline constexpr int kMsgFigEotValue = 58;
inline constexpr int kMsgFigEotToAdd = 59;
inline constexpr int kMsgFigEotSolarNote = 60;  // under the table, solar time; %s the longitude and zone correction
inline constexpr int kMsgFigEotCivilNote = 61;  // under the table, clock time
inline constexpr int kMsgFigMinutesSeconds = 62;  // a time in the table; %s sign, minutes, seconds
inline constexpr int kMsgFigStyleTitle = 63;  // the gnomon template: its title
inline constexpr int kMsgFigStyleHeight = 64;  // its height; %s millimetres
inline constexpr int kMsgFigStyleBase = 65;  // its base; %s millimetres
inline constexpr int kMsgFigStyleThickness = 66;  // the noon gap; %s the style's thickness
inline constexpr int kMsgFigPaperLabel = 67;  // dial strip: label of the paper list
inline constexpr int kMsgFigPaperAutomatic = 68;  // dial strip: the paper chosen by the dial's size
inline constexpr int kMsgFigStyleLabel = 69;  // dial strip: label of the style thickness entry
inline constexpr int kMsgFigTooLargeForPaper = 70;  // export: dial larger than the paper chosen; %s: width, height, paper, reduction
inline constexpr int kMsgFigWallDialCaption = 71;  // caption of a wall dial; %s: declination, latitude, gnomon, style angle
inline constexpr int kMsgFigSubstyle = 72;  // wall dial: the substyle line
inline constexpr int kMsgFigHorizon = 73;  // wall dial: the horizon's line
inline constexpr int kMsgFigPlaneHorizontal = 74;  // dial strip: the plane list's items
inline constexpr int kMsgFigPlaneVertical = 75;
inline constexpr int kMsgFigWallLabel = 76;  // dial strip: label of the wall's declination entry
inline constexpr int kMsgFigWallHint = 77;  // dial strip: tooltip of the wall's declination entry
inline constexpr int kMsgFigSheetWallTitle = 78;  // the wall dial's sheet: its title; %s: the wall's declination, the style angle
inline constexpr int kMsgFigWorkingOf = 79;     // the working's title; %s: the window or problem
inline constexpr int kMsgFigGivenDay = 80;      // the working: name of the ephemeris window's day
inline constexpr int kMsgFigGivenHour = 81;     // the working: name of its clock time
inline constexpr int kMsgFigGivenZone = 82;     // the working: name of its time zone
inline constexpr int kMsgFigGivenYear = 83;     // the working: name of its year
inline constexpr int kMsgFigDayTaken = 84;      // the working: the day taken among those offered; %s: the date
inline constexpr int kMsgFigSheetShadowCheck = 85;  // dial strip: print the gnomonic window's shadow point on the sheet
inline constexpr int kMsgFigTooSmall = 86;  // export: dial too small for its numbers; %s: width, height, enlargement
inline constexpr int kMsgFigMessageCount = 87;

// Components (OFig).
inline constexpr int kObjFigCaption = 0;  // the window's title
inline constexpr int kObjFigView = 1;     // label before the view selector
inline constexpr int kObjFigExport = 2;   // the export button
inline constexpr int kObjFigCount = 3;

}  // namespace kelvad
