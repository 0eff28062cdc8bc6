#include "tools/about.h"

namespace tools {

const std::vector<Field>& VialuneAbout() {
    static const std::vector<Field> fields = {
        {.id = "title", .label = "à propos"},
        {.id = "product", .label = "produit:   Vialune"},
        {.id = "version", .label = "Version3"},
        {.id = "copyright", .label = "Copyright ©"},
        {.id = "author", .label = std::string(kTeamName) + ", 2026"},
        {.id = "purpose", .label = "utilitaire de chimie destiné à l'enseignement"},
        {.id = "comments", .label = "logiciel gratuit, écrit en C++ avec Qt"},
        {.id = "contact", .label = std::string("pour contacter l'auteur :  ") + kContactAddress},
        {.id = "ok", .label = "OK"},
    };
    return fields;
}

const std::vector<Field>& OndrelAbout() {
    static const std::vector<Field> fields = {
        {.id = "title", .label = "à propos"},
        {.id = "frame", .label = "informations"},
        {.id = "product", .label = "produit: Ondrel            version3.0"},
        {.id = "licence", .label = "Logiciel gratuit pour l'enseignement"},
        {.id = "author", .label = std::string("réalisé avec Qt par ") + kTeamName},
        {.id = "contact", .label = std::string("Contact: ") + kContactAddress},
        {.id = "audience", .label = "( destiné aux élèves de Seconde de Lycée)"},
    };
    return fields;
}

}  // namespace tools
