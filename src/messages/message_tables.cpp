// Default texts of the four message tables, and the helpers that read them.
#include "messages/message_tables.h"

#include "messages/calc_messages.h"

#include <array>

namespace kelvad {
namespace {

const std::array<const char*, kUnit1Size> kUnit1Defaults = {
    /* 0 */ "Éphémérides du Soleil",
    /* 1 */ "Hauteur du Soleil",
    /* 2 */ "Projection gnomonique",
    /* 3 */ "Incompatibilité des valeurs d’angle",
    /* 4 */ "Année du résultat différente : ",
    /* 5 */ "Format : [-]dd°mm°ss",
    /* 6 */ "Format : [-]hh:mm:ss",
    /* 7 */ "Format : hh:mm:ss",
    /* 8 */ "Erreur",
    /* 9 */ "Attention",
    /* 10 */ "Information",
    /* 11 */ "Confirmation",
    /* 12 */ "OK",
    /* 13 */ "Solution multiple",
    /* 14 */ "Géométrie proportionnelle :\r\npour obtenir une géométrie réelle\r\ndécocher un angle et entrer un côté",
    /* 15 */ "Valeurs de Tbol2[i], Tbol[i] et Tvar[i, 0] :",
    /* 16 */ "Les minuscules sont les côtés du triangle sphérique\r\n\r\nLes majuscules correspondantes sont les angles opposés\r\n",
    /* 17 */ "Ce paragraphe ne se trouve plus\r\ndans le fichier de configuration.\r\nRelancer Kelvad.",
    /* 18 */ "Il faut 3 paramètres",
    /* 19 */ "Seulement 3 paramètres",
    /* 20 */ "Valeur de %s (en %s) :",
    /* 21 */ "Pas de solution",
    /* 22 */ "Options",
    /* 23 */ "Rayon utilisateur :",
    /* 24 */ "Erreur à la tentative d’ouvrir\r\nle fichier de configuration avec %s",
    /* 25 */ "Erreur à la tentative de visualiser\r\nle fichier d’aide Lisezmoi%s.pdf",
    /* 26 */ "La version du fichier de configuration est %d,\r\nla présente version de Kelvad ne peut traiter que\r\nles fichiers de configuration de version 0 et 1.",
    /* 27 */ "Fichier de configuration %s non trouvé",
    /* 28 */ "d/m",
    /* 29 */ "d mmm",
    /* 30 */ "Rayon utilisateur inchangé",
    /* 31 */ "°",
    /* 32 */ "°°",
    /* 33 */ "rad",
    /* 34 */ "gr",
    /* 35 */ "m",
    /* 36 */ "Km",
    /* 37 */ "M",
    /* 38 */ "Au",
    /* 39 */ "Cu",
    /* 40 */ "h",
    /* 41 */ "hv",
    /* 42 */ "yd",
    /* 43 */ "mi",
    /* 44 */ "",
    /* 45 */ "",
    /* 46 */ "",
    /* 47 */ "",
    /* 48 */ "",
    /* 49 */ "",
    /* 50 */ "°",
    /* 51 */ "Fichier de configuration :",
    /* 52 */ "Éditeur de texte :",
    /* 53 */ "Option de l’éditeur :",
    /* 54 */ "Annuler",
    /* 55 */ "Voulez-vous utiliser l’éditeur %s\r\nà la place de %s ?",
    /* 56 */ "Voulez-vous modifier l’option %s\r\nde l’éditeur de texte par %s ?",
    /* 57 */ "Kelvad 0.1.0\r\nCalculatrice de trigonométrie sphérique :\r\ntriangles, éphémérides du Soleil, hauteurs et cadrans solaires\r\n\r\nLicence : GNU GPL version 3 ou ultérieure",
    /* 58 */ "Le réglage %s n’est pas enregistré :\r\n%s.",
    /* 59 */ "Le fichier de réglages « %s » n’a pas pu être lu (%s) ;\r\nil n’est pas remplacé, le réglage %s n’est pas enregistré.",
    /* 60 */ "Impossible d’enregistrer le fichier de réglages « %s »\r\n(%s : %s).",
    /* 61 */ "nom de section invalide",
    /* 62 */ "nom de clé invalide",
    /* 63 */ "la valeur contient un saut de ligne ou un caractère nul",
    /* 64 */ "le dossier du programme est inconnu",
    /* 65 */ "le fichier de réglages dépasserait 1 Mio",
    /* 66 */ "la valeur n’est pas un nombre fini",
    /* 67 */ "c’est un dossier",
    /* 68 */ "ce n’est pas un fichier ordinaire",
    /* 69 */ "il dépasse 1 Mio",
    /* 70 */ "création d’un fichier temporaire",
    /* 71 */ "écriture",
    /* 72 */ "écriture sur le disque",
    /* 73 */ "fermeture",
    /* 74 */ "remplacement de l’ancien fichier",
    /* 75 */ "Changement de langue au prochain lancement",
    /* 76 */ "ouverture en écriture",
    /* 77 */ "réécriture sur place",
    /* 78 */ "l’ancien contenu n’a pas pu être remis",
    /* 79 */ "copie de sûreté du nouveau contenu",
    /* 80 */ "Impossible de copier le fichier de configuration %s\r\ndans %s : %s",
    /* 81 */ "Modèle du Soleil :",
    /* 82 */ "compact",
    /* 83 */ "précis",
};

// Default texts of unit 2, read as Msg(2, n). Entry 13 uses %S where its twin, entry 12, uses %s.
// FormatMsg treats %s, %S and %d alike, so both entries take the same arguments in the same order.
const std::array<const char*, kUnit2Size> kUnit2Defaults = {
    /* 0 */ "Extremum : nombre d’itération maxi",
    /* 1 */ "Valeur : nombre d’itération maxi",
    /* 2 */ "Choix du jour :",
    /* 3 */ "Les fuseaux horaires ont été mis en place au début du XXième siècle.\r\nL’utilisation d’année antérieure à 1900 n’a pas de sens dans ce programme",
    /* 4 */ "Il est nécessaire de fixer une limite supérieure,\r\n'Éphémérides du Soleil' utilise arbitrairement 2099",
    /* 5 */ "Données insuffisantes pour en calculer d’autres",
    /* 6 */ "Déclinaison entre %s et %s %s",
    /* 7 */ "Angle horaire entre %s et %s %s",
    /* 8 */ "Longitude entre %s et %s %s",
    /* 9 */ "Angle horaire effectif : %s %s",
    /* 10 */ "Aucune date ne peut fournir ces valeurs",
    /* 11 */ "Heure entre %s et %s %s",
    /* 12 */ "Ou déclinaison = %s %s si le fuseau horaire\r\nest inférieur ou égal à %s",
    /* 13 */ "Ou déclinaison = %s %S si le fuseau horaire\r\nest supérieur ou égal à %s",
    /* 14 */ "Ou le jour précédent si le fuseau horaire\r\nest inférieur ou égal à %s",
    /* 15 */ "Ou le jour suivant si le fuseau horaire\r\nest supérieur ou égal à %s",
    /* 16 */ "Déclinaison effective : %s %s",
    /* 17 */ "La déclinaison est hors de ses limites",
    /* 18 */ "Trop de données, elles peuvent être incohérentes",
    /* 19 */ "janv.",
    /* 20 */ "févr.",
    /* 21 */ "mars",
    /* 22 */ "avr.",
    /* 23 */ "mai",
    /* 24 */ "juin",
    /* 25 */ "juil.",
    /* 26 */ "août",
    /* 27 */ "sept.",
    /* 28 */ "oct.",
    /* 29 */ "nov.",
    /* 30 */ "déc.",
    /* 31 */ "L’année « %s » ne forme pas de date :\r\nentrer une année de 1900 à 2099",
    /* 32 */ "Le %s n’existe pas en %s :\r\nchanger le jour ou l’année",
};

// Default texts of unit 3. The size is written as a literal 4, not a named constant. Adding a text
// means changing that 4 as well, or the initializer list no longer fits. With the default tables,
// Msg(3, 4) already falls outside and returns the empty string.
const std::array<const char*, 4> kUnit3Defaults = {
    /* 0 */ "Valeur : nombre d’itération maxi",
    /* 1 */ "Hauteur réelle non observable",
    /* 2 */ "Hauteur observée négative",
    /* 3 */ "Résultat hors de ses limites",
};

// Default texts of unit 4, also sized by a literal, here 5. Each entry is read as Msg(4, n).
// Entries 0 and 1 repeat texts of unit 2, but as separate strings, so changing one table leaves
// the other as it is.
const std::array<const char*, 5> kUnit4Defaults = {
    /* 0 */ "Données insuffisantes pour en calculer d’autres",
    /* 1 */ "Trop de données, elles peuvent être incohérentes",
    /* 2 */ "Site négatif ou nul",
    /* 3 */ "Valeur de X :",
    /* 4 */ "Valeur de Y :",
};

// The figure window's table; the indexes have names in figure_messages.h.
const std::array<const char*, kMsgFigMessageCount> kUnit5Defaults = {
    /* 0 */ "Triangle",
    /* 1 */ "Rien à dessiner : il faut les six valeurs du triangle",
    /* 2 */ "Rien à dessiner : un élément du triangle est indéterminé",
    /* 3 */ "Rien à dessiner : pas de solution",
    /* 4 */ "Exporter la figure",
    /* 5 */ "Image PNG (*.png)",
    /* 6 */ "Image SVG (*.svg)",
    /* 7 */ "Document PDF (*.pdf)",
    /* 8 */ "Impossible d’écrire le fichier\r\n%s",
    /* 9 */ "figure",
    /* 10 */ "Rien à dessiner : valeurs modifiées depuis le calcul",
    /* 11 */ "Soleil de l’année",
    /* 12 */ "Cadran solaire",
    /* 13 */ "Le Soleil en %s",
    /* 14 */ "Déclinaison (°)",
    /* 15 */ "Équation du temps (min)",
    /* 16 */ "Analemme",
    /* 17 */ "Cadran horizontal, latitude %s, gnomon %s",
    /* 18 */ "N",
    /* 19 */ "%s mm",
    /* 20 */ "Solstice de juin",
    /* 21 */ "Équinoxes",
    /* 22 */ "Solstice de décembre",
    /* 23 */ "Ombre",
    /* 24 */ "Midi légal",
    /* 25 */ "Rien à dessiner : taper la latitude du cadran",
    /* 26 */ "Rien à dessiner : taper la hauteur du gnomon dans Projection gnomonique",
    /* 27 */ "Rien à dessiner : l’année doit être de 1900 à 2099",
    /* 28 */ "Latitude :",
    /* 29 */ "Demi-heures",
    /* 30 */ "Heure légale",
    /* 31 */ "Fuseau (h) :",
    /* 32 */ "Longitude :",
    /* 33 */ "Le cadran mesure %s × %s mm : plus qu’une feuille A3.\r\nL’exporter à l’échelle 1:%s sur A3 ?",
    /* 34 */ "Rien à exporter : la figure est vide.\r\n%s",
    /* 35 */ "Le fichier\r\n%s\r\nexiste déjà. Le remplacer ?",
    /* 36 */ "Remplacer",
    /* 37 */ "Valeur de la ligne « %s » de la fenêtre principale",
    /* 38 */ "Valeur de la ligne « %s » de Projection gnomonique",
    /* 39 */ "Gnomon :",
    /* 40 */ "Rien à dessiner : taper la hauteur du gnomon",
    /* 41 */ "Rien à dessiner : taper la latitude dans la ligne « %s » de la fenêtre principale",
    /* 42 */ "Fichiers texte (*.txt)",
    /* 43 */ "Données",
    /* 44 */ "Solution %s, celle que montrent les lignes",
    /* 45 */ "Rien à détailler : faites d’abord un calcul dans une des fenêtres",
    /* 46 */ "Page %s sur %s",
    /* 47 */ "Cadran solaire horizontal",
    /* 48 */ "Latitude : %s",
    /* 49 */ "Longitude : %s, fuseau : UTC%s",
    /* 50 */ "Heure solaire vraie",
    /* 51 */ "Heure légale du fuseau",
    /* 52 */ "Hauteur du gnomon : %s %s, sur le papier %s mm",
    /* 53 */ "Échelle %s",
    /* 54 */ "Point d’ombre : X = %s, Y = %s",
    /* 55 */ "%s mm : mesurer pour contrôler l’impression",
    /* 56 */ "Équation du temps %s",
    /* 57 */ "Date",
    /* 58 */ "Équation",
    /* 59 */ "À ajouter",
    /* 60 */ "À ajouter à l’heure du cadran pour l’heure légale (longitude et fuseau : %s)",
    /* 61 */ "À ajouter à l’heure du cadran pour l’heure légale (longitude et fuseau déjà dans les lignes)",
    /* 62 */ "%s%s min %s s",
    /* 63 */ "Style à découper",
    /* 64 */ "hauteur %s mm",
    /* 65 */ "base %s mm",
    /* 66 */ "Épaisseur %s mm : les deux moitiés du cadran écartées d’autant à midi",
    /* 67 */ "Papier :",
    /* 68 */ "Auto",
    /* 69 */ "Style (mm) :",
    /* 70 */ "Le cadran mesure %s × %s mm : plus qu’une feuille %s.\r\nL’exporter à l’échelle 1:%s ?",
    /* 71 */ "Cadran vertical, déclinaison du mur %s, latitude %s, gnomon %s, angle du style %s",
    /* 72 */ "Sous-stylaire",
    /* 73 */ "Horizon",
    /* 74 */ "Horizontal",
    /* 75 */ "Vertical",
    /* 76 */ "Mur :",
    /* 77 */ "Déclinaison du mur en degrés : 0 face à l’équateur (au sud dans l’hémisphère nord), positive vers l’ouest",
    /* 78 */ "Cadran solaire vertical, déclinaison du mur %s, angle du style %s",
    /* 79 */ "Détail du calcul — %s",
    /* 80 */ "Jour",
    /* 81 */ "Heure",
    /* 82 */ "Fuseau horaire",
    /* 83 */ "Année",
    /* 84 */ "Jour choisi : %s",
    /* 85 */ "Point d’ombre sur la feuille",
    /* 86 */ "Le cadran ne mesure que %s × %s mm : ses chiffres et ses dates n’y tiennent pas.\r\nL’exporter agrandi à l’échelle %s:1 ?",
};

// kelvad-calc's table; the indexes have names in calc_messages.h.
static_assert(kMessageTableSizes[5] == kCalcMessageCount, "kelvad-calc's table size is named in two places");
// Defaults of kelvad-calc's table, the sixth in AllDefaults, so unit 6. Entry 0 is written as
// adjacent literals, which the compiler joins into one string. It therefore counts as a single
// index, and its CR LF pairs stay inside that one message.
const std::array<const char*, kCalcMessageCount> kCalcDefaults = {
    /* 0 */ "Usage : kelvad-calc [options] triangle|sun|sight|dial|figure|fix [mot...]\r\n"
            "  triangle a=50 b=60 A=40      les trois paramètres inconnus du triangle\r\n"
            "  sun 21/6 hour=12:00:00 zone=1:00 longitude=-2.35   déclinaison, équation du temps, angle horaire\r\n"
            "  sun --year 2024 declination=0 | eot=-1   les jours où le Soleil prend cette valeur\r\n"
            "  sight Hi=35°20 eye=10 limb=lower [collimation=0]   hauteur vraie Ht (ou l’inconnue)\r\n"
            "  dial G=1 site=40 azimuth=30  ombre X, Y (ou les deux inconnues)\r\n"
            "  figure dial|year|triangle|working [mot...] -o FICHIER.pdf|svg|png   une vue de la fenêtre Figure\r\n"
            "    dial latitude=48.85 gnomon=100 [longitude=-2.35 zone=1:00 civil] [half-hours] (gnomon en mm)\r\n"
            "    triangle a=50 b=60 A=40 [solution=2] ; working : son détail, aussi en .txt\r\n"
            "  fix --dr LAT LON [--course DEG --speed NŒUDS]   le point par les visées du Soleil, une par ligne\r\n"
            "      de l’entrée : date=J/M/AAAA time=HH:MM:SS Hi=VALEUR limb=lower|upper eye=MÈTRES\r\n"
            "      [collimation=VALEUR] [zone=Z] (longitude ouest positive, TU = time − zone)\r\n"
            "Une valeur suit la notation des fenêtres, suivie au besoin de @unité (b=3400@M, c=@Km).\r\n"
            "Sans mot après la commande, une ligne par problème est lue sur l’entrée standard.\r\n"
            "Options : --plane, --radius R, --config NOM, --year AAAA, --sun compact|precise,\r\n"
            "  --format text|csv|json, --explain (le détail du calcul après chaque résultat),\r\n"
            "  --lang EN, --help\r\n"
            "État de sortie : 0 résolu, 1 pas de solution, 2 donnée invalide.",
    /* 1 */ "ligne %s : %s",
    /* 2 */ "commande inconnue « %s » ; acceptées : %s",
    /* 3 */ "option inconnue « %s » ; acceptées : %s",
    /* 4 */ "l’option %s attend une valeur",
    /* 5 */ "paramètre inconnu « %s » ; acceptés : %s",
    /* 6 */ "valeur illisible « %s » pour %s ; %s",
    /* 7 */ "unité inconnue « %s » pour %s ; acceptées : %s",
    /* 8 */ "il faut %s paramètres connus, %s donnés",
    /* 9 */ "valeur hors limites pour %s : %s ; accepté : %s",
    /* 10 */ "configuration « %s » absente du fichier %s",
    /* 11 */ "mot illisible « %s » ; attendu : paramètre=valeur[@unité]",
    /* 12 */ "attendu : un nombre décimal",
    /* 13 */ "attendu : un nombre décimal supérieur à 0",
    /* 14 */ "paramètre « %s » donné deux fois",
    /* 15 */ "fichier de langue %s absent",
    /* 16 */ "format inconnu « %s » ; acceptés : %s",
    /* 17 */ "attendu : une date j/m ou j/m/aaaa",
    /* 18 */ "en heures entières",
    /* 19 */ "aucune",
    /* 20 */ "une année de 1900 à 2099",
    /* 21 */ "avertissement : %s",
    /* 22 */ "résultat trop grand pour être calculé : %s",
    /* 23 */ "caractère de contrôle %s dans la ligne",
    /* 24 */ "ligne de plus de %s octets, ignorée",
    /* 25 */ "valeur hors limites pour %s : %s avec le rayon --radius %s",
    /* 26 */ "modèle du Soleil inconnu « %s » ; acceptés : %s",
    /* 27 */ "figure inconnue « %s » ; acceptées : %s",
    /* 28 */ "il faut le fichier de la figure : -o FICHIER (%s)",
    /* 29 */ "extension inconnue pour le fichier « %s » de la figure %s ; acceptées : %s",
    /* 30 */ "impossible d’écrire le fichier %s",
    /* 31 */ "le cadran mesure %s × %s mm : dessiné à 1:%s sur %s",
    /* 32 */ "rien à dessiner : %s",
    /* 33 */ "il faut %s",
    /* 34 */ "fix demande la position estimée : --dr LATITUDE LONGITUDE (degrés, longitude ouest positive)",
    /* 35 */ "--course et --speed vont ensemble",
    /* 36 */ "visée sans %s ; attendu : date=J/M/AAAA time=HH:MM:SS Hi=VALEUR limb=lower|upper eye=MÈTRES [collimation=VALEUR] [zone=Z]",
    /* 37 */ "attendu : une date j/m/aaaa",
    /* 38 */ "attendu : lower, upper ou centre",
    /* 39 */ "le cadran ne mesure que %s × %s mm : dessiné agrandi à %s:1 sur %s",
};

// Defaults of the calculation-detail texts, seventh in AllDefaults and so unit 7 through
// MessageTable. Several entries hold more than one %s. FormatMsg fills them strictly left to
// right, so a translated text must keep its arguments in the same order.
const std::array<const char*, kWorkMessageCount> kWorkingDefaults = {
    /* 0 */ "Détail du calcul",
    /* 1 */ "Cas %s : %s connus",
    /* 2 */ "Demi-somme des côtés",
    /* 3 */ "Formule des cosinus (triangle sphérique)",
    /* 4 */ "Loi des cosinus (triangle plan)",
    /* 5 */ "Loi des sinus",
    /* 6 */ "Somme des angles : 180°",
    /* 7 */ "Triangle polaire : chaque valeur devient 180° moins celle de l’élément opposé",
    /* 8 */ "Retour du triangle polaire",
    /* 9 */ "%s : pas de triangle",
    /* 10 */ "Quantité auxiliaire",
    /* 11 */ "Les deux racines",
    /* 12 */ "Deux triangles répondent aux données",
    /* 13 */ "Une seule racine donne un côté : un seul triangle",
    /* 14 */ "Longueurs en proportion seulement : a est pris égal à 1 m",
    /* 15 */ "Valeur affichée : le complément",
    /* 16 */ "Valeur affichée : selon l’orientation des signes",
    /* 17 */ "Solution %s",
    /* 18 */ "%s et %s restent indéterminés (égaux)",
    /* 19 */ "Hauteur instrumentale corrigée de la collimation",
    /* 20 */ "Dépression de l’horizon",
    /* 21 */ "Hauteur apparente",
    /* 22 */ "Réfraction",
    /* 23 */ "Demi-diamètre du Soleil (bord observé)",
    /* 24 */ "Hauteur vraie",
    /* 25 */ "Hauteur apparente de la hauteur vraie donnée (recherche par la sécante)",
    /* 26 */ "Hauteur de l’œil d’après la dépression",
    /* 27 */ "Longueur de l’ombre",
    /* 28 */ "Direction de l’ombre (azimut)",
    /* 29 */ "Coordonnée X de l’ombre",
    /* 30 */ "Coordonnée Y de l’ombre",
    /* 31 */ "Hauteur du Soleil",
    /* 32 */ "Hauteur du gnomon",
    /* 33 */ "Racine carrée : les deux signes sont possibles",
    /* 34 */ "Numéro du jour (jours depuis le 30 décembre 1899 à 0 h, temps universel)",
    /* 35 */ "Anomalie moyenne du Soleil",
    /* 36 */ "Longitude moyenne du Soleil",
    /* 37 */ "Longitude écliptique (équation du centre)",
    /* 38 */ "Obliquité de l’écliptique",
    /* 39 */ "Ascension droite",
    /* 40 */ "Déclinaison",
    /* 41 */ "Équation du temps (longitude moyenne moins ascension droite)",
    /* 42 */ "Angle horaire",
    /* 43 */ "Date julienne modifiée en UTC",
    /* 44 */ "UT1 = UTC + DUT1",
    /* 45 */ "TT − UTC d’après la table des secondes intercalaires (TAI − UTC + 32,184 s)",
    /* 46 */ "Au-delà de la dernière seconde intercalaire connue : le dernier écart est gardé",
    /* 47 */ "ΔT = TT − UT d’après la table des valeurs publiées (avant 1960)",
    /* 48 */ "TT − UTC = ΔT + DUT1",
    /* 49 */ "Date julienne modifiée en TT",
    /* 50 */ "Ascension droite apparente (séries IAU 2000B, aberration annuelle)",
    /* 51 */ "Déclinaison apparente",
    /* 52 */ "Temps sidéral apparent de Greenwich",
    /* 53 */ "Angle horaire à Greenwich",
    /* 54 */ "Recherche de l’extrémum %s (parabole) : %s pas, %s",
    /* 55 */ "Recherche de la date sur la branche %s (sécante) : %s pas, %s",
    /* 56 */ "test d’arrêt atteint",
    /* 57 */ "arrêt faute de pas",
    /* 58 */ "Longitude",
    /* 59 */ "Hauteur observée Ho (hauteur vraie du centre)",
    /* 60 */ "Temps universel de la visée (heures)",
    /* 61 */ "Latitude de la position estimée",
    /* 62 */ "Longitude de la position estimée (ouest positive)",
    /* 63 */ "Angle horaire local",
    /* 64 */ "Hauteur estimée Hc",
    /* 65 */ "Azimut Zn",
    /* 66 */ "Intercept (milles marins, positif vers le Soleil)",
    /* 67 */ "Intercept de %s M vers le Soleil",
    /* 68 */ "Intercept de %s M à l’opposé du Soleil",
    /* 69 */ "Visée %s : le %s à %s, fuseau %s h",
    /* 70 */ "Droite avancée de %s M au %s° jusqu’à l’heure de la dernière visée",
};

// The fix from sun sights; the indexes have names in fix_messages.h.
const std::array<const char*, kFixMessageCount> kFixDefaults = {
    /* 0 */ "Point astronomique",
    /* 1 */ "Visée %s : date impossible ou hors des années 1900 à 2099 (%s)",
    /* 2 */ "Visée %s : %s hors de ses limites (%s à %s)",
    /* 3 */ "Visée %s : %s",
    /* 4 */ "Visée %s : le Soleil est sous l’horizon à la position estimée (Hc = %s°)",
    /* 5 */ "une seule droite de hauteur",
    /* 6 */ "mauvais croisement : les azimuts des visées %s et %s (%s° et %s°) sont à moins de 30° l’un de l’autre ou de l’opposé",
    /* 7 */ "droites de hauteur parallèles : pas de point",
    /* 8 */ "le point bouge encore de %s′ après %s calculs",
    /* 9 */ "aucune visée",
    /* 10 */ "%s hors de ses limites (%s à %s)",
    /* 11 */ "hauteur instrumentale Hi",
    /* 12 */ "collimation",
    /* 13 */ "hauteur de l’œil",
    /* 14 */ "heure",
    /* 15 */ "fuseau",
    /* 16 */ "bord",
    /* 17 */ "latitude estimée",
    /* 18 */ "longitude estimée",
    /* 19 */ "route",
    /* 20 */ "vitesse",
    /* kFixDeadReckoning */ "Position estimée",
    /* kFixLatitude */ "Latitude (N +)",
    /* kFixLongitude */ "Longitude (O +)",
    /* kFixCourse */ "Route (°)",
    /* kFixSpeed */ "Vitesse (nœuds)",
    /* kFixSightsHeading */ "Visées du Soleil",
    /* kFixColumnDate */ "j/m/aaaa",
    /* kFixColumnTime */ "Heure",
    /* kFixColumnZone */ "Fuseau",
    /* kFixColumnInstrument */ "Hi",
    /* kFixColumnLimb */ "Bord",
    /* kFixColumnCollimation */ "Collim.",
    /* kFixColumnEye */ "H. œil (m)",
    /* kFixLimbCentre */ "Centre",
    /* kFixLimbLower */ "Bord inf.",
    /* kFixLimbUpper */ "Bord sup.",
    /* kFixAddSight */ "Ajouter une visée",
    /* kFixRemoveSight */ "Retirer",
    /* kFixCalculate */ "Calculer",
    /* kFixSightName */ "Visée %s",
    /* kFixSightResult */ "Ho %s   AHvo %s   D %s   AHL %s   Hc %s   Zn %s   intercept %s",
    /* kFixToward */ "vers",
    /* kFixAway */ "dép.",
    /* kFixInterceptText */ "%s NM %s",
    /* kFixResiduals */ "Écarts des droites au point (NM) : %s",
    /* kFixShownPoorCut */ "Coupe médiocre : azimuts à moins de 30° l’un de l’autre ou opposés",
    /* kFixShownOneLine */ "Une seule droite de hauteur : pas de point",
    /* kFixBadValue */ "Valeur illisible ou hors limites pour %s : « %s »",
    /* kFixBadSightValue */ "%s : valeur illisible ou hors limites pour %s : « %s »",
    /* kFixNoSightRow */ "Aucune visée à calculer",
    /* kFixSpeedWithoutCourse */ "La route et la vitesse vont ensemble : donnez les deux ou aucune",
    /* kFixSheetView */ "Canevas du point",
    /* kFixSheetNoFix */ "Aucun point calculé dans la fenêtre « Point astronomique »",
    /* kFixSheetFix */ "Point",
    /* kFixSheetLine */ "Zn %s°, %s NM %s",
    /* kFixSheetLatitudeScale */ "%s NM = %s′ de latitude",
    /* kFixSheetLongitudeScale */ "%s′ de longitude",
    /* kFixSheetNorth */ "N",
    /* kFixSheetTitle */ "Point du %s à %s",
    /* kFixWorkingSight */ "Visée %s : %s à %s",
    /* kFixNoCrossing */ "les droites de hauteur ne se coupent pas près de la position estimée : pas de point (il bouge encore de %s′ après %s calculs)",
    /* kFixNoRoomForSight */ "Plus de place à l’écran pour une autre visée : retirez-en une d’abord",
    /* kFixRunPastPole */ "Visée %s : la route ramenée de la position estimée à l’heure de cette visée passe un pôle",
};

// Turns one constant table into an editable vector. N is deduced from the argument, so every table
// keeps the size its std::array was declared with, whatever that size is.
template <std::size_t N>
std::vector<std::string> FromDefaults(const std::array<const char*, N>& defaults) {
    // Copies each C string into an owned std::string. Later edits through MessageTable then change
    // only the vector and never touch the string literals.
    return std::vector<std::string>(defaults.begin(), defaults.end());
}

// Builds a fresh set of all tables. The position in this list fixes the unit number: position p is
// unit p + 1, because MessageTable subtracts one. This agrees with the static_assert that ties
// position 5 to kelvad-calc's count.
std::array<std::vector<std::string>, kMessageTableCount> AllDefaults() {
    // The order here must follow the unit numbers used across the program. Swapping two entries
    // would make Msg return texts from the wrong table without any compile error, unless the sizes
    // differ and the static_assert catches it.
    return {FromDefaults(kUnit1Defaults), FromDefaults(kUnit2Defaults), FromDefaults(kUnit3Defaults),
            FromDefaults(kUnit4Defaults), FromDefaults(kUnit5Defaults), FromDefaults(kCalcDefaults),
            FromDefaults(kWorkingDefaults), FromDefaults(kFixDefaults)};
}

// The single shared store behind MessageTable, Msg, WorkMsg and ResetMessageTables. Every read and
// every edit goes through this one object.
std::array<std::vector<std::string>, kMessageTableCount>& Tables() {
    // A function-local static is built on the first call. Code in other files that asks for a
    // message during its own static initialization therefore still finds filled tables, whatever
    // order the files are initialized in.
    static std::array<std::vector<std::string>, kMessageTableCount> tables = AllDefaults();
    return tables;
}

}  // namespace

// Returns a mutable reference, so callers can overwrite or resize a table. Such changes last until
// ResetMessageTables. Unlike Msg, this uses at(), so an out-of-range unit throws
// std::out_of_range. For unit 0, unit − 1 wraps to a huge size_t, which at() rejects in the same
// way.
std::vector<std::string>& MessageTable(int unit) { return Tables().at(static_cast<std::size_t>(unit - 1)); }

// Never throws. A unit or index outside the current tables gives a reference to a static empty
// string instead. The returned reference points into the vector, so it stays valid only until that
// table is resized or replaced, for example by ResetMessageTables.
const std::string& Msg(int unit, int index) {
    // A function-local static, so the returned reference never dangles, even when the caller keeps
    // it.
    static const std::string empty;
    // Checks the unit here so that the at() inside MessageTable cannot throw on a bad unit.
    if (unit < 1 || unit > kMessageTableCount) return empty;
    const auto& table = MessageTable(unit);
    // Compares against the live table size, not the default size, so a table that was shortened or
    // lengthened through MessageTable is bounds-checked correctly. A negative index is rejected
    // before the cast to size_t.
    if (index < 0 || index >= static_cast<int>(table.size())) return empty;
    return table[static_cast<std::size_t>(index)];
}

// Shorthand for the detail texts. It inherits Msg's rules: an unknown index returns the empty
// string rather than throwing.
const std::string& WorkMsg(int index) { return Msg(kWorkingUnit, index); }

// Puts every table back to its defaults and discards all edits made through MessageTable.
void ResetMessageTables() {
    // Whole-array assignment replaces every vector. Any reference returned earlier by Msg, WorkMsg
    // or KindCaption must not be used after this call.
    Tables() = AllDefaults();
}

// Maps a message kind to its caption in unit 1. The caption therefore follows any edit made to
// those four entries.
const std::string& KindCaption(MessageKind kind) {
    // Each enumerator returns directly, so the line after the switch is reached only for a value
    // outside the four enumerators, such as one produced by a cast.
    switch (kind) {
        // Warning reads entry 9, not 8. Entries 8 to 11 hold Error, Warning, Information and
        // Confirmation, in that order.
        case MessageKind::Warning: return Msg(1, 9);
        case MessageKind::Error: return Msg(1, 8);
        case MessageKind::Information: return Msg(1, 10);
        case MessageKind::Confirmation: return Msg(1, 11);
    }
    // Any unlisted value falls back to the Information caption, so a dialog always gets a caption
    // and never the empty string.
    return Msg(1, 10);
}

// Replaces each %s, %S or %d, in order, with the next element of args, copied as text. %d gets no
// numeric formatting. Markers left over once args runs out stay in the output literally, and extra
// args are ignored. For example, "Heure entre %s et %s %s" with {"1", "2"} gives "Heure entre 1 et
// 2 %s".
std::string FormatMsg(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    // The extra 32 characters are only a first guess at growth. Longer results still work, because
    // std::string grows as needed.
    out.reserve(pattern.size() + 32);
    std::size_t next = 0;
    // Literal text is copied in runs between markers, not one character at a time. The variable
    // copied marks where the next run starts.
    std::size_t copied = 0;  // the pattern before this is in `out`
    // i + 1 < size lets the code look at pattern[i + 1] safely, so a lone % as the last character
    // is copied as plain text. The loop stops early once all args are used, and the tail is then
    // copied in one go.
    for (std::size_t i = 0; i + 1 < pattern.size() && next < args.size(); ++i) {
        // There is no escape for a literal %. In "%%s", the first % is followed by '%' and is kept
        // as it is. The second % then matches together with the s, so the output is "%" followed
        // by the argument.
        if (pattern[i] == '%' && (pattern[i + 1] == 's' || pattern[i + 1] == 'S' || pattern[i + 1] == 'd')) {
            // Copies the literal run from copied up to the % just found.
            out.append(pattern, copied, i - copied);
            out += args[next++];
            // Skips past the two-character marker, so the next literal run starts just after the
            // letter.
            copied = i + 2;
            // Moves i past the marker letter. Together with the loop's own ++i, scanning resumes
            // after the marker, so the inserted argument is never scanned and a % inside it is
            // never substituted.
            ++i;
        }
    }
    // Copies everything after the last substituted marker. This includes any markers left unfilled
    // because args ran out. With no args and no markers, the result is the whole pattern.
    out.append(pattern, copied, std::string::npos);
    return out;
}

}  // namespace kelvad
