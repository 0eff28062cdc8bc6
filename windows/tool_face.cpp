/*
 * Connects tool logic that knows only string ids and standard strings to the Qt widgets of a
 * window. Bind registers a widget under its id, Values reads the line edits back, and Apply
 * carries out the effects of an outcome on the bound widgets, in order. ForwardEdits closes the
 * loop by turning each text change into a new outcome that is applied at once. Widgets must be
 * bound before the other calls can see them, and effects naming an id without a suitable widget
 * are passed over.
 */
#include "windows/tool_face.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>
#include <type_traits>
#include <variant>

#include "windows/form.h"
#include "windows/message_boxes.h"

namespace windows {

// Keeps the order and the empty lines; the input is read as UTF-8.
QStringList Lines(const std::vector<std::string>& lines) {
    QStringList result;
    for (const std::string& line : lines)
        result.append(QString::fromStdString(line));
    return result;
}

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

void ToolFace::Bind(const std::string& id, QWidget* widget) {
    // Besides the widget, this keeps its tooltip, description and palette as they are now, because
    // lifting a mark restores exactly these. Bind once the widget has its normal look. Binding the
    // same id again replaces the entry.
    bound_[id] = {widget, widget->toolTip(), widget->accessibleDescription(), widget->palette()};
}

QWidget* ToolFace::WidgetOf(const std::string& id) const {
    const auto found = bound_.find(id);
    // Null for an id that was never bound, so callers check before use.
    return found == bound_.end() ? nullptr : found->second.widget.data();
}

tools::Values ToolFace::Values() const {
    tools::Values typed;
    for (const auto& [id, bound] : bound_) {
        // Only line edits count as typed input. Labels, memos, combo boxes and spin boxes get no
        // entry, and a null widget fails the cast and is skipped too.
        if (const auto* box = qobject_cast<const QLineEdit*>(bound.widget.data()))
            typed[id] = Text(box);
    }
    return typed;
}

void ToolFace::Apply(const tools::Outcome& outcome) {
    // One appender per memo for the whole outcome: one scroll at the end.
    std::map<std::string, std::unique_ptr<MemoAppender>> appenders;
    for (const tools::Effect& effect : outcome.effects()) {
        // A return inside this visitor leaves only the current effect, and the loop goes on with
        // the next one.
        std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, tools::BoxText>) {
                    QWidget* widget = WidgetOf(e.box);
                    // Once ForwardEdits has connected this box, a setText that changes the text
                    // triggers a nested Apply, which finishes before the next effect here starts.
                    if (auto* box = qobject_cast<QLineEdit*>(widget))
                        box->setText(FromStd(e.text));
                    else if (auto* label = qobject_cast<QLabel*>(widget))
                        label->setText(FromStd(e.text));
                    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
                        memo->setPlainText(FromStd(e.text));
                    else if (auto* choice = qobject_cast<QComboBox*>(widget))
                        choice->setCurrentText(FromStd(e.text));  // the item of that text
                    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
                        // A spin box's value is its text (windows::TSpinEdit).
                        if (auto* text = spin->findChild<QLineEdit*>())
                            text->setText(FromStd(e.text));
                    }
                } else if constexpr (std::is_same_v<E, tools::MemoLines>) {
                    auto* memo = qobject_cast<QPlainTextEdit*>(WidgetOf(e.memo));
                    if (!memo)
                        return;
                    // Created at the first effect for this memo and shared by the later ones. The
                    // reference into the map lets the line below fill the slot in place.
                    std::unique_ptr<MemoAppender>& append = appenders[e.memo];
                    if (!append)
                        append = std::make_unique<MemoAppender>(memo);
                    // Clearing comes before the lines are added, so a replace without lines just
                    // empties the memo. It also drops what earlier effects of this outcome added.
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
                    // An empty text lifts the mark and brings back the look saved by Bind.
                    if (e.text.empty()) {
                        b.widget->setPalette(b.palette);
                        b.widget->setToolTip(b.hint);
                        b.widget->setAccessibleDescription(b.description);
                    } else {
                        // Starts from the saved palette, not the current one, so marking twice
                        // does not build one mark on another.
                        QPalette red = b.palette;
                        red.setColor(QPalette::Text, clRed);
                        b.widget->setPalette(red);
                        b.widget->setToolTip(FromStd(e.text));
                        // The description repeats the tooltip, so that the reason for the mark
                        // does not depend on seeing the colour or hovering.
                        b.widget->setAccessibleDescription(FromStd(e.text));
                    }
                } else if constexpr (std::is_same_v<E, tools::Enabled>) {
                    if (QWidget* widget = WidgetOf(e.control))
                        widget->setEnabled(e.enabled);
                } else if constexpr (std::is_same_v<E, tools::FocusBox>) {
                    QWidget* widget = WidgetOf(e.box);
                    if (!widget)
                        return;
                    widget->setFocus();
                    // Selecting the text lets the user's next typing replace the rejected or old
                    // value.
                    if (auto* box = qobject_cast<QLineEdit*>(widget))
                        box->selectAll();
                }
            },
            effect);
    }
}

void ToolFace::ForwardEdits(const std::function<tools::Outcome(const std::string& id)>& edited) {
    // Connects only the line edits bound so far, so call it after the last Bind. A second call
    // would connect them again and run the callback twice per change.
    for (const auto& [id, bound] : bound_) {
        auto* box = qobject_cast<QLineEdit*>(bound.widget.data());
        if (!box)
            continue;
        // The connection ends with the box, not with this object, so the ToolFace must outlive any
        // edit of its boxes. The id is copied because the loop's reference is gone by the time the
        // signal fires. textChanged also fires for changes made by the program, not only for
        // typing.
        QObject::connect(box, &QLineEdit::textChanged, box,
                         [this, id = id, edited] { Apply(edited(id)); });
    }
}

}  // namespace windows
