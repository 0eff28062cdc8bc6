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
#include <QTableWidget>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "labels/CLabels.h"
#include "qtlayer/application.h"
#include "qtlayer/spin_edit.h"
#include "sheets/sheet_printer.h"

using windows::Font;
using windows::FontSpec;
using windows::FormDesign;
using windows::Text;

namespace {

// The table's columns.
enum Column { kNumber, kConcentration, kStockVolume, kFactor, kGlassware };

// The table at the design size: its heading and six rows of kTableRowHeight
// (a series of six standards shows whole; the table grows with a taller
// window, up to all of them, see StandardSeriesForm::FitTableToWindow).
constexpr int kTableRowHeight = 23;
constexpr int kTableDesignHeight = 176;

}  // namespace

namespace {

QStringList Lines(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    return list;
}

const windows::FieldTexts& Texts() {
    static const windows::FieldTexts texts(tools::SeriesTool::Fields());
    return texts;
}

}  // namespace

const QStringList& StandardSeriesForm::HelpText() {
    static const QStringList lines = Lines(tools::SeriesTool::HelpText());
    return lines;
}

const QStringList& StandardSeriesForm::ResetText() {
    static const QStringList lines = Lines(tools::SeriesTool::ResetText());
    return lines;
}

const QStringList& StandardSeriesForm::TableHeadings() {
    static const QStringList headings = Lines(tools::SeriesTool::TableHeadings());
    return headings;
}

FormDesign StandardSeriesForm::Design() {
    const FontSpec bold19 = Font(19, true);

    FormDesign d;
    d.name = QStringLiteral("StandardSeriesForm");
    d.caption = Texts().Label("title");
    // Wider than the solution window it follows: the name of the solution at the right of the data.
    d.clientSize = {1000, 776};
    d.maximized = true;
    // In creation order, the data first. The tab cycle follows the reading
    // order, starting at the first datum: the data, "vérifier " and p, the
    // buttons, the table and the stock, the memo, then the three buttons at
    // the top.
    d.controls = {
        {.name = "stockLabel", .bounds = {16, 76, 320, 24}, .text = Texts().Label("stock"), .font = Font(19)},
        {.name = "stockConcentration",
         .bounds = {344, 72, 121, 32},
         .text = Texts().Opening("stock"),
         .font = Font(19),
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("stock")},
        {.name = "stockUnit",
         .bounds = {472, 74, 127, 24},
         .text = "$mol.L$>-$>1",
         .font = bold19,
         .accessibleName = "mol.L-1"},
        {.name = "stockUnitOr",
         .bounds = {548, 75, 25, 24},
         .text = "ou",
         .font = Font(19, true, windows::clRed)},
        {.name = "stockUnitText", .bounds = {584, 74, 56, 24}, .text = Texts().Unit("stock"), .font = bold19},
        {.name = "flaskLabel",
         .bounds = {16, 116, 320, 24},
         .text = Texts().Label("flask"),
         .font = Font(19)},
        {.name = "flaskVolume",
         .bounds = {344, 112, 121, 32},
         .text = Texts().Opening("flask"),
         .font = Font(19),
         .tabOrder = 1,
         .accessibleName = Texts().AccessibleName("flask")},
        {.name = "flaskUnit", .bounds = {472, 120, 12, 24}, .text = Texts().Unit("flask"), .font = bold19},
        {.name = "countLabel",
         .bounds = {16, 156, 320, 24},
         .text = Texts().Label("count"),
         .font = Font(19)},
        {.name = "standardCount",
         .bounds = {344, 152, 121, 34},
         .hint = Texts().Hint("count"),
         .font = Font(19),
         .tabOrder = 2},
        {.name = "concentrationsGroup",
         .bounds = {16, 192, 753, 105},
         .text = Texts().Label("concentrations"),
         .font = Font(19),
         .tabOrder = 3},
        {.name = "evenSpacing",
         .bounds = {16, 30, 297, 24},
         .text = Texts().Label("even"),
         .font = Font(19),
         .tabOrder = 0},
        {.name = "lowestConcentration",
         .bounds = {320, 26, 121, 32},
         .text = Texts().Opening("lowest"),
         .font = Font(19),
         .tabOrder = 1,
         .accessibleName = Texts().AccessibleName("lowest")},
        {.name = "toLabel", .bounds = {452, 30, 20, 24}, .text = Texts().Label("to"), .font = Font(19)},
        {.name = "highestConcentration",
         .bounds = {480, 26, 121, 32},
         .text = Texts().Opening("highest"),
         .font = Font(19),
         .tabOrder = 2,
         .accessibleName = Texts().AccessibleName("highest")},
        {.name = "listedSpacing",
         .bounds = {16, 68, 297, 24},
         .text = Texts().Label("listed"),
         .font = Font(19),
         .tabOrder = 3},
        {.name = "concentrationList",
         .bounds = {320, 64, 417, 32},
         .font = Font(19),
         .tabOrder = 4,
         .accessibleName = Texts().AccessibleName("list")},
        {.name = "figuresGroup",
         .bounds = {16, 304, 489, 73},
         .text = Texts().Label("p"),
         .font = bold19,
         .tabOrder = 4},
        {.name = "checkButton",
         .bounds = {24, 32, 201, 25},
         .text = Texts().Label("check"),
         .font = Font(16),
         .tabOrder = 0},
        {.name = "figures", .bounds = {296, 24, 121, 34}, .hint = Texts().Hint("p"), .tabOrder = 1},
        {.name = "calculatorButton",
         .bounds = {528, 304, 217, 25},
         .text = "calculatrice WINDOWS ",
         .font = Font(19),
         .tabOrder = 5},
        {.name = "validateButton",
         .bounds = {528, 336, 217, 49},
         .text = Texts().Label("validate"),
         .font = bold19,
         .tabOrder = 6},
        {.name = "standardsGroup",
         .bounds = {16, 392, 753, 248},
         .text = Texts().Label("standards"),
         .font = Font(19),
         .tabOrder = 7},
        {.name = "standardsTable",
         .bounds = {16, 28, 721, kTableDesignHeight},
         .font = Font(16),
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("table")},
        {.name = "stockUsedLabel",
         .bounds = {16, 213, 210, 24},
         .text = Texts().Label("stock-used"),
         .font = Font(19)},
        {.name = "stockUsed",
         .bounds = {232, 209, 121, 32},
         .hint = Texts().Hint("stock-used"),
         .font = Font(19),
         .tabOrder = 1},
        {.name = "stockUsedUnit",
         .bounds = {360, 213, 30, 24},
         .text = Texts().Unit("stock-used"),
         .font = Font(19)},
        {.name = "stockNeededLabel",
         .bounds = {400, 213, 190, 24},
         .text = Texts().Label("stock-needed"),
         .font = Font(19)},
        // As wide as its longest text at 10 figures ("105.0000000").
        {.name = "stockNeeded",
         .bounds = {592, 209, 121, 32},
         .hint = Texts().Hint("stock-needed"),
         .font = Font(19),
         .tabOrder = 2},
        {.name = "stockNeededUnit",
         .bounds = {718, 213, 30, 24},
         .text = Texts().Unit("stock-needed"),
         .font = Font(19)},
        {.name = "helpGroup",
         .bounds = {24, 647, 745, 121},
         .text = Texts().Label("memo"),
         .font = Font(19),
         .tabOrder = 8},
        {.name = "aide",
         .bounds = {32, 28, 689, 85},
         .text = Texts().Opening("memo"),
         .font = bold19,
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("memo")},
        {.name = "resetButton",
         .bounds = {32, 22, 545, 35},
         .text = Texts().Label("reset"),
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
         .text = Texts().Label("print"),
         .hint = sheets::PrintButtonHint(),
         .font = Font(19),
         .tabOrder = 12},
        // In the free row right of Vf, above "imprimer la fiche", out to the
        // window's right margin: its text is long.
        {.name = "calibrateButton",
         .bounds = {488, 116, 302, 25},
         .text = Texts().Label("calibrate"),
         .font = Font(15),
         .tabOrder = 13},
        // At the right of the data, beside "Quitter".
        {.name = "solutionNameLabel",
         .bounds = {800, 72, 192, 24},
         .text = Texts().Label("name"),
         .font = Font(19)},
        {.name = "solutionName",
         .bounds = {800, 98, 192, 32},
         .hint = Texts().Hint("name"),
         .font = Font(19),
         .tabOrder = 14,
         .accessibleName = Texts().AccessibleName("name")},
    };
    return d;
}

