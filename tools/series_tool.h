// The series of standards ("gamme d'étalonnage"), for Vialune's window and
// the toolkit page: the stock concentration C0 (mol/L), the volume Vf (L) of
// every standard, their number n, their concentrations evenly spaced from the
// lowest to the highest or as a list, p with "vérifier ", " valider les
// données" with the table of standards and the stock in two boxes, the
// reset, the standards handed to the calibration curve, and the sheet of the
// last calculation.
//
//   tools::SeriesTool tool("Vialune 1.7");
//   tools::Values typed{{"stock", "0.0100"}, {"flask", "0.0500"}, {"count", "5"}, {"spacing", "even"},
//                       {"lowest", "0.0010"}, {"highest", "0.0050"}, {"p", "2"}};
//   tool.Validate(typed) -> the table emptied, the stock boxes emptied, then the
//                           table's five rows ("1" "0.0010" "5.0" "10" "pipette jaugée de 5 mL", ...),
//                           "75" in "stock-used", "90" in "stock-needed", the transcript in
//                           "memo", "print" and "calibrate" enabled
//   tool.Concentrations() -> "0.0010" "0.0020" "0.0030" "0.0040" "0.0050" (ConcentrationUnit: "mol/L")
//   tool.Check(typed)     -> the verdict on p against C0, Vf and every concentration typed
//   tool.Reset()          -> "print" and "calibrate" disabled, the data, the stock and the
//                            table emptied, the memo's four lines
//
// "spacing" is "listed" for the list (the box "list"), anything else for the
// lowest and the highest. n and p are whole numbers as the face hands them
// over; an n that is no whole number is refused as one out of range.
//
// A refusal names its datum ("n\u00A0: le nombre de solutions étalons doit
// être compris entre 2 et 12.") in a plain box, after the focus went to the
// datum's box; an unreadable datum or an overflow ends in the error display,
// the focus in the box being read. Either way the table and the stock are
// emptied first, the sheet is dropped ("imprimer la fiche" disabled: no
// series printed beside data it was not computed from), nothing else is
// shown, and there is no series to hand over any more.
//
// The optional "name" ("nom de la solution", tools/sheet.h) is the sheet's
// first line and the transcript's; the reset empties it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chemistry/standard_series.h"
#include "tools/field.h"
#include "tools/outcome.h"
#include "tools/sheet.h"

namespace tools {

class SeriesTool {
public:
    // `program` names the program on the sheet: "Vialune 1.7".
    explicit SeriesTool(std::string program = {});

    // Every box, button and memo of the tool: the data "stock" (C0), "flask"
    // (Vf), "count" (n), the group "concentrations" with "even", "lowest",
    // "to", "highest", "listed" and "list", "p" with "check", "validate", the
    // group "standards" with the "table" (its columns "column-number",
    // "column-concentration", "column-stock", "column-factor",
    // "column-glassware"), "stock-used", "stock-needed", "memo" (its text: the
    // help), the buttons "reset", "print" and "calibrate", the "title" and
    // the solution's "name".
    static const std::vector<Field>& Fields();
    // The help memo when the tool opens, with its worked example: 0.0010 to
    // 0.0050 mol/L in 0.0500 L flasks from 0.0100 mol/L.
    static const std::vector<std::string>& HelpText();
    // The four lines of the help memo after a reset.
    static const std::vector<std::string>& ResetText();
    // The headings of the table's columns, in order.
    static std::vector<std::string> TableHeadings();
    // The unit of the concentrations Concentrations() gives.
    static std::string ConcentrationUnit();

    Outcome Validate(const Values& typed);  // " valider les données"
    Outcome Check(const Values& typed);     // "vérifier "
    Outcome Reset();                        // "préparation d'une nouvelle gamme"

    // The concentrations of the standards the table shows, as it shows them;
    // none before a calculation, after a refusal, a failure or the reset.
    std::vector<std::string> Concentrations() const;

    // The sheet of the last series computed, if no refusal, failure or reset came after it.
    const std::optional<Sheet>& LastSheet() const { return sheet_; }

private:
    std::string program_;
    std::optional<Sheet> sheet_;
    std::vector<std::string> shownConcentrations_;
};

}  // namespace tools
