#include "windows/etalonnage.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPen>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <initializer_list>

#include "qtlayer/application.h"
#include "qtlayer/message_boxes.h"
#include "qtlayer/spin_edit.h"
#include "sheets/preparation_sheet.h"
#include "sheets/sheet_printer.h"

using windows::Font;
using windows::FontSpec;
using windows::FormDesign;

namespace {

const windows::FieldTexts& Texts() {
    static const windows::FieldTexts texts(tools::CalibrationTool::Fields());
    return texts;
}

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The rows of the table: the first at kFirstRowTop in its group, one every kRowPitch.
constexpr int kFirstRowTop = 52;
constexpr int kRowPitch = 28;

QString RowName(const char* kind, int row) {
    return QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(row);
}

// The colours of the figure: the points and the line in the windows' teal,
// the unknown and its readings in red.
const QColor kPointColour{0x00, 0x60, 0x60};
const QColor kUnknownColour{0xC0, 0x00, 0x00};
// The cautions: the page's dark red, on the white of the result boxes (7.4:1,
// where the design's red on the window's teal was 1.2:1).
const QColor kCautionColour{0xB0, 0x00, 0x00};

QPointF At(const tools::PlotPosition& at) {
    return {at.x, at.y};
}

// An axis of the description: its range, its ticks at the description's
// values with their labels as written, its title.
QCategoryAxis* MakeAxis(const tools::PlotAxis& axis) {
    auto* made = new QCategoryAxis;
    made->setMin(axis.minimum);
    made->setMax(axis.maximum);
    made->setStartValue(axis.minimum);
    made->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (const tools::PlotTick& tick : axis.ticks)
        made->append(FromStd(tick.label), tick.value);
    made->setTitleText(FromStd(axis.title));
    made->setGridLineVisible(true);
    return made;
}

}  // namespace

