#include "tools/dilution_tool.h"

#include <utility>

#include "tools/dilution_sheet.h"
#include "tools/figures_check.h"

namespace tools {
namespace {

using chemistry::ConcentrationUnit;

const std::string kStock = "stock";
const std::string kTarget = "target";
const std::string kVolume = "volume";
const std::string kMolarMass = "molar-mass";
const std::string kMemo = "memo";
const std::string kPrint = "print";
const std::string kStockUnit = "stock-unit";
const std::string kTargetUnit = "target-unit";

const std::string kScientificHint = "AFFICHE le résultat en Notation scientifique";
const std::string kDecimalHint = "AFFICHE le résultat en Notation  décimale si possible";
const std::string kStockName = "concentration de la solution mère C0";
const std::string kTargetName = "concentration de la solution fille C1";

// The result boxes in the order of chemistry::DilutionText, the order the
// reset and a refusal empty them.
const std::vector<std::string>& ResultBoxes() {
    static const std::vector<std::string> boxes = {"l-sci", "ml-sci", "l-dec", "ml-dec", "factor"};
    return boxes;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k)
        text += (k == 0 ? "" : "\n") + lines[k];
    return text;
}

void EmptyResults(Outcome& shown) {
    for (const std::string& box : ResultBoxes())
        shown.Text(box, "");
}

std::string Named(const std::string& name, ConcentrationUnit unit) {
    return name + " (" + DilutionTool::UnitTexts(unit).plain + ")";
}

// A concentration as the dilution reads it, in mol/L: as typed, or for g/L
// converted with M. A refusal gives its message and the box at fault.
struct Reading {
    std::string molePerLitre;
    std::vector<std::string> lines;
    std::string refusal;  // the message; empty when read
    std::string refusedBox;
};

Reading InMolePerLitre(const std::string& typed, ConcentrationUnit unit, const std::string& box,
                       const std::string& name, const std::string& molarMass) {
    Reading read{.molePerLitre = typed, .lines = {}, .refusal = {}, .refusedBox = {}};
    if (unit != ConcentrationUnit::GramPerLitre)
        return read;
    chemistry::ConvertedConcentration converted;
    chemistry::ConversionDatum refused = chemistry::ConversionDatum::Concentration;
    const chemistry::ConcentrationRefusal refusal =
        chemistry::ConvertConcentration(typed, unit, molarMass, name, converted, &refused);
    if (refusal != chemistry::ConcentrationRefusal::None) {
        read.refusal = chemistry::RefusalMessage(refusal, refused, name);
        read.refusedBox = refused == chemistry::ConversionDatum::Concentration ? box : kMolarMass;
        return read;
    }
    // The conversion's line quotes C to 15 figures: that is the datum the dilution reads.
    read.molePerLitre = converted.concentrationText;
    read.lines = std::move(converted.lines);
    return read;
}

const std::string& BoxOf(chemistry::DilutionDatum datum) {
    switch (datum) {
        case chemistry::DilutionDatum::StockConcentration:
            return kStock;
        case chemistry::DilutionDatum::TargetConcentration:
            return kTarget;
        case chemistry::DilutionDatum::TargetVolume:
            break;
    }
    return kVolume;
}

}  // namespace

DilutionTool::DilutionTool(std::string program) : program_(std::move(program)) {}

const std::vector<std::string>& DilutionTool::HelpText() {
    static const std::vector<std::string> lines{
        "remarque préliminaire:",
        "",
        "le séparateur décimal est d'abord celui de l'ordinateur",
        "(la virgule en France); après un appui sur \"vérifier\",",
        "c'est le point, dans toutes les fenêtres.",
        "les nombres peuvent être tapés avec la virgule ou le point.",
        "",
        "Vous trouverez ici le détail des calculs effectués par l'ordinateur.",
        "",
        "diluer une solution mère, c'est en prélever un volume V0",
        "et ajouter de l'eau distillée pour obtenir un volume V1",
        "de solution fille, moins concentrée.",
        "",
        "les relations utilisées sont les suivantes.",
        "",
        "la quantité de matière de soluté ne change pas:",
        "n = C0 x V0 = C1 x V1",
        "",
        "V0 = C1 x V1 / C0",
        "",
        "F = C0 / C1 = V1 / V0",
        "",
        "C0 désigne la concentration de la solution mère (en mol/L).",
        "C1 désigne la concentration de la solution fille",
        "à préparer (en mol/L).",
        "V1 est le volume de solution fille à préparer (en L).",
        "V0 est le volume de solution mère à prélever (en L ou en mL).",
        "F est le facteur de dilution (sans unité).",
        "",
        "un exemple complet:",
        "",
        "C0 = 0.10 mol/L",
        "C1 = 0.010 mol/L",
        "V1 = 0.100 L",
        "",
        "V0 = 0.010 mol/L x 0.100 L / 0.10 mol/L",
        "V0 = 0.010 L = 10 mL",
        "F = 0.10 mol/L / 0.010 mol/L = 10",
        "",
        "on prélève 10 mL de solution mère avec une pipette",
        "jaugée de 10 mL, on les verse dans une fiole jaugée",
        "de 100 mL, puis on complète avec de l'eau distillée",
        "jusqu'au trait de jauge.",
    };
    return lines;
}

