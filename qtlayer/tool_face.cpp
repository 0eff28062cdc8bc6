#include "qtlayer/tool_face.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <algorithm>
#include <memory>
#include <type_traits>
#include <variant>

#include "qtlayer/form.h"
#include "qtlayer/message_boxes.h"

namespace windows {

QStringList Lines(const std::vector<std::string>& lines) {
    QStringList result;
    for (const std::string& line : lines)
        result.append(QString::fromStdString(line));
    return result;
}

// Like the other getters here, it searches fields_ anew on each call. fields_ is a reference, so
// the vector given to the constructor must outlive this object.
QString FieldTexts::Label(std::string_view id) const {
    return QString::fromStdString(tools::FindField(fields_, id).label);
}
QString FieldTexts::Hint(std::string_view id) const {
    return QString::fromStdString(tools::FindField(fields_, id).hint);
}
QString FieldTexts::Unit(std::string_view id) const {
    return QString::fromStdString(tools::FindField(fields_, id).unit);
}
QString FieldTexts::AccessibleName(std::string_view id) const {
    return QString::fromStdString(tools::FindField(fields_, id).accessibleName);
}
QString FieldTexts::Opening(std::string_view id) const {
    return QString::fromStdString(tools::FindField(fields_, id).text);
}
namespace {

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Takes the look as it is now, so tooltip, description and palette must be set before binding.
// Binding an id again replaces the widget and its stored look.
void ToolFace::Bind(const std::string& id, QWidget* widget) {
    bound_[id] = {widget, widget->toolTip(), widget->accessibleDescription(), widget->palette()};
}

void ToolFace::Bind(const std::string& id, QTableWidget* table, std::vector<Qt::Alignment> columns) {
    Bind(id, static_cast<QWidget*>(table));
    columns_[id] = std::move(columns);
}

void ToolFace::ShowRows(const tools::TableRows& rows) {
    auto* table = qobject_cast<QTableWidget*>(WidgetOf(rows.box));
    if (!table)
        return;
    // A table bound without alignments gets an empty list here, and its cells keep the default
    // alignment.
    const std::vector<Qt::Alignment>& columns = columns_[rows.box];
    // Surplus rows go with their items: after three rows, an outcome with two drops the third. The
    // column count is not touched here, so the window must have set it.
    table->setRowCount(static_cast<int>(rows.rows.size()));
    for (std::size_t row = 0; row < rows.rows.size(); ++row) {
        for (std::size_t column = 0; column < rows.rows[row].size(); ++column) {
            auto* item = new QTableWidgetItem(FromStd(rows.rows[row][column]));
            if (column < columns.size())
                item->setTextAlignment(columns[column]);
            // The table takes ownership of the item and deletes the one it replaces.
            table->setItem(static_cast<int>(row), static_cast<int>(column), item);
        }
    }
}

void ToolFace::ShowText(Bound& bound, QLineEdit* box, const QString& text) {
    // A result may be longer than what a box takes from the keyboard (an
    // equation at 10 figures): the box takes it whole, and its limit for
    // typing is back with the next text that fits it.
    if (bound.maxLength < 0)
        bound.maxLength = box->maxLength();
    const int limit = std::max(bound.maxLength, static_cast<int>(text.size()));
    // Raised before the text, lowered after it: a lower limit would first
    // cut the text it holds, and that cut would read as an edit.
    if (limit >= box->maxLength())
        box->setMaxLength(limit);
    box->setText(text);
    box->setMaxLength(limit);
    // QLineEdit leaves the cursor at the end, and a text longer than the box
    // shows only its end ("02529960053" for "0,002529960053"): its start is
    // shown, but in a box the user is typing in.
    if (box->isReadOnly() || !box->hasFocus())
        box->setCursorPosition(0);
}

// An id never bound and a widget already destroyed both give null, since the QPointer clears
// itself; callers need one check for both.
QWidget* ToolFace::WidgetOf(const std::string& id) const {
    const auto found = bound_.find(id);
    return found == bound_.end() ? nullptr : found->second.widget.data();
}

tools::Values ToolFace::Values() const {
    tools::Values typed;
    for (const auto& [id, bound] : bound_) {
        // Spin boxes, memos and lists fail this cast and get no entry, even though Apply can set
        // their text.
        if (const auto* box = qobject_cast<const QLineEdit*>(bound.widget.data()))
            typed[id] = Text(box);
    }
    return typed;
}

void ToolFace::Apply(const tools::Outcome& outcome) {
    // One appender per memo for the whole outcome: one scroll at the end.
    std::map<std::string, std::unique_ptr<MemoAppender>> appenders;
    for (const tools::Effect& effect : outcome.effects()) {
        std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, tools::BoxText>) {
                    QWidget* widget = WidgetOf(e.box);
                    if (auto* box = qobject_cast<QLineEdit*>(widget))
                        ShowText(bound_[e.box], box, FromStd(e.text));
                    else if (auto* label = qobject_cast<QLabel*>(widget)) {
                        // A label named by its caption (a table's heading) is named by
                        // its new caption too, for a screen reader.
                        const bool namedByText = label->accessibleName() == label->text();
                        label->setText(FromStd(e.text));
                        if (namedByText)
                            label->setAccessibleName(label->text());
                    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
                        memo->setPlainText(FromStd(e.text));
                    else if (auto* list = qobject_cast<QComboBox*>(widget))
                        list->setCurrentText(FromStd(e.text));  // a choice among its items
                    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
                        // A spin box's value is its text (windows::TSpinEdit).
                        if (auto* text = spin->findChild<QLineEdit*>())
                            text->setText(FromStd(e.text));
                    }
                } else if constexpr (std::is_same_v<E, tools::MemoLines>) {
                    auto* memo = qobject_cast<QPlainTextEdit*>(WidgetOf(e.memo));
                    if (!memo)
                        return;
                    std::unique_ptr<MemoAppender>& append = appenders[e.memo];
                    if (!append)
                        append = std::make_unique<MemoAppender>(memo);
                    if (e.replace)
                        append->Clear();
                    for (const std::string& line : e.lines)
                        (*append)(FromStd(line));
                } else if constexpr (std::is_same_v<E, tools::MessageBox>) {
                    switch (e.kind) {
                        case tools::MessageKind::Plain:
                            ShowMessage(FromStd(e.text));
                            break;
                        case tools::MessageKind::Information:
                            ShowInformation(FromStd(e.text));
                            break;
                        case tools::MessageKind::Error:
                            // The text is already the error display's; the rule leaves it as it is.
                            ShowErrorDisplay(FromStd(e.text));
                            break;
                    }
                } else if constexpr (std::is_same_v<E, tools::BoxMark>) {
                    const auto found = bound_.find(e.box);
                    if (found == bound_.end() || !found->second.widget)
                        return;
                    const Bound& b = found->second;
                    if (e.text.empty()) {
                        b.widget->setPalette(b.palette);
                        b.widget->setToolTip(b.hint);
                        b.widget->setAccessibleDescription(b.description);
                    } else {
                        QPalette red = b.palette;
                        red.setColor(QPalette::Text, clRed);
                        b.widget->setPalette(red);
                        b.widget->setToolTip(FromStd(e.text));
                        b.widget->setAccessibleDescription(FromStd(e.text));
                    }
                } else if constexpr (std::is_same_v<E, tools::Enabled>) {
                    if (QWidget* widget = WidgetOf(e.control))
                        widget->setEnabled(e.enabled);
                } else if constexpr (std::is_same_v<E, tools::TableRows>) {
                    ShowRows(e);
                } else if constexpr (std::is_same_v<E, tools::FocusBox>) {
                    QWidget* widget = WidgetOf(e.box);
                    if (!widget)
                        return;
                    widget->setFocus();
                    if (auto* box = qobject_cast<QLineEdit*>(widget))
                        box->selectAll();
                    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
                        spin->selectAll();
                }
            },
            effect);
    }
}

void ToolFace::ForwardEdits(const std::function<tools::Outcome(const std::string& id)>& edited) {
    for (const auto& [id, bound] : bound_) {
        auto* box = qobject_cast<QLineEdit*>(bound.widget.data());
        if (!box)
            continue;
        QObject::connect(box, &QLineEdit::textChanged, box, [this, id = id, edited] { Apply(edited(id)); });
    }
}

}  // namespace windows
