#include "windows/gamme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <algorithm>
#include <initializer_list>

#include "labels/CLabels.h"
#include "sheets/sheet_printer.h"
#include "tools/series_sheet.h"
#include "windows/application.h"
#include "windows/message_boxes.h"
#include "windows/spin_edit.h"

using windows::Font;
using windows::FontSpec;
using windows::FormDesign;
using windows::Text;

namespace {

// The table's columns.
enum Column { kNumber, kConcentration, kStockVolume, kFactor, kGlassware, kColumnCount };

// The table at the design size: its heading and six rows of kTableRowHeight
// (a series of six standards shows whole; the table grows with a taller
// window, up to all of them, see StandardSeriesForm::FitTableToWindow).
constexpr int kTableRowHeight = 23;
constexpr int kTableDesignHeight = 176;

}  // namespace

const QStringList& StandardSeriesForm::HelpText() {
    static const QStringList lines{
        "remarque préliminaire:",
        "",
        "le séparateur décimal est d'abord celui de l'ordinateur",
        "(la virgule en France); après un appui sur \"vérifier\",",
        "c'est le point, dans toutes les fenêtres.",
        "",
        "Vous trouverez ici le détail des calculs effectués par l'ordinateur.",
        "",
        "une gamme de solutions étalons se prépare à partir d'une même",
        "solution mère: pour chaque solution étalon, on prélève un volume V0",
        "de solution mère, on le verse dans une fiole jaugée de volume Vf,",
        "puis on complète avec de l'eau distillée jusqu'au trait de jauge.",
        "",
        "les concentrations se donnent soit régulièrement espacées (la plus",
        "basse et la plus haute), soit en liste, séparées par des",
        "points-virgules (;) ou des espaces.",
        "",
        "les relations utilisées sont les suivantes.",
        "",
        "la quantité de matière de soluté ne change pas:",
        "C0 x V0 = C x Vf",
        "",
        "V0 = C x Vf / C0",
        "",
        "F = C0 / C = Vf / V0",
        "",
        "C0 désigne la concentration de la solution mère (en mol/L).",
        "C désigne la concentration d'une solution étalon (en mol/L).",
        "Vf est le volume de chaque solution étalon (en L).",
        "V0 est le volume de solution mère à prélever (en mL).",
        "F est le facteur de dilution (sans unité).",
        "",
        "un exemple complet:",
        "",
        "C0 = 0.0100 mol/L",
        "Vf = 0.0500 L",
        "n = 5, de C = 0.0010 mol/L à C = 0.0050 mol/L",
        "",
        "V0 = 5.0 mL, 10 mL, 15 mL, 20 mL et 25 mL",
        "F = 10, 5.0, 3.3, 2.5 et 2.0",
        "",
        "on prélève 5, 10, 20 et 25 mL avec des pipettes jaugées,",
        "15 mL avec la burette de 25 mL; on utilise 75 mL de solution",
        "mère: avec une marge de 20 %, on en prévoit 90 mL.",
    };
    return lines;
}

const QStringList& StandardSeriesForm::ResetText() {
    static const QStringList lines{
        "remarque préliminaire:",
        "le séparateur décimal est d'abord celui de l'ordinateur",
        "(la virgule en France); après un appui sur \"vérifier\",",
        "c'est le point.",
    };
    return lines;
}

const QStringList& StandardSeriesForm::TableHeadings() {
    static const QStringList headings{"n°", "C (mol/L)", "V0 (mL)", "F", "verrerie"};
    return headings;
}