StandardSeriesForm::StandardSeriesForm() : tool_(QCoreApplication::applicationName().toStdString()) {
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
    calibrateButton = windows::MakeControl<QPushButton>(this, "calibrateButton");
    solutionNameLabel = windows::MakeControl<QLabel>(this, "solutionNameLabel");
    solutionName = windows::MakeControl<QLineEdit>(this, "solutionName");

    // The table and the stock boxes show what the calculation gives; only it writes them.
    standardsTable->setColumnCount(static_cast<int>(TableHeadings().size()));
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

    // "vérifier " and the reset go to the tool.
    Assemble({.checkedData = {},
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

    // The tool's ids of the window's controls; the glassware's column reads from the left.
    const std::pair<const char*, QWidget*> bound[] = {
        {"stock", stockConcentration},
        {"flask", flaskVolume},
        {"count", standardCount},
        {"lowest", lowestConcentration},
        {"highest", highestConcentration},
        {"list", concentrationList},
        {"p", figures},
        {"stock-used", stockUsed},
        {"stock-needed", stockNeeded},
        {"memo", aide},
        {"print", printButton},
        {"calibrate", calibrateButton},
        {"name", solutionName},
    };
    for (const auto& [id, widget] : bound)
        face_.Bind(id, widget);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    face_.Bind("table", standardsTable, {right, right, right, right, Qt::AlignLeft | Qt::AlignVCenter});
    // Nothing to hand to the calibration curve before a series.
    calibrateButton->setEnabled(false);

    windows::OnClick(validateButton, [this] { OnValidate(); });
    windows::OnClick(calibrateButton, [this] { OnCalibrate(); });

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

chemistry::SeriesSpacing StandardSeriesForm::Spacing() const {
    return listedSpacing->isChecked() ? chemistry::SeriesSpacing::Listed : chemistry::SeriesSpacing::Even;
}

tools::Values StandardSeriesForm::Typed() {
    tools::Values typed = face_.Values();
    typed["spacing"] = Spacing() == chemistry::SeriesSpacing::Listed ? "listed" : "even";
    // n and p are read as the boxes show them, also when the focus never left them.
    typed["count"] = std::to_string(standardCount->CommitValue());
    typed["p"] = std::to_string(figures->CommitValue());
    return typed;
}

void StandardSeriesForm::Show(const tools::Outcome& outcome) {
    face_.Apply(outcome);
    FollowSheet(tool_.LastSheet());
}

void StandardSeriesForm::OnValidate() {
    Show(tool_.Validate(Typed()));
}

void StandardSeriesForm::OnCheckFigures() {
    Show(tool_.Check(Typed()));
}

void StandardSeriesForm::mazero() {
    Show(tool_.Reset());
}

void StandardSeriesForm::OnCalibrate() {
    if (onCalibrate)
        onCalibrate(tool_.Concentrations());
}
