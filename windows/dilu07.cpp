#include "windows/dilu07.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

#include "labels/CLabels.h"
#include "qtlayer/application.h"
#include "qtlayer/message_boxes.h"
#include "qtlayer/spin_edit.h"
#include "sheets/sheet_printer.h"

using windows::Font;
using windows::FontSpec;
using windows::FormDesign;
using windows::Text;

namespace {

using chemistry::ConcentrationUnit;

// The tool's texts, written once in its fields.
const windows::FieldTexts& Texts() {
    static const windows::FieldTexts texts(tools::DilutionTool::Fields());
    return texts;
}

ConcentrationUnit UnitOfItem(int item) {
    return item == TForm6::kGramPerLitreItem ? ConcentrationUnit::GramPerLitre
                                             : ConcentrationUnit::MolePerLitre;
}

}  // namespace

const QStringList& TForm6::HelpText() {
    static const QStringList lines = windows::Lines(tools::DilutionTool::HelpText());
    return lines;
}

const QStringList& TForm6::ResetText() {
    static const QStringList lines = windows::Lines(tools::DilutionTool::ResetText());
    return lines;
}

FormDesign TForm6::Design() {
    const FontSpec bold19 = Font(19, true);

    FormDesign d;
    d.name = QStringLiteral("Form6");
    d.caption = Texts().Label("title");
    // Wider than the original 798: the unit choices, the bottle's label and
    // M stand right of C0 and C1.
    d.clientSize = {1000, 697};
    d.maximized = true;
    // In creation order, the data first. The tab cycle follows the reading
    // order, starting at the first datum: the data, "vérifier " and p, the
    // buttons, the results, the memo, then the three buttons at the top.
    d.controls = {
        {.name = "Label61", .bounds = {16, 104, 320, 24}, .text = Texts().Label("stock"), .font = Font(19)},
        {.name = "Label62", .bounds = {16, 144, 320, 24}, .text = Texts().Label("target"), .font = Font(19)},
        {.name = "Label63", .bounds = {16, 184, 320, 24}, .text = Texts().Label("volume"), .font = Font(19)},
        {.name = "Edit61",
         .bounds = {344, 100, 121, 32},
         .text = Texts().Opening("stock"),
         .font = Font(19),
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("stock")},
        {.name = "Edit62",
         .bounds = {344, 140, 121, 32},
         .text = Texts().Opening("target"),
         .font = Font(19),
         .tabOrder = 1,
         .accessibleName = Texts().AccessibleName("target")},
        {.name = "Edit63",
         .bounds = {344, 180, 121, 32},
         .text = Texts().Opening("volume"),
         .font = Font(19),
         .tabOrder = 2,
         .accessibleName = Texts().AccessibleName("volume")},
        {.name = "ZtSymbLabel61",
         .bounds = {472, 102, 127, 24},
         .text = Texts().Label("stock-symbol"),
         .font = bold19,
         .accessibleName = Texts().AccessibleName("stock-symbol")},
        {.name = "ZtSymbLabel62",
         .bounds = {472, 142, 127, 24},
         .text = Texts().Label("target-symbol"),
         .font = bold19,
         .accessibleName = Texts().AccessibleName("target-symbol")},
        {.name = "Label64",
         .bounds = {548, 103, 25, 24},
         .text = Texts().Label("or"),
         .font = Font(19, true, windows::clRed)},
        {.name = "Label65",
         .bounds = {548, 143, 25, 24},
         .text = Texts().Label("or"),
         .font = Font(19, true, windows::clRed)},
        {.name = "Label66",
         .bounds = {584, 102, 56, 24},
         .text = Texts().Label("stock-unit-label"),
         .font = bold19},
        {.name = "Label67",
         .bounds = {584, 142, 56, 24},
         .text = Texts().Label("target-unit-label"),
         .font = bold19},
        {.name = "Label68",
         .bounds = {472, 188, 12, 24},
         .text = Texts().Label("volume-unit"),
         .font = bold19},
        {.name = "GroupBox63",
         .bounds = {16, 232, 489, 73},
         .text = Texts().Label("figures"),
         .font = bold19,
         .tabOrder = 3},
        {.name = "Button61",
         .bounds = {24, 32, 201, 25},
         .text = Texts().Label("check"),
         .font = Font(16),
         .tabOrder = 0},
        {.name = "SpinEdit6", .bounds = {296, 24, 121, 34}, .hint = Texts().Hint("p"), .tabOrder = 1},
        {.name = "Button66",
         .bounds = {528, 232, 217, 25},
         .text = "calculatrice WINDOWS ",
         .font = Font(19),
         .tabOrder = 4},
        {.name = "Button65",
         .bounds = {528, 264, 217, 63},
         .text = Texts().Label("validate"),
         .font = bold19,
         .tabOrder = 5},
        {.name = "GroupBox61",
         .bounds = {16, 336, 753, 121},
         .text = Texts().Label("results"),
         .font = Font(19),
         .tabOrder = 6},
        {.name = "Label71",
         .bounds = {16, 41, 202, 24},
         .text = Texts().Label("scientific"),
         .font = Font(19)},
        {.name = "Label72", .bounds = {24, 81, 185, 24}, .text = Texts().Label("decimal"), .font = Font(19)},
        {.name = "Label73", .bounds = {440, 40, 57, 24}, .text = Texts().Unit("l-sci"), .font = Font(19)},
        {.name = "Label74", .bounds = {696, 40, 30, 24}, .text = Texts().Unit("ml-sci"), .font = Font(19)},
        {.name = "Label75", .bounds = {440, 80, 57, 24}, .text = Texts().Unit("l-dec"), .font = Font(19)},
        {.name = "Label76", .bounds = {696, 80, 30, 24}, .text = Texts().Unit("ml-dec"), .font = Font(19)},
        // The hints name the notation; the accessible names add the unit.
        {.name = "Edit64",
         .bounds = {232, 36, 193, 32},
         .text = Texts().Opening("l-sci"),
         .hint = Texts().Hint("l-sci"),
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("l-sci")},
        {.name = "Edit65",
         .bounds = {504, 36, 185, 32},
         .text = Texts().Opening("ml-sci"),
         .hint = Texts().Hint("ml-sci"),
         .tabOrder = 1,
         .accessibleName = Texts().AccessibleName("ml-sci")},
        {.name = "Edit66",
         .bounds = {232, 76, 193, 32},
         .text = Texts().Opening("l-dec"),
         .hint = Texts().Hint("l-dec"),
         .tabOrder = 2,
         .accessibleName = Texts().AccessibleName("l-dec")},
        {.name = "Edit67",
         .bounds = {504, 76, 185, 32},
         .text = Texts().Opening("ml-dec"),
         .hint = Texts().Hint("ml-dec"),
         .tabOrder = 3,
         .accessibleName = Texts().AccessibleName("ml-dec")},
        {.name = "GroupBox62",
         .bounds = {16, 464, 753, 65},
         .text = Texts().Label("factor-group"),
         .font = Font(19),
         .tabOrder = 7},
        {.name = "Label77", .bounds = {16, 28, 202, 24}, .text = Texts().Label("factor"), .font = Font(19)},
        {.name = "Edit68",
         .bounds = {232, 24, 193, 32},
         .text = Texts().Opening("factor"),
         .hint = Texts().Hint("factor"),
         .tabOrder = 0},
        {.name = "GroupBox64",
         .bounds = {24, 536, 745, 153},
         .text = "aide",
         .font = Font(19),
         .tabOrder = 8},
        {.name = "aide",
         .bounds = {32, 32, 689, 113},
         .text = Texts().Opening("memo"),
         .font = bold19,
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("memo")},
        {.name = "Button64",
         .bounds = {32, 22, 545, 35},
         .text = Texts().Label("reset"),
         .font = bold19,
         .tabOrder = 9},
        {.name = "Button63",
         .bounds = {680, 24, 89, 25},
         .text = "à propos",
         .font = Font(16, true),
         .tabOrder = 10},
        {.name = "Button62",
         .bounds = {680, 62, 89, 25},
         .text = "Quitter",
         .font = Font(19),
         .tabOrder = 11},
        // Added in the free row under "préparation d'une nouvelle dilution".
        {.name = "Button67",
         .bounds = {32, 62, 545, 30},
         .text = Texts().Label("series"),
         .font = bold19,
         .tabOrder = 12},
        // Right of C0 and C1, after the other controls in the tab cycle.
        {.name = "stockUnit",
         .bounds = {648, 100, 84, 32},
         .font = bold19,
         .tabOrder = 13,
         .accessibleName = Texts().AccessibleName("stock-unit")},
        {.name = "bottleLabel",
         .bounds = {740, 100, 252, 32},
         .text = Texts().Label("bottle-label"),
         .hint = Texts().Hint("bottle-label"),
         .font = Font(16, true),
         .tabOrder = 14},
        {.name = "dilutedUnit",
         .bounds = {648, 140, 84, 32},
         .font = bold19,
         .tabOrder = 15,
         .accessibleName = Texts().AccessibleName("target-unit")},
        {.name = "molarMassLabel",
         .bounds = {740, 144, 32, 24},
         .text = Texts().Label("molar-mass-label"),
         .font = Font(19)},
        {.name = "molarMass",
         .bounds = {776, 140, 72, 32},
         .hint = Texts().Hint("molar-mass"),
         .font = Font(19),
         .tabOrder = 16,
         .accessibleName = Texts().AccessibleName("molar-mass")},
        {.name = "molarMassUnit",
         .bounds = {852, 144, 52, 24},
         .text = Texts().Label("molar-mass-unit"),
         .font = bold19},
        {.name = "computeMolarMass",
         .bounds = {908, 140, 84, 32},
         .text = Texts().Label("compute-molar-mass"),
         .hint = Texts().Hint("compute-molar-mass"),
         .font = Font(16, true),
         .tabOrder = 17},
        // Added in the free space above "calculatrice WINDOWS ", right of V1; last in the tab cycle.
        {.name = "Button68",
         .bounds = {528, 196, 217, 25},
         .text = Texts().Label("print"),
         .hint = sheets::PrintButtonHint(),
         .font = Font(19),
         .tabOrder = 19},
        // Added under M, in the free space at the right of V1 and of the results; before
        // "imprimer la fiche" in the tab cycle.
        {.name = "solutionNameLabel",
         .bounds = {784, 184, 208, 24},
         .text = Texts().Label("name"),
         .font = Font(19)},
        {.name = "solutionName",
         .bounds = {784, 210, 208, 32},
         .hint = Texts().Hint("name"),
         .font = Font(18),
         .tabOrder = 18,
         .accessibleName = Texts().AccessibleName("name")},
    };
    return d;
}

