#include "windows/bottle_label.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "chemistry/commercial_solution.h"
#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "qtlayer/application.h"
#include "qtlayer/message_boxes.h"

using windows::Font;
using windows::FormDesign;
using windows::Text;

namespace {

// The molar-mass window's result box, found by its object name.
const QString kMolarMassTotal = QStringLiteral("Edit9");

// The range of p that the dilution window's spin edit gives.
constexpr int kFewestFigures = 1;
constexpr int kMostFigures = 10;

QString FiguresText(int p) {
    return p == 1 ? QStringLiteral("résultats à 1 chiffre significatif")
                  : QStringLiteral("résultats à %1 chiffres significatifs").arg(p);
}

// A molar mass worth bringing back: the molar-mass window shows "0.0" after
// its reset, or for slots it did not find, which is no molar mass.
bool IsPositiveNumber(const QString& text) {
    try {
        return chemistry::StoreDouble(chemistry::ParseFloat(text.toStdString())) > 0;
    } catch (const chemistry::ChemistryError&) {
        return false;
    }
}

}  // namespace

void BringBackMolarMass(const windows::FormLink& molarMassWindow, QLineEdit* molarMass) {
    windows::Form* window = molarMassWindow.get();
    if (!window)
        return;
    window->ShowModal();
    const auto* total = window->findChild<QLineEdit*>(kMolarMassTotal);
    if (total && IsPositiveNumber(total->text()))
        molarMass->setText(total->text());
}

FormDesign BottleLabelDialog::Design() {
    const auto bold19 = Font(19, true);
    const QString scientificHint = QStringLiteral("AFFICHE le résultat en Notation scientifique");
    const QString decimalHint = QStringLiteral("AFFICHE le résultat en Notation  décimale si possible");

    FormDesign d;
    d.name = QStringLiteral("BottleLabelDialog");
    d.caption = QStringLiteral("à partir de l'étiquette du flacon");
    d.clientSize = {657, 561};
    d.border = windows::BorderStyle::Dialog;
    // The tab cycle follows the reading order: the three data and "calculer M",
    // the calculation, the results, the reasoning, then "utiliser" and "annuler".
    d.controls = {
        {.name = "introduction",
         .bounds = {16, 12, 560, 24},
         .text = "recopier les indications de l'étiquette du flacon",
         .font = bold19},
        {.name = "massPercentLabel",
         .bounds = {16, 56, 270, 24},
         .text = "pourcentage massique w",
         .font = Font(19)},
        {.name = "massPercent",
         .bounds = {296, 52, 121, 32},
         .font = Font(19),
         .tabOrder = 0,
         .accessibleName = "pourcentage massique w (%)"},
        {.name = "percentUnit", .bounds = {424, 56, 20, 24}, .text = "%", .font = bold19},
        {.name = "densityLabel", .bounds = {16, 96, 270, 24}, .text = "densité d", .font = Font(19)},
        {.name = "density",
         .bounds = {296, 92, 121, 32},
         .hint = "sans unité, ou en g/mL, ou en kg/L",
         .font = Font(19),
         .tabOrder = 1,
         .accessibleName = "densité d (sans unité)"},
        {.name = "molarMassLabel",
         .bounds = {16, 136, 270, 24},
         .text = "masse molaire du soluté M",
         .font = Font(19)},
        {.name = "molarMass",
         .bounds = {296, 132, 121, 32},
         .font = Font(19),
         .tabOrder = 2,
         .accessibleName = "masse molaire du soluté M (g/mol)"},
        {.name = "molarMassUnit", .bounds = {424, 136, 56, 24}, .text = "g/mol", .font = bold19},
        {.name = "computeMolarMass",
         .bounds = {504, 132, 137, 32},
         .text = "calculer M",
         .hint = "utiliser le calculateur de masse molaire; son résultat est reporté dans M",
         .font = Font(16, true),
         .tabOrder = 3},
        {.name = "figures", .bounds = {16, 184, 360, 20}, .text = FiguresText(2), .font = Font(16)},
        {.name = "compute",
         .bounds = {400, 176, 241, 35},
         .text = "calculer C0 et Cm0",
         .font = bold19,
         .tabOrder = 4},
        {.name = "results",
         .bounds = {16, 224, 625, 121},
         .text = "solution commerciale",
         .font = Font(19),
         .tabOrder = 5},
        {.name = "concentrationLabel", .bounds = {16, 41, 64, 24}, .text = "C0 =", .font = Font(19)},
        {.name = "concentrationScientific",
         .bounds = {88, 36, 193, 32},
         .hint = scientificHint,
         .tabOrder = 0,
         .accessibleName = "concentration C0 en notation scientifique, en mol/L"},
        {.name = "concentrationOr",
         .bounds = {288, 41, 25, 24},
         .text = "ou",
         .font = Font(19, true, windows::clRed)},
        {.name = "concentrationDecimal",
         .bounds = {320, 36, 193, 32},
         .hint = decimalHint,
         .tabOrder = 1,
         .accessibleName = "concentration C0 en notation décimale, en mol/L"},
        {.name = "concentrationUnit", .bounds = {520, 41, 56, 24}, .text = "mol/L", .font = bold19},
        {.name = "massConcentrationLabel", .bounds = {16, 81, 64, 24}, .text = "Cm0 =", .font = Font(19)},
        {.name = "massConcentrationScientific",
         .bounds = {88, 76, 193, 32},
         .hint = scientificHint,
         .tabOrder = 2,
         .accessibleName = "concentration massique Cm0 en notation scientifique, en g/L"},
        {.name = "massConcentrationOr",
         .bounds = {288, 81, 25, 24},
         .text = "ou",
         .font = Font(19, true, windows::clRed)},
        {.name = "massConcentrationDecimal",
         .bounds = {320, 76, 193, 32},
         .hint = decimalHint,
         .tabOrder = 3,
         .accessibleName = "concentration massique Cm0 en notation décimale, en g/L"},
        {.name = "massConcentrationUnit", .bounds = {520, 81, 40, 24}, .text = "g/L", .font = bold19},
        {.name = "reasoningBox",
         .bounds = {16, 352, 625, 145},
         .text = "détail des calculs",
         .font = Font(19),
         .tabOrder = 6},
        {.name = "reasoning",
         .bounds = {16, 28, 593, 105},
         .font = Font(16, true),
         .tabOrder = 0,
         .accessibleName = "détail des calculs de C0 et Cm0"},
        {.name = "use",
         .bounds = {368, 512, 129, 35},
         .text = "utiliser",
         .font = bold19,
         .tabOrder = 7,
         .accessibleName = "utiliser C0 pour la dilution"},
        {.name = "cancel", .bounds = {512, 512, 129, 35}, .text = "annuler", .font = Font(19), .tabOrder = 8},
    };
    return d;
}

