// Index of each text of the fix from sun sights (the window "Point astronomique", its plotting
// sheet, the fix's messages and kelvad-calc fix) in its message table (unit 8, language prefix
// "MFix"). The French defaults are in message_tables.cpp.
#pragma once

namespace kelvad {

inline constexpr int kFixUnit = 8;    // message table of the fix
inline constexpr int kFixWindow = 8;  // its number in language files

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
    kFixMessageCount = 21,
};

}  // namespace kelvad
