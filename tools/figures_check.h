// "vérifier ": the check of the number p of significant figures that a tool
// with data boxes shows its results to (the solution tool's V, c and M). The
// core judges (chemistry::CheckSignificantFigures, which makes "." the
// decimal separator for good); this piece plays the tool's window for it and
// writes, in order, what the face must show: the plain and information
// boxes, the tool's reset between two of them, p corrected, the data boxes
// emptied, or the error display when a datum lies beyond the 64-bit range.
//
//   tools::FiguresCheck check{.checked = {"concentration", "volume", "molar-mass"},
//                             .dataBoxes = {"volume", "concentration", "molar-mass"},
//                             .reset = [&tool] { return tool.Reset(); }};
//   CheckFigures({{"volume", "3.0"}, {"concentration", "0.01"}, {"molar-mass", "249.6"},
//                 {"p", "2"}}, check)
//     -> message "le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : 1",
//        then the text "1" in "p"
//   CheckFigures({... {"volume", "-1"} ...}, check)
//     -> message "nombre négatif ou nul  non autorisé ", the reset's effects,
//        message " recommencez avec des valeurs positives", ...
//
// The check reads each datum at the moment the core asks for it: after the
// reset, a box the reset emptied reads "".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/field.h"
#include "tools/outcome.h"

namespace tools {

struct FiguresCheck {
    // The data the check reads, in its order (the positive check, then the counts).
    std::vector<std::string> checked{};
    // Or, when given, the texts it reads from the boxes as they stand at
    // each reading (a box holding a list gives each number of it), in place
    // of `checked`.
    std::function<std::vector<std::string>(const Values& boxes)> read{};
    // The data boxes emptied when a datum cannot be counted, in that order.
    std::vector<std::string> dataBoxes;
    // The newer tools read "," and "." alike: each datum is then counted with
    // "." for its decimal separator, so that "0,5" counts one figure as "0.5"
    // does, whichever separator is in force, and no separator empties a box.
    bool eitherSeparator = false;
    // The box of p, as the face committed it (1 to 10).
    std::string figures = "p";
    // The tool's reset ("préparation d'une nouvelle solution"): its effects
    // are shown where the check resets the tool.
    std::function<Outcome()> reset;
};

// p as a face hands it over: a whole number brought into 1 to 10, 1 when the
// text is no whole number (the desktop's spin edit reads it so).
int FiguresOf(const Values& typed, const std::string& box = "p");

Outcome CheckFigures(const Values& typed, const FiguresCheck& check);

// Appends the effects of `then` to `shown`, in their order.
void Then(Outcome& shown, const Outcome& then);

// The reset memo of the newer tools with "vérifier " (the dilution's, the
// series'): the separator in force before and after a check, and that both
// are read.
const std::vector<std::string>& SeparatorRemark();

}  // namespace tools