const std::vector<std::string>& DilutionTool::ResetText() {
    return SeparatorRemark();
}

const ConcentrationUnitTexts& DilutionTool::UnitTexts(ConcentrationUnit unit) {
    static const ConcentrationUnitTexts molePerLitre{"$mol.L$>-$>1", "mol.L-1", "mol/L"};
    static const ConcentrationUnitTexts gramPerLitre{"$g.L$>-$>1", "g.L-1", "g/L"};
    return unit == ConcentrationUnit::GramPerLitre ? gramPerLitre : molePerLitre;
}

const std::vector<Field>& DilutionTool::Fields() {
    const ConcentrationUnitTexts& opening = UnitTexts(ConcentrationUnit::MolePerLitre);
    static const std::vector<Field> fields = {
        {.id = "title", .label = "préparation d'une solution par dilution"},
        {.id = "reset", .label = "préparation d'une nouvelle dilution"},
        {.id = "series", .label = "préparer une gamme de solutions"},
        {.id = kStock,
         .label = kStockName,
         .unit = opening.plain,
         .accessibleName = Named(kStockName, ConcentrationUnit::MolePerLitre),
         .text = "0"},
        {.id = kTarget,
         .label = kTargetName,
         .unit = opening.plain,
         .accessibleName = Named(kTargetName, ConcentrationUnit::MolePerLitre),
         .text = "0"},
        {.id = kVolume,
         .label = "volume de solution fille à préparer V1",
         .unit = "L",
         .accessibleName = "volume de solution fille à préparer V1 (L)",
         .text = "0"},
        {.id = "stock-symbol", .label = opening.symbol, .accessibleName = opening.symbolName},
        {.id = "target-symbol", .label = opening.symbol, .accessibleName = opening.symbolName},
        {.id = "stock-unit-label", .label = opening.plain},
        {.id = "target-unit-label", .label = opening.plain},
        {.id = "volume-unit", .label = "L"},
        {.id = "or", .label = "ou"},
        {.id = kStockUnit, .accessibleName = "unité de la concentration C0", .text = opening.plain},
        {.id = kTargetUnit, .accessibleName = "unité de la concentration C1", .text = opening.plain},
        {.id = "bottle-label",
         .label = "à partir de l'étiquette du flacon",
         .hint = "calculer C0 avec le pourcentage massique et la densité lus sur l'étiquette du flacon"},
        {.id = "molar-mass-label", .label = "M ="},
        {.id = kMolarMass,
         .hint = "masse molaire du soluté, pour une concentration en g/L",
         .unit = "g/mol",
         .accessibleName = "masse molaire du soluté M (g/mol)"},
        {.id = "molar-mass-unit", .label = "g/mol"},
        {.id = "compute-molar-mass",
         .label = "calculer M",
         .hint = "utiliser le calculateur de masse molaire; son résultat est reporté dans M"},
        {.id = "figures", .label = "choisir le nombre de chiffres significatifs à afficher"},
        {.id = "check", .label = "vérifier "},
        {.id = "p", .hint = " D'après les données, CHOISIR le nombre de CHIFFRES SIGNIFICATIFS", .text = "2"},
        {.id = "validate", .label = " valider les données"},
        {.id = "results", .label = "volume de solution mère à prélever"},
        {.id = "scientific", .label = "en notation scientifique"},
        {.id = "decimal", .label = "en notation décimale"},
        {.id = "l-sci",
         .hint = kScientificHint,
         .unit = "L   ou",
         .accessibleName = kScientificHint + ", en L",
         .text = "0"},
        {.id = "ml-sci",
         .hint = kScientificHint,
         .unit = "mL",
         .accessibleName = kScientificHint + ", en mL",
         .text = "0"},
        {.id = "l-dec",
         .hint = kDecimalHint,
         .unit = "L   ou",
         .accessibleName = kDecimalHint + ", en L",
         .text = "0"},
        {.id = "ml-dec",
         .hint = kDecimalHint,
         .unit = "mL",
         .accessibleName = kDecimalHint + ", en mL",
         .text = "0"},
        {.id = "factor-group", .label = "facteur de dilution"},
        {.id = "factor",
         .label = "F = C0 / C1 =",
         .hint = "AFFICHE le facteur de dilution F (sans unité)",
         .text = "0"},
        {.id = kMemo,
         .label = "aide",
         .accessibleName = "aide : détail des calculs",
         .text = Joined(HelpText())},
        {.id = kPrint, .label = "imprimer la fiche"},
        SolutionNameField(),
    };
    return fields;
}

