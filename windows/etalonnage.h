// The calibration-curve window ("dosage par étalonnage"), the face of
// tools::CalibrationTool: a table of standards (a concentration and a
// measure per row, twelve rows), the unit of the concentrations, the
// quantity measured, the unknown's measure, the affine choice, p, "tracer la
// courbe", the figure (Qt Charts), the results, the help memo with the
// transcript, "imprimer la fiche" and "Quitter".
//
// How to use it:
//   auto* curve = app.CreateForm<CalibrationForm>();   // created once, hidden
//   form4->setCalibrationWindow(curve);                 // the main menu's button
//   // from the series window, with its concentrations:
//   curve->SetConcentrations({"0.0010", "0.0020"}, "mol/L");
//   curve->ShowModal();
//
// The figure draws the tool's description (tools/calibration_plot.h): the
// standards' points, the line, the unknown's point with its two dashed
// reading lines, the axes with their titles and the description's ticks and
// labels, the equation and R² as the chart's title. Its accessible
// description is the tool's text alternative (the line, R², the reading, the
// points); the points themselves are read in the table, box after box, with
// the keyboard.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

#include "qtlayer/form.h"
#include "qtlayer/tool_face.h"
#include "tools/calibration_tool.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace windows {
class TSpinEdit;
}

class CalibrationForm : public windows::Form {
    Q_OBJECT

public:
    CalibrationForm();

    static windows::FormDesign Design();

    // The concentrations of a series and their unit ("mol/L", ...): the
    // table's first rows take them, the measures are to be typed. The same
    // series again keeps what was typed; another one that would empty
    // measures typed is asked about first, and the table stays as it is
    // when the user keeps the measures.
    void SetConcentrations(const std::vector<std::string>& texts, const std::string& unit);

    // "tracer la courbe", the reset, "imprimer la fiche".
    void OnDraw();
    void OnReset();
    void OnPrint();

    const tools::CalibrationTool& tool() const { return tool_; }

    QPushButton* resetButton;  // "nouvelle courbe d'étalonnage"
    QPushButton* quitButton;
    QLabel* unitLabel;
    QComboBox* unitBox;
    QGroupBox* quantityGroup;
    QRadioButton* absorbance;
    QRadioButton* conductivity;
    QRadioButton* otherQuantity;
    QLabel* nameLabel;
    QLineEdit* measureName;
    QLabel* measureUnitLabel;
    QLineEdit* measureUnit;
    QGroupBox* standardsGroup;
    QLabel* numberHeading;
    QLabel* concentrationHeading;
    QLabel* measureHeading;
    std::vector<QLabel*> rowNumbers;
    std::vector<QLineEdit*> concentrations;
    std::vector<QLineEdit*> measures;
    QLabel* unknownLabel;
    QLineEdit* unknown;
    QLabel* unknownUnit;
    QCheckBox* affine;
    QGroupBox* figuresGroup;
    windows::TSpinEdit* figures;  // p
    QPushButton* drawButton;      // "tracer la courbe"
    QPushButton* printButton;     // "imprimer la fiche"
    QLabel* solutionNameLabel;
    QLineEdit* solutionName;  // "nom de la solution", optional: the sheet's first line
    QChartView* chartView;
    QGroupBox* resultsGroup;
    QLabel* equationLabel;
    QLineEdit* equation;
    QLabel* r2Label;
    QLineEdit* r2;
    QLabel* resultLabel;
    QLineEdit* result;
    QLabel* resultUnit;
    QPlainTextEdit* cautions;  // beside the result, read-only
    QGroupBox* helpGroup;
    QPlainTextEdit* aide;

private:
    // The boxes as typed, the choices as the tool reads them.
    tools::Values Typed() const;
    void ShowHeadings();
    // The figure of the tool's last curve, or an empty chart.
    void ShowPlot();

    tools::CalibrationTool tool_;
    windows::ToolFace face_;
};
