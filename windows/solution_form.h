// What the solution windows share: the data boxes that "vérifier " judges p
// against, the result boxes, the help memo, the spin edit of p, the unit
// labels, and the buttons every one of them has: "vérifier ", the reset,
// the window it opens, the system calculator, "à propos", "Quitter" and
// "imprimer la fiche", with the sheet of the last calculation it prints.
// Each window keeps its layout table, its help text, its constructor and the
// handler of its " valider les données".
//
// How to use it (a window's constructor):
//   class TForm6 : public windows::SolutionForm { ... };
//   TForm6::TForm6() {
//       Edit61 = windows::MakeControl<QLineEdit>(this, "Edit61");
//       ...                                       // every control of the table
//       Assemble({.checkedData = {Edit62, Edit63, Edit61},
//                 .dataBoxes = {Edit61, Edit62, Edit63},
//                 .resultBoxes = {Edit64, Edit65, Edit66, Edit67, Edit68},
//                 .memo = aide, .figures = SpinEdit6, .units = {ZtSymbLabel61, ZtSymbLabel62},
//                 .resetText = ResetText(),
//                 .checkButton = Button61, .resetButton = Button64, .calculatorButton = Button66,
//                 .aboutButton = Button63, .quitButton = Button62, .printButton = Button68},
//                Design());
//       windows::OnClick(Button65, [this] { Button65Click(); });   // its own calculation
//   }
//
// Assemble gives the memo and p their behaviour, applies the layout, sets p
// to 2 and connects the shared buttons. "vérifier " runs
// chemistry::CheckSignificantFigures on this window; a failure no handler
// catches reaches the application's default error display.
//
// "imprimer la fiche" is disabled until a calculation succeeds: the window's
// handler then gives the sheet of that calculation to KeepSheet. A refusal or
// a failure of a tool drops it (FollowSheet), as the reset (mazero) does, and
// disables the button again.
#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "chemistry/significant_figures.h"
#include "qtlayer/form.h"
#include "qtlayer/form_link.h"
#include "qtlayer/tool_face.h"
#include "sheets/preparation_sheet.h"
#include "tools/field.h"
#include "tools/outcome.h"
#include "tools/sheet.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace labels {
class TZtSymbLabel;
}

namespace windows {

class TSpinEdit;

// The segment fonts of a unit label such as mol.L⁻¹, as the solution windows
// draw them: small segments in "Small Fonts" 8, the strong one red, symbols in
// "Symbol".
void SetUnitSegmentFonts(labels::TZtSymbLabel* unit);

class SolutionForm : public Form, private chemistry::SignificantFiguresWindow {
    Q_OBJECT

public:
    // The window that the opening button shows modally (the molar-mass
    // window from the solution window); none when not set.
    void setCompanionWindow(FormLink form) { companionWindow_ = std::move(form); }
    // The About window of "à propos".
    void setAboutWindow(FormLink form) { aboutWindow_ = std::move(form); }

    // Handlers of the shared buttons.
    virtual void OnCheckFigures();  // "vérifier ": the check of p against the data
    void OnReset();                 // the reset button: mazero
    void OnOpenCompanion();         // the companion window, modally
    void OnCalculator();            // the system calculator
    void OnAbout();                 // "à propos": the About window, modally
    void OnQuit();                  // "Quitter": close the window
    void OnPrintSheet();            // "imprimer la fiche": the print preview of the kept sheet

    // The sheet of the last successful calculation since the last reset, if any.
    const std::optional<tools::Sheet>& lastSheet() const { return sheet_; }

    // Empties the data boxes, then the results, and puts the reset lines into
    // the help memo; p keeps its value. There is no sheet to print any more.
    void mazero() override;
    // Judges whether `text` is a positive number; reports by message boxes
    // and may reset the window (mazero).
    void verif(const QString& text);

protected:
    struct Parts {
        // The data "vérifier " checks positive and counts, in that order.
        std::vector<QLineEdit*> checkedData;
        // The data boxes, in the order the reset and the check empty them.
        std::vector<QLineEdit*> dataBoxes;
        // The result boxes, in the order the reset empties them.
        std::vector<QLineEdit*> resultBoxes;
        QPlainTextEdit* memo = nullptr;  // the help memo, read-only
        TSpinEdit* figures = nullptr;    // p, 1 to 10
        std::vector<labels::TZtSymbLabel*> units;
        QStringList resetText;  // the memo's lines after a reset
        QPushButton* checkButton = nullptr;
        QPushButton* resetButton = nullptr;
        QPushButton* companionButton = nullptr;  // may stay null
        QPushButton* calculatorButton = nullptr;
        QPushButton* aboutButton = nullptr;
        QPushButton* quitButton = nullptr;
        QPushButton* printButton = nullptr;  // "imprimer la fiche"
    };

    // The shared part of a constructor, once every control exists: the unit
    // labels' segment fonts, the memo read-only with its scroll bar, p's
    // range 1 to 10, then the layout, then p = 2 and the shared buttons.
    void Assemble(Parts parts, const FormDesign& design);

    // Empties the results, so that none stands beside data it does not
    // belong to; called by mazero.
    virtual void EmptyResults();

    // What the check reads: by default the checked data boxes.
    int DataCount() const override;
    std::string DataText(int index) const override;
    void EmptyDataBoxes() override;

    const Parts& parts() const { return parts_; }

    // Keeps the sheet of a calculation that succeeded, for "imprimer la fiche".
    void KeepSheet(tools::Sheet sheet);
    // Drops the sheet: nothing to print.
    void DropSheet();
    // Keeps the sheet a tool holds, or drops the window's when it holds none.
    void FollowSheet(const std::optional<tools::Sheet>& sheet);

    // For a window on a tool: the boxes of `face` as typed, p as the spin
    // edit reads it (it then shows it, also when the focus never left it).
    tools::Values TypedWithFigures(const ToolFace& face) const;
    // Applies the tool's outcome, then keeps the tool's sheet for
    // "imprimer la fiche", or drops it when the tool has none.
    void ShowOutcome(ToolFace& face, const tools::Outcome& outcome, const std::optional<tools::Sheet>& sheet);

private:
    int SignificantFigures() const override;
    void SetSignificantFigures(int p) override;
    void ShowMessage(const std::string& text) override;
    void ShowInformation(const std::string& text) override;

    Parts parts_;
    FormLink companionWindow_;
    FormLink aboutWindow_;
    std::optional<tools::Sheet> sheet_;
};

}  // namespace windows