FormDesign CalibrationForm::Design() {
    const FontSpec bold19 = Font(19, true);
    FormDesign d;
    d.name = QStringLiteral("CalibrationForm");
    d.caption = Texts().Label("title");
    d.clientSize = {1000, 966};
    d.maximized = true;
    // The tab cycle follows the reading order: the data from the unit down
    // to the unknown, then the choices, "tracer la courbe", the figure, the
    // results, the help, and the two buttons at the top.
    d.controls = {
        {.name = "resetButton",
         .bounds = {16, 12, 400, 35},
         .text = Texts().Label("reset"),
         .font = bold19,
         .tabOrder = 11},
        {.name = "quitButton",
         .bounds = {896, 16, 89, 25},
         .text = QStringLiteral("Quitter"),
         .font = Font(19),
         .tabOrder = 12},
        {.name = "unitLabel",
         .bounds = {16, 64, 210, 24},
         .text = Texts().Label("concentration-unit"),
         .font = Font(19)},
        {.name = "unitBox",
         .bounds = {232, 60, 121, 32},
         .hint = Texts().Hint("concentration-unit"),
         .font = Font(19),
         .tabOrder = 0,
         .accessibleName = Texts().Label("concentration-unit")},
        {.name = "quantityGroup",
         .bounds = {16, 100, 400, 150},
         .text = Texts().Label("quantity"),
         .font = Font(19),
         .tabOrder = 1},
        {.name = "absorbance",
         .bounds = {16, 28, 370, 24},
         .text = Texts().Label("quantity-absorbance"),
         .font = Font(19),
         .tabOrder = 0},
        {.name = "conductivity",
         .bounds = {16, 56, 370, 24},
         .text = Texts().Label("quantity-conductivity"),
         .font = Font(19),
         .tabOrder = 1},
        {.name = "otherQuantity",
         .bounds = {16, 84, 370, 24},
         .text = Texts().Label("quantity-other"),
         .font = Font(19),
         .tabOrder = 2},
        {.name = "nameLabel",
         .bounds = {40, 116, 40, 24},
         .text = Texts().Label("measure-name"),
         .font = Font(19)},
        {.name = "measureName",
         .bounds = {84, 112, 90, 30},
         .hint = Texts().Hint("measure-name"),
         .font = Font(19),
         .tabOrder = 3,
         .accessibleName = Texts().AccessibleName("measure-name")},
        {.name = "measureUnitLabel",
         .bounds = {192, 116, 52, 24},
         .text = Texts().Label("measure-unit"),
         .font = Font(19)},
        {.name = "measureUnit",
         .bounds = {248, 112, 110, 30},
         .hint = Texts().Hint("measure-unit"),
         .font = Font(19),
         .tabOrder = 4,
         .accessibleName = Texts().AccessibleName("measure-unit")},
        {.name = "standardsGroup",
         .bounds = {16, 260, 400, 396},
         .text = Texts().Label("standards"),
         .font = Font(19),
         .tabOrder = 2},
        {.name = "numberHeading",
         .bounds = {12, 28, 36, 22},
         .text = Texts().Label("number-heading"),
         .font = Font(16, true)},
        {.name = "concentrationHeading",
         .bounds = {56, 28, 150, 22},
         .text = Texts().Label("concentration-heading"),
         .font = Font(16, true),
         .autoSize = false},
        {.name = "measureHeading",
         .bounds = {216, 28, 170, 22},
         .text = Texts().Label("measure-heading"),
         .font = Font(16, true),
         .autoSize = false},
        {.name = "unknownLabel",
         .bounds = {16, 670, 210, 24},
         .text = Texts().Label("unknown"),
         .font = Font(19)},
        {.name = "unknown",
         .bounds = {232, 666, 121, 32},
         .hint = Texts().Hint("unknown"),
         .font = Font(19),
         .tabOrder = 3,
         .accessibleName = Texts().AccessibleName("unknown")},
        {.name = "unknownUnit", .bounds = {360, 670, 60, 24}, .font = Font(19), .autoSize = false},
        {.name = "affine",
         .bounds = {440, 60, 540, 24},
         .text = Texts().Label("affine"),
         .hint = Texts().Hint("affine"),
         .font = Font(19),
         .tabOrder = 4},
        {.name = "figuresGroup",
         .bounds = {440, 92, 489, 73},
         .text = Texts().Label("p"),
         .font = bold19,
         .tabOrder = 5},
        {.name = "figures",
         .bounds = {24, 28, 121, 34},
         .hint = Texts().Hint("p"),
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("p")},
        {.name = "drawButton",
         .bounds = {440, 176, 240, 41},
         .text = Texts().Label("draw"),
         .font = bold19,
         .tabOrder = 6},
        {.name = "printButton",
         .bounds = {720, 184, 217, 25},
         .text = Texts().Label("print"),
         .hint = sheets::PrintButtonHint(),
         .font = Font(19),
         .tabOrder = 7},
        {.name = "chartView",
         .bounds = {440, 226, 544, 330},
         .tabOrder = 8,
         .accessibleName = Texts().Label("plot")},
        {.name = "resultsGroup",
         .bounds = {440, 562, 544, 250},
         .text = Texts().Label("results"),
         .font = Font(19),
         .tabOrder = 9},
        // The result boxes are as wide as their longest result at 10
        // figures: C and R² in mol/L, the affine line of a quantity named
        // with one letter ("I = 149,914285714 x C + 0,001047619048").
        {.name = "equationLabel",
         .bounds = {16, 32, 136, 20},
         .text = Texts().Label("equation"),
         .font = Font(16)},
        {.name = "equation",
         .bounds = {156, 26, 372, 32},
         .hint = Texts().Hint("equation"),
         .font = Font(19),
         .tabOrder = 0,
         .accessibleName = Texts().Label("equation")},
        {.name = "r2Label", .bounds = {16, 68, 270, 20}, .text = Texts().Label("r2"), .font = Font(16)},
        {.name = "r2",
         .bounds = {296, 62, 164, 32},
         .hint = Texts().Hint("r2"),
         .font = Font(19),
         .tabOrder = 1,
         .accessibleName = Texts().Label("r2")},
        {.name = "resultLabel",
         .bounds = {16, 104, 270, 20},
         .text = Texts().Label("result"),
         .font = Font(16, true)},
        {.name = "result",
         .bounds = {296, 98, 164, 32},
         .hint = Texts().Hint("result"),
         .font = bold19,
         .tabOrder = 2,
         .accessibleName = Texts().AccessibleName("result")},
        {.name = "resultUnit", .bounds = {464, 102, 72, 24}, .font = bold19, .autoSize = false},
        // Room for two cautions whole, a scroll bar for more.
        {.name = "cautions",
         .bounds = {16, 136, 512, 106},
         .font = Font(13, false, kCautionColour),
         .tabOrder = 3,
         .accessibleName = Texts().AccessibleName("cautions")},
        {.name = "helpGroup",
         .bounds = {16, 820, 968, 138},
         .text = Texts().Label("memo"),
         .font = Font(19),
         .tabOrder = 10},
        {.name = "aide",
         .bounds = {16, 28, 936, 102},
         .text = Texts().Opening("memo"),
         .font = Font(16, true),
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("memo")},
        // What the standards are made of, in the free space between the reset and "Quitter".
        {.name = "solutionNameLabel",
         .bounds = {432, 18, 156, 24},
         .text = Texts().Label("name"),
         .font = Font(19)},
        {.name = "solutionName",
         .bounds = {592, 14, 288, 32},
         .hint = Texts().Hint("name"),
         .font = Font(19),
         .tabOrder = 12,
         .accessibleName = Texts().AccessibleName("name")},
    };
    for (int row = 1; row <= tools::kCalibrationRows; ++row) {
        const int top = kFirstRowTop + (row - 1) * kRowPitch;
        const std::string id = std::to_string(row);
        d.controls.push_back({.name = RowName("rowNumber", row),
                              .bounds = {12, top + 3, 36, 22},
                              .text = QString::number(row),
                              .font = Font(16),
                              .autoSize = false});
        d.controls.push_back({.name = RowName("concentration", row),
                              .bounds = {56, top, 150, 26},
                              .hint = Texts().Hint(tools::ConcentrationBox(row)),
                              .font = Font(16),
                              .tabOrder = 2 * row - 2,
                              .accessibleName = Texts().AccessibleName(tools::ConcentrationBox(row))});
        d.controls.push_back({.name = RowName("measure", row),
                              .bounds = {216, top, 150, 26},
                              .hint = Texts().Hint(tools::MeasureBox(row)),
                              .font = Font(16),
                              .tabOrder = 2 * row - 1,
                              .accessibleName = Texts().AccessibleName(tools::MeasureBox(row))});
    }
    return d;
}