FormDesign StandardSeriesForm::Design() {
    const FontSpec bold19 = Font(19, true);
    const QString margin = QStringLiteral("avec %1 % de marge :").arg(chemistry::kStockMarginPercent);

    FormDesign d;
    d.name = QStringLiteral("StandardSeriesForm");
    d.caption = QStringLiteral("préparation d'une gamme de solutions étalons");
    d.clientSize = {798, 776};
    d.maximized = true;
    // In creation order, the data first. The tab cycle follows the reading
    // order, starting at the first datum: the data, "vérifier " and p, the
    // buttons, the table and the stock, the memo, then the three buttons at
    // the top.
    d.controls = {
        {.name = "stockLabel",
         .bounds = {16, 76, 320, 24},
         .text = "concentration de la solution mère C0",
         .font = Font(19)},
        {.name = "stockConcentration",
         .bounds = {344, 72, 121, 32},
         .text = "0",
         .font = Font(19),
         .tabOrder = 0,
         .accessibleName = "concentration de la solution mère C0 (mol/L)"},
        {.name = "stockUnit",
         .bounds = {472, 74, 127, 24},
         .text = "$mol.L$>-$>1",
         .font = bold19,
         .accessibleName = "mol.L-1"},
        {.name = "stockUnitOr",
         .bounds = {548, 75, 25, 24},
         .text = "ou",
         .font = Font(19, true, windows::clRed)},
        {.name = "stockUnitText", .bounds = {584, 74, 56, 24}, .text = "mol/L", .font = bold19},
        {.name = "flaskLabel",
         .bounds = {16, 116, 320, 24},
         .text = "volume de chaque solution étalon Vf",
         .font = Font(19)},
        {.name = "flaskVolume",
         .bounds = {344, 112, 121, 32},
         .text = "0",
         .font = Font(19),
         .tabOrder = 1,
         .accessibleName = "volume de chaque solution étalon Vf (L)"},
        {.name = "flaskUnit", .bounds = {472, 120, 12, 24}, .text = "L", .font = bold19},
        {.name = "countLabel",
         .bounds = {16, 156, 320, 24},
         .text = "nombre de solutions étalons n",
         .font = Font(19)},
        {.name = "standardCount",
         .bounds = {344, 152, 121, 34},
         .hint = QStringLiteral("le nombre de solutions étalons de la gamme, de %1 à %2")
                     .arg(chemistry::kSeriesMinStandards)
                     .arg(chemistry::kSeriesMaxStandards),
         .font = Font(19),
         .tabOrder = 2},
        {.name = "concentrationsGroup",
         .bounds = {16, 192, 753, 105},
         .text = "concentrations des solutions étalons (en mol/L)",
         .font = Font(19),
         .tabOrder = 3},
        {.name = "evenSpacing",
         .bounds = {16, 30, 297, 24},
         .text = "régulièrement espacées, de",
         .font = Font(19),
         .tabOrder = 0},
        {.name = "lowestConcentration",
         .bounds = {320, 26, 121, 32},
         .text = "0",
         .font = Font(19),
         .tabOrder = 1,
         .accessibleName = "concentration la plus basse (mol/L)"},
        {.name = "toLabel", .bounds = {452, 30, 20, 24}, .text = "à", .font = Font(19)},
        {.name = "highestConcentration",
         .bounds = {480, 26, 121, 32},
         .text = "0",
         .font = Font(19),
         .tabOrder = 2,
         .accessibleName = "concentration la plus haute (mol/L)"},
        {.name = "listedSpacing",
         .bounds = {16, 68, 297, 24},
         .text = "en liste, séparées par ;",
         .font = Font(19),
         .tabOrder = 3},
        {.name = "concentrationList",
         .bounds = {320, 64, 417, 32},
         .font = Font(19),
         .tabOrder = 4,
         .accessibleName = "liste des concentrations (mol/L), séparées par des points-virgules"},
        {.name = "figuresGroup",
         .bounds = {16, 304, 489, 73},
         .text = "choisir le nombre de chiffres significatifs à afficher",
         .font = bold19,
         .tabOrder = 4},
        {.name = "checkButton",
         .bounds = {24, 32, 201, 25},
         .text = "vérifier ",
         .font = Font(16),
         .tabOrder = 0},
        {.name = "figures",
         .bounds = {296, 24, 121, 34},
         .hint = " D'après les données, CHOISIR le nombre de CHIFFRES SIGNIFICATIFS",
         .tabOrder = 1},
        {.name = "calculatorButton",
         .bounds = {528, 304, 217, 25},
         .text = "calculatrice WINDOWS ",
         .font = Font(19),
         .tabOrder = 5},
        {.name = "validateButton",
         .bounds = {528, 336, 217, 49},
         .text = " valider les données",
         .font = bold19,
         .tabOrder = 6},
        {.name = "standardsGroup",
         .bounds = {16, 392, 753, 248},
         .text = "solutions étalons",
         .font = Font(19),
         .tabOrder = 7},
        {.name = "standardsTable",
         .bounds = {16, 28, 721, kTableDesignHeight},
         .font = Font(16),
         .tabOrder = 0,
         .accessibleName = "tableau des solutions étalons"},
        {.name = "stockUsedLabel",
         .bounds = {16, 213, 210, 24},
         .text = "solution mère utilisée :",
         .font = Font(19)},
        {.name = "stockUsed",
         .bounds = {232, 209, 121, 32},
         .hint = "AFFICHE le volume de solution mère utilisé pour toute la gamme",
         .font = Font(19),
         .tabOrder = 1},
        {.name = "stockUsedUnit", .bounds = {360, 213, 30, 24}, .text = "mL", .font = Font(19)},
        {.name = "stockNeededLabel", .bounds = {400, 213, 190, 24}, .text = margin, .font = Font(19)},
        {.name = "stockNeeded",
         .bounds = {592, 209, 113, 32},
         .hint = "AFFICHE le volume de solution mère à prévoir dans le bécher",
         .font = Font(19),
         .tabOrder = 2},
        {.name = "stockNeededUnit", .bounds = {710, 213, 30, 24}, .text = "mL", .font = Font(19)},
        {.name = "helpGroup", .bounds = {24, 647, 745, 121}, .text = "aide", .font = Font(19), .tabOrder = 8},
        {.name = "aide",
         .bounds = {32, 28, 689, 85},
         .text = HelpText().join(QLatin1Char('\n')),
         .font = bold19,
         .tabOrder = 0,
         .accessibleName = "aide : détail des calculs"},
        {.name = "resetButton",
         .bounds = {32, 22, 545, 35},
         .text = "préparation d'une nouvelle gamme",
         .font = bold19,
         .tabOrder = 9},
        {.name = "aboutButton",
         .bounds = {680, 24, 89, 25},
         .text = "à propos",
         .font = Font(16, true),
         .tabOrder = 10},
        {.name = "quitButton",
         .bounds = {680, 62, 89, 25},
         .text = "Quitter",
         .font = Font(19),
         .tabOrder = 11},
        // In the free space right of n, above "calculatrice WINDOWS ".
        {.name = "printButton",
         .bounds = {528, 156, 217, 25},
         .text = "imprimer la fiche",
         .hint = sheets::PrintButtonHint(),
         .font = Font(19),
         .tabOrder = 12},
    };
    return d;
}

