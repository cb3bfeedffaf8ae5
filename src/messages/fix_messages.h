// Index of each text of the fix from sun sights (the window "Point astronomique", its plotting
// sheet, the fix's messages and kelvad-calc fix) in its message table (unit 8, language prefix
// "MFix"). The French defaults are in message_tables.cpp.
#pragma once

namespace kelvad {

inline constexpr int kFixUnit = 8;    // message table of the fix
inline constexpr int kFixWindow = 8;  // its number in language files

// The window's, the plotting sheet's and the working's texts follow the core's.
inline constexpr int kFixMessageFirstOwn = 21;

enum FixMessage : int {
    kFixTitle = 0,  // "Point astronomique"
    // The computation's messages. Each names its sight by its number in the input (from 1).
    kFixBadDate = 1,          // "Visée %s : date impossible ou hors des années 1900 à 2099 (%s)"
    kFixOutOfRange = 2,       // "Visée %s : %s hors de ses limites (%s à %s)"
    kFixReductionFailed = 3,  // "Visée %s : %s" (the sight reduction's message)
    kFixSunBelowHorizon = 4,  // "Visée %s : le Soleil est sous l’horizon à la position estimée (Hc = %s°)"
    kFixOneLine = 5,          // "one line of position only"
    kFixPoorCut = 6,          // "mauvais croisement : azimuts des visées %s et %s (%s° et %s°) ..."
    kFixParallelLines = 7,    // "droites de hauteur parallèles : pas de point"
    kFixNotSettled = 8,       // "le point bouge encore de %s′ après %s calculs"
    kFixNoSight = 9,          // "aucune visée"
    kFixDataOutOfRange = 10,  // "%s hors de ses limites (%s à %s)"
    // The names of the quantities that the range messages quote.
    kFixNameInstrument = 11,  // "hauteur instrumentale Hi"
    kFixNameCollimation = 12, // "collimation"
    kFixNameEyeHeight = 13,   // "hauteur de l’œil"
    kFixNameTime = 14,        // "heure"
    kFixNameZone = 15,        // "fuseau"
    kFixNameLimb = 16,        // "bord"
    kFixNameLatitude = 17,    // "latitude estimée"
    kFixNameLongitude = 18,   // "longitude estimée"
    kFixNameCourse = 19,      // "route"
    kFixNameSpeed = 20,       // "vitesse"
    // The window, the plotting sheet and the working view.
    kFixDeadReckoning = kFixMessageFirstOwn + 0,  // "Position estimée": the window: heading of the dead-reckoning position; the sheet: its mark
    kFixLatitude = kFixMessageFirstOwn + 1,  // "Latitude (N +)": the window: label of the DR latitude
    kFixLongitude = kFixMessageFirstOwn + 2,  // "Longitude (O +)": the window: label of the DR longitude (west positive)
    kFixCourse = kFixMessageFirstOwn + 3,  // "Route (°)": the window: label of the course of a running fix
    kFixSpeed = kFixMessageFirstOwn + 4,  // "Vitesse (nœuds)": the window: label of the speed of a running fix
    kFixSightsHeading = kFixMessageFirstOwn + 5,  // "Visées du Soleil": the window: heading of the list of sights
    kFixColumnDate = kFixMessageFirstOwn + 6,  // "j/m/aaaa": column of a sight: the zone's date
    kFixColumnTime = kFixMessageFirstOwn + 7,  // "Heure": column of a sight: the zone's clock time
    kFixColumnZone = kFixMessageFirstOwn + 8,  // "Fuseau": column of a sight: the time zone in hours
    kFixColumnInstrument = kFixMessageFirstOwn + 9,  // "Hi": column of a sight: the sextant reading
    kFixColumnLimb = kFixMessageFirstOwn + 10,  // "Bord": column of a sight: the limb observed
    kFixColumnCollimation = kFixMessageFirstOwn + 11,  // "Collim.": column of a sight: the index error
    kFixColumnEye = kFixMessageFirstOwn + 12,  // "H. œil (m)": column of a sight: the eye height
    kFixLimbCentre = kFixMessageFirstOwn + 13,  // "Centre": limb list: the sun's centre
    kFixLimbLower = kFixMessageFirstOwn + 14,  // "Bord inf.": limb list: lower limb
    kFixLimbUpper = kFixMessageFirstOwn + 15,  // "Bord sup.": limb list: upper limb
    kFixAddSight = kFixMessageFirstOwn + 16,  // "Ajouter une visée": button: adds a sight row
    kFixRemoveSight = kFixMessageFirstOwn + 17,  // "Retirer": button of a sight row: removes it
    kFixCalculate = kFixMessageFirstOwn + 18,  // "Calculer": button: computes the fix
    kFixSightName = kFixMessageFirstOwn + 19,  // "Visée %s": a sight named by its number; %s: the number
    kFixSightResult = kFixMessageFirstOwn + 20,  // "Ho %s   AHvo %s   D %s   AHL %s   Hc %s   Zn %s   intercept %s": results of a sight; %s: Ho, GHA, Dec, LHA, Hc, Zn, intercept
    kFixToward = kFixMessageFirstOwn + 21,  // "vers": intercept toward the sun
    kFixAway = kFixMessageFirstOwn + 22,  // "dép.": intercept away from the sun
    kFixInterceptText = kFixMessageFirstOwn + 23,  // "%s NM %s": an intercept; %s: miles, toward or away
    kFixResiduals = kFixMessageFirstOwn + 24,  // "Écarts des droites au point (NM) : %s": the residuals; %s: one per sight
    kFixShownPoorCut = kFixMessageFirstOwn + 25,  // "Coupe médiocre : azimuts à moins de 30° l’un de l’autre ou opposés": the fix: poor cut warning
    kFixShownOneLine = kFixMessageFirstOwn + 26,  // "Une seule droite de hauteur : pas de point": the fix: a single sight
    kFixBadValue = kFixMessageFirstOwn + 27,  // "Valeur illisible ou hors limites pour %s : « %s »": bad DR entry; %s: the field, its text
    kFixBadSightValue = kFixMessageFirstOwn + 28,  // "%s : valeur illisible ou hors limites pour %s : « %s »": bad sight entry; %s: the sight, the field, its text
    kFixNoSightRow = kFixMessageFirstOwn + 29,  // "Aucune visée à calculer": the fix: no sight row
    kFixSpeedWithoutCourse = kFixMessageFirstOwn + 30,  // "La route et la vitesse vont ensemble : donnez les deux ou aucune": the fix: half a run
    kFixSheetView = kFixMessageFirstOwn + 31,  // "Canevas du point": figure window: the plotting sheet view
    kFixSheetNoFix = kFixMessageFirstOwn + 32,  // "Aucun point calculé dans la fenêtre « Point astronomique »": plotting sheet: nothing to draw
    kFixSheetFix = kFixMessageFirstOwn + 33,  // "Point": plotting sheet: the fix's mark
    kFixSheetLine = kFixMessageFirstOwn + 34,  // "Zn %s°, %s NM %s": plotting sheet: a line of position; %s: azimuth, intercept, toward or away
    kFixSheetLatitudeScale = kFixMessageFirstOwn + 35,  // "%s NM = %s′ de latitude": plotting sheet: the scale bar; %s: miles, minutes
    kFixSheetLongitudeScale = kFixMessageFirstOwn + 36,  // "%s′ de longitude": plotting sheet: the longitude scale; %s: minutes
    kFixSheetNorth = kFixMessageFirstOwn + 37,  // "N": plotting sheet: north arrow
    kFixSheetTitle = kFixMessageFirstOwn + 38,  // "Point du %s à %s": plotting sheet: title; %s: date and time of the fix (zone)
    kFixWorkingSight = kFixMessageFirstOwn + 39,  // "Visée %s : %s à %s": working heading of one sight; %s: number, date, time
    kFixNoCrossing = kFixMessageFirstOwn + 40,  // "les droites de hauteur ne se coupent pas près de la position estimée : pas de point (il bouge encore de %s′ après %s calculs)"
    kFixNoRoomForSight = kFixMessageFirstOwn + 41,  // "Plus de place à l’écran pour une autre visée : retirez-en une d’abord": hint of the disabled add button
    kFixRunPastPole = kFixMessageFirstOwn + 42,  // "Visée %s : la route ramenée de la position estimée à l’heure de cette visée passe un pôle"
    kFixMessageCount = kFixMessageFirstOwn + 43,
};

}  // namespace kelvad
