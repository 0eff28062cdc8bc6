// The About texts of both programs, written once for the desktop's About
// windows and the web pages: one field per text, its words in `label`.
//
//   tools::FindField(tools::VialuneAbout(), "contact").label
//     -> "pour contacter l'auteur :  vialune@example.org"
//   tools::FindField(tools::OndrelAbout(), "product").label
//     -> "produit: Ondrel            version3.0"
#pragma once

#include <string>
#include <vector>

#include "tools/field.h"

namespace tools {

// Who answers for the programs, as their windows and version resources name them.
inline constexpr char kTeamName[] = "l'équipe Vialune";
inline constexpr char kContactAddress[] = "vialune@example.org";

// Vialune's About: "title" (the window's caption), "product", "version",
// "copyright", "author" (the team and the year), "purpose", "comments",
// "contact" and the button "ok".
const std::vector<Field>& VialuneAbout();

// Ondrel's About: "title", "frame" (the box around the texts), "product",
// "licence", "author", "audience" and "contact".
const std::vector<Field>& OndrelAbout();

}  // namespace tools
