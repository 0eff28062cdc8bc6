// The molar-mass window, shared by both programs: the user types a formula of
// up to five elements (the fourth and fifth in a group with a multiplier),
// presses "VALIDER" and reads the molar mass and the detail of the calculation.
//
// How to use it:
//   auto* form1 = app.CreateForm<TForm1>();                     // Vialune's layout
//   auto* form1 = app.CreateForm<TForm1>(options);              // another program's MolarMassOptions
//   form1->setAboutWindow(form5);    // the window "à propos" shows, modally
//   form1->ShowModal();              // from a menu; or app.Run() when it is the main window
//
// The window holds no chemistry and no flow: each press hands the boxes'
// texts to its tools::MolarMassTool and shows the outcome (windows::ToolFace).
// A bad count ends in the application's default error display, the result
// box emptied before it (no molar mass beside counts it was not computed
// from); nothing else in the window changes.
//
// A formula can also be typed as text ("CuSO4·5H2O", "Ca(OH)2") in the box
// "formule" at the right of the slots: "remplir les cases" puts it into the
// slots (chemistry::ReadFormulaText) and calculates.
//
// VALIDER leaves out, without a message, a slot whose symbol the element
// table does not know ("na", "Xy"); it marks that element box instead: its
// text in red, and "symbole inconnu : « na » (attention aux majuscules)"
// (chemistry::UnknownSymbolMark) as its tooltip and accessible description.
// The mark goes when the box's text changes or the window is reset.
//
// "imprimer la fiche" prints the sheet of the last calculation (the formula,
// the total, the table of partial masses and the transcript of that press):
// disabled before the first one, after a refused count or formula and after
// a reset.
#pragma once

#include <QString>
#include <optional>

#include "qtlayer/form.h"
#include "qtlayer/form_link.h"
#include "qtlayer/tool_face.h"
#include "sheets/preparation_sheet.h"
#include "tools/molar_mass_tool.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Vialune's layout of the window.
windows::FormDesign MolarMassDesign();

// What differs between the programs that use the window.
struct MolarMassOptions {
    windows::FormDesign design = MolarMassDesign();
    bool memoReadOnly = true;
    // "Quitter" also closes the About window (which is hidden whenever this
    // window can be clicked, so this changes nothing the user sees).
    bool quitClosesAboutWindow = false;
};

class TForm1 : public windows::Form {
    Q_OBJECT
    // The formula of the last calculation (tools::MolarMassTool::FormulaText),
    // for a window that brings the total back to name its solution.
    Q_PROPERTY(QString formulaText READ formulaText)

public:
    explicit TForm1(const MolarMassOptions& options = MolarMassOptions());

    void setAboutWindow(windows::FormLink about) { aboutWindow_ = std::move(about); }

    // Handlers of the buttons.
    void Button1Click();   // "commencer un calcul de masse molaire": reset
    void Button2Click();   // "VALIDER": calculate
    void Button3Click();   // "Quitter": close the window
    void Button4Click();   // "à propos": the About window, modally
    void Button53Click();  // the system calculator
    // "remplir les cases": fills the slots from the formula typed in Edit13,
    // then runs VALIDER; a formula the slots cannot hold is refused in a
    // plain message box, the result box emptied first and nothing else
    // changed. Enter in Edit13 does the same.
    void Button5Click();
    // "imprimer la fiche": the print preview of the last calculation's sheet.
    void Button6Click();

    // The sheet of the last calculation since the last reset, if any.
    std::optional<tools::Sheet> lastSheet() const;
    QString formulaText() const { return QString::fromStdString(tool_.FormulaText()); }

    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Button1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QPushButton* Button2;
    QLineEdit* Edit9;
    QGroupBox* GroupBox1;
    QPlainTextEdit* Memo1;
    QPushButton* Button3;
    QPushButton* Button4;
    QLineEdit* Edit10;
    QLineEdit* Edit11;
    QLineEdit* Edit12;
    QPushButton* Button53;
    QLabel* Label6;        // "formule"
    QLineEdit* Edit13;     // the formula as text
    QPushButton* Button5;  // "remplir les cases"
    QLabel* Label7;        // the note: repeated elements merged, elements put into the group
    QPushButton* Button6;  // "imprimer la fiche"

private:
    bool quitClosesAboutWindow_;
    windows::FormLink aboutWindow_;
    tools::MolarMassTool tool_;
    windows::ToolFace face_;
};
