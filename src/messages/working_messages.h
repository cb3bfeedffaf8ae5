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
    kWorkMessageCount = 19,
};

// Entry `index` of the working's table (message_tables.h).
const std::string& WorkMsg(int index);

}  // namespace kelvad
