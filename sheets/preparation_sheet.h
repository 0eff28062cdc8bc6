// The printed preparation sheet ("fiche de préparation") of one calculation:
// what a teacher hands to the technician ("préparateur") or to the pupils.
// It carries the program and the date, the data as typed with their units,
// the p chosen, the results as the window shows them, the transcript of the
// last press, and, for the molar mass, the formula with subscripts and the
// table of partial masses.
//
// A window keeps the texts of its last successful calculation and builds the
// sheet from them; nothing here computes, everything comes from the core's
// outputs:
//
//   chemistry::Transcript lines;            // the lines of this press only
//   sheets::SoluteMassTexts results;         // filled in putResult: results.Put(which, Text(box))
//   chemistry::ComputeSoluteMass(V, c, M, p, output);
//   sheets::PreparationSheet sheet = sheets::SolutionSheet(V, c, M, p, results, lines);
//   sheets::PrintSheet(sheet, this);         // sheets/sheet_printer.h
//
// Then SheetHtml or SheetDocument give the document to lay out (the tests
// read its text), and sheets/sheet_printer.h prints it or writes a PDF.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chemistry/formula_text.h"
#include "chemistry/molar_mass.h"
#include "tools/sheet.h"
#include "tools/solution_tool.h"

class QTextDocument;

namespace sheets {

// The kinds and units of tools/sheet.h, the document each tool builds.
using SheetKind = tools::SheetKind;
using Unit = tools::Unit;

// One datum or one result: "concentration de la solution mère", C0 = 0.10 mol.L⁻¹.
struct Quantity {
    QString label;  // what it is, in words
    // "V", "C0", "V_f": the digits after the letters, or what follows "_",
    // are set as an index; may be empty.
    QString symbol;
    QString text;  // exactly as typed, or as the window shows it
    Unit unit = Unit::None;
    // A concentration typed in g/L: its value in mol/L, as the calculation
    // read it, written after the typed one ("soit 0,1 mol.L⁻¹"); else empty.
    QString inMolePerLitre = {};
};

// One line of results: the same quantity in one or two units, joined by "ou".
struct ResultRow {
    QString label;
    std::vector<Quantity> values;
};

// One row of the table of partial masses, texts as the transcript writes them.
struct PartialMass {
    QString symbol;       // "Cu"
    QString count;        // the count of the partial line: "1", "10" for H in (H2 O)5
    QString elementMass;  // the element's molar mass, g/mol: "63.5"
    QString partialMass;  // count x molar mass, g/mol: "63.5"
};

// One row of the table of standards of a series, texts as the window's table shows them.
struct StandardRow {
    QString number;            // "1"
    QString concentration;     // C, mol/L
    QString stockMillilitres;  // V0, mL
    QString factor;            // F
    QString glassware;         // "pipette jaugée de 5 mL"
};

struct PreparationSheet {
    SheetKind kind = SheetKind::MolarMass;
    QString program;  // the program's name and version: "Vialune 1.7", "Ondrel"
    QDate date;       // printed in French long form
    std::vector<Quantity> data;
    int p = 0;  // significant figures chosen; 0 when the calculation has none (molar mass)
    std::vector<ResultRow> results;
    QStringList transcript;  // the lines of the last press, in order

    // Molar mass only: the formula in printed pieces (CuSO₄(H₂O)₅ from the
    // slots, or CuSO₄·5H₂O as typed), and one row per partial line of the
    // transcript.
    std::vector<chemistry::FormulaPiece> formula;
    std::vector<PartialMass> partialMasses;

    // Series only: one row per standard, in order.
    std::vector<StandardRow> standards;

    // A long sheet (a series; a dilution whose transcript was shortened to fit
    // the page): the transcript in 9 pt and a shorter box for the notes.
    bool crowded = false;
};

// ---- The date -----------------------------------------------------------------

// Gives today's date; an empty clock (the default) reads the system's. The
// clock is the tools' (tools::SetClock), so that a tool's sheet is dated by it too.
using Clock = std::function<QDate()>;
void SetClock(Clock clock);
QDate Today();

// "mercredi 16 décembre 2026", "lundi 1er mars 2027": French names whatever
// the user's locale.
QString FrenchLongDate(const QDate& date);

// ---- Building a sheet from a window's texts -------------------------------------

// The sheet a tool built (tools/sheet.h, tools/dilution_sheet.h,
// tools/series_sheet.h), for the layout below.
PreparationSheet FromDocument(const tools::Sheet& document);

// Each takes the program from the application's name (its title, "Vialune
// 1.7" or "Ondrel") and the date from Today().

// The molar-mass sheet of these slots as typed, the total as the result box
// shows it, and the transcript of the press (tools::MolarMassSheet). The
// element table must be filled.
PreparationSheet MolarMassSheet(const chemistry::FormulaSlots& formula, const std::string& total,
                                const chemistry::Transcript& lines);

// The four result texts of the solution window, as its boxes show them.
using SoluteMassTexts = tools::SoluteMassTexts;

// The solution sheet (tools::SolutionSheet).
PreparationSheet SolutionSheet(const std::string& volume, const std::string& concentration,
                               const std::string& molarMass, int p, const SoluteMassTexts& results,
                               const chemistry::Transcript& lines);

// ---- The document -------------------------------------------------------------------

// The sheet's title: "Calcul d'une masse molaire", ...
QString SheetTitle(SheetKind kind);

// The sheet as HTML, every text typed by the user escaped.
QString SheetHtml(const PreparationSheet& sheet);

// The sheet as a document in the sheet's fonts (Liberation Sans, else DejaVu
// Sans), not yet laid out on a page.
std::unique_ptr<QTextDocument> SheetDocument(const PreparationSheet& sheet);

}  // namespace sheets
