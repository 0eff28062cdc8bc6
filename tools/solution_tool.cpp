#include "tools/solution_tool.h"

#include <utility>

#include "chemistry/number_text.h"
#include "chemistry/significant_figures.h"
#include "tools/figures_check.h"
#include "tools/sheet_html.h"

namespace tools {
namespace {

const std::string kVolume = "volume";
const std::string kConcentration = "concentration";
const std::string kMolarMass = "molar-mass";
const std::string kMemo = "memo";
const std::string kPrint = "print";

const std::string kScientificHint = "AFFICHE le résultat en Notation scientifique";
const std::string kDecimalHint = "AFFICHE le résultat en Notation  décimale si possible";

// The result boxes, in the order the reset empties them.
const std::vector<std::string>& ResultBoxes() {
    static const std::vector<std::string> boxes = {"kg-sci", "g-sci", "kg-dec", "g-dec"};
    return boxes;
}

const std::string& BoxOf(chemistry::SoluteMassText which) {
    return ResultBoxes().at(static_cast<std::size_t>(which));
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k)
        text += (k == 0 ? "" : "\n") + lines[k];
    return text;
}

// Every datum is read as the calculation reads them (concentration, volume,
// molar mass), so that an unreadable one fails as the calculation would,
// also beside a negative one. Zero is no refusal.
bool HasNegativeDatum(const std::string& volume, const std::string& concentration,
                      const std::string& molarMass) {
    bool negative = false;
    for (const std::string* datum : {&concentration, &volume, &molarMass})
        negative = chemistry::ReadQuantity(*datum) < 0 || negative;
    return negative;
}

}  // namespace

SolutionTool::SolutionTool(std::string program) : program_(std::move(program)) {}

const std::vector<std::string>& SolutionTool::HelpText() {
    static const std::vector<std::string> lines{
        "remarque préliminaire:",
        "",
        "le séparateur pour les nombres décimaux doit être la virgule.",
        "",
        "sa saisie s'obtient selon les ordinateurs par le point du pavé ",
        "numérique ou par la virgule du bloc lettres.",
        "",
        "",
        "Vous trouverez ici les détails des calculs effectués par l'ordinateur.",
        "",
        "vous pouvez utiliser le calculateur de masse molaire",
        "si vous connaissez la formule chimique de votre soluté.",
        "",
        "les relations utilisées sont les suivantes.",
        "",
        "n =CxV",
        "",
        "m = Mxn",
        "",
        "n désigne la quantité de matière  (en mol).",
        "",
        "C désigne la concentration de la solution à préparer (en mol/L).",
        "",
        "V est le volume de solution à préparer  ( en L ).",
        "",
        "M est la masse molaire du soluté solide utilisé ( en g/mol).",
        "",
        "m est la masse  (en g) de soluté solide qu'il faut utiliser pour ",
        "",
        "préparer cette  solution.",
        "",
        "un exemple complet:",
        "",
        "V=3.0 L",
        "",
        "c=0.01mol/L",
        "",
        "M=249.6g/mol",
        "",
        "pour calculer n on utilise la relation ",
        "",
        "n=cxV",
        "",
        "ici:  n= 0.01mol/L x 3.0L =0.03 mol",
        "",
        "la quantité de matière nécessaire est 0.03 mol.",
        "",
        "pour calculer la masse de soluté solide nécessaire, ",
        "",
        "on utilise la relation ",
        "m =M x n",
        "",
        "ici: m = 249.6g/mol x 0.03 mol",
        "",
        "  m= 7.488 g",
    };
    return lines;
}

const std::vector<std::string>& SolutionTool::ResetText() {
    static const std::vector<std::string> lines{
        "Remarque préliminaire",
        "le séparateur pour les nombres décimaux",
        "est  la virgule. ",
        "sa saisie s'obtient ",
        "soit par le point du pavé numérique, ",
        "soit par la virgule du bloc lettres.",
    };
    return lines;
}

const std::vector<Field>& SolutionTool::Fields() {
    static const std::vector<Field> fields = {
        {.id = "title", .label = "préparation d'une solution de concentration donnée"},
        {.id = "reset", .label = "préparation d'une nouvelle solution"},
        {.id = kVolume,
         .label = "Volume de solution à préparer",
         .unit = "L",
         .accessibleName = "Volume de solution à préparer (L)",
         .text = "0"},
        {.id = kConcentration,
         .label = "concentration de la solution",
         .unit = "mol/L",
         .accessibleName = "concentration de la solution (mol/L)",
         .text = "0"},
        {.id = kMolarMass,
         .label = "masse molaire du soluté solide",
         .unit = "g/mol",
         .accessibleName = "masse molaire du soluté solide (g/mol)",
         .text = "0"},
        {.id = "molar-mass-window", .label = "utiliser le calculateur de masse molaire"},
        {.id = "p",
         .label = "choisir le nombre de chiffres significatifs à  afficher",
         .hint = " D'après les données, CHOISIR le nombre de CHIFFRES SIGNIFICATIFS",
         .text = "2"},
        {.id = "check", .label = "vérifier "},
        {.id = "validate", .label = " valider les données"},
        {.id = "results", .label = "masse de soluté solide nécessaire"},
        {.id = "kg-sci",
         .label = " en  notation scientifique",
         .hint = kScientificHint,
         .unit = "kg   ou",
         .accessibleName = kScientificHint + ", en kg",
         .text = "0"},
        {.id = "g-sci",
         .hint = kScientificHint,
         .unit = "g",
         .accessibleName = kScientificHint + ", en g",
         .text = "0"},
        {.id = "kg-dec",
         .label = " en  notation décimale",
         .hint = kDecimalHint,
         .unit = "kg   ou",
         .accessibleName = kDecimalHint + ", en kg",
         .text = "0"},
        {.id = "g-dec",
         .hint = kDecimalHint,
         .unit = "g",
         .accessibleName = kDecimalHint + ", en g",
         .text = "0"},
        {.id = kMemo,
         .label = "aide",
         .accessibleName = "aide : détail des calculs",
         .text = Joined(HelpText())},
        {.id = kPrint, .label = "imprimer la fiche", .hint = PrintButtonHint()},
        SolutionNameField(),
    };
    return fields;
}

