#include "tools/molar_mass_tool.h"

#include <utility>

#include "tools/sheet_html.h"

namespace tools {
namespace {

const std::string kMemo = "memo";
const std::string kResult = "result";
const std::string kMultiplier = "multiplier";
const std::string kFormula = "formula";
const std::string kNote = "note";
const std::string kPrint = "print";

chemistry::FormulaSlots SlotsOf(const Values& typed) {
    chemistry::FormulaSlots formula;
    for (std::size_t k = 0; k < 5; ++k) {
        formula.symbols[k] = ValueOf(typed, MolarMassTool::kSymbols[k]);
        formula.counts[k] = ValueOf(typed, MolarMassTool::kCounts[k]);
    }
    formula.multiplier = ValueOf(typed, kMultiplier);
    return formula;
}

bool SameSlots(const chemistry::FormulaSlots& a, const chemistry::FormulaSlots& b) {
    return a.symbols == b.symbols && a.counts == b.counts && a.multiplier == b.multiplier;
}

}  // namespace

MolarMassTool::MolarMassTool(std::string program) : program_(std::move(program)) {}

const std::vector<Field>& MolarMassTool::Fields() {
    static const std::vector<Field> fields = {
        {.id = "title", .label = "calcul d'une masse molaire  "},
        {.id = "reset", .label = "commencer un calcul de masse molaire"},
        {.id = "symbol-1", .hint = "entrer le premier  élément", .text = "Cu"},
        {.id = "count-1", .hint = "entrer le nombre d'entités  de ce premier élément", .text = "1"},
        {.id = "symbol-2", .hint = "entrer  le second élément", .text = "S"},
        {.id = "count-2", .hint = "entrer le nombre d'entités  de ce second élément", .text = "1"},
        {.id = "symbol-3", .hint = "entrer le troisieme élément", .text = "O"},
        {.id = "count-3", .hint = "entrer le nombre d'entités  de ce troisieme élément ", .text = "4"},
        {.id = "symbol-4", .hint = "entrer le quatrieme élément", .text = "H"},
        {.id = "count-4", .hint = "entrer le nombre d'entités de ce quatrieme élément", .text = "2"},
        {.id = "symbol-5", .hint = "entrer le cinquième élément", .text = "O"},
        {.id = "count-5", .hint = "entrer le nombre d'entités de ce cinquième élément", .text = "1"},
        {.id = "multiplier", .accessibleName = "multiplicateur du groupe entre parenthèses", .text = "5"},
        {.id = "validate", .label = "VALIDER", .hint = "cliquer ici pour calculer la masse molaire "},
        {.id = "result",
         .label = "la masse molaire de cette entité   si elle existe est:",
         .unit = "g/mol",
         .accessibleName = "masse molaire (g/mol)",
         .text = "249.6"},
        {.id = "memo",
         .label = "détail des calculs ",
         .accessibleName = "détail des calculs",
         .text = "déroulement des calculs de cette masse molaire\n"},
        {.id = "formula",
         .label = "formule",
         .hint = "entrer la formule, par exemple CuSO4·5H2O ou Ca(OH)2",
         .accessibleName = "formule",
         .maxLength = kFormulaBoxMaxLength},
        {.id = "fill",
         .label = "remplir les cases",
         .hint = "cliquer ici pour mettre la formule dans les cases et calculer sa masse molaire"},
        {.id = "note"},
        {.id = "print", .label = "imprimer la fiche", .hint = PrintButtonHint()},
    };
    return fields;
}

Outcome MolarMassTool::Validate(const Values& typed) {
    Outcome shown;
    Calculate(typed, {}, shown);
    return shown;
}

void MolarMassTool::Calculate(const Values& typed, chemistry::Transcript lines, Outcome& shown) {
    const chemistry::FormulaSlots formula = SlotsOf(typed);
    // The sheet keeps the press's lines (those already in the memo first) and the total shown.
    std::string total;
    const chemistry::MolarMassOutput output{
        .appendLine =
            [&shown, &lines](const std::string& line) {
                shown.Append(kMemo, line);
                lines.push_back(line);
            },
        .showNotice = [&shown](const std::string& text) { shown.Message(MessageKind::Plain, text); },
        .putTotal =
            [&shown, &total](const std::string& text) {
                shown.Text(kResult, text);
                total = text;
                return total;
            },
    };
    // A refused count fails before any slot is left out: nothing to mark
    // then. No total stands beside the formula it was not computed from,
    // and there is no sheet to print.
    if (!shown.Run([&] {
            try {
                chemistry::CalculateMolarMass(formula, output);
            } catch (...) {
                Forget(shown);
                throw;
            }
        }))
        return;
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string box(kSymbols[k]);
        if (const std::optional<std::string> mark = chemistry::UnknownSymbolMark(formula.symbols[k])) {
            shown.Mark(box, *mark);
            marked_[k] = true;
        } else if (marked_[k]) {
            shown.Unmark(box);
            marked_[k] = false;
        }
    }
    sheet_ = MolarMassSheet(formula, total, lines, program_, typed_ ? &*typed_ : nullptr);
    // The formula as typed in its box while the slots hold what it gave;
    // else the slots, written in one line.
    if (typed_ && SameSlots(typed_->formula, formula)) {
        formulaText_ = typedText_;
    } else {
        formulaText_.clear();
        for (const chemistry::FormulaPiece& piece : SlotsFormula(formula))
            formulaText_ += piece.text;
        bool anySlot = false;
        for (const std::string& symbol : formula.symbols)
            anySlot = anySlot || !Trimmed(symbol).empty();
        if (!anySlot)
            formulaText_.clear();
    }
    shown.Enable(kPrint, true);
}

