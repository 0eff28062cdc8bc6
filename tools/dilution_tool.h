// The dilution tool, for Vialune's window and the toolkit page: the
// concentration C0 of the stock solution and the concentration C1 of the
// solution to prepare, each in mol/L or in g/L (with the molar mass M of the
// solute), the volume V1 to prepare, p with "vérifier ", " valider les
// données" with the volume V0 to take in four boxes and the factor F, the
// transcript in the help memo, the reset, and C0 handed over by the bottle's
// label (tools/bottle_label_tool.h).
//
//   tools::DilutionTool tool;
//   tools::Values typed{{"stock", "0.10"}, {"target", "0.010"}, {"volume", "0.100"}, {"p", "2"}};
//   tool.Validate(typed) -> "1.0E-02" in "l-sci", "1.0E+01" in "ml-sci", "0.010" in "l-dec",
//                           "10" in "ml-dec", "10" in "factor", the transcript in "memo",
//                           "print" enabled
//   typed["target"] = "0.5";
//   tool.Validate(typed) -> the five results emptied, the message
//                           "C1 : la concentration C1 de la solution fille doit être ...",
//                           the focus to "target"
//   tool.SetUnit("stock-unit", chemistry::ConcentrationUnit::GramPerLitre)
//                        -> "g/L" beside C0, M and "calculer M" enabled
//   tool.HandOver(label) -> C0 in mol/L with all its figures in "stock", the
//                           label's reasoning in "memo"
//
// A concentration in g/L is converted once into mol/L with M
// (chemistry::ConvertConcentration), C0 then C1, and the dilution reads the
// converted value; the memo gets the conversion's lines just before the
// dilution's, so that a refusal or a failure adds nothing to it. A refusal,
// of the conversion or of the dilution, empties the five results, names its
// datum in a plain message ("C1 : ...") and puts the focus into that datum's
// box; a failure (an unreadable datum, "Floating point overflow") empties
// them before the error display. Either way the last calculation and its
// sheet are dropped ("print" disabled): nothing printed stands beside data
// it was not computed from.
//
// The optional "name" ("nom de la solution", tools/sheet.h) is the sheet's
// first line and the transcript's; "calculer M" prefills it with the
// formula the molar-mass tool computed (MolarMassFrom), unless a name was
// typed by hand. The reset empties it.
//
// While C0's box holds, in mol/L, the C0 a bottle's label handed over, the
// dilution knows where it came from (a concentrated label gets the steps of a
// concentrated stock) and the sheet carries the label's data and reasoning;
// an edit of C0, a change of its unit or the reset forgets it. The sheet of
// the last calculation (tools/dilution_sheet.h) stays until a refusal, a
// failure or the reset.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/commercial_solution.h"
#include "chemistry/dilution.h"
#include "chemistry/molar_mass.h"
#include "tools/field.h"
#include "tools/outcome.h"
#include "tools/sheet.h"

namespace tools {

// What "utiliser" of the bottle's label hands to the dilution.
struct StockHandOver {
    std::string concentration;        // C0 in mol/L to 15 figures (unrounded), for C0's box
    std::vector<std::string> lines;   // the reasoning, for the dilution's memo
    chemistry::StockFromLabel stock;  // the whole calculation: the label's data, whether concentrated
    // The formula whose molar mass "calculer M" brought into the label's M,
    // if M was not edited since: it names the dilution's solution.
    std::string formula{};
};

// The texts of a concentration unit beside its box.
struct ConcentrationUnitTexts {
    std::string symbol;      // the unit label's segments: "$mol.L$>-$>1" (a raised "-1")
    std::string symbolName;  // that label for a screen reader: "mol.L-1"
    std::string plain;       // after "ou", and the unit choice's item: "mol/L"
};

// The dilution's last successful calculation, as the sheet tells it.
struct DilutionCalculation {
    struct Concentration {
        std::string typed;
        bool gramPerLitre = false;
        std::string molePerLitre;  // for g/L, the conversion's 15 figures; else as typed
    };
    Concentration stock;       // C0
    Concentration target;      // C1
    std::string targetVolume;  // V1, L, as typed
    std::string molarMass;     // M as typed
    // When C0 came from a bottle's label.
    std::optional<chemistry::StockFromLabel> label;
    int p = 2;
    // The five results in the order of chemistry::DilutionText, as shown.
    std::vector<std::string> results;
    chemistry::Transcript lines;
};

class DilutionTool {
public:
    // `program` names the program on the sheet: "Vialune 1.7".
    explicit DilutionTool(std::string program = {});

