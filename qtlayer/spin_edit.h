// A spin box for a small whole number, typed or stepped, as the solution
// window's choice of significant figures needs it.
//
// Its value is its text read as a whole number (ParseInteger), or the minimum
// when the text does not read as one; a text outside the range stays as typed
// until the box loses the keyboard focus, when the value is brought to the
// nearer bound and written back, so that the box shows the value a handler
// reads:
//   range 1..10, text "15"  -> Value() 15; focus leaves -> text "10", Value() 10
//   range 1..10, text "-"   -> Value() 1;  focus leaves -> text "1"
//   range 1..10, text "+5"  -> Value() 5;  focus leaves -> text "+5"
//   SetValue(12)            -> text "10";  SetValue(-3) -> text "1"
// A handler reads the value with CommitValue(), which does at once what
// leaving the box does, so that the value it gets is the one the box shows
// even when the focus never left the box (a screen reader's press action, a
// click that keeps the focus):
//   range 1..10, text "15"  -> CommitValue() 10, text "10"
// A box whose handler refuses a number outside the range in words
// (SetOutOfRangeKept(true)) keeps such a number as typed, on leaving and in
// CommitValue, which gives it unchanged; the arrows still step within it:
//   range 2..12, kept, text "13" -> CommitValue() 13, text "13"
// The arrow buttons, the Up and Down keys and the mouse wheel step the value
// by 1 within the range. Typing accepts digits, "+", "-", the decimal
// separator in force and control keys (backspace, Ctrl+V, ...); any other
// character, and Enter, is refused with a beep.
//
// How to use it:
//   SpinEdit3 = windows::MakeControl<windows::TSpinEdit>(GroupBox3, "SpinEdit3");
//   SpinEdit3->SetRange(1, 10);
//   SpinEdit3->SetValue(2);
//   int p = SpinEdit3->CommitValue();   // what a click handler reads
#pragma once

#include <QSpinBox>

namespace windows {

class TSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    void SetRange(int minValue, int maxValue);
    // Whether a whole number outside the range stays as typed (see above).
    void SetOutOfRangeKept(bool kept) { outOfRangeKept_ = kept; }

    // The text read as a whole number; MinValue() when it does not read as one.
    int Value() const;
    // Brings `value` into the range and writes it as the text.
    void SetValue(int value);
    // Brings the text into the range as leaving the box does, and gives the
    // value: the one the box then shows.
    int CommitValue();

    // `value` brought to the nearer bound of the range.
    int CheckValue(int value) const;

    // The arrow buttons, Up/Down keys and wheel: the value plus `steps`, brought into the range.
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // A character that typing refuses (Enter included).
    static bool IsRefused(const QKeyEvent& event);

    int minValue_ = 0;
    int maxValue_ = 0;
    bool outOfRangeKept_ = false;
};

}  // namespace windows
