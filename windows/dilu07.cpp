#include "windows/dilu07.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

#include "chemistry/dilution.h"
#include "chemistry/number_text.h"
#include "labels/CLabels.h"
#include "sheets/sheet_printer.h"
#include "tools/dilution_sheet.h"
#include "windows/application.h"
#include "windows/message_boxes.h"
#include "windows/spin_edit.h"

using windows::Font;
using windows::FontSpec;
using windows::FormDesign;
using windows::Text;

namespace {

// The unit labels and the names of C0 and C1 in each unit.
struct UnitTexts {
    QString symbol;  // the label with the superscript
    QString symbolName;
    QString plain;  // the label after "ou", as the choice shows it
};
const UnitTexts& TextsOf(int item) {
    static const UnitTexts molePerLitre{"$mol.L$>-$>1", "mol.L-1", "mol/L"};
    static const UnitTexts gramPerLitre{"$g.L$>-$>1", "g.L-1", "g/L"};
    return item == TForm6::kGramPerLitreItem ? gramPerLitre : molePerLitre;
}

const QString kStockName = QStringLiteral("concentration de la solution mère C0 (%1)");
const QString kDilutedName = QStringLiteral("concentration de la solution fille C1 (%1)");

}  // namespace

const QStringList& TForm6::HelpText() {
    static const QStringList lines{
        "remarque préliminaire:",
        "",
        "le séparateur décimal est d'abord celui de l'ordinateur",
        "(la virgule en France); après un appui sur \"vérifier\",",
        "c'est le point, dans toutes les fenêtres.",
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

const QStringList& TForm6::ResetText() {
    static const QStringList lines{
        "remarque préliminaire:",
        "le séparateur décimal est d'abord celui de l'ordinateur",
        "(la virgule en France); après un appui sur \"vérifier\",",
        "c'est le point.",
    };
    return lines;
}

FormDesign TForm6::Design() {
    const FontSpec bold19 = Font(19, true);
    const QString resultHintScientific = QStringLiteral("AFFICHE le résultat en Notation scientifique");
    const QString resultHintDecimal = QStringLiteral("AFFICHE le résultat en Notation  décimale si possible");

    FormDesign d;
    d.name = QStringLiteral("Form6");
    d.caption = QStringLiteral("préparation d'une solution par dilution");
    // Wider than the original 798: the unit choices, the bottle's label and
    // M stand right of C0 and C1.
    d.clientSize = {1000, 697};
    d.maximized = true;
    // In creation order, the data first. The tab cycle follows the reading
    // order, starting at the first datum: the data, "vérifier " and p, the
    // buttons, the results, the memo, then the three buttons at the top.
    d.controls = {
        {.name = "Label61",
         .bounds = {16, 104, 320, 24},
         .text = "concentration de la solution mère C0",
         .font = Font(19)},
        {.name = "Label62",
         .bounds = {16, 144, 320, 24},
         .text = "concentration de la solution fille C1",
         .font = Font(19)},
        {.name = "Label63",
         .bounds = {16, 184, 320, 24},
         .text = "volume de solution fille à préparer V1",
         .font = Font(19)},
        {.name = "Edit61",
         .bounds = {344, 100, 121, 32},
         .text = "0",
         .font = Font(19),
         .tabOrder = 0,
         .accessibleName = "concentration de la solution mère C0 (mol/L)"},
        {.name = "Edit62",
         .bounds = {344, 140, 121, 32},
         .text = "0",
         .font = Font(19),
         .tabOrder = 1,
         .accessibleName = "concentration de la solution fille C1 (mol/L)"},
        {.name = "Edit63",
         .bounds = {344, 180, 121, 32},
         .text = "0",
         .font = Font(19),
         .tabOrder = 2,
         .accessibleName = "volume de solution fille à préparer V1 (L)"},
        {.name = "ZtSymbLabel61",
         .bounds = {472, 102, 127, 24},
         .text = "$mol.L$>-$>1",
         .font = bold19,
         .accessibleName = "mol.L-1"},
        {.name = "ZtSymbLabel62",
         .bounds = {472, 142, 127, 24},
         .text = "$mol.L$>-$>1",
         .font = bold19,
         .accessibleName = "mol.L-1"},
        {.name = "Label64",
         .bounds = {548, 103, 25, 24},
         .text = "ou",
         .font = Font(19, true, windows::clRed)},
        {.name = "Label65",
         .bounds = {548, 143, 25, 24},
         .text = "ou",
         .font = Font(19, true, windows::clRed)},
        {.name = "Label66", .bounds = {584, 102, 56, 24}, .text = "mol/L", .font = bold19},
        {.name = "Label67", .bounds = {584, 142, 56, 24}, .text = "mol/L", .font = bold19},
        {.name = "Label68", .bounds = {472, 188, 12, 24}, .text = "L", .font = bold19},
        {.name = "GroupBox63",
         .bounds = {16, 232, 489, 73},
         .text = "choisir le nombre de chiffres significatifs à afficher",
         .font = bold19,
         .tabOrder = 3},
        {.name = "Button61",
         .bounds = {24, 32, 201, 25},
         .text = "vérifier ",
         .font = Font(16),
         .tabOrder = 0},
        {.name = "SpinEdit6",
         .bounds = {296, 24, 121, 34},
         .hint = " D'après les données, CHOISIR le nombre de CHIFFRES SIGNIFICATIFS",
         .tabOrder = 1},
        {.name = "Button66",
         .bounds = {528, 232, 217, 25},
         .text = "calculatrice WINDOWS ",
         .font = Font(19),
         .tabOrder = 4},
        {.name = "Button65",
         .bounds = {528, 264, 217, 63},
         .text = " valider les données",
         .font = bold19,
         .tabOrder = 5},
        {.name = "GroupBox61",
         .bounds = {16, 336, 753, 121},
         .text = "volume de solution mère à prélever",
         .font = Font(19),
         .tabOrder = 6},
        {.name = "Label71",
         .bounds = {16, 41, 202, 24},
         .text = "en notation scientifique",
         .font = Font(19)},
        {.name = "Label72", .bounds = {24, 81, 185, 24}, .text = "en notation décimale", .font = Font(19)},
        {.name = "Label73", .bounds = {440, 40, 57, 24}, .text = "L   ou", .font = Font(19)},
        {.name = "Label74", .bounds = {696, 40, 30, 24}, .text = "mL", .font = Font(19)},
        {.name = "Label75", .bounds = {440, 80, 57, 24}, .text = "L   ou", .font = Font(19)},
        {.name = "Label76", .bounds = {696, 80, 30, 24}, .text = "mL", .font = Font(19)},
        // The hints name the notation; the accessible names add the unit.
        {.name = "Edit64",
         .bounds = {232, 36, 193, 32},
         .text = "0",
         .hint = resultHintScientific,
         .tabOrder = 0,
         .accessibleName = resultHintScientific + QStringLiteral(", en L")},
        {.name = "Edit65",
         .bounds = {504, 36, 185, 32},
         .text = "0",
         .hint = resultHintScientific,
         .tabOrder = 1,
         .accessibleName = resultHintScientific + QStringLiteral(", en mL")},
        {.name = "Edit66",
         .bounds = {232, 76, 193, 32},
         .text = "0",
         .hint = resultHintDecimal,
         .tabOrder = 2,
         .accessibleName = resultHintDecimal + QStringLiteral(", en L")},
        {.name = "Edit67",
         .bounds = {504, 76, 185, 32},
         .text = "0",
         .hint = resultHintDecimal,
         .tabOrder = 3,
         .accessibleName = resultHintDecimal + QStringLiteral(", en mL")},
        {.name = "GroupBox62",
         .bounds = {16, 464, 753, 65},
         .text = "facteur de dilution",
         .font = Font(19),
         .tabOrder = 7},
        {.name = "Label77", .bounds = {16, 28, 202, 24}, .text = "F = C0 / C1 =", .font = Font(19)},
        {.name = "Edit68",
         .bounds = {232, 24, 193, 32},
         .text = "0",
         .hint = "AFFICHE le facteur de dilution F (sans unité)",
         .tabOrder = 0},
        {.name = "GroupBox64",
         .bounds = {24, 536, 745, 153},
         .text = "aide",
         .font = Font(19),
         .tabOrder = 8},
        {.name = "aide",
         .bounds = {32, 32, 689, 113},
         .text = HelpText().join(QLatin1Char('\n')),
         .font = bold19,
         .tabOrder = 0,
         .accessibleName = "aide : détail des calculs"},
        {.name = "Button64",
         .bounds = {32, 22, 545, 35},
         .text = "préparation d'une nouvelle dilution",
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
         .text = "préparer une gamme de solutions",
         .font = bold19,
         .tabOrder = 12},
        // Right of C0 and C1, after the other controls in the tab cycle.
        {.name = "stockUnit",
         .bounds = {648, 100, 84, 32},
         .font = bold19,
         .tabOrder = 13,
         .accessibleName = "unité de la concentration C0"},
        {.name = "bottleLabel",
         .bounds = {740, 100, 252, 32},
         .text = "à partir de l'étiquette du flacon",
         .hint = "calculer C0 avec le pourcentage massique et la densité lus sur l'étiquette du flacon",
         .font = Font(16, true),
         .tabOrder = 14},
        {.name = "dilutedUnit",
         .bounds = {648, 140, 84, 32},
         .font = bold19,
         .tabOrder = 15,
         .accessibleName = "unité de la concentration C1"},
        {.name = "molarMassLabel", .bounds = {740, 144, 32, 24}, .text = "M =", .font = Font(19)},
        {.name = "molarMass",
         .bounds = {776, 140, 72, 32},
         .hint = "masse molaire du soluté, pour une concentration en g/L",
         .font = Font(19),
         .tabOrder = 16,
         .accessibleName = "masse molaire du soluté M (g/mol)"},
        {.name = "molarMassUnit", .bounds = {852, 144, 52, 24}, .text = "g/mol", .font = bold19},
        {.name = "computeMolarMass",
         .bounds = {908, 140, 84, 32},
         .text = "calculer M",
         .hint = "utiliser le calculateur de masse molaire; son résultat est reporté dans M",
         .font = Font(16, true),
         .tabOrder = 17},
        // Added in the free space above "calculatrice WINDOWS ", right of V1; last in the tab cycle.
        {.name = "Button68",
         .bounds = {528, 196, 217, 25},
         .text = "imprimer la fiche",
         .hint = sheets::PrintButtonHint(),
         .font = Font(19),
         .tabOrder = 18},
    };
    return d;
}

TForm6::TForm6() {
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
        unit->addItems({TextsOf(kMolePerLitreItem).plain, TextsOf(kGramPerLitreItem).plain});
    Button68 = windows::MakeControl<QPushButton>(this, "Button68");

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
    for (QComboBox* unit : {stockUnit, dilutedUnit})
        connect(unit, &QComboBox::currentIndexChanged, this, [this] { ShowUnits(); });
    ShowUnits();
}

void TForm6::ShowUnits() {
    const UnitTexts& stock = TextsOf(stockUnit->currentIndex());
    const UnitTexts& diluted = TextsOf(dilutedUnit->currentIndex());
    ZtSymbLabel61->setText(stock.symbol);
    ZtSymbLabel61->setAccessibleName(stock.symbolName);
    Label66->setText(stock.plain);
    Edit61->setAccessibleName(kStockName.arg(stock.plain));
    ZtSymbLabel62->setText(diluted.symbol);
    ZtSymbLabel62->setAccessibleName(diluted.symbolName);
    Label67->setText(diluted.plain);
    Edit62->setAccessibleName(kDilutedName.arg(diluted.plain));
    const bool massNeeded =
        stockUnit->currentIndex() == kGramPerLitreItem || dilutedUnit->currentIndex() == kGramPerLitreItem;
    for (QWidget* control :
         std::initializer_list<QWidget*>{molarMassLabel, molarMass, molarMassUnit, computeMolarMass})
        control->setEnabled(massNeeded);
}

void TForm6::OnBottleLabel() {
    BottleLabelDialog* dialog = bottleLabel_.get();
    if (!dialog)
        return;
    const auto result = dialog->Ask(SpinEdit6->CommitValue());
    if (!result)
        return;
    // The dialog gives C0 in mol/L, with all its figures.
    stockUnit->setCurrentIndex(kMolePerLitreItem);
    Edit61->setText(result->concentration);
    // Its first figures in sight, not the last of fifteen.
    Edit61->setCursorPosition(0);
    stockLabel_ = result->stock;
    windows::MemoAppender append(aide);
    for (const QString& line : result->lines)
        append(line);
}

void TForm6::mazero() {
    stockLabel_.reset();
    SolutionForm::mazero();
}

const chemistry::StockFromLabel* TForm6::StockLabel() const {
    if (stockLabel_ && stockUnit->currentIndex() == kMolePerLitreItem &&
        Text(Edit61) == stockLabel_->concentrationText)
        return &*stockLabel_;
    return nullptr;
}

void TForm6::OnComputeMolarMass() {
    BringBackMolarMass(molarMassWindow_, molarMass);
}

chemistry::ConcentrationRefusal TForm6::InMolePerLitre(QLineEdit* box, const QComboBox* unit,
                                                       const std::string& name, std::string& text,
                                                       std::vector<std::string>& lines, std::string& message,
                                                       QLineEdit*& refusedBox) const {
    text = Text(box);
    if (unit->currentIndex() != kGramPerLitreItem)
        return chemistry::ConcentrationRefusal::None;
    chemistry::ConvertedConcentration converted;
    chemistry::ConversionDatum refused = chemistry::ConversionDatum::Concentration;
    const chemistry::ConcentrationRefusal refusal = chemistry::ConvertConcentration(
        text, chemistry::ConcentrationUnit::GramPerLitre, Text(molarMass), name, converted, &refused);
    if (refusal != chemistry::ConcentrationRefusal::None) {
        message = chemistry::RefusalMessage(refusal, refused, name);
        refusedBox = refused == chemistry::ConversionDatum::Concentration ? box : molarMass;
        return refusal;
    }
    // The conversion's line quotes C to 15 figures: that is the datum the dilution reads.
    text = converted.concentrationText;
    lines.insert(lines.end(), converted.lines.begin(), converted.lines.end());
    return chemistry::ConcentrationRefusal::None;
}

void TForm6::Button65Click() {
    // The transcript's lines, in the memo as they come; one scroll at the end.
    // The sheet keeps the same lines and the texts the boxes show.
    windows::MemoAppender append(aide);
    // The lines of a conversion from g/L go in just before the dilution's
    // first line, so that a refusal or a failure adds nothing to the memo.
    std::vector<std::string> conversionLines;
    chemistry::Transcript lines;
    tools::DilutionTexts shown;
    // A refusal's datum and its box.
    chemistry::DilutionDatum refused = chemistry::DilutionDatum::StockConcentration;
    QLineEdit* refusedBox = nullptr;
    auto appendConversion = [&append, &conversionLines, &lines] {
        for (const std::string& line : std::exchange(conversionLines, {})) {
            append(QString::fromStdString(line));
            lines.push_back(line);
        }
    };
    const chemistry::DilutionOutput output{
        .putResult =
            [this, &shown](chemistry::DilutionText which, const std::string& text) {
                QLineEdit* box = nullptr;
                switch (which) {
                    case chemistry::DilutionText::LitreScientific:
                        box = Edit64;
                        break;
                    case chemistry::DilutionText::MillilitreScientific:
                        box = Edit65;
                        break;
                    case chemistry::DilutionText::LitreDecimal:
                        box = Edit66;
                        break;
                    case chemistry::DilutionText::MillilitreDecimal:
                        box = Edit67;
                        break;
                    case chemistry::DilutionText::Factor:
                        box = Edit68;
                        break;
                }
                box->setText(QString::fromStdString(text));
                shown.Put(which, Text(box));
            },
        .appendLine =
            [&append, &lines, &appendConversion](const std::string& line) {
                appendConversion();
                append(QString::fromStdString(line));
                lines.push_back(line);
            },
        .refusedDatum =
            [this, &refused, &refusedBox](chemistry::DilutionDatum datum) {
                refused = datum;
                switch (datum) {
                    case chemistry::DilutionDatum::StockConcentration:
                        refusedBox = Edit61;
                        break;
                    case chemistry::DilutionDatum::TargetConcentration:
                        refusedBox = Edit62;
                        break;
                    case chemistry::DilutionDatum::TargetVolume:
                        refusedBox = Edit63;
                        break;
                }
            },
    };
    // p is read as the box shows it, also when the focus never left the box.
    // An unreadable datum or an overflow propagates to the application's
    // default error display; nothing has been delivered then. On a failure as
    // on a refusal, the results of the previous calculation are emptied before
    // the message, so that none stands beside data it does not belong to;
    // the sheet stays that of the last calculation that succeeded. A refusal
    // names its datum and leaves the focus in its box.
    // A concentration in g/L is converted first, C0 then C1, and refused in
    // the same way; the sheet gives the concentrations as typed, a g/L with
    // its value in mol/L as the dilution read it, and the conversion's lines
    // in its transcript.
    const int p = SpinEdit6->CommitValue();
    const chemistry::StockFromLabel* label = StockLabel();
    const chemistry::StockOrigin origin{.concentratedLabel = label && label->concentrated};
    std::string stock;
    std::string diluted;
    const std::string v1 = Text(Edit63);
    std::string message;
    chemistry::ConcentrationRefusal conversionRefusal = chemistry::ConcentrationRefusal::None;
    chemistry::DilutionRefusal refusal = chemistry::DilutionRefusal::None;
    try {
        conversionRefusal =
            InMolePerLitre(Edit61, stockUnit, "C0", stock, conversionLines, message, refusedBox);
        if (conversionRefusal == chemistry::ConcentrationRefusal::None)
            conversionRefusal =
                InMolePerLitre(Edit62, dilutedUnit, "C1", diluted, conversionLines, message, refusedBox);
        if (conversionRefusal == chemistry::ConcentrationRefusal::None) {
            refusal = chemistry::ComputeDilution(stock, diluted, v1, p, output, origin);
            if (refusal != chemistry::DilutionRefusal::None)
                message = chemistry::RefusalMessage(refusal, refused);
        }
    } catch (...) {
        EmptyResults();
        throw;
    }
    if (conversionRefusal != chemistry::ConcentrationRefusal::None ||
        refusal != chemistry::DilutionRefusal::None) {
        EmptyResults();
        windows::ShowMessage(QString::fromStdString(message));
        if (refusedBox)
            windows::FocusToCorrect(refusedBox);
        return;
    }
    appendConversion();  // already done by the dilution's first line
    const bool stockInGrams = stockUnit->currentIndex() == kGramPerLitreItem;
    const bool dilutedInGrams = dilutedUnit->currentIndex() == kGramPerLitreItem;
    KeepSheet(sheets::FromDocument(tools::DilutionSheet(
        {.stock = {.typed = Text(Edit61), .gramPerLitre = stockInGrams, .molePerLitre = stock},
         .target = {.typed = Text(Edit62), .gramPerLitre = dilutedInGrams, .molePerLitre = diluted},
         .targetVolume = v1,
         .molarMass = Text(molarMass),
         .label = label},
        p, shown, lines, QCoreApplication::applicationName().toStdString())));
}
