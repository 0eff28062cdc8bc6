// The bottle's label, for the dilution's dialog and the toolkit page: the
// mass percent w and the density d copied from the label of a stock
// solution's bottle and the molar mass M of the solute give the concentration
// C0 of the stock solution and its mass concentration Cm0, to the p
// significant figures of the dilution that asked, with the reasoning; a
// label of 10 % or more ends it on the safety line. "utiliser" hands C0,
// unrounded, and the reasoning to the dilution (DilutionTool::HandOver).
// "calculer M" is the face's: it opens the molar-mass tool and brings its
// total back into "molar-mass".
//
//   tools::BottleLabelTool tool;
//   tool.Open(3);     -> "résultats à 3 chiffres significatifs", the results emptied,
//                        "use" disabled
//   tool.Compute({{"mass-percent", "37"}, {"density", "1.19"}, {"molar-mass", "36.5"}})
//                     -> "1.21E+01" "12.1" for C0, "4.40E+02" "440" for Cm0, the
//                        reasoning in "reasoning", "use" enabled
//   tool.Use()        -> C0 "12.0630136986301", the reasoning, the label
//
// A refusal shows its message naming the datum ("w : ..."), then the focus
// goes into that datum's box; a refusal or a failure first empties the
// results and disables "use". A datum edited, or a new Open, forgets the
// results: they are emptied and "use" disabled.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dilution_tool.h"
#include "tools/field.h"
#include "tools/outcome.h"

namespace tools {

class BottleLabelTool {
public:
    // "title", "introduction", "mass-percent", "density", "molar-mass" with
    // their labels and units, "compute-molar-mass", "figures" (the p of the
    // results), "compute", "results", "c0-sci", "c0-dec", "cm0-sci",
    // "cm0-dec" with their labels, "or", "reasoning-group", "reasoning",
    // "safety" (a concentrated label's safety line, apart), "use", "cancel".
    static const std::vector<Field>& Fields();
    // "résultats à 3 chiffres significatifs".
    static std::string FiguresText(int p);
    // Whether the molar-mass tool's total is worth bringing back into M: a
    // positive number (its "0.0" after a reset, or for slots it did not
    // find, is no molar mass).
    static bool IsMolarMass(const std::string& total);

    // The tool shown for a dilution whose p is `p` (1 to 10).
    Outcome Open(int p);
    Outcome Compute(const Values& typed);  // "calculer C0 et Cm0"
    // A datum's text changed: the results no longer match it (an edit of M
    // also forgets the formula it came from).
    Outcome Edited(std::string_view box);
    // "calculer M" brought a total into M: the formula it was computed from
    // (MolarMassTool::FormulaText), handed over with C0 to name the
    // dilution's solution.
    void MolarMassFrom(const std::string& formula) { formula_ = formula; }

    // What "utiliser" hands over; nothing while no result matches the data.
    const std::optional<StockHandOver>& Use() const { return result_; }
    int Figures() const { return p_; }

private:
    Outcome Forget();

    int p_ = 2;
    std::string formula_;
    std::optional<StockHandOver> result_;
};

}  // namespace tools