TForm6::TForm6() : tool_(QCoreApplication::applicationName().toStdString()) {
    Label61 = windows::MakeControl<QLabel>(this, "Label61");
    Label62 = windows::MakeControl<QLabel>(this, "Label62");
    Label63 = windows::MakeControl<QLabel>(this, "Label63");
    Edit61 = windows::MakeControl<QLineEdit>(this, "Edit61");
    Edit62 = windows::MakeControl<QLineEdit>(this, "Edit62");
    Edit63 = windows::MakeControl<QLineEdit>(this, "Edit63");
    ZtSymbLabel61 = windows::MakeControl<labels::TZtSymbLabel>(this, "ZtSymbLabel61");
    ZtSymbLabel62 = windows::MakeControl<labels::TZtSymbLabel>(this, "ZtSymbLabel62");
    Label64 = windows::MakeControl<QLabel>(this, "Label64");
    Label65 = windows::MakeControl<QLabel>(this, "Label65");
    Label66 = windows::MakeControl<QLabel>(this, "Label66");
    Label67 = windows::MakeControl<QLabel>(this, "Label67");
    Label68 = windows::MakeControl<QLabel>(this, "Label68");
    GroupBox63 = windows::MakeControl<QGroupBox>(this, "GroupBox63");
    Button61 = windows::MakeControl<QPushButton>(GroupBox63, "Button61");
    SpinEdit6 = windows::MakeControl<windows::TSpinEdit>(GroupBox63, "SpinEdit6");
    Button66 = windows::MakeControl<QPushButton>(this, "Button66");
    Button65 = windows::MakeControl<QPushButton>(this, "Button65");
    GroupBox61 = windows::MakeControl<QGroupBox>(this, "GroupBox61");
    Label71 = windows::MakeControl<QLabel>(GroupBox61, "Label71");
    Label72 = windows::MakeControl<QLabel>(GroupBox61, "Label72");
    Label73 = windows::MakeControl<QLabel>(GroupBox61, "Label73");
    Label74 = windows::MakeControl<QLabel>(GroupBox61, "Label74");
    Label75 = windows::MakeControl<QLabel>(GroupBox61, "Label75");
    Label76 = windows::MakeControl<QLabel>(GroupBox61, "Label76");
    Edit64 = windows::MakeControl<QLineEdit>(GroupBox61, "Edit64");
    Edit65 = windows::MakeControl<QLineEdit>(GroupBox61, "Edit65");
    Edit66 = windows::MakeControl<QLineEdit>(GroupBox61, "Edit66");
    Edit67 = windows::MakeControl<QLineEdit>(GroupBox61, "Edit67");
    GroupBox62 = windows::MakeControl<QGroupBox>(this, "GroupBox62");
    Label77 = windows::MakeControl<QLabel>(GroupBox62, "Label77");
    Edit68 = windows::MakeControl<QLineEdit>(GroupBox62, "Edit68");
    GroupBox64 = windows::MakeControl<QGroupBox>(this, "GroupBox64");
    aide = windows::MakeControl<QPlainTextEdit>(GroupBox64, "aide");
    Button64 = windows::MakeControl<QPushButton>(this, "Button64");
    Button63 = windows::MakeControl<QPushButton>(this, "Button63");
    Button62 = windows::MakeControl<QPushButton>(this, "Button62");
    Button67 = windows::MakeControl<QPushButton>(this, "Button67");
    stockUnit = windows::MakeControl<QComboBox>(this, "stockUnit");
    bottleLabel = windows::MakeControl<QPushButton>(this, "bottleLabel");
    dilutedUnit = windows::MakeControl<QComboBox>(this, "dilutedUnit");
    molarMassLabel = windows::MakeControl<QLabel>(this, "molarMassLabel");
    molarMass = windows::MakeControl<QLineEdit>(this, "molarMass");
    molarMassUnit = windows::MakeControl<QLabel>(this, "molarMassUnit");
    computeMolarMass = windows::MakeControl<QPushButton>(this, "computeMolarMass");
    for (QComboBox* unit : {stockUnit, dilutedUnit})
        unit->addItems(
            {QString::fromStdString(tools::DilutionTool::UnitTexts(ConcentrationUnit::MolePerLitre).plain),
             QString::fromStdString(tools::DilutionTool::UnitTexts(ConcentrationUnit::GramPerLitre).plain)});
    Button68 = windows::MakeControl<QPushButton>(this, "Button68");
    solutionNameLabel = windows::MakeControl<QLabel>(this, "solutionNameLabel");
    solutionName = windows::MakeControl<QLineEdit>(this, "solutionName");

    // The check reads C1 as the solution's concentration, V1 as its volume
    // and C0 as the third datum: it checks p, C1, V1, C0 positive, in this
    // order, and judges p against the smallest count.
    Assemble({.checkedData = {Edit62, Edit63, Edit61},
              .dataBoxes = {Edit61, Edit62, Edit63},
              .resultBoxes = {Edit64, Edit65, Edit66, Edit67, Edit68},
              .memo = aide,
              .figures = SpinEdit6,
              .units = {ZtSymbLabel61, ZtSymbLabel62},
              .resetText = ResetText(),
              .checkButton = Button61,
              .resetButton = Button64,
              .companionButton = Button67,
              .calculatorButton = Button66,
              .aboutButton = Button63,
              .quitButton = Button62,
              .printButton = Button68},
             Design());

    windows::OnClick(Button65, [this] { Button65Click(); });
    windows::OnClick(bottleLabel, [this] { OnBottleLabel(); });
    windows::OnClick(computeMolarMass, [this] { OnComputeMolarMass(); });
    const std::pair<const char*, QWidget*> bound[] = {
        {"stock", Edit61},
        {"target", Edit62},
        {"volume", Edit63},
        {"stock-unit-label", Label66},
        {"target-unit-label", Label67},
        {"stock-unit", stockUnit},
        {"target-unit", dilutedUnit},
        {"molar-mass-label", molarMassLabel},
        {"molar-mass", molarMass},
        {"molar-mass-unit", molarMassUnit},
        {"compute-molar-mass", computeMolarMass},
        {"p", SpinEdit6},
        {"l-sci", Edit64},
        {"ml-sci", Edit65},
        {"l-dec", Edit66},
        {"ml-dec", Edit67},
        {"factor", Edit68},
        {"memo", aide},
        {"print", Button68},
        {"name", solutionName},
    };
    for (const auto& [id, widget] : bound)
        face_.Bind(id, widget);
    // C0 edited is no longer the label's.
    connect(Edit61, &QLineEdit::textChanged, this,
            [this](const QString& text) { tool_.Edited("stock", text.toStdString()); });
    for (QComboBox* unit : {stockUnit, dilutedUnit})
        connect(unit, &QComboBox::currentIndexChanged, this, [this, unit] { OnUnitChanged(unit); });
    OnUnitChanged(stockUnit);
}