ConcentrationUnit DilutionTool::UnitOf(std::string_view choice) const {
    return choice == kTargetUnit ? targetUnit_ : stockUnit_;
}

std::string DilutionTool::NameOf(std::string_view id) const {
    if (id == kStock)
        return Named(kStockName, stockUnit_);
    if (id == kTarget)
        return Named(kTargetName, targetUnit_);
    if (id == "stock-symbol")
        return UnitTexts(stockUnit_).symbolName;
    if (id == "target-symbol")
        return UnitTexts(targetUnit_).symbolName;
    return FindField(Fields(), id).accessibleName;
}

Outcome DilutionTool::ShowUnits() const {
    Outcome shown;
    const ConcentrationUnitTexts& stock = UnitTexts(stockUnit_);
    const ConcentrationUnitTexts& target = UnitTexts(targetUnit_);
    shown.Text(kStockUnit, stock.plain);
    shown.Text("stock-symbol", stock.symbol);
    shown.Text("stock-unit-label", stock.plain);
    shown.Text(kTargetUnit, target.plain);
    shown.Text("target-symbol", target.symbol);
    shown.Text("target-unit-label", target.plain);
    const bool massNeeded =
        stockUnit_ == ConcentrationUnit::GramPerLitre || targetUnit_ == ConcentrationUnit::GramPerLitre;
    for (const char* control : {"molar-mass-label", "molar-mass", "molar-mass-unit", "compute-molar-mass"})
        shown.Enable(control, massNeeded);
    return shown;
}

Outcome DilutionTool::SetUnit(std::string_view choice, ConcentrationUnit unit) {
    if (choice == kTargetUnit) {
        targetUnit_ = unit;
    } else {
        if (stockUnit_ != unit)
            label_.reset();
        stockUnit_ = unit;
    }
    return ShowUnits();
}

Outcome DilutionTool::HandOver(const StockHandOver& label, const Values& typed) {
    // C0 comes in mol/L, with all its figures.
    stockUnit_ = ConcentrationUnit::MolePerLitre;
    label_ = label.stock;
    label_->concentrationText = label.concentration;
    Outcome shown = ShowUnits();
    shown.Text(kStock, label.concentration);
    for (const std::string& line : label.lines)
        shown.Append(kMemo, line);
    Then(shown, MolarMassFrom(label.formula, typed));
    return shown;
}

void DilutionTool::Edited(std::string_view box, const std::string& text) {
    if (box == kStock && label_ && text != label_->concentrationText)
        label_.reset();
}

const chemistry::StockFromLabel* DilutionTool::StockLabel() const {
    if (label_ && stockUnit_ == ConcentrationUnit::MolePerLitre)
        return &*label_;
    return nullptr;
}