    // Every box, button, label and memo of the tool: "title", "reset",
    // "stock", "target", "volume" and their labels, "stock-unit" and
    // "target-unit" (the unit choices; their items are UnitTexts' plain),
    // "stock-symbol", "target-symbol", "stock-unit-label",
    // "target-unit-label" (the unit beside each box), "volume-unit",
    // "bottle-label", "molar-mass-label", "molar-mass", "molar-mass-unit",
    // "compute-molar-mass", "figures" (p's group), "check", "p", "validate",
    // "results" and the four boxes of V0 "l-sci", "ml-sci", "l-dec",
    // "ml-dec", "factor-group", "factor", "memo" (its text: the help),
    // "series", "print", "name".
    static const std::vector<Field>& Fields();
    // The help memo's lines when the tool opens, with a worked example.
    static const std::vector<std::string>& HelpText();
    // The memo's lines after a reset.
    static const std::vector<std::string>& ResetText();
    static const ConcentrationUnitTexts& UnitTexts(chemistry::ConcentrationUnit unit);

    Outcome Validate(const Values& typed);  // " valider les données"
    Outcome Check(const Values& typed);     // "vérifier "
    Outcome Reset();                        // "préparation d'une nouvelle dilution"

    // The unit of "stock-unit" (C0) or "target-unit" (C1) chosen: the unit
    // texts beside the box, M enabled while either is g/L. A change of C0's
    // unit forgets the label's C0.
    Outcome SetUnit(std::string_view choice, chemistry::ConcentrationUnit unit);
    chemistry::ConcentrationUnit UnitOf(std::string_view choice) const;
    // The unit texts and enabled states as they stand.
    Outcome ShowUnits() const;
    // The accessible name of "stock" or "target" in its unit, or of their
    // unit labels "stock-symbol", "target-symbol".
    std::string NameOf(std::string_view id) const;

    // "utiliser" of the bottle's label: C0 into its box in mol/L, the
    // reasoning to the memo; the label's formula, if any, names the solution
    // as MolarMassFrom does, `typed` giving the name as it stands.
    Outcome HandOver(const StockHandOver& label, const Values& typed = {});
    // The text of a box changed (typed, or set by the face): C0 no longer the
    // label's forgets the label.
    void Edited(std::string_view box, const std::string& text);
    // The label's calculation while C0 still is the one it handed over.
    const chemistry::StockFromLabel* StockLabel() const;

    // M brought back by "calculer M" from the molar-mass tool, whose formula
    // (MolarMassTool::FormulaText) names the solution: it goes into "name"
    // when that is empty or still holds the formula put there before.
    Outcome MolarMassFrom(const std::string& formula, const Values& typed);

    const std::optional<DilutionCalculation>& LastCalculation() const { return last_; }
    // The sheet of the last calculation, if no refusal, failure or reset came after it: the
    // data as typed (a g/L with its value in mol/L, a C0 from a label with
    // the label's data and reasoning), p, the results and the transcript.
    const std::optional<Sheet>& LastSheet() const { return sheet_; }

private:
    // A refusal or a failure: the results emptied, no calculation, no sheet.
    void Forget(Outcome& shown);

    std::string program_;
    std::string prefilledName_;
    chemistry::ConcentrationUnit stockUnit_ = chemistry::ConcentrationUnit::MolePerLitre;
    chemistry::ConcentrationUnit targetUnit_ = chemistry::ConcentrationUnit::MolePerLitre;
    std::optional<chemistry::StockFromLabel> label_;
    std::optional<DilutionCalculation> last_;
    std::optional<Sheet> sheet_;
};

}  // namespace tools