CalibrationForm::CalibrationForm() : tool_(QCoreApplication::applicationName().toStdString()) {
    resetButton = windows::MakeControl<QPushButton>(this, "resetButton");
    quitButton = windows::MakeControl<QPushButton>(this, "quitButton");
    unitLabel = windows::MakeControl<QLabel>(this, "unitLabel");
    unitBox = windows::MakeControl<QComboBox>(this, "unitBox");
    quantityGroup = windows::MakeControl<QGroupBox>(this, "quantityGroup");
    absorbance = windows::MakeControl<QRadioButton>(quantityGroup, "absorbance");
    conductivity = windows::MakeControl<QRadioButton>(quantityGroup, "conductivity");
    otherQuantity = windows::MakeControl<QRadioButton>(quantityGroup, "otherQuantity");
    nameLabel = windows::MakeControl<QLabel>(quantityGroup, "nameLabel");
    measureName = windows::MakeControl<QLineEdit>(quantityGroup, "measureName");
    measureUnitLabel = windows::MakeControl<QLabel>(quantityGroup, "measureUnitLabel");
    measureUnit = windows::MakeControl<QLineEdit>(quantityGroup, "measureUnit");
    standardsGroup = windows::MakeControl<QGroupBox>(this, "standardsGroup");
    numberHeading = windows::MakeControl<QLabel>(standardsGroup, "numberHeading");
    concentrationHeading = windows::MakeControl<QLabel>(standardsGroup, "concentrationHeading");
    measureHeading = windows::MakeControl<QLabel>(standardsGroup, "measureHeading");
    for (int row = 1; row <= tools::kCalibrationRows; ++row) {
        const QByteArray number = QByteArray::number(row);
        rowNumbers.push_back(
            windows::MakeControl<QLabel>(standardsGroup, ("rowNumber" + number).constData()));
        concentrations.push_back(
            windows::MakeControl<QLineEdit>(standardsGroup, ("concentration" + number).constData()));
        measures.push_back(windows::MakeControl<QLineEdit>(standardsGroup, ("measure" + number).constData()));
    }
    unknownLabel = windows::MakeControl<QLabel>(this, "unknownLabel");
    unknown = windows::MakeControl<QLineEdit>(this, "unknown");
    unknownUnit = windows::MakeControl<QLabel>(this, "unknownUnit");
    affine = windows::MakeControl<QCheckBox>(this, "affine");
    figuresGroup = windows::MakeControl<QGroupBox>(this, "figuresGroup");
    figures = windows::MakeControl<windows::TSpinEdit>(figuresGroup, "figures");
    drawButton = windows::MakeControl<QPushButton>(this, "drawButton");
    printButton = windows::MakeControl<QPushButton>(this, "printButton");
    chartView = windows::MakeControl<QChartView>(this, "chartView");
    resultsGroup = windows::MakeControl<QGroupBox>(this, "resultsGroup");
    equationLabel = windows::MakeControl<QLabel>(resultsGroup, "equationLabel");
    equation = windows::MakeControl<QLineEdit>(resultsGroup, "equation");
    r2Label = windows::MakeControl<QLabel>(resultsGroup, "r2Label");
    r2 = windows::MakeControl<QLineEdit>(resultsGroup, "r2");
    resultLabel = windows::MakeControl<QLabel>(resultsGroup, "resultLabel");
    result = windows::MakeControl<QLineEdit>(resultsGroup, "result");
    resultUnit = windows::MakeControl<QLabel>(resultsGroup, "resultUnit");
    cautions = windows::MakeControl<QPlainTextEdit>(resultsGroup, "cautions");
    helpGroup = windows::MakeControl<QGroupBox>(this, "helpGroup");
    aide = windows::MakeControl<QPlainTextEdit>(helpGroup, "aide");
    solutionNameLabel = windows::MakeControl<QLabel>(this, "solutionNameLabel");
    solutionName = windows::MakeControl<QLineEdit>(this, "solutionName");

    for (const std::string& unit : tools::CalibrationTool::ConcentrationUnits())
        unitBox->addItem(FromStd(unit));
    unitBox->setCurrentText(Texts().Opening("concentration-unit"));
    absorbance->setChecked(true);
    for (QLineEdit* box : {equation, r2, result})
        box->setReadOnly(true);
    // Read, and its text read by a screen reader, as the result boxes are.
    cautions->setReadOnly(true);
    cautions->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    aide->setReadOnly(true);
    aide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    figures->SetRange(1, 10);
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setFocusPolicy(Qt::TabFocus);

    ApplyDesign(Design());
    figures->SetValue(Texts().Opening("p").toInt());

    face_.Bind("concentration-unit", unitBox);
    face_.Bind("measure-name", measureName);
    face_.Bind("measure-unit", measureUnit);
    for (int row = 1; row <= tools::kCalibrationRows; ++row) {
        face_.Bind(tools::ConcentrationBox(row), concentrations[static_cast<std::size_t>(row - 1)]);
        face_.Bind(tools::MeasureBox(row), measures[static_cast<std::size_t>(row - 1)]);
    }
    face_.Bind("concentration-heading", concentrationHeading);
    face_.Bind("measure-heading", measureHeading);
    face_.Bind("unknown", unknown);
    face_.Bind("unknown-unit", unknownUnit);
    face_.Bind("p", figures);
    face_.Bind("equation", equation);
    face_.Bind("r2", r2);
    face_.Bind("result", result);
    face_.Bind("result-unit", resultUnit);
    face_.Bind("cautions", cautions);
    face_.Bind("memo", aide);
    face_.Bind("print", printButton);
    face_.Bind("name", solutionName);

    // Nothing to print before a curve is drawn.
    printButton->setEnabled(false);
    windows::OnClick(drawButton, [this] { OnDraw(); });
    windows::OnClick(resetButton, [this] { OnReset(); });
    windows::OnClick(printButton, [this] { OnPrint(); });
    windows::OnClick(quitButton, [this] { close(); });
    connect(unitBox, &QComboBox::currentTextChanged, this, [this] { ShowHeadings(); });
    for (QRadioButton* choice : {absorbance, conductivity, otherQuantity})
        connect(choice, &QRadioButton::toggled, this, [this] { ShowHeadings(); });
    for (QLineEdit* box : {measureName, measureUnit})
        connect(box, &QLineEdit::textChanged, this, [this] { ShowHeadings(); });
    ShowHeadings();
    ShowPlot();
}