BottleLabelDialog::BottleLabelDialog() {
    using windows::MakeControl;
    introduction = MakeControl<QLabel>(this, "introduction");
    massPercentLabel = MakeControl<QLabel>(this, "massPercentLabel");
    massPercent = MakeControl<QLineEdit>(this, "massPercent");
    percentUnit = MakeControl<QLabel>(this, "percentUnit");
    densityLabel = MakeControl<QLabel>(this, "densityLabel");
    density = MakeControl<QLineEdit>(this, "density");
    molarMassLabel = MakeControl<QLabel>(this, "molarMassLabel");
    molarMass = MakeControl<QLineEdit>(this, "molarMass");
    molarMassUnit = MakeControl<QLabel>(this, "molarMassUnit");
    computeMolarMass = MakeControl<QPushButton>(this, "computeMolarMass");
    figures = MakeControl<QLabel>(this, "figures");
    compute = MakeControl<QPushButton>(this, "compute");
    results = MakeControl<QGroupBox>(this, "results");
    concentrationLabel = MakeControl<QLabel>(results, "concentrationLabel");
    concentrationScientific = MakeControl<QLineEdit>(results, "concentrationScientific");
    concentrationOr = MakeControl<QLabel>(results, "concentrationOr");
    concentrationDecimal = MakeControl<QLineEdit>(results, "concentrationDecimal");
    concentrationUnit = MakeControl<QLabel>(results, "concentrationUnit");
    massConcentrationLabel = MakeControl<QLabel>(results, "massConcentrationLabel");
    massConcentrationScientific = MakeControl<QLineEdit>(results, "massConcentrationScientific");
    massConcentrationOr = MakeControl<QLabel>(results, "massConcentrationOr");
    massConcentrationDecimal = MakeControl<QLineEdit>(results, "massConcentrationDecimal");
    massConcentrationUnit = MakeControl<QLabel>(results, "massConcentrationUnit");
    reasoningBox = MakeControl<QGroupBox>(this, "reasoningBox");
    reasoning = MakeControl<QPlainTextEdit>(reasoningBox, "reasoning");
    use = MakeControl<QPushButton>(this, "use");
    cancel = MakeControl<QPushButton>(this, "cancel");

    // Only the calculation writes the results and the reasoning.
    for (QLineEdit* box : {concentrationScientific, concentrationDecimal, massConcentrationScientific,
                           massConcentrationDecimal})
        box->setReadOnly(true);
    reasoning->setReadOnly(true);
    reasoning->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    ApplyDesign(Design());
    setDefaultButton(compute);  // Enter computes
    setCancelButton(cancel);    // Escape cancels
    use->setEnabled(false);

    // A change of a datum, by the user or by "calculer M", makes the results stale.
    for (QLineEdit* datum : {massPercent, density, molarMass})
        connect(datum, &QLineEdit::textChanged, this, [this] { ForgetResult(); });

    windows::OnClick(computeMolarMass, [this] { OnComputeMolarMass(); });
    windows::OnClick(compute, [this] { OnCompute(); });
    windows::OnClick(use, [this] { OnUse(); });
    windows::OnClick(cancel, [this] { OnCancel(); });
}