void MolarMassTool::Forget(Outcome& shown) {
    shown.Text(kResult, "");
    sheet_.reset();
    formulaText_.clear();
    shown.Enable(kPrint, false);
}

Outcome MolarMassTool::Fill(const Values& typed) {
    Outcome shown;
    // Read as typed, so that the positions in a refusal are those the pupil counts in the box.
    const std::string text = ValueOf(typed, kFormula);
    chemistry::FormulaReading reading = chemistry::ReadFormulaText(text);
    if (!reading.accepted()) {
        Forget(shown);
        shown.Message(MessageKind::Plain, reading.refusal);
        return shown;
    }
    Values filled = typed;
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string symbol(kSymbols[k]);
        const std::string count(kCounts[k]);
        // A new text takes the box's mark away; the same text keeps it until VALIDER.
        if (marked_[k] && ValueOf(typed, symbol) != reading.formula.symbols[k]) {
            shown.Unmark(symbol);
            marked_[k] = false;
        }
        shown.Text(symbol, reading.formula.symbols[k]);
        shown.Text(count, reading.formula.counts[k]);
        filled[symbol] = reading.formula.symbols[k];
        filled[count] = reading.formula.counts[k];
    }
    shown.Text(kMultiplier, reading.formula.multiplier);
    filled[kMultiplier] = reading.formula.multiplier;
    shown.Text(kNote, reading.note);
    // The counts are plain numbers now: VALIDER cannot stop before its partial lines.
    const std::string entered = "formule entrée : " + Trimmed(text);
    shown.Append(kMemo, entered);
    typed_ = std::move(reading);
    typedText_ = Trimmed(text);
    Calculate(filled, {entered}, shown);
    return shown;
}

Outcome MolarMassTool::Reset() {
    Outcome shown;
    shown.Replace(kMemo, {" vous trouverez ici le détail des calculs ", "effectués par l ordinateur"});
    for (const std::string_view symbol : kSymbols)
        shown.Text(std::string(symbol), "");
    for (const std::string_view count : {kCounts[0], kCounts[1], kCounts[2], kCounts[3]})
        shown.Text(std::string(count), "0");
    shown.Text(kResult, "0");
    shown.Text(std::string(kCounts[4]), "0");
    shown.Text(kMultiplier, "0");
    shown.Text(kFormula, "");
    shown.Text(kNote, "");
    for (std::size_t k = 0; k < 5; ++k) {
        if (marked_[k])
            shown.Unmark(std::string(kSymbols[k]));
        marked_[k] = false;
    }
    typed_.reset();
    typedText_.clear();
    sheet_.reset();
    formulaText_.clear();
    shown.Enable(kPrint, false);
    return shown;
}

Outcome MolarMassTool::Edited(std::string_view box) {
    Outcome shown;
    for (std::size_t k = 0; k < 5; ++k) {
        if (kSymbols[k] == box && marked_[k]) {
            shown.Unmark(std::string(box));
            marked_[k] = false;
        }
    }
    return shown;
}

Sheet MolarMassSheet(const chemistry::FormulaSlots& formula, const std::string& total,
                     const chemistry::Transcript& lines, std::string program,
                     const chemistry::FormulaReading* typed) {
    Sheet sheet;
    sheet.kind = SheetKind::MolarMass;
    sheet.program = std::move(program);
    sheet.date = Today();
    const bool asTyped = typed && !typed->hydrate.empty() && SameSlots(typed->formula, formula);
    sheet.formula = asTyped ? typed->hydrate : SlotsFormula(formula);
    sheet.results = {
        {"masse molaire, arrondie au dixième", {{"masse molaire", "M", total, Unit::GramPerMole}}}};
    sheet.transcript = lines;
    sheet.partialMasses = PartialMasses(lines);
    return sheet;
}

}  // namespace tools
