#include "windows/solution_form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "labels/CLabels.h"
#include "qtlayer/application.h"
#include "qtlayer/calculator.h"
#include "qtlayer/message_boxes.h"
#include "qtlayer/spin_edit.h"
#include "sheets/sheet_printer.h"

namespace windows {

void SetUnitSegmentFonts(labels::TZtSymbLabel* unit) {
    unit->SetSmallFont(MakeFont(FontSpec{.family = "Small Fonts", .height = 8}));
    unit->SetSmallFontColor(clWindowText);
    unit->SetStrongFont(MakeFont(FontSpec{.height = 11}));
    unit->SetStrongFontColor(clRed);
    unit->SetSymbolFont(MakeFont(FontSpec{.family = "Symbol", .height = 11}));
    unit->SetSymbolFontColor(clWindowText);
}

void SolutionForm::Assemble(Parts parts, const FormDesign& design) {
    parts_ = std::move(parts);

    // Segment fonts of the unit labels; their captions use only the small one.
    for (labels::TZtSymbLabel* unit : parts_.units)
        SetUnitSegmentFonts(unit);
    // The help memo has no length limit: every line a calculation appends is
    // kept, and each press scrolls to the newest.
    parts_.memo->setReadOnly(true);
    parts_.memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    parts_.figures->SetRange(1, 10);

    ApplyDesign(design);
    parts_.figures->SetValue(2);

    OnClick(parts_.checkButton, [this] { OnCheckFigures(); });
    OnClick(parts_.resetButton, [this] { OnReset(); });
    if (parts_.companionButton)
        OnClick(parts_.companionButton, [this] { OnOpenCompanion(); });
    OnClick(parts_.calculatorButton, [this] { OnCalculator(); });
    OnClick(parts_.aboutButton, [this] { OnAbout(); });
    OnClick(parts_.quitButton, [this] { OnQuit(); });
    // Nothing to print before a calculation.
    parts_.printButton->setEnabled(false);
    OnClick(parts_.printButton, [this] { OnPrintSheet(); });
}

void SolutionForm::OnCheckFigures() {
    chemistry::CheckSignificantFigures(*this);
}

void SolutionForm::OnReset() {
    mazero();
}

void SolutionForm::OnOpenCompanion() {
    if (Form* window = companionWindow_.get())
        window->ShowModal();
}

void SolutionForm::OnCalculator() {
    LaunchCalculator();
}

void SolutionForm::OnAbout() {
    if (Form* window = aboutWindow_.get())
        window->ShowModal();
}

void SolutionForm::OnQuit() {
    close();
}

void SolutionForm::OnPrintSheet() {
    if (sheet_)
        sheets::PrintSheet(*sheet_, this, windows::ShowMessage);
}

void SolutionForm::KeepSheet(tools::Sheet sheet) {
    sheet_ = std::move(sheet);
    parts_.printButton->setEnabled(true);
}

void SolutionForm::DropSheet() {
    sheet_.reset();
    parts_.printButton->setEnabled(false);
}

tools::Values SolutionForm::TypedWithFigures(const ToolFace& face) const {
    tools::Values typed = face.Values();
    typed["p"] = std::to_string(parts_.figures->CommitValue());
    return typed;
}

void SolutionForm::ShowOutcome(ToolFace& face, const tools::Outcome& outcome,
                               const std::optional<tools::Sheet>& sheet) {
    face.Apply(outcome);
    FollowSheet(sheet);
}

void SolutionForm::FollowSheet(const std::optional<tools::Sheet>& sheet) {
    if (sheet)
        KeepSheet(*sheet);
    else
        DropSheet();
}

void SolutionForm::mazero() {
    DropSheet();
    for (QLineEdit* box : parts_.dataBoxes)
        box->clear();
    EmptyResults();
    MemoAppender append(parts_.memo);
    append.Clear();
    for (const QString& line : parts_.resetText)
        append(line);
}

void SolutionForm::verif(const QString& text) {
    chemistry::verif(text.toStdString(), *this);
}

void SolutionForm::EmptyResults() {
    for (QLineEdit* box : parts_.resultBoxes)
        box->clear();
}

int SolutionForm::DataCount() const {
    return static_cast<int>(parts_.checkedData.size());
}

std::string SolutionForm::DataText(int index) const {
    return Text(parts_.checkedData.at(static_cast<std::size_t>(index)));
}

void SolutionForm::EmptyDataBoxes() {
    for (QLineEdit* box : parts_.dataBoxes)
        box->clear();
}

int SolutionForm::SignificantFigures() const {
    // The check reads p twice; each time the box shows what it reads.
    return parts_.figures->CommitValue();
}

void SolutionForm::SetSignificantFigures(int p) {
    parts_.figures->SetValue(p);
}

void SolutionForm::ShowMessage(const std::string& text) {
    windows::ShowMessage(QString::fromStdString(text));
}

void SolutionForm::ShowInformation(const std::string& text) {
    windows::ShowInformation(QString::fromStdString(text));
}

}  // namespace windows
