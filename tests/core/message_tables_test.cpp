// Message tables: sizes, a few defaults exactly as shipped, formatting of placeholders.
#include <gtest/gtest.h>

#include "messages/message_tables.h"

namespace kelvad {
namespace {

TEST(MessageTables, SizesAndDefaults) {
    ResetMessageTables();
    for (int unit = 1; unit <= kMessageTableCount; ++unit)
        EXPECT_EQ(static_cast<int>(MessageTable(unit).size()), kMessageTableSizes[unit - 1]) << unit;
    struct Case { int unit, index; const char* text; };
    const Case cases[] = {
        {1, 0, "Éphémérides du Soleil"},
        {1, 14, "Géométrie proportionnelle :\r\npour obtenir une géométrie réelle\r\ndécocher un angle et entrer un côté"},
        {1, 18, "Il faut 3 paramètres"},
        {1, 24, "Erreur à la tentative d’ouvrir\r\nle fichier de configuration avec %s"},
        {1, 44, ""}, {1, 49, ""}, {1, 50, "°"}, {1, 56, "Voulez-vous modifier l’option %s\r\nde l’éditeur de texte par %s ?"},
        {2, 0, "Extremum : nombre d’itération maxi"}, {2, 13, "Ou déclinaison = %s %S si le fuseau horaire\r\nest supérieur ou égal à %s"},
        {2, 30, "déc."}, {3, 3, "Résultat hors de ses limites"}, {4, 4, "Valeur de Y :"},
        {5, 3, "Rien à dessiner : pas de solution"},
    };
    for (const Case& c : cases) EXPECT_EQ(Msg(c.unit, c.index), c.text) << c.unit << ":" << c.index;
    EXPECT_NE(Msg(1, 57).find("Kelvad"), std::string::npos);
    EXPECT_EQ(Msg(1, kMsgSettingsRewriteInPlace), "réécriture sur place");
    EXPECT_EQ(Msg(1, kMsgSettingNotSaved), "Le réglage %s n’est pas enregistré :\r\n%s.");
    EXPECT_EQ(Msg(2, kMsgYearFormsNoDate), "L’année « %s » ne forme pas de date :\r\nentrer une année de 1900 à 2099");
    EXPECT_EQ(Msg(1, kUnit1Size), "");
    EXPECT_EQ(Msg(2, kUnit2Size), "");
    EXPECT_EQ(Msg(kMessageTableCount + 1, 0), "");
}

TEST(MessageTables, ReplacedEntriesReachCaptionsUntilReset) {
    ResetMessageTables();
    MessageTable(1)[8] = "Error";
    EXPECT_EQ(KindCaption(MessageKind::Error), "Error");
    EXPECT_EQ(KindCaption(MessageKind::Warning), "Attention");
    ResetMessageTables();
    EXPECT_EQ(KindCaption(MessageKind::Error), "Erreur");
}

TEST(MessageTables, FormatFillsPlaceholdersInOrder) {
    EXPECT_EQ(FormatMsg("Valeur de %s (en %s) :", {"a", "°"}), "Valeur de a (en °) :");
    EXPECT_EQ(FormatMsg("version %d, %S", {"2", "x"}), "version 2, x");
    EXPECT_EQ(FormatMsg("%s and %s", {"one"}), "one and %s");
    EXPECT_EQ(FormatMsg("100 %", {"x"}), "100 %");
}

}  // namespace
}  // namespace kelvad
