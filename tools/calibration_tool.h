// The calibration-curve tool ("dosage par étalonnage"), for Vialune's window
// and the toolkit page: a table of standards (their concentrations in one
// unit, their measures), the quantity measured (absorbance A without unit,
// conductivity σ in mS/cm, or a name and a unit typed), the unknown's
// measure, p, the affine choice, "tracer la courbe" with the line's equation,
// R², the unknown's concentration, the transcript in the help memo and the
// plot's description (tools/calibration_plot.h), the reset, and the sheet of
// the last curve drawn.
//
//   tools::CalibrationTool tool("Vialune 1.7");
//   tools::Values typed{{"concentration-1", "0"}, {"measure-1", "0.000"}, ...,
//                       {"concentration-6", "5.0"}, {"measure-6", "0.748"},
//                       {"concentration-unit", "mmol/L"}, {"quantity", "absorbance"},
//                       {"unknown", "0.380"}, {"p", "3"}};
//   tool.Draw(typed) -> "A = 0.1502 x C" in "equation", "0.99990" in "r2",
//                       "2.53" in "result", "mmol/L" in "result-unit", the
//                       transcript in "memo", "print" enabled;
//                       tool.Plot() then describes the figure.
//   tool.SetConcentrations(typed, {"0.0010", "0.0020"}, "mol/L")
//                    -> the series' concentrations in the first rows, the
//                       other rows and every measure emptied, the unit chosen;
//                       nothing changed when the table already holds them.
//   tool.ConcentrationsQuestion(typed, {"0.0010", "0.0020"}, "mol/L")
//                    -> asked first, when measures typed would be lost:
//                       "les concentrations de la gamme ne sont pas celles du
//                        tableau : les prendre remplace celles du tableau et
//                        efface les 6 mesures des solutions étalons, la mesure
//                        de l'échantillon et la courbe tracée. ..."
//                       with "remplacer le tableau" and "garder les mesures".
//
// The choices a face offers by a list or a box to tick come as texts:
//   "concentration-unit": "mol/L", "mmol/L", "µmol/L", "g/L" or "mg/L";
//   "quantity": "absorbance", "conductivity" or "other" (then "measure-name"
//   and "measure-unit" as typed);
//   "affine": "1" for the affine line, anything else for the line through
//   the origin.
//
// "tracer la courbe" empties the results and the cautions first. A refusal
// of the core (chemistry/calibration.h) is said in a plain message box, the
// box it is about marked and then focused, its text selected; the plot and
// the sheet are gone ("print" disabled). A datum beyond the 64-bit range
// ends in the error display, the sheet gone first too. The optional "name"
// ("nom de la solution", tools/sheet.h) is the sheet's first line and the
// transcript's; the reset empties it. A caution is no refusal: the curve
// is drawn, the caution is shown beside the result and closes the transcript.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chemistry/calibration.h"
#include "tools/calibration_plot.h"
#include "tools/field.h"
#include "tools/outcome.h"
#include "tools/sheet.h"

namespace tools {

// The rows of the table of standards: as many as a series has standards at most.
inline constexpr int kCalibrationRows = 12;

// A question a face asks with two buttons, before the tool changes what the
// user typed: its text says what would be replaced. The keeping answer is
// the one Enter and Escape give.
struct CalibrationQuestion {
    std::string text;
    std::string replace;  // "remplacer le tableau": the change goes ahead
    std::string keep;     // "garder les mesures": nothing changes
    friend bool operator==(const CalibrationQuestion&, const CalibrationQuestion&) = default;
};

class CalibrationTool {
public:
    // `program` names the program on the sheet: "Vialune 1.7".
    explicit CalibrationTool(std::string program = {});

