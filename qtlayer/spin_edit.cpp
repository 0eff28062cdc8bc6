#include "qtlayer/spin_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "chemistry/number_text.h"

namespace windows {
namespace {

// The text read as a whole number (as ParseInteger reads it), or nothing.
std::optional<int> ReadWholeNumber(const QString& text) {
    const chemistry::IntegerScan scan = chemistry::ScanInteger(text.toStdString());
    if (scan.errorPosition != 0)
        return std::nullopt;
    return scan.value;
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
    SetRange(0, 0);
}

void TSpinEdit::SetRange(int minValue, int maxValue) {
    minValue_ = minValue;
    maxValue_ = std::max(minValue, maxValue);
    setRange(minValue_, maxValue_);
}

int TSpinEdit::Value() const {
    return ReadWholeNumber(lineEdit()->text()).value_or(minValue_);
}

int TSpinEdit::CheckValue(int value) const {
    return std::clamp(value, minValue_, maxValue_);
}

void TSpinEdit::SetValue(int value) {
    const QString text = QString::fromStdString(chemistry::FormatInteger(CheckValue(value)));
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

int TSpinEdit::CommitValue() {
    // Not the normal form of QAbstractSpinBox: a number inside the range stays
    // as typed ("+5"). A number outside it is brought to the nearer bound; a
    // text that reads as no number (empty, "-", too many digits) shows the
    // minimum that it counts as.
    const std::optional<int> typed = ReadWholeNumber(lineEdit()->text());
    if (typed && outOfRangeKept_)
        return *typed;
    const int value = typed.value_or(minValue_);
    if (!typed || CheckValue(value) != value)
        SetValue(value);
    return CheckValue(value);
}

void TSpinEdit::stepBy(int steps) {
    const std::int64_t stepped = std::int64_t{Value()} + steps;
    SetValue(static_cast<int>(std::clamp<std::int64_t>(stepped, minValue_, maxValue_)));
}

QValidator::State TSpinEdit::validate(QString& /*input*/, int& /*pos*/) const {
    // Typing is filtered key by key; whatever the text holds is read by Value().
    return QValidator::Acceptable;
}

int TSpinEdit::valueFromText(const QString& text) const {
    return CheckValue(ReadWholeNumber(text).value_or(minValue_));
}

QString TSpinEdit::textFromValue(int value) const {
    return QString::fromStdString(chemistry::FormatInteger(value));
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

bool TSpinEdit::IsRefused(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return true;
    const QString typed = event.text();
    if (typed.isEmpty())
        return false;  // a key that types nothing: arrows, Home, Delete...
    const QChar c = typed.front();
    if (c.unicode() < 32 || c.unicode() == 127)
        return false;  // control keys: backspace, Ctrl+V...
    if (c.isDigit() && c.unicode() < 128)
        return false;
    if (c == QLatin1Char('+') || c == QLatin1Char('-'))
        return false;
    return typed != QString::fromStdString(chemistry::DecimalSeparator());
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (IsRefused(*event)) {
        QApplication::beep();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        event->accept();  // only the arrow keys step
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    // Not QAbstractSpinBox's own handling, which would rewrite any text in its
    // normal form.
    CommitValue();
    static_cast<QObject*>(lineEdit())->event(event);
    QWidget::focusOutEvent(event);
    emit editingFinished();
}

}  // namespace windows
