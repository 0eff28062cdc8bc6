// A window as the face of a tool (tools/): the tool's field ids bound to the
// window's widgets, the boxes' texts read for a press, and each outcome the
// tool returns applied in order.
//
//   windows::ToolFace face;
//   face.Bind("symbol-1", Edit1);      // a box: its text, its mark
//   face.Bind("memo", Memo1);          // a memo: its lines
//   face.Bind("print", Button6);       // a control: enabled or not, the focus
//   face.Bind("table", standardsTable, {Qt::AlignRight | Qt::AlignVCenter, ...});   // its rows, cells
//   aligned windows::OnClick(Button2, [this] { face_.Apply(tool_.Validate(face_.Values())); });
//   face.ForwardEdits([this](const std::string& id) { return tool_.Edited(id); });
//
// Apply shows the effects one after the other: a box's text (QLineEdit,
// QLabel, whose accessible name follows when it was its caption, QPlainTextEdit, the text of a spin box, the
// item of a list; a QLineEdit takes the text whole, however long its limit for typing, and shows its start
// but while the user types in it), memo lines (one scroll to the newest line once the outcome is applied), a
// modal message box (what comes after it is applied once it is closed), a mark (the box's text in red, the
// mark as its tooltip and accessible description; taken away, the box's own are back), an enabled state, the
// focus with the box's text selected, a table's rows (read-only cells, each column aligned as bound).
#pragma once

#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <Qt>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/field.h"
#include "tools/outcome.h"

class QLineEdit;
class QTableWidget;

namespace windows {

// A tool's lines (a help text, a reasoning) as a window's memo takes them.
QStringList Lines(const std::vector<std::string>& lines);

// The texts of a tool's fields as a window's layout table takes them:
//   const windows::FieldTexts texts(tools::SolutionTool::Fields());
//   {.name = "Label21", .text = texts.Label("volume"), ...}
class FieldTexts {
public:
    explicit FieldTexts(const std::vector<tools::Field>& fields) : fields_(fields) {}

    QString Label(std::string_view id) const;
    QString Hint(std::string_view id) const;
    QString Unit(std::string_view id) const;
    QString AccessibleName(std::string_view id) const;
    QString Opening(std::string_view id) const;  // the box's text when the window opens

private:
    const std::vector<tools::Field>& fields_;
};

class ToolFace {
public:
    // Binds `id` to `widget`; a box's tooltip, description and palette are
    // what it shows again when its mark is taken away.
    void Bind(const std::string& id, QWidget* widget);
    // Binds `id` to a table whose cells take `columns`' alignments, column by column.
    void Bind(const std::string& id, QTableWidget* table, std::vector<Qt::Alignment> columns);

    // The text of every bound text box (QLineEdit), by id.
    tools::Values Values() const;

    void Apply(const tools::Outcome& outcome);

    // A change of a bound text box's text, typed or set, goes to `edited`;
    // what it returns is applied.
    void ForwardEdits(const std::function<tools::Outcome(const std::string& id)>& edited);

private:
    struct Bound {
        QPointer<QWidget> widget;
        QString hint;
        QString description;
        QPalette palette;
        int maxLength = -1;  // a QLineEdit's limit for typing, read when the tool first sets its text
    };
    QWidget* WidgetOf(const std::string& id) const;
    static void ShowText(Bound& bound, QLineEdit* box, const QString& text);
    void ShowRows(const tools::TableRows& table);

    std::map<std::string, Bound> bound_;
    std::map<std::string, std::vector<Qt::Alignment>> columns_;
};

}  // namespace windows
