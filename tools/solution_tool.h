// The solution-preparation tool, for Vialune's window and the toolkit page:
// the volume V (L), the concentration c (mol/L) and the molar mass M (g/mol)
// of a solid solute as typed, p with "vérifier ", " valider les données" with
// the mass to weigh out in four boxes and the transcript in the help memo,
// the reset, and the sheet of the last calculation.
//
//   tools::SolutionTool tool("Vialune 1.7");
//   tools::Values typed{{"volume", "3.0"}, {"concentration", "0.01"}, {"molar-mass", "249.6"}, {"p", "2"}};
//   tool.Validate(typed) -> "7.5E-03" in "kg-sci", "7.5E+00" in "g-sci", "0.0075" in "kg-dec",
//                           "7.5" in "g-dec", the 21 lines in "memo", "print" enabled
//   tool.Check(typed)    -> the verdict on p (tools/figures_check.h)
//   tool.Reset()         -> "print" disabled, the seven boxes emptied, the memo's six lines
//
// " valider les données" refuses a negative datum before calculating, with
// the check's own messages "nombre négatif ou nul  non autorisé " and
// " recommencez avec des valeurs positives", no line added: there is no
// negative mass to weigh. Zero data are computed (the tool opens on zeros).
// A datum that cannot be read, also beside a negative one, ends in the error
// display, as a mass beyond the 64-bit range does. A refusal or a failure
// first empties the four results and drops the sheet ("print" disabled):
// no mass stands beside data it was not computed from.
//
// The optional "name" (tools/sheet.h, "nom de la solution") is the sheet's
// first line and the transcript's, before the calculation's 21 lines; after
// them come the steps at the bench and the glassware
// (chemistry::SolutionBenchLines). The reset empties it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/solution.h"
#include "tools/field.h"
#include "tools/outcome.h"
#include "tools/sheet.h"

namespace tools {

class SolutionTool {
public:
    // What a result box shows of a text written into it; a box that holds
    // every text gives it back. For p = 1 the transcript's gram decimal line
    // quotes what the gram decimal box shows.
    using BoxShows = std::function<std::string(std::string_view box, const std::string& text)>;

    // `program` names the program on the sheet: "Vialune 1.7".
    explicit SolutionTool(std::string program = {});

    // Every box, button and memo of the tool: "volume", "concentration",
    // "molar-mass", "p", the results "kg-sci", "g-sci", "kg-dec", "g-dec",
    // "memo" (its text: the help), the buttons "reset", "check", "validate",
    // "print" and "molar-mass-window", the group "results", the tool's
    // "title" and the solution's "name".
    static const std::vector<Field>& Fields();
    // The 55 lines of the help memo when the tool opens, with its worked
    // example: 3.0 L at 0.01 mol/L of a solute of 249.6 g/mol, 7.488 g.
    static const std::vector<std::string>& HelpText();
    // The six lines of the help memo after a reset.
    static const std::vector<std::string>& ResetText();

    Outcome Validate(const Values& typed, const BoxShows& shows = {});  // " valider les données"
    Outcome Check(const Values& typed);                                 // "vérifier "
    Outcome Reset();  // "préparation d'une nouvelle solution"

    // The sheet of the last calculation if no refusal, failure or reset came after it.
    const std::optional<Sheet>& LastSheet() const { return sheet_; }

private:
    std::string program_;
    std::optional<Sheet> sheet_;
};

// The four result texts as the boxes show them.
struct SoluteMassTexts {
    std::string kilogramScientific;
    std::string gramScientific;
    std::string kilogramDecimal;
    std::string gramDecimal;

    void Put(chemistry::SoluteMassText which, const std::string& text);
};

// The solution sheet: the data as typed, p, the results as the boxes show
// them and the transcript of the press, crowded (tools::Sheet) when the
// transcript and the data hold more than kSolutionLinesOnAPage lines.
inline constexpr std::size_t kSolutionLinesOnAPage = 36;
Sheet SolutionSheet(const std::string& volume, const std::string& concentration, const std::string& molarMass,
                    int p, const SoluteMassTexts& results, const chemistry::Transcript& lines,
                    std::string program);

}  // namespace tools