StandardSeriesForm::StandardSeriesForm() {
    stockLabel = windows::MakeControl<QLabel>(this, "stockLabel");
    stockConcentration = windows::MakeControl<QLineEdit>(this, "stockConcentration");
    stockUnit = windows::MakeControl<labels::TZtSymbLabel>(this, "stockUnit");
    stockUnitOr = windows::MakeControl<QLabel>(this, "stockUnitOr");
    stockUnitText = windows::MakeControl<QLabel>(this, "stockUnitText");
    flaskLabel = windows::MakeControl<QLabel>(this, "flaskLabel");
    flaskVolume = windows::MakeControl<QLineEdit>(this, "flaskVolume");
    flaskUnit = windows::MakeControl<QLabel>(this, "flaskUnit");
    countLabel = windows::MakeControl<QLabel>(this, "countLabel");
    standardCount = windows::MakeControl<windows::TSpinEdit>(this, "standardCount");
    concentrationsGroup = windows::MakeControl<QGroupBox>(this, "concentrationsGroup");
    evenSpacing = windows::MakeControl<QRadioButton>(concentrationsGroup, "evenSpacing");
    lowestConcentration = windows::MakeControl<QLineEdit>(concentrationsGroup, "lowestConcentration");
    toLabel = windows::MakeControl<QLabel>(concentrationsGroup, "toLabel");
    highestConcentration = windows::MakeControl<QLineEdit>(concentrationsGroup, "highestConcentration");
    listedSpacing = windows::MakeControl<QRadioButton>(concentrationsGroup, "listedSpacing");
    concentrationList = windows::MakeControl<QLineEdit>(concentrationsGroup, "concentrationList");
    figuresGroup = windows::MakeControl<QGroupBox>(this, "figuresGroup");
    checkButton = windows::MakeControl<QPushButton>(figuresGroup, "checkButton");
    figures = windows::MakeControl<windows::TSpinEdit>(figuresGroup, "figures");
    calculatorButton = windows::MakeControl<QPushButton>(this, "calculatorButton");
    validateButton = windows::MakeControl<QPushButton>(this, "validateButton");
    standardsGroup = windows::MakeControl<QGroupBox>(this, "standardsGroup");
    standardsTable = windows::MakeControl<QTableWidget>(standardsGroup, "standardsTable");
    stockUsedLabel = windows::MakeControl<QLabel>(standardsGroup, "stockUsedLabel");
    stockUsed = windows::MakeControl<QLineEdit>(standardsGroup, "stockUsed");
    stockUsedUnit = windows::MakeControl<QLabel>(standardsGroup, "stockUsedUnit");
    stockNeededLabel = windows::MakeControl<QLabel>(standardsGroup, "stockNeededLabel");
    stockNeeded = windows::MakeControl<QLineEdit>(standardsGroup, "stockNeeded");
    stockNeededUnit = windows::MakeControl<QLabel>(standardsGroup, "stockNeededUnit");
    helpGroup = windows::MakeControl<QGroupBox>(this, "helpGroup");
    aide = windows::MakeControl<QPlainTextEdit>(helpGroup, "aide");
    resetButton = windows::MakeControl<QPushButton>(this, "resetButton");
    aboutButton = windows::MakeControl<QPushButton>(this, "aboutButton");
    quitButton = windows::MakeControl<QPushButton>(this, "quitButton");
    printButton = windows::MakeControl<QPushButton>(this, "printButton");

    // The table and the stock boxes show what the calculation gives; only it writes them.
    standardsTable->setColumnCount(kColumnCount);
    standardsTable->setHorizontalHeaderLabels(TableHeadings());
    standardsTable->verticalHeader()->setVisible(false);
    standardsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    standardsTable->setSelectionMode(QAbstractItemView::NoSelection);
    standardsTable->horizontalHeader()->setSectionResizeMode(kGlassware, QHeaderView::Stretch);
    standardsTable->setColumnWidth(kNumber, 40);
    standardsTable->setColumnWidth(kConcentration, 150);
    standardsTable->setColumnWidth(kStockVolume, 120);
    standardsTable->setColumnWidth(kFactor, 120);
    stockUsed->setReadOnly(true);
    stockNeeded->setReadOnly(true);
    standardCount->SetRange(chemistry::kSeriesMinStandards, chemistry::kSeriesMaxStandards);
    // n = 13 is refused in words by the calculation, not turned into 12.
    standardCount->SetOutOfRangeKept(true);
    standardsTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    standardsTable->verticalHeader()->setMinimumSectionSize(kTableRowHeight);
    standardsTable->verticalHeader()->setDefaultSectionSize(kTableRowHeight);

    // The check counts C0, Vf and the concentrations (see DataText).
    Assemble({.checkedData = {},  // the check reads DataText
              .dataBoxes = {stockConcentration, flaskVolume, lowestConcentration, highestConcentration,
                            concentrationList},
              .resultBoxes = {stockUsed, stockNeeded},
              .memo = aide,
              .figures = figures,
              .units = {stockUnit},
              .resetText = ResetText(),
              .checkButton = checkButton,
              .resetButton = resetButton,
              .calculatorButton = calculatorButton,
              .aboutButton = aboutButton,
              .quitButton = quitButton,
              .printButton = printButton},
             Design());
    standardCount->SetValue(5);
    // Only the boxes of the chosen spacing take input.
    const auto showSpacing = [this] {
        const bool even = evenSpacing->isChecked();
        lowestConcentration->setEnabled(even);
        highestConcentration->setEnabled(even);
        concentrationList->setEnabled(!even);
    };
    connect(evenSpacing, &QRadioButton::toggled, this, showSpacing);
    evenSpacing->setChecked(true);
    showSpacing();

    windows::OnClick(validateButton, [this] { OnValidate(); });

    // What sits below the table moves down as the table grows.
    for (QWidget* widget : std::initializer_list<QWidget*>{standardsTable, standardsGroup, stockUsedLabel,
                                                           stockUsed, stockUsedUnit, stockNeededLabel,
                                                           stockNeeded, stockNeededUnit, helpGroup})
        designGeometry_[widget] = widget->geometry();
    clientArea()->installEventFilter(this);
}

