// The printed sheet ("fiche de préparation") of a tool's last successful
// calculation, as a document of plain strings with roles. The tool builds it;
// each face lays it out (the desktop: sheets/ makes HTML, a QTextDocument and
// a PDF of it). Nothing here computes: every text comes from the core's
// outputs, as the face showed them.
//
//   tools::Sheet sheet;                                   // or a tool's LastSheet()
//   sheet.kind = tools::SheetKind::Solution;
//   sheet.program = "Vialune 1.7";
//   sheet.date = tools::Today();                          // the settable clock
//   sheet.data.push_back({"volume de solution à préparer", "V", "3.0", tools::Unit::Litre});
//   sheet.transcript = lines;
//   tools::FrenchLongDate(sheet.date)  -> "mercredi 16 décembre 2026"
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/formula_text.h"
#include "chemistry/molar_mass.h"
#include "tools/calibration_plot.h"
#include "tools/field.h"

namespace tools {

enum class SheetKind {
    MolarMass,    // "Calcul d'une masse molaire"
    Solution,     // "Préparation d'une solution de concentration donnée"
    Dilution,     // "Préparation d'une solution par dilution"
    Series,       // "Préparation d'une gamme de solutions étalons"
    Calibration,  // "Dosage par étalonnage : courbe d'étalonnage"
};

// The sheet's title.
std::string SheetTitle(SheetKind kind);

// The name each face suggests for the sheet's PDF file, without ".pdf": the
// title as FileNameOf writes it, "Dosage par étalonnage - courbe d'étalonnage".
std::string SheetFileStem(SheetKind kind);

// `text` as a file name that FAT, exFAT and NTFS take (a USB stick, a
// school's Windows share): each of \ / : * ? " < > | and each control
// character becomes "-", a no-break space a space, a run of blanks one space,
// and no blank or dot is left at either end.
std::string FileNameOf(std::string_view text);

// Units as the sheet sets them: mol.L⁻¹ and g.mol⁻¹ with a raised −1.
enum class Unit { None, Litre, Millilitre, Kilogram, Gram, MolePerLitre, GramPerMole, GramPerLitre, Percent };

// One datum or one result: "concentration de la solution mère", C0 = 0.10 mol.L⁻¹.
struct Quantity {
    std::string label{};  // what it is, in words
    // "V", "C0", "V_f": the digits after the letters, or what follows "_",
    // are set as an index; may be empty.
    std::string symbol{};
    std::string text{};  // exactly as typed, or as the face shows it
    Unit unit = Unit::None;
    // A concentration typed in g/L: its value in mol/L, as the calculation
    // read it, written after the typed one ("soit 0,1 mol.L⁻¹"); else empty.
    std::string inMolePerLitre{};
};

// One line of results: the same quantity in one or two units, joined by "ou".
struct ResultRow {
    std::string label{};
    std::vector<Quantity> values;
};

// One row of the table of partial masses, texts as the transcript writes them.
struct PartialMass {
    std::string symbol{};       // "Cu"
    std::string count{};        // the count of the partial line: "1", "10" for H in (H2 O)5
    std::string elementMass{};  // the element's molar mass, g/mol: "63.5"
    std::string partialMass{};  // count x molar mass, g/mol: "63.5"
};

// One row of the table of standards of a series, texts as the window's table shows them.
struct StandardRow {
    std::string number{};            // "1"
    std::string concentration{};     // C, mol/L
    std::string stockMillilitres{};  // V0, mL
    std::string factor{};            // F
    std::string glassware{};         // "pipette jaugée de 5 mL"
};

struct Date {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    friend bool operator==(const Date&, const Date&) = default;
};

struct Sheet {
    SheetKind kind = SheetKind::MolarMass;
    std::string program{};  // "Vialune 1.7", "Ondrel"
    // What to prepare, as typed in "nom de la solution" and trimmed: the
    // sheet's first line; empty when none was given.
    std::string name{};
    Date date;
    // Molar mass only: the formula in printed pieces, "CuSO" "4"_ "(H" "2"_ "O)" "5"_.
    std::vector<chemistry::FormulaPiece> formula;
    std::vector<Quantity> data;
    int p = 0;  // significant figures chosen; 0 when the calculation has none
    std::vector<ResultRow> results;
    std::vector<PartialMass> partialMasses;  // molar mass only
    std::vector<StandardRow> standards;      // series only
    std::vector<std::string> transcript;     // the lines kept of the last press, in order

    // Calibration only: the table of points (its headings, then one row of
    // texts as typed per standard) and the figure, which each face draws.
    std::vector<std::string> pointHeadings{};
    std::vector<std::vector<std::string>> points{};
    std::optional<CalibrationPlot> plot{};
    // A long sheet (a series; a dilution whose transcript was shortened to fit
    // the page): the transcript in 9 pt and a shorter box for the notes.
    bool crowded = false;
};

// ---- The date -----------------------------------------------------------------

// Gives today's date; an empty clock (the default) reads the system's, local time.
using Clock = std::function<Date()>;
void SetClock(Clock clock);
Date Today();

// "mercredi 16 décembre 2026", "lundi 1er mars 2027": French names whatever
// the user's locale (proleptic Gregorian calendar).
std::string FrenchLongDate(const Date& date);

// ---- The name of the solution ---------------------------------------------------

// The box "nom de la solution" (id "name", optional, free text) of the
// solution, the dilution, the series and the calibration.
inline constexpr char kSolutionNameId[] = "name";
const Field& SolutionNameField();
// The name as the sheet and the transcript give it: the text without the
// blanks around it.
std::string SolutionName(const Values& typed);
// The line that names the solution, first in the transcript and on the
// sheet: "nom de la solution : sulfate de cuivre(II)".
std::string SolutionNameLine(const std::string& name);

// ---- Pieces every sheet of a kind uses -------------------------------------------

// The rows of the table of partial masses: one per partial line
// (" calcul partiel de  M {Cu}X 1=63.5") of a molar-mass transcript. The
// element table must be filled.
std::vector<PartialMass> PartialMasses(const chemistry::Transcript& lines);

// The formula written from the slots, CuSO₄(H₂O)₅: slots 4 and 5 form the
// group when the multiplier is 2 or more, as the calculation counts them; a
// count of 1 is not written, a count that is not a number is written as
// typed; "(aucun élément)" when every slot is empty.
std::vector<chemistry::FormulaPiece> SlotsFormula(const chemistry::FormulaSlots& formula);

// The sections of a transcript, between its rules (lines of underscores only),
// the rules left out: a transcript without a rule is one section.
std::vector<std::vector<std::string>> TranscriptSections(const chemistry::Transcript& lines);

}  // namespace tools
