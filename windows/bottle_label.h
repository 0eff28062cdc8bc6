// The dialog "à partir de l'étiquette du flacon": the user copies the mass
// percent w and the density d from the label of a stock solution's bottle,
// types the molar mass M of the solute (or has the molar-mass window compute
// it, "calculer M"), and reads the concentration C0 of the stock solution and
// its mass concentration Cm0, to the p significant figures of the window that
// asked, with the reasoning in a small memo. "utiliser" hands C0 and the
// reasoning back to that window; "annuler" (or Escape, or the close box)
// hands back nothing.
//
// How to use it (the dilution window):
//   auto* label = app.CreateForm<BottleLabelDialog>();   // created once, hidden
//   label->setMolarMassWindow(form1);                     // "calculer M"
//   if (const auto result = label->Ask(SpinEdit6->CommitValue())) {
//       Edit61->setText(result->concentration);           // C0, all its figures
//       ... append result->lines to the help memo ...
//   }
//
// The dialog holds no flow of its own: "calculer C0 et Cm0", an edited
// datum and each Ask go to the bottle-label tool (tools/bottle_label_tool.h),
// which shows C0 and Cm0 to p figures and the reasoning, names a refused
// datum ("w : ...") and gives it the focus, and keeps what "utiliser" hands
// over: C0 with all its figures (15), as the reasoning says. An unreadable
// datum or "Floating point overflow" ends in the application's error
// display. "utiliser" is enabled only while the results shown are those of
// the data in the boxes and of the current p: typing into a datum (or
// "calculer M" bringing a molar mass back) and every new Ask clear them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "chemistry/commercial_solution.h"
#include "qtlayer/form.h"
#include "qtlayer/form_link.h"
#include "qtlayer/tool_face.h"
#include "tools/bottle_label_tool.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Shows the molar-mass window modally; once it is closed, the total its
// result box "Edit9" shows is copied into `molarMass` when it is a positive
// number (its "0.0" after a reset is no molar mass). Nothing for an empty link.
// Gives the formula of that total (the window's property "formulaText"), to
// name the solution; empty when no total came back.
QString BringBackMolarMass(const windows::FormLink& molarMassWindow, QLineEdit* molarMass);

// What "utiliser" hands back.
struct BottleLabelResult {
    QString concentration;            // C0 in mol/L to 15 figures (unrounded), for the C0 box
    QStringList lines;                // the reasoning, to append to the caller's help memo
    chemistry::StockFromLabel stock;  // the whole calculation: the label's data, whether concentrated
    tools::StockHandOver handOver;    // all of it, for the dilution tool
};

class BottleLabelDialog : public windows::Form {
    Q_OBJECT

public:
    BottleLabelDialog();

    static windows::FormDesign Design();

    // The molar-mass window that "calculer M" opens; its result box "Edit9"
    // holds the total brought back into M.
    void setMolarMassWindow(windows::FormLink form) { molarMassWindow_ = std::move(form); }

    // Shows the dialog modally with results to p figures (1 to 10); returns
    // the accepted result on "utiliser", nothing otherwise. The data typed
    // stay for the next Ask.
    std::optional<BottleLabelResult> Ask(int p);

    // Handlers of the buttons.
    void OnComputeMolarMass();  // "calculer M": the molar-mass window, modally
    void OnCompute();           // "calculer C0 et Cm0"
    void OnUse();               // "utiliser": ends the dialog with the result
    void OnCancel();            // "annuler": ends it with nothing

    QLabel* introduction;
    QLabel* massPercentLabel;
    QLineEdit* massPercent;  // w, in %
    QLabel* percentUnit;
    QLabel* densityLabel;
    QLineEdit* density;  // d, no unit (or g/mL, kg/L)
    QLabel* molarMassLabel;
    QLineEdit* molarMass;  // M, in g/mol
    QLabel* molarMassUnit;
    QPushButton* computeMolarMass;
    QLabel* figures;  // the p of the results
    QPushButton* compute;
    QGroupBox* results;
    QLabel* concentrationLabel;
    QLineEdit* concentrationScientific;  // C0, mol/L
    QLabel* concentrationOr;
    QLineEdit* concentrationDecimal;
    QLabel* concentrationUnit;
    QLabel* massConcentrationLabel;
    QLineEdit* massConcentrationScientific;  // Cm0, g/L
    QLabel* massConcentrationOr;
    QLineEdit* massConcentrationDecimal;
    QLabel* massConcentrationUnit;
    QGroupBox* reasoningBox;
    QPlainTextEdit* reasoning;
    QPushButton* use;
    QPushButton* cancel;

    // The number of figures of the results, as the last Ask gave it.
    int significantFigures() const { return tool_.Figures(); }

private:
    windows::FormLink molarMassWindow_;
    tools::BottleLabelTool tool_;
    windows::ToolFace face_;
};