std::optional<BottleLabelResult> BottleLabelDialog::Ask(int p) {
    p_ = std::clamp(p, kFewestFigures, kMostFigures);
    figures->setText(FiguresText(p_));
    ForgetResult();
    if (ShowModal() != mrOk)
        return std::nullopt;
    return result_;
}

void BottleLabelDialog::OnComputeMolarMass() {
    BringBackMolarMass(molarMassWindow_, molarMass);
}

void BottleLabelDialog::OnCompute() {
    // An unreadable datum or an overflow propagates to the application's
    // default error display; nothing has been shown then.
    chemistry::StockFromLabel stock;
    chemistry::LabelDatum refused = chemistry::LabelDatum::MassPercent;
    const chemistry::ConcentrationRefusal refusal = chemistry::ComputeStockFromLabel(
        Text(massPercent), Text(density), Text(molarMass), p_, stock, &refused);
    if (refusal != chemistry::ConcentrationRefusal::None) {
        windows::ShowMessage(QString::fromStdString(chemistry::RefusalMessage(refusal, refused)));
        QLineEdit* box = refused == chemistry::LabelDatum::MassPercent ? massPercent
                         : refused == chemistry::LabelDatum::Density   ? density
                                                                       : molarMass;
        windows::FocusToCorrect(box);
        return;
    }
    concentrationScientific->setText(QString::fromStdString(stock.concentrationScientific));
    concentrationDecimal->setText(QString::fromStdString(stock.concentrationDecimal));
    massConcentrationScientific->setText(QString::fromStdString(stock.massConcentrationScientific));
    massConcentrationDecimal->setText(QString::fromStdString(stock.massConcentrationDecimal));

    BottleLabelResult result{
        .concentration = QString::fromStdString(stock.concentrationText), .lines = {}, .stock = stock};
    windows::MemoAppender append(reasoning);
    append.Clear();
    for (const std::string& line : stock.lines) {
        result.lines.append(QString::fromStdString(line));
        append(result.lines.back());
    }
    result_ = std::move(result);
    use->setEnabled(true);
}

void BottleLabelDialog::OnUse() {
    if (result_)
        setModalResult(mrOk);
}

void BottleLabelDialog::OnCancel() {
    close();
}

void BottleLabelDialog::ForgetResult() {
    result_.reset();
    use->setEnabled(false);
    for (QLineEdit* box : {concentrationScientific, concentrationDecimal, massConcentrationScientific,
                           massConcentrationDecimal})
        box->clear();
}
