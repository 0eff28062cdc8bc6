// The series window: a series of standard solutions ("gamme d'étalonnage")
// made from one stock solution. The user types the concentration C0 of the
// stock, the volume Vf of every standard (one volumetric flask for all) and
// the number n of standards, gives the concentrations either evenly spaced
// from the lowest to the highest or as a list, chooses p, may have p judged
// ("vérifier "), and reads a table of the standards (number, C, V0 in mL, F,
// glassware) and the stock the series uses; the help memo receives the
// reasoning, the bench steps and the cautions. "imprimer la fiche" prints
// the sheet of the last series computed.
//
// How to use it:
//   auto* series = app.CreateForm<StandardSeriesForm>();   // created once, hidden
//   series->setAboutWindow(form5);                           // "à propos"
//   form6->setSeriesWindow(series);                          // opened from the dilution window
//
// The window holds no flow of its own: " valider les données", "vérifier "
// and the reset go to the series tool (tools/series_tool.h), which keeps the
// sheet of the last calculation, and the window shows what the tool returns
// (windows::ToolFace): the table's rows, the stock, the help memo's lines,
// the message boxes in their order, p, the focus. A refusal names its datum
// ("n : le nombre de solutions étalons doit être compris entre 2 et 12.",
// n = 13 kept as typed) and puts the keyboard focus in its box, the text
// selected; a failure (an unreadable datum, "Floating point overflow")
// reaches the application's default error display, the box it came from
// focused alike. Before either the table and the stock boxes are already
// empty, so no result stands beside data it does not belong to.
//
// "exploiter la gamme : courbe d'étalonnage", enabled once a series is
// computed and until a refusal, a failure or the reset, hands the standards'
// concentrations, as the table shows them, in mol/L
// (tools::SeriesTool::ConcentrationUnit()), to `onCalibrate`:
//   series->onCalibrate = [curve](const std::vector<std::string>& concentrations) { ... };
//
// At the design size the table shows six standards without scrolling; a
// taller window (maximised on a larger screen) gives it the height of all
// twelve, the stock and the help moving down.
#pragma once

#include <QRect>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chemistry/standard_series.h"
#include "qtlayer/form.h"
#include "qtlayer/form_link.h"
#include "qtlayer/tool_face.h"
#include "tools/series_tool.h"
#include "windows/solution_form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace labels {
class TZtSymbLabel;
}
namespace windows {
class TSpinEdit;
}

class StandardSeriesForm : public windows::SolutionForm {
    Q_OBJECT

public:
    StandardSeriesForm();

    static windows::FormDesign Design();
    // The lines the help memo holds when the window is first shown: what a
    // series is, the relations, a worked example.
    static const QStringList& HelpText();
    // The lines of the help memo after a reset.
    static const QStringList& ResetText();
    // The headings of the table's columns.
    static const QStringList& TableHeadings();

    // " valider les données": the calculation.
    void OnValidate();
    // "vérifier " and the reset, by the tool.
    void OnCheckFigures() override;
    void mazero() override;
    // "exploiter la gamme : courbe d'étalonnage".
    void OnCalibrate();

    // Given the concentrations of the standards, as the table shows them, in
    // mol/L, when "exploiter la gamme : courbe d'étalonnage" is pressed.
    std::function<void(const std::vector<std::string>& concentrations)> onCalibrate;

    // The spacing the user chose.
    chemistry::SeriesSpacing Spacing() const;

    QLabel* stockLabel;
    QLineEdit* stockConcentration;  // C0, mol/L
    labels::TZtSymbLabel* stockUnit;
    QLabel* stockUnitOr;
    QLabel* stockUnitText;
    QLabel* flaskLabel;
    QLineEdit* flaskVolume;  // Vf, L
    QLabel* flaskUnit;
    QLabel* countLabel;
    windows::TSpinEdit* standardCount;  // n
    QGroupBox* concentrationsGroup;
    QRadioButton* evenSpacing;
    QLineEdit* lowestConcentration;
    QLabel* toLabel;
    QLineEdit* highestConcentration;
    QRadioButton* listedSpacing;
    QLineEdit* concentrationList;
    QGroupBox* figuresGroup;
    QPushButton* checkButton;     // "vérifier "
    windows::TSpinEdit* figures;  // p
    QPushButton* calculatorButton;
    QPushButton* validateButton;
    QGroupBox* standardsGroup;
    QTableWidget* standardsTable;
    QLabel* stockUsedLabel;
    QLineEdit* stockUsed;  // mL
    QLabel* stockUsedUnit;
    QLabel* stockNeededLabel;
    QLineEdit* stockNeeded;  // mL, with the margin
    QLabel* stockNeededUnit;
    QGroupBox* helpGroup;
    QPlainTextEdit* aide;
    QPushButton* resetButton;  // "préparation d'une nouvelle gamme"
    QPushButton* aboutButton;
    QPushButton* quitButton;
    QPushButton* printButton;      // "imprimer la fiche"
    QPushButton* calibrateButton;  // "exploiter la gamme : courbe d'étalonnage"
    QLabel* solutionNameLabel;
    QLineEdit* solutionName;  // "nom de la solution", optional: the sheet's first line

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The boxes as typed, the spacing chosen, n and p as their spin edits read them.
    tools::Values Typed();
    // Shows the tool's outcome, then keeps the tool's sheet for "imprimer la fiche".
    void Show(const tools::Outcome& outcome);
    // The table's height for `rows` rows, its heading and frame included.
    int TableHeightFor(int rows) const;
    // The table's share of the window's height beyond the design.
    void FitTableToWindow();

    std::map<QWidget*, QRect> designGeometry_;
    tools::SeriesTool tool_;
    windows::ToolFace face_;
};