Outcome DilutionTool::Validate(const Values& typed) {
    Outcome shown;
    const int p = FiguresOf(typed);
    const std::string stockTyped = ValueOf(typed, kStock);
    const std::string targetTyped = ValueOf(typed, kTarget);
    const std::string volume = ValueOf(typed, kVolume);
    const std::string molarMass = ValueOf(typed, kMolarMass);
    // A face that does not tell the tool of each edit still gets the label
    // forgotten for a C0 that is not the one it handed over.
    Edited(kStock, stockTyped);
    const chemistry::StockFromLabel* label = StockLabel();
    const chemistry::StockOrigin origin{.concentratedLabel = label && label->concentrated};

    // The calculation's effects, shown once it succeeded: the results, then
    // the conversion's lines and the dilution's. The sheet keeps the same
    // lines and the texts of the results.
    Outcome delivered;
    DilutionCalculation done;
    done.results.assign(ResultBoxes().size(), "");
    std::vector<std::string> conversionLines;
    const std::string name = SolutionName(typed);
    const auto appendLine = [&](const std::string& line) {
        // The name, when given, comes first.
        if (done.lines.empty() && !name.empty()) {
            delivered.Append(kMemo, SolutionNameLine(name));
            done.lines.push_back(SolutionNameLine(name));
        }
        delivered.Append(kMemo, line);
        done.lines.push_back(line);
    };
    chemistry::DilutionDatum refused = chemistry::DilutionDatum::StockConcentration;
    const chemistry::DilutionOutput output{
        .putResult =
            [&](chemistry::DilutionText which, const std::string& text) {
                const auto k = static_cast<std::size_t>(which);
                delivered.Text(ResultBoxes().at(k), text);
                done.results.at(k) = text;
            },
        .appendLine =
            [&](const std::string& line) {
                for (const std::string& converted : std::exchange(conversionLines, {}))
                    appendLine(converted);
                appendLine(line);
            },
        .refusedDatum = [&refused](chemistry::DilutionDatum datum) { refused = datum; },
    };

    // A concentration in g/L is converted first, C0 then C1, and refused as
    // the dilution refuses. A failure empties the results before the error
    // display, so that none stands beside data it does not belong to.
    std::string message;
    std::string refusedBox;
    Reading stock;
    Reading target;
    const bool ran = shown.Run([&] {
        try {
            stock = InMolePerLitre(stockTyped, stockUnit_, kStock, "C0", molarMass);
            if (!stock.refusal.empty()) {
                message = stock.refusal;
                refusedBox = stock.refusedBox;
                return;
            }
            target = InMolePerLitre(targetTyped, targetUnit_, kTarget, "C1", molarMass);
            if (!target.refusal.empty()) {
                message = target.refusal;
                refusedBox = target.refusedBox;
                return;
            }
            conversionLines = stock.lines;
            conversionLines.insert(conversionLines.end(), target.lines.begin(), target.lines.end());
            const chemistry::DilutionRefusal refusal = chemistry::ComputeDilution(
                stock.molePerLitre, target.molePerLitre, volume, p, output, origin);
            if (refusal != chemistry::DilutionRefusal::None) {
                message = chemistry::RefusalMessage(refusal, refused);
                refusedBox = BoxOf(refused);
            }
        } catch (...) {
            Forget(shown);
            throw;
        }
    });
    if (!ran)
        return shown;
    if (!message.empty()) {
        Forget(shown);
        shown.Message(MessageKind::Plain, message);
        shown.Focus(refusedBox);
        return shown;
    }
    Then(shown, delivered);
    done.stock = {.typed = stockTyped,
                  .gramPerLitre = stockUnit_ == ConcentrationUnit::GramPerLitre,
                  .molePerLitre = stock.molePerLitre};
    done.target = {.typed = targetTyped,
                   .gramPerLitre = targetUnit_ == ConcentrationUnit::GramPerLitre,
                   .molePerLitre = target.molePerLitre};
    done.targetVolume = volume;
    done.molarMass = molarMass;
    if (label)
        done.label = *label;
    done.p = p;
    DilutionTexts results;
    for (std::size_t k = 0; k < done.results.size(); ++k)
        results.Put(static_cast<chemistry::DilutionText>(k), done.results[k]);
    sheet_ = DilutionSheet({.stock = {.typed = done.stock.typed,
                                      .gramPerLitre = done.stock.gramPerLitre,
                                      .molePerLitre = done.stock.molePerLitre},
                            .target = {.typed = done.target.typed,
                                       .gramPerLitre = done.target.gramPerLitre,
                                       .molePerLitre = done.target.molePerLitre},
                            .targetVolume = done.targetVolume,
                            .molarMass = done.molarMass,
                            .label = done.label ? &*done.label : nullptr},
                           done.p, results, done.lines, program_);
    sheet_->name = name;
    last_ = std::move(done);
    shown.Enable(kPrint, true);
    return shown;
}

Outcome DilutionTool::Check(const Values& typed) {
    // The check reads C1 as the solution's concentration, V1 as its volume
    // and C0 as the third datum: it checks p, C1, V1, C0 positive, in this
    // order, and judges p against the smallest count.
    Outcome shown = CheckFigures(typed, {.checked = {kTarget, kVolume, kStock},
                                         .dataBoxes = {kStock, kTarget, kVolume},
                                         .eitherSeparator = true,
                                         .reset = [this] { return Reset(); }});
    // C0's box emptied by the check is no longer the label's.
    for (const Effect& effect : shown.effects()) {
        if (const auto* text = std::get_if<BoxText>(&effect))
            Edited(text->box, text->text);
    }
    return shown;
}

Outcome DilutionTool::Reset() {
    Outcome shown;
    label_.reset();
    last_.reset();
    sheet_.reset();
    shown.Enable(kPrint, false);
    for (const std::string* box : {&kStock, &kTarget, &kVolume})
        shown.Text(*box, "");
    EmptyResults(shown);
    shown.Replace(kMemo, ResetText());
    // A new dilution: its name too is to be typed.
    shown.Text(kSolutionNameId, "");
    prefilledName_.clear();
    return shown;
}

void DilutionTool::Forget(Outcome& shown) {
    EmptyResults(shown);
    last_.reset();
    sheet_.reset();
    shown.Enable(kPrint, false);
}

Outcome DilutionTool::MolarMassFrom(const std::string& formula, const Values& typed) {
    Outcome shown;
    const std::string name = ValueOf(typed, kSolutionNameId);
    // A name typed by hand stays; one the tool put in follows the formula.
    if (formula.empty() || !(Trimmed(name).empty() || name == prefilledName_))
        return shown;
    prefilledName_ = formula;
    shown.Text(kSolutionNameId, formula);
    return shown;
}

}  // namespace tools