bool StandardSeriesForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clientArea() && event->type() == QEvent::Resize)
        FitTableToWindow();
    return SolutionForm::eventFilter(watched, event);
}

int StandardSeriesForm::TableHeightFor(int rows) const {
    const QHeaderView* heading = standardsTable->horizontalHeader();
    return 2 * standardsTable->frameWidth() + std::max(heading->height(), heading->sizeHint().height()) +
           rows * kTableRowHeight;
}

void StandardSeriesForm::FitTableToWindow() {
    // The height the window has beyond its design goes to the table, up to
    // what all the standards need; below it, the stock and the help follow.
    const int room = std::max(0, clientArea()->height() - clientArea()->minimumHeight());
    const int design = designGeometry_.at(standardsTable).height();
    const int grown = std::clamp(TableHeightFor(chemistry::kSeriesMaxStandards) - design, 0, room);
    standardsTable->setGeometry(designGeometry_.at(standardsTable).adjusted(0, 0, 0, grown));
    standardsGroup->setGeometry(designGeometry_.at(standardsGroup).adjusted(0, 0, 0, grown));
    for (QWidget* below : {static_cast<QWidget*>(stockUsedLabel), static_cast<QWidget*>(stockUsed),
                           static_cast<QWidget*>(stockUsedUnit), static_cast<QWidget*>(stockNeededLabel),
                           static_cast<QWidget*>(stockNeeded), static_cast<QWidget*>(stockNeededUnit),
                           static_cast<QWidget*>(helpGroup)})
        below->setGeometry(designGeometry_.at(below).translated(0, grown));
}