tools::Values TForm6::Typed() {
    return TypedWithFigures(face_);
}

void TForm6::Show(const tools::Outcome& outcome) {
    ShowOutcome(face_, outcome, tool_.LastSheet());
}

void TForm6::OnUnitChanged(QComboBox* choice) {
    Show(tool_.SetUnit(choice == stockUnit ? "stock-unit" : "target-unit",
                       UnitOfItem(choice->currentIndex())));
    // The unit labels draw their own mark-up (a raised "-1").
    ZtSymbLabel61->setText(
        QString::fromStdString(tools::DilutionTool::UnitTexts(tool_.UnitOf("stock-unit")).symbol));
    ZtSymbLabel62->setText(
        QString::fromStdString(tools::DilutionTool::UnitTexts(tool_.UnitOf("target-unit")).symbol));
    for (const auto& [widget, id] : {std::pair<QWidget*, const char*>{Edit61, "stock"},
                                     {Edit62, "target"},
                                     {ZtSymbLabel61, "stock-symbol"},
                                     {ZtSymbLabel62, "target-symbol"}})
        widget->setAccessibleName(QString::fromStdString(tool_.NameOf(id)));
}

void TForm6::OnBottleLabel() {
    BottleLabelDialog* dialog = bottleLabel_.get();
    if (!dialog)
        return;
    const auto result = dialog->Ask(SpinEdit6->CommitValue());
    if (!result)
        return;
    Show(tool_.HandOver(result->handOver, Typed()));
    // Its first figures in sight, not the last of fifteen.
    Edit61->setCursorPosition(0);
}

void TForm6::OnCheckFigures() {
    Show(tool_.Check(Typed()));
}

void TForm6::mazero() {
    Show(tool_.Reset());
}

void TForm6::OnComputeMolarMass() {
    const QString formula = BringBackMolarMass(molarMassWindow_, molarMass);
    if (!formula.isEmpty())
        Show(tool_.MolarMassFrom(formula.toStdString(), Typed()));
}

void TForm6::Button65Click() {
    Show(tool_.Validate(Typed()));
}