Outcome SolutionTool::Validate(const Values& typed, const BoxShows& shows) {
    Outcome shown;
    const int p = FiguresOf(typed);
    const std::string volume = ValueOf(typed, kVolume);
    const std::string concentration = ValueOf(typed, kConcentration);
    const std::string molarMass = ValueOf(typed, kMolarMass);
    const std::string name = SolutionName(typed);

    // A refusal or a failure leaves no mass beside data it was not computed
    // from, and no sheet of the calculation before to print.
    const auto forget = [&] {
        for (const std::string& box : ResultBoxes())
            shown.Text(box, "");
        sheet_.reset();
        shown.Enable(kPrint, false);
    };
    bool negative = false;
    if (!shown.Run([&] {
            try {
                negative = HasNegativeDatum(volume, concentration, molarMass);
            } catch (...) {
                forget();
                throw;
            }
        }))
        return shown;
    if (negative) {
        forget();
        shown.Message(MessageKind::Plain, chemistry::kNotPositive);
        shown.Message(MessageKind::Plain, chemistry::kStartAgain);
        return shown;
    }

    // The sheet keeps the lines of this press and the texts the boxes show;
    // the name, when given, comes before the calculation's first line.
    chemistry::Transcript lines;
    SoluteMassTexts results;
    const auto appendLine = [&](const std::string& line) {
        shown.Append(kMemo, line);
        lines.push_back(line);
    };
    const chemistry::SoluteMassOutput output{
        .putResult =
            [&](chemistry::SoluteMassText which, const std::string& text) {
                const std::string& box = BoxOf(which);
                shown.Text(box, text);
                const std::string boxText = shows ? shows(box, text) : text;
                results.Put(which, boxText);
                return boxText;
            },
        .appendLine =
            [&](const std::string& line) {
                if (lines.empty() && !name.empty())
                    appendLine(SolutionNameLine(name));
                appendLine(line);
            },
    };
    // What was shown before a failure stays in the memo; the results shown
    // before it are emptied again.
    if (!shown.Run([&] {
            try {
                chemistry::ComputeSoluteMass(volume, concentration, molarMass, p, output);
            } catch (...) {
                forget();
                throw;
            }
        }))
        return shown;
    // Then what to do at the bench with the mass the gram box shows.
    for (const std::string& line : chemistry::SolutionBenchLines(volume, results.gramDecimal))
        appendLine(line);
    sheet_ = SolutionSheet(volume, concentration, molarMass, p, results, lines, program_);
    sheet_->name = name;
    shown.Enable(kPrint, true);
    return shown;
}

Outcome SolutionTool::Check(const Values& typed) {
    return CheckFigures(typed, {.checked = {kConcentration, kVolume, kMolarMass},
                                .dataBoxes = {kVolume, kConcentration, kMolarMass},
                                .reset = [this] { return Reset(); }});
}

Outcome SolutionTool::Reset() {
    Outcome shown;
    sheet_.reset();
    shown.Enable(kPrint, false);
    for (const std::string* box : {&kVolume, &kConcentration, &kMolarMass})
        shown.Text(*box, "");
    for (const std::string& box : ResultBoxes())
        shown.Text(box, "");
    shown.Replace(kMemo, ResetText());
    // A new solution: its name too is to be typed.
    shown.Text(kSolutionNameId, "");
    return shown;
}

void SoluteMassTexts::Put(chemistry::SoluteMassText which, const std::string& text) {
    switch (which) {
        case chemistry::SoluteMassText::KilogramScientific:
            kilogramScientific = text;
            break;
        case chemistry::SoluteMassText::GramScientific:
            gramScientific = text;
            break;
        case chemistry::SoluteMassText::KilogramDecimal:
            kilogramDecimal = text;
            break;
        case chemistry::SoluteMassText::GramDecimal:
            gramDecimal = text;
            break;
    }
}

Sheet SolutionSheet(const std::string& volume, const std::string& concentration, const std::string& molarMass,
                    int p, const SoluteMassTexts& results, const chemistry::Transcript& lines,
                    std::string program) {
    const std::string m = "m";
    const std::string label = "masse de soluté solide à peser";
    Sheet sheet;
    sheet.kind = SheetKind::Solution;
    sheet.program = std::move(program);
    sheet.date = Today();
    sheet.data = {
        {"volume de solution à préparer", "V", volume, Unit::Litre},
        {"concentration de la solution", "c", concentration, Unit::MolePerLitre},
        {"masse molaire du soluté solide", "M", molarMass, Unit::GramPerMole},
    };
    sheet.p = p;
    sheet.results = {
        {label + ", en notation scientifique",
         {{label, m, results.kilogramScientific, Unit::Kilogram},
          {label, m, results.gramScientific, Unit::Gram}}},
        {label + ", en notation décimale",
         {{label, m, results.kilogramDecimal, Unit::Kilogram}, {label, m, results.gramDecimal, Unit::Gram}}},
    };
    sheet.transcript = lines;
    // With the bench and a name the transcript is as long as a dilution's
    // longest: in the smaller type and with the shorter box for the notes,
    // so that the sheet stays on one page.
    sheet.crowded = lines.size() + sheet.data.size() > kSolutionLinesOnAPage;
    return sheet;
}

}  // namespace tools