void StandardSeriesForm::FocusDatum(chemistry::SeriesDatum datum) {
    using chemistry::SeriesDatum;
    QLineEdit* box = nullptr;
    switch (datum) {
        case SeriesDatum::None:
            return;
        case SeriesDatum::StockConcentration:
            box = stockConcentration;
            break;
        case SeriesDatum::FlaskVolume:
            box = flaskVolume;
            break;
        case SeriesDatum::Count:
            standardCount->setFocus(Qt::OtherFocusReason);
            standardCount->selectAll();
            return;
        case SeriesDatum::ConcentrationList:
            box = concentrationList;
            break;
        case SeriesDatum::LowestConcentration:
            box = lowestConcentration;
            break;
        case SeriesDatum::HighestConcentration:
            box = highestConcentration;
            break;
    }
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

chemistry::SeriesSpacing StandardSeriesForm::Spacing() const {
    return listedSpacing->isChecked() ? chemistry::SeriesSpacing::Listed : chemistry::SeriesSpacing::Even;
}

void StandardSeriesForm::OnValidate() {
    // Nothing of the last calculation stays: a refusal or a failure leaves
    // the table and the stock empty, and a calculation fills them afresh.
    EmptyResults();
    // n and p are read as the boxes show them, also when the focus never left them.
    const chemistry::SeriesData data{
        .stockConcentration = Text(stockConcentration),
        .flaskVolume = Text(flaskVolume),
        .count = standardCount->CommitValue(),
        .spacing = Spacing(),
        .concentrationList = Text(concentrationList),
        .lowestConcentration = Text(lowestConcentration),
        .highestConcentration = Text(highestConcentration),
    };
    const int p = figures->CommitValue();

    // The transcript's lines, in the memo as they come; one scroll at the end.
    // The sheet keeps the same lines, the standards and the stock.
    windows::MemoAppender append(aide);
    chemistry::Transcript lines;
    std::vector<chemistry::SeriesStandard> standards;
    const chemistry::SeriesOutput output{
        .putStandard =
            [this, &standards](const chemistry::SeriesStandard& standard) {
                standards.push_back(standard);
                const int row = standardsTable->rowCount();
                standardsTable->insertRow(row);
                const QString cells[kColumnCount] = {
                    QString::number(standard.index),
                    QString::fromStdString(standard.concentration),
                    QString::fromStdString(standard.stockMillilitres),
                    QString::fromStdString(standard.factor),
                    QString::fromStdString(standard.glasswareText),
                };
                for (int column = 0; column < kColumnCount; ++column) {
                    auto* item = new QTableWidgetItem(cells[column]);
                    item->setTextAlignment(column == kGlassware ? Qt::AlignLeft | Qt::AlignVCenter
                                                                : Qt::AlignRight | Qt::AlignVCenter);
                    standardsTable->setItem(row, column, item);
                }
            },
        .putStock =
            [this](const std::string& used, const std::string& needed) {
                stockUsed->setText(QString::fromStdString(used));
                stockNeeded->setText(QString::fromStdString(needed));
            },
        .appendLine =
            [&append, &lines](const std::string& line) {
                append(QString::fromStdString(line));
                lines.push_back(line);
            },
    };
    // An unreadable datum or an overflow propagates to the application's
    // default error display; nothing has been delivered then. A refusal names
    // its datum. Either way the box of the datum takes the keyboard focus, its
    // text selected, for the user to correct it. After a refusal or a failure
    // the sheet stays that of the last series computed.
    chemistry::SeriesDatum datum = chemistry::SeriesDatum::None;
    chemistry::SeriesRefusal refusal = chemistry::SeriesRefusal::None;
    try {
        refusal = chemistry::ComputeSeries(data, p, output, &datum);
    } catch (...) {
        FocusDatum(datum);
        throw;
    }
    if (refusal != chemistry::SeriesRefusal::None) {
        FocusDatum(datum);
        windows::ShowMessage(QString::fromStdString(chemistry::SeriesRefusalMessage(refusal, datum)));
        return;
    }
    KeepSheet(sheets::FromDocument(tools::SeriesSheet(data, p, standards, Text(stockUsed), Text(stockNeeded), lines,
                                                      QCoreApplication::applicationName().toStdString())));
}

void StandardSeriesForm::EmptyResults() {
    SolutionForm::EmptyResults();
    standardsTable->setRowCount(0);
}

QStringList StandardSeriesForm::CheckedTexts() const {
    QStringList texts{stockConcentration->text(), flaskVolume->text()};
    if (Spacing() == chemistry::SeriesSpacing::Even) {
        texts << lowestConcentration->text() << highestConcentration->text();
    } else {
        // The numbers of the list as the calculation splits them: ";" and
        // blanks separate, a run of them counting as one.
        static const QRegularExpression separators(QStringLiteral("[; \\t\\r\\n]+"));
        const QStringList numbers = concentrationList->text().split(separators, Qt::SkipEmptyParts);
        texts << (numbers.isEmpty() ? QStringList{QString()} : numbers);
    }
    return texts;
}

int StandardSeriesForm::DataCount() const {
    return static_cast<int>(CheckedTexts().size());
}

std::string StandardSeriesForm::DataText(int index) const {
    return CheckedTexts().at(index).toStdString();
}
