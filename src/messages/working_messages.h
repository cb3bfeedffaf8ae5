// Index of each text of the working (the steps of a calculation, "Détail du calcul") in its
// message table (unit 7, language prefix "MDet"). The French defaults are in message_tables.cpp.
#pragma once

#include <string>

namespace kelvad {

inline constexpr int kWorkingUnit = 7;    // message table of the working
inline constexpr int kWorkingWindow = 7;  // its number in language files (read by every front end that shows a working)

enum WorkingMessage : int {
    kWorkTitle = 0,              // "Détail du calcul"
    kWorkCase = 1,               // "Cas %s : %s connus"
    kWorkSemiPerimeter = 2,      // "Demi-somme des côtés"
    kWorkSphericalCosines = 3,   // "Formule des cosinus (triangle sphérique)"
    kWorkPlaneCosines = 4,       // "Loi des cosinus (triangle plan)"
    kWorkSines = 5,              // "Loi des sinus"
    kWorkAngleSum = 6,           // "Somme des angles : 180°"
    kWorkPolar = 7,              // "Triangle polaire : chaque valeur devient 180° moins celle de l’élément opposé"
    kWorkBackFromPolar = 8,      // "Retour du triangle polaire"
    kWorkNoTriangle = 9,         // "%s : pas de triangle"
    kWorkAuxiliary = 10,         // "Quantité auxiliaire"
    kWorkRoots = 11,             // "Les deux racines c = φ ± θ"
    kWorkTwoSolutions = 12,      // "Deux triangles répondent aux données"
    kWorkOneSolution = 13,       // "Une seule racine est un côté : un seul triangle"
    kWorkProportional = 14,      // "Longueurs en proportion seulement : a est pris égal à 1 m"
    kWorkShownComplement = 15,   // "Valeur affichée : le complément"
    kWorkShownSign = 16,         // "Valeur affichée : selon l’orientation des signes"
    kWorkSolution = 17,          // "Solution %s"
    kWorkUndetermined = 18,      // "%s et %s restent indéterminés (égaux)"
    kWorkCollimation = 19,       // "Hauteur instrumentale corrigée de la collimation"
    kWorkDip = 20,               // "Dépression de l’horizon"
    kWorkApparent = 21,          // "Hauteur apparente"
    kWorkRefraction = 22,        // "Réfraction"
    kWorkSemiDiameter = 23,      // "Demi-diamètre du Soleil (bord observé)"
    kWorkTrueAltitude = 24,      // "Hauteur vraie"
    kWorkApparentSearch = 25,    // "Hauteur apparente de la hauteur vraie donnée (recherche par la sécante)"
    kWorkEyeHeight = 26,         // "Hauteur de l’œil d’après la dépression"
    kWorkShadowLength = 27,      // "Longueur de l’ombre"
    kWorkShadowDirection = 28,   // "Direction de l’ombre (azimut)"
    kWorkShadowX = 29,           // "Coordonnée X de l’ombre"
    kWorkShadowY = 30,           // "Coordonnée Y de l’ombre"
    kWorkSunSite = 31,           // "Hauteur du Soleil"
    kWorkGnomonHeight = 32,      // "Hauteur du gnomon"
    kWorkSignChoice = 33,        // "Racine carrée : les deux signes sont possibles"
    kWorkSunDay = 34,              // "Numéro du jour (jours depuis le 30 décembre 1899 à 0 h, temps universel)"
    kWorkMeanAnomaly = 35,         // "Anomalie moyenne du Soleil"
    kWorkMeanLongitude = 36,       // "Longitude moyenne du Soleil"
    kWorkEclipticLongitude = 37,   // "Longitude écliptique (équation du centre)"
    kWorkObliquity = 38,           // "Obliquité de l’écliptique"
    kWorkRightAscension = 39,      // "Ascension droite"
    kWorkDeclination = 40,         // "Déclinaison"
    kWorkEquationOfTime = 41,      // "Équation du temps (longitude moyenne moins ascension droite)"
    kWorkHourAngle = 42,           // "Angle horaire"
    kWorkUtc = 43,                 // "Date julienne modifiée en UTC"
    kWorkUt1 = 44,                 // "UT1 = UTC + DUT1"
    kWorkLeapSeconds = 45,         // "TT − UTC d’après la table des secondes intercalaires (TAI − UTC + 32,184 s)"
    kWorkPastLeapSeconds = 46,     // "Au-delà de la dernière seconde intercalaire connue : le dernier écart est gardé"
    kWorkDeltaTTable = 47,         // "ΔT = TT − UT d’après la table des valeurs publiées (avant 1960)"
    kWorkTtMinusUt = 48,           // "TT − UTC = ΔT + DUT1"
    kWorkTt = 49,                  // "Date julienne modifiée en TT"
    kWorkApparentRightAscension = 50,// "Ascension droite apparente (séries IAU 2000B, aberration annuelle)"
    kWorkApparentDeclination = 51, // "Déclinaison apparente"
    kWorkSiderealTime = 52,        // "Temps sidéral apparent de Greenwich"
    kWorkGreenwichHourAngle = 53,  // "Angle horaire à Greenwich"
    kWorkExtremumSearch = 54,      // "Recherche de l’extrémum %s (parabole) : %s pas, %s"
    kWorkCrossingSearch = 55,      // "Recherche de la date sur la branche %s (sécante) : %s pas, %s"
    kWorkSearchMet = 56,           // "test d’arrêt atteint"
    kWorkSearchExhausted = 57,     // "arrêt faute de pas"
    kWorkLongitude = 58,             // "Longitude"
    kWorkObservedAltitude = 59,   // "Hauteur observée Ho (hauteur vraie du centre)"
    kWorkUniversalTime = 60,      // "Temps universel de la visée (heures)"
    kWorkAssumedLatitude = 61,    // "Latitude de la position estimée"
    kWorkAssumedLongitude = 62,   // "Longitude de la position estimée (ouest positive)"
    kWorkLocalHourAngle = 63,     // "Angle horaire local"
    kWorkComputedAltitude = 64,   // "Hauteur estimée Hc"
    kWorkAzimuth = 65,            // "Azimut Zn"
    kWorkIntercept = 66,          // "Intercept (milles marins, positif vers le Soleil)"
    kWorkInterceptToward = 67,    // "Intercept de %s M vers le Soleil"
    kWorkInterceptAway = 68,      // "Intercept de %s M à l’opposé du Soleil"
    kWorkSightHeading = 69,       // "Visée %s : le %s à %s, fuseau %s h"
    kWorkLineAdvanced = 70,       // "Droite avancée de %s M au %s° jusqu’à l’heure de la dernière visée"
    kWorkMessageCount = 71,
};

// Entry `index` of the working's table (message_tables.h).
const std::string& WorkMsg(int index);

}  // namespace kelvad
