#include "windows/bottle_label.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "qtlayer/application.h"
#include "qtlayer/message_boxes.h"

using windows::Font;
using windows::FormDesign;
using windows::Text;

namespace {

// The molar-mass window's result box, found by its object name.
const QString kMolarMassTotal = QStringLiteral("Edit9");

// The tool's texts, written once in its fields.
const windows::FieldTexts& Texts() {
    static const windows::FieldTexts texts(tools::BottleLabelTool::Fields());
    return texts;
}

}  // namespace

QString BringBackMolarMass(const windows::FormLink& molarMassWindow, QLineEdit* molarMass) {
    windows::Form* window = molarMassWindow.get();
    if (!window)
        return {};
    window->ShowModal();
    const auto* total = window->findChild<QLineEdit*>(kMolarMassTotal);
    if (!total || !tools::BottleLabelTool::IsMolarMass(total->text().toStdString()))
        return {};
    molarMass->setText(total->text());
    return window->property("formulaText").toString();
}

FormDesign BottleLabelDialog::Design() {
    const auto bold19 = Font(19, true);

    FormDesign d;
    d.name = QStringLiteral("BottleLabelDialog");
    d.caption = Texts().Label("title");
    d.clientSize = {657, 561};
    d.border = windows::BorderStyle::Dialog;
    // The tab cycle follows the reading order: the three data and "calculer M",
    // the calculation, the results, the reasoning, then "utiliser" and "annuler".
    d.controls = {
        {.name = "introduction",
         .bounds = {16, 12, 560, 24},
         .text = Texts().Label("introduction"),
         .font = bold19},
        {.name = "massPercentLabel",
         .bounds = {16, 56, 270, 24},
         .text = Texts().Label("mass-percent"),
         .font = Font(19)},
        {.name = "massPercent",
         .bounds = {296, 52, 121, 32},
         .font = Font(19),
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("mass-percent")},
        {.name = "percentUnit",
         .bounds = {424, 56, 20, 24},
         .text = Texts().Unit("mass-percent"),
         .font = bold19},
        {.name = "densityLabel",
         .bounds = {16, 96, 270, 24},
         .text = Texts().Label("density"),
         .font = Font(19)},
        {.name = "density",
         .bounds = {296, 92, 121, 32},
         .hint = Texts().Hint("density"),
         .font = Font(19),
         .tabOrder = 1,
         .accessibleName = Texts().AccessibleName("density")},
        {.name = "molarMassLabel",
         .bounds = {16, 136, 270, 24},
         .text = Texts().Label("molar-mass"),
         .font = Font(19)},
        {.name = "molarMass",
         .bounds = {296, 132, 121, 32},
         .font = Font(19),
         .tabOrder = 2,
         .accessibleName = Texts().AccessibleName("molar-mass")},
        {.name = "molarMassUnit",
         .bounds = {424, 136, 56, 24},
         .text = Texts().Unit("molar-mass"),
         .font = bold19},
        {.name = "computeMolarMass",
         .bounds = {504, 132, 137, 32},
         .text = Texts().Label("compute-molar-mass"),
         .hint = Texts().Hint("compute-molar-mass"),
         .font = Font(16, true),
         .tabOrder = 3},
        {.name = "figures", .bounds = {16, 184, 360, 20}, .text = Texts().Label("figures"), .font = Font(16)},
        {.name = "compute",
         .bounds = {400, 176, 241, 35},
         .text = Texts().Label("compute"),
         .font = bold19,
         .tabOrder = 4},
        {.name = "results",
         .bounds = {16, 224, 625, 121},
         .text = Texts().Label("results"),
         .font = Font(19),
         .tabOrder = 5},
        {.name = "concentrationLabel",
         .bounds = {16, 41, 64, 24},
         .text = Texts().Label("c0"),
         .font = Font(19)},
        {.name = "concentrationScientific",
         .bounds = {88, 36, 193, 32},
         .hint = Texts().Hint("c0-sci"),
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("c0-sci")},
        {.name = "concentrationOr",
         .bounds = {288, 41, 25, 24},
         .text = Texts().Label("or"),
         .font = Font(19, true, windows::clRed)},
        {.name = "concentrationDecimal",
         .bounds = {320, 36, 193, 32},
         .hint = Texts().Hint("c0-dec"),
         .tabOrder = 1,
         .accessibleName = Texts().AccessibleName("c0-dec")},
        {.name = "concentrationUnit",
         .bounds = {520, 41, 56, 24},
         .text = Texts().Unit("c0"),
         .font = bold19},
        {.name = "massConcentrationLabel",
         .bounds = {16, 81, 64, 24},
         .text = Texts().Label("cm0"),
         .font = Font(19)},
        {.name = "massConcentrationScientific",
         .bounds = {88, 76, 193, 32},
         .hint = Texts().Hint("cm0-sci"),
         .tabOrder = 2,
         .accessibleName = Texts().AccessibleName("cm0-sci")},
        {.name = "massConcentrationOr",
         .bounds = {288, 81, 25, 24},
         .text = Texts().Label("or"),
         .font = Font(19, true, windows::clRed)},
        {.name = "massConcentrationDecimal",
         .bounds = {320, 76, 193, 32},
         .hint = Texts().Hint("cm0-dec"),
         .tabOrder = 3,
         .accessibleName = Texts().AccessibleName("cm0-dec")},
        {.name = "massConcentrationUnit",
         .bounds = {520, 81, 40, 24},
         .text = Texts().Unit("cm0"),
         .font = bold19},
        {.name = "reasoningBox",
         .bounds = {16, 352, 625, 145},
         .text = Texts().Label("reasoning-group"),
         .font = Font(19),
         .tabOrder = 6},
        {.name = "reasoning",
         .bounds = {16, 28, 593, 105},
         .font = Font(16, true),
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("reasoning")},
        {.name = "use",
         .bounds = {368, 512, 129, 35},
         .text = Texts().Label("use"),
         .font = bold19,
         .tabOrder = 7,
         .accessibleName = Texts().AccessibleName("use")},
        {.name = "cancel",
         .bounds = {512, 512, 129, 35},
         .text = Texts().Label("cancel"),
         .font = Font(19),
         .tabOrder = 8},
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

    const std::pair<const char*, QWidget*> bound[] = {
        {"mass-percent", massPercent},
        {"density", density},
        {"molar-mass", molarMass},
        {"figures", figures},
        {"c0-sci", concentrationScientific},
        {"c0-dec", concentrationDecimal},
        {"cm0-sci", massConcentrationScientific},
        {"cm0-dec", massConcentrationDecimal},
        {"reasoning", reasoning},
        {"use", use},
    };
    for (const auto& [id, widget] : bound)
        face_.Bind(id, widget);
    // A change of a datum, by the user or by "calculer M", makes the results stale.
    face_.ForwardEdits([this](const std::string& id) { return tool_.Edited(id); });

    windows::OnClick(computeMolarMass, [this] { OnComputeMolarMass(); });
    windows::OnClick(compute, [this] { OnCompute(); });
    windows::OnClick(use, [this] { OnUse(); });
    windows::OnClick(cancel, [this] { OnCancel(); });
}

std::optional<BottleLabelResult> BottleLabelDialog::Ask(int p) {
    face_.Apply(tool_.Open(p));
    if (ShowModal() != mrOk || !tool_.Use())
        return std::nullopt;
    const tools::StockHandOver& handOver = *tool_.Use();
    BottleLabelResult result{.concentration = QString::fromStdString(handOver.concentration),
                             .lines = windows::Lines(handOver.lines),
                             .stock = handOver.stock,
                             .handOver = handOver};
    return result;
}

void BottleLabelDialog::OnComputeMolarMass() {
    // The total's edit of M forgot the formula before: this one is the total's.
    const QString formula = BringBackMolarMass(molarMassWindow_, molarMass);
    if (!formula.isEmpty())
        tool_.MolarMassFrom(formula.toStdString());
}

void BottleLabelDialog::OnCompute() {
    face_.Apply(tool_.Compute(face_.Values()));
}

void BottleLabelDialog::OnUse() {
    if (tool_.Use())
        setModalResult(mrOk);
}

void BottleLabelDialog::OnCancel() {
    close();
}
