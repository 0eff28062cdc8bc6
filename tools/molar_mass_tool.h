// The molar-mass tool, shared by both programs and the web pages: five slots
// (symbol and count; the fourth and fifth in a group with a multiplier),
// VALIDER, the formula typed as text with "remplir les cases" and its note,
// the mark of an element box whose symbol the table does not know, the reset,
// and the sheet of the last calculation.
//
//   tools::MolarMassTool tool("Vialune 1.7");
//   tools::Values typed{{"symbol-1", "na"}, {"count-1", "1"}, ..., {"multiplier", "5"}};
//   tool.Validate(typed)  -> the memo's lines, the total in "result", the mark of
//                            "symbol-1", "print" enabled; tool.LastSheet() is its sheet
//   tool.Edited("symbol-1") -> the mark goes (the box's text changed)
//   typed["formula"] = "CuSO4·5H2O";
//   tool.Fill(typed)      -> the slots, the note, "formule entrée : CuSO4·5H2O", then VALIDER's
//   tool.Reset()          -> the reset's memo, the boxes emptied, every mark gone, "print" disabled
//
// VALIDER leaves out, without a message, a slot whose symbol the table does
// not know ("na", "Xy") and marks that element box with
// chemistry::UnknownSymbolMark. A refused count ends in the error display,
// and a formula the slots cannot hold is refused in a plain message box;
// either way the total is emptied and the sheet dropped ("print" disabled)
// first, so that no molar mass stands beside a formula it was not computed
// from; nothing else changes.
//
// The sheet writes the formula from the slots (CuSO₄(H₂O)₅), or, when the
// slots still hold what a formula typed as a hydrate gave, as it was typed
// (CuSO₄·5H₂O).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/formula_text.h"
#include "chemistry/molar_mass.h"
#include "tools/field.h"
#include "tools/outcome.h"
#include "tools/sheet.h"

namespace tools {

class MolarMassTool {
public:
    // The ids of the slots' boxes, slots 1 to 5.
    static constexpr std::array<std::string_view, 5> kSymbols = {"symbol-1", "symbol-2", "symbol-3",
                                                                 "symbol-4", "symbol-5"};
    static constexpr std::array<std::string_view, 5> kCounts = {"count-1", "count-2", "count-3", "count-4",
                                                                "count-5"};

    // `program` names the program on the sheet: "Vialune 1.7", "Ondrel".
    explicit MolarMassTool(std::string program = {});

    // Every box, button and memo of the tool: the slots, "multiplier",
    // "result" (g/mol), "memo", "formula", "note", and the buttons "reset",
    // "validate", "fill" and "print".
    static const std::vector<Field>& Fields();

    Outcome Validate(const Values& typed);  // VALIDER
    Outcome Fill(const Values& typed);      // "remplir les cases" (Enter in the formula box)
    Outcome Reset();                        // "commencer un calcul de masse molaire"
    // A box's text changed, typed or set: its mark, if any, goes.
    Outcome Edited(std::string_view box);

    // The sheet of the last calculation if no refusal, failure or reset came after it.
    const std::optional<Sheet>& LastSheet() const { return sheet_; }
    // The formula of the last calculation, for the name of a solution: as
    // typed in "formula" ("CuSO4·5H2O") while the slots hold what it gave,
    // else the slots in one line ("CuSO4(H2O)5"); empty before a
    // calculation, after a refusal or a failure, for empty slots, and after
    // the reset.
    const std::string& FormulaText() const { return formulaText_; }

private:
    void Calculate(const Values& typed, chemistry::Transcript lines, Outcome& shown);
    // No total, no sheet, no formula: a refusal or a failure.
    void Forget(Outcome& shown);

    std::string program_;
    std::array<bool, 5> marked_{};
    // The last formula typed and read into the slots, since the last reset.
    std::optional<chemistry::FormulaReading> typed_;
    std::string typedText_;  // that formula as typed, trimmed
    std::optional<Sheet> sheet_;
    std::string formulaText_;
};

// The molar-mass sheet: the slots as typed, the total as the result box
// shows it, the transcript of the press. `typed`, the formula read into the
// slots, writes the formula as typed when it was a hydrate and the slots
// still hold what it gave. The element table must be filled.
Sheet MolarMassSheet(const chemistry::FormulaSlots& formula, const std::string& total,
                     const chemistry::Transcript& lines, std::string program,
                     const chemistry::FormulaReading* typed = nullptr);

}  // namespace tools