tools::Values CalibrationForm::Typed() const {
    tools::Values typed = face_.Values();
    typed["concentration-unit"] = unitBox->currentText().toStdString();
    typed["quantity"] = tools::CalibrationTool::Quantities().at(conductivity->isChecked()    ? 1
                                                                : otherQuantity->isChecked() ? 2
                                                                                             : 0);
    typed.insert_or_assign("affine", std::string(affine->isChecked() ? "1" : "0"));
    // p is read as the box shows it, also when the focus never left the box.
    typed["p"] = std::to_string(figures->CommitValue());
    return typed;
}

void CalibrationForm::ShowHeadings() {
    const bool drawn = tool_.Plot().has_value();
    face_.Apply(tool_.Headings(Typed()));
    // Other headings take the curve away.
    if (drawn && !tool_.Plot())
        ShowPlot();
}

void CalibrationForm::OnDraw() {
    // The figure follows the press: emptied first, drawn once the curve is.
    const tools::Outcome shown = tool_.Draw(Typed());
    ShowPlot();
    face_.Apply(shown);
}

void CalibrationForm::OnReset() {
    face_.Apply(tool_.Reset());
    ShowPlot();
}

void CalibrationForm::OnPrint() {
    if (const std::optional<tools::Sheet>& sheet = tool_.LastSheet())
        sheets::PrintSheet(*sheet, this, windows::ShowMessage);
}