    // Every box, button, choice and memo of the tool: the rows
    // "concentration-1".."concentration-12" and "measure-1".."measure-12",
    // the headings "concentration-heading" and "measure-heading",
    // "concentration-unit", "quantity" with its three choices
    // "quantity-absorbance", "quantity-conductivity", "quantity-other",
    // "measure-name", "measure-unit", "unknown" with "unknown-unit", "p",
    // "affine", the button "draw", the results "equation", "r2", "result"
    // with "result-unit", "cautions", the group "results", "plot" (the
    // figure's name), "memo" (its text: the help), "reset", "print", the
    // tool's "title" and the solution's "name".
    static const std::vector<Field>& Fields();
    // The units offered for the concentrations, in the order of
    // chemistry::CalibrationUnit: "mol/L", "mmol/L", "µmol/L", "g/L", "mg/L"
    // (the tool opens on "mmol/L").
    static const std::vector<std::string>& ConcentrationUnits();
    // The values of "quantity": "absorbance", "conductivity", "other".
    static const std::vector<std::string>& Quantities();
    // The lines of the help memo when the tool opens, with the worked example.
    static const std::vector<std::string>& HelpText();
    // The lines of the help memo after a reset.
    static const std::vector<std::string>& ResetText();

    // "tracer la courbe".
    Outcome Draw(const Values& typed);
    // "nouvelle courbe d'étalonnage": every box emptied, the plot and the sheet gone.
    Outcome Reset();
    // The quantity, its name or unit, or the concentrations' unit changed:
    // the headings of the table and of the unknown follow, the boxes of a
    // typed quantity take input only when it is chosen. Headings other than
    // those of the last call empty the results and the cautions: the figure
    // and the sheet are gone ("imprimer la fiche" disabled), since they no
    // longer say what the table does.
    Outcome Headings(const Values& typed);
    // The concentrations of a series, in order, and their unit (one of
    // ConcentrationUnits(); another leaves the unit as it is), with the boxes
    // as typed. When the table already holds these concentrations (each row
    // its text, the blanks around it aside, the rows after them empty) in
    // this unit, nothing changes: the measures typed, the unknown, the
    // results, the figure and the sheet stay, and the focus goes to the first
    // measure still to type. Otherwise the first rows take them, the other
    // rows and every measure are emptied, and so are the unknown and the
    // results; the figure and the sheet are gone ("imprimer la fiche" is
    // disabled).
    Outcome SetConcentrations(const Values& typed, const std::vector<std::string>& texts,
                              const std::string& unit);
    // What to ask before SetConcentrations when it would empty a measure or
    // the unknown typed; nothing when the table already holds these
    // concentrations or holds no measure. The face calls SetConcentrations
    // only for the replacing answer.
    std::optional<CalibrationQuestion> ConcentrationsQuestion(const Values& typed,
                                                              const std::vector<std::string>& texts,
                                                              const std::string& unit) const;

    // The figure of the last curve drawn, until a refusal, a failure or the reset.
    const std::optional<CalibrationPlot>& Plot() const { return plot_; }
    // The sheet of the last curve drawn if no refusal, failure or reset came after it.
    const std::optional<Sheet>& LastSheet() const { return sheet_; }

    // The text alternative of that figure, for a screen reader: the line,
    // R², the unknown's reading and the points, texts as typed.
    const std::string& PlotText() const { return plotText_; }

private:
    std::string program_;
    std::optional<CalibrationPlot> plot_;
    std::string plotText_;
    std::optional<Sheet> sheet_;
    std::vector<std::string> marked_;    // the boxes marked by the last refusal
    std::vector<std::string> headings_;  // the headings the last Headings() showed
};

// The row's box ids: "concentration-3", "measure-3".
std::string ConcentrationBox(int row);
std::string MeasureBox(int row);

// The data a face hands over, as the core reads them.
chemistry::CalibrationData CalibrationDataOf(const Values& typed);

// The text alternative of the figure of `result` (see CalibrationTool::PlotText):
//   "courbe d'étalonnage : A = 0.1502 x C (C en mmol/L), R² = 0.99990. l'échantillon,
//    A = 0.380, se lit à C = 2.53 mmol/L. points : solution 1, C = 0 mmol/L, A = 0.000 ; ..."
std::string PlotText(const chemistry::CalibrationData& data, const chemistry::CalibrationResult& result);

// The calibration sheet: the data as typed, p, the line, R² and the
// concentration as the tool shows them, the table of points, the figure and
// the transcript but its line of each standard, which the table says.
Sheet CalibrationSheet(const chemistry::CalibrationData& data, int p,
                       const chemistry::CalibrationResult& result, const CalibrationPlot& plot,
                       std::string program);

}  // namespace tools
