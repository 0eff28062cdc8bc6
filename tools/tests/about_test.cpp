// The About texts, moved from the windows into the layer: each one as both
// programs have always shown it, blanks included.

#include <gtest/gtest.h>

#include "tools/about.h"

namespace tools {
namespace {

TEST(AboutTest, EachTextIsTheOneTheProgramsShow) {
    struct Case {
        const std::vector<Field>& about;
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {VialuneAbout(), "title", "à propos"},
        {VialuneAbout(), "product", "produit:   Vialune"},
        {VialuneAbout(), "version", "Version3"},
        {VialuneAbout(), "copyright", "Copyright ©"},
        {VialuneAbout(), "author", "l'équipe Vialune, 2026"},
        {VialuneAbout(), "purpose", "utilitaire de chimie destiné à l'enseignement"},
        {VialuneAbout(), "comments", "logiciel gratuit, écrit en C++ avec Qt"},
        {VialuneAbout(), "contact", "pour contacter l'auteur :  vialune@example.org"},
        {VialuneAbout(), "ok", "OK"},
        {OndrelAbout(), "title", "à propos"},
        {OndrelAbout(), "frame", "informations"},
        {OndrelAbout(), "product", "produit: Ondrel            version3.0"},
        {OndrelAbout(), "licence", "Logiciel gratuit pour l'enseignement"},
        {OndrelAbout(), "author", "réalisé avec Qt par l'équipe Vialune"},
        {OndrelAbout(), "contact", "Contact: vialune@example.org"},
        {OndrelAbout(), "audience", "( destiné aux élèves de Seconde de Lycée)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindField(c.about, c.id).label, c.text) << c.id;
    EXPECT_EQ(VialuneAbout().size(), 9u);
    EXPECT_EQ(OndrelAbout().size(), 7u);
}

}  // namespace
}  // namespace tools