void CalibrationForm::SetConcentrations(const std::vector<std::string>& texts, const std::string& unit) {
    const tools::Values typed = Typed();
    if (const std::optional<tools::CalibrationQuestion> question =
            tool_.ConcentrationsQuestion(typed, texts, unit);
        question &&
        !windows::AskQuestion(FromStd(question->text), FromStd(question->replace), FromStd(question->keep)))
        return;
    face_.Apply(tool_.SetConcentrations(typed, texts, unit));
    ShowHeadings();
    ShowPlot();
}

void CalibrationForm::ShowPlot() {
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->legend()->setVisible(false);
    chart->setTitleFont(windows::MakeFont(Font(16, true)));
    const std::optional<tools::CalibrationPlot>& plot = tool_.Plot();
    // The view gives up the chart it held without deleting it.
    const auto show = [this](QChart* shown) {
        QChart* held = chartView->chart();
        chartView->setChart(shown);
        delete held;
    };
    if (!plot) {
        show(chart);
        chartView->setAccessibleDescription(QString());
        return;
    }
    // No-break spaces: the title is rich text, which would fold a run of spaces into one.
    chart->setTitle(FromStd(plot->equation) + QString(6, QChar(0x00A0)) + FromStd(plot->r2));

    auto* line = new QLineSeries;
    line->setName(QStringLiteral("droite d'étalonnage"));
    line->append(At(plot->line.from));
    line->append(At(plot->line.to));
    line->setPen(QPen(kPointColour, 2));

    auto* points = new QScatterSeries;
    points->setName(QStringLiteral("solutions étalons"));
    for (const tools::PlotPosition& point : plot->points)
        points->append(At(point));
    points->setMarkerSize(9);
    points->setColor(kPointColour);
    points->setBorderColor(kPointColour);

    QPen dashed(kUnknownColour, 1.5, Qt::DashLine);
    auto* toX = new QLineSeries;
    toX->setName(QStringLiteral("lecture de C"));
    toX->append(At(plot->readingToX.from));
    toX->append(At(plot->readingToX.to));
    toX->setPen(dashed);
    auto* toY = new QLineSeries;
    toY->setName(QStringLiteral("lecture de la mesure"));
    toY->append(At(plot->readingToY.from));
    toY->append(At(plot->readingToY.to));
    toY->setPen(dashed);

    auto* unknownPoint = new QScatterSeries;
    unknownPoint->setName(QStringLiteral("échantillon"));
    unknownPoint->append(At(plot->unknown));
    unknownPoint->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    unknownPoint->setMarkerSize(10);
    unknownPoint->setColor(kUnknownColour);
    unknownPoint->setBorderColor(kUnknownColour);

    QCategoryAxis* x = MakeAxis(plot->x);
    QCategoryAxis* y = MakeAxis(plot->y);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QXYSeries* series : std::initializer_list<QXYSeries*>{line, toX, toY, points, unknownPoint}) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    show(chart);
    chartView->setAccessibleDescription(FromStd(tool_.PlotText()));
}
