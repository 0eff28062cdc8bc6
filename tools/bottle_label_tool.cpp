#include "tools/bottle_label_tool.h"

#include <algorithm>
#include <utility>

#include "chemistry/commercial_solution.h"
#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "tools/figures_check.h"

namespace tools {
namespace {

const std::string kMassPercent = "mass-percent";
const std::string kDensity = "density";
const std::string kMolarMass = "molar-mass";
const std::string kReasoning = "reasoning";
const std::string kUse = "use";
const std::string kSafety = "safety";

// The range of p that the dilution gives.
constexpr int kFewestFigures = 1;
constexpr int kMostFigures = 10;

const std::string kScientificHint = "AFFICHE le résultat en Notation scientifique";
const std::string kDecimalHint = "AFFICHE le résultat en Notation  décimale si possible";

const std::vector<std::string>& ResultBoxes() {
    static const std::vector<std::string> boxes = {"c0-sci", "c0-dec", "cm0-sci", "cm0-dec"};
    return boxes;
}

const std::string& BoxOf(chemistry::LabelDatum datum) {
    switch (datum) {
        case chemistry::LabelDatum::MassPercent:
            return kMassPercent;
        case chemistry::LabelDatum::Density:
            return kDensity;
        case chemistry::LabelDatum::MolarMass:
            break;
    }
    return kMolarMass;
}

}  // namespace

std::string BottleLabelTool::FiguresText(int p) {
    return p == 1 ? "résultats à 1 chiffre significatif"
                  : "résultats à " + chemistry::FormatInteger(p) + " chiffres significatifs";
}

bool BottleLabelTool::IsMolarMass(const std::string& total) {
    try {
        return chemistry::StoreDouble(chemistry::ParseFloat(total)) > 0;
    } catch (const chemistry::ChemistryError&) {
        return false;
    }
}

const std::vector<Field>& BottleLabelTool::Fields() {
    static const std::vector<Field> fields = {
        {.id = "title", .label = "à partir de l'étiquette du flacon"},
        {.id = "introduction", .label = "recopier les indications de l'étiquette du flacon"},
        {.id = kMassPercent,
         .label = "pourcentage massique w",
         .unit = "%",
         .accessibleName = "pourcentage massique w (%)"},
        {.id = kDensity,
         .label = "densité d",
         .hint = "sans unité, ou en g/mL, ou en kg/L",
         .accessibleName = "densité d (sans unité)"},
        {.id = kMolarMass,
         .label = "masse molaire du soluté M",
         .unit = "g/mol",
         .accessibleName = "masse molaire du soluté M (g/mol)"},
        {.id = "compute-molar-mass",
         .label = "calculer M",
         .hint = "utiliser le calculateur de masse molaire; son résultat est reporté dans M"},
        {.id = "figures", .label = FiguresText(2)},
        {.id = "compute", .label = "calculer C0 et Cm0"},
        {.id = "results", .label = "solution commerciale"},
        {.id = "c0", .label = "C0 =", .unit = "mol/L"},
        {.id = "c0-sci",
         .hint = kScientificHint,
         .accessibleName = "concentration C0 en notation scientifique, en mol/L"},
        {.id = "c0-dec",
         .hint = kDecimalHint,
         .accessibleName = "concentration C0 en notation décimale, en mol/L"},
        {.id = "cm0", .label = "Cm0 =", .unit = "g/L"},
        {.id = "cm0-sci",
         .hint = kScientificHint,
         .accessibleName = "concentration massique Cm0 en notation scientifique, en g/L"},
        {.id = "cm0-dec",
         .hint = kDecimalHint,
         .accessibleName = "concentration massique Cm0 en notation décimale, en g/L"},
        {.id = "or", .label = "ou"},
        {.id = "reasoning-group", .label = "détail des calculs"},
        {.id = kReasoning, .accessibleName = "détail des calculs de C0 et Cm0"},
        {.id = kSafety},
        {.id = kUse, .label = "utiliser", .accessibleName = "utiliser C0 pour la dilution"},
        {.id = "cancel", .label = "annuler"},
    };
    return fields;
}

Outcome BottleLabelTool::Forget() {
    Outcome shown;
    result_.reset();
    shown.Enable(kUse, false);
    for (const std::string& box : ResultBoxes())
        shown.Text(box, "");
    shown.Text(kSafety, "");
    return shown;
}

Outcome BottleLabelTool::Open(int p) {
    p_ = std::clamp(p, kFewestFigures, kMostFigures);
    Outcome shown;
    shown.Text("figures", FiguresText(p_));
    Then(shown, Forget());
    return shown;
}

Outcome BottleLabelTool::Edited(std::string_view box) {
    if (box == kMolarMass)
        formula_.clear();
    if (box == kMassPercent || box == kDensity || box == kMolarMass)
        return Forget();
    return {};
}

Outcome BottleLabelTool::Compute(const Values& typed) {
    // An unreadable datum or an overflow ends in the error display. Either
    // way, as for a refusal, the results of data typed before are emptied
    // first and "utiliser" disabled.
    Outcome shown;
    chemistry::StockFromLabel stock;
    chemistry::LabelDatum refused = chemistry::LabelDatum::MassPercent;
    chemistry::ConcentrationRefusal refusal = chemistry::ConcentrationRefusal::None;
    if (!shown.Run([&] {
            try {
                refusal =
                    chemistry::ComputeStockFromLabel(ValueOf(typed, kMassPercent), ValueOf(typed, kDensity),
                                                     ValueOf(typed, kMolarMass), p_, stock, &refused);
            } catch (...) {
                Then(shown, Forget());
                throw;
            }
        }))
        return shown;
    if (refusal != chemistry::ConcentrationRefusal::None) {
        Then(shown, Forget());
        shown.Message(MessageKind::Plain, chemistry::RefusalMessage(refusal, refused));
        shown.Focus(BoxOf(refused));
        return shown;
    }
    shown.Text("c0-sci", stock.concentrationScientific);
    shown.Text("c0-dec", stock.concentrationDecimal);
    shown.Text("cm0-sci", stock.massConcentrationScientific);
    shown.Text("cm0-dec", stock.massConcentrationDecimal);
    shown.Replace(kReasoning, stock.lines);
    // A concentrated label's reasoning ends on the safety line, shown apart too.
    shown.Text(kSafety, stock.concentrated && !stock.lines.empty() ? stock.lines.back() : "");
    result_ = StockHandOver{
        .concentration = stock.concentrationText, .lines = stock.lines, .stock = stock, .formula = formula_};
    shown.Enable(kUse, true);
    return shown;
}

}  // namespace tools
