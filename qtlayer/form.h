// Windows built in code from layout tables, and their modal showing.
//
// A window is a windows::Form: a top-level QWidget whose controls sit at
// fixed pixel positions. Its layout is data, a FormDesign: caption, client
// size, colour, font, opening state, and one ControlDesign per control
// (object name, left/top/width/height, caption or text, hint, font, tab
// order, accessible name). Nothing is anchored: when the window is maximised
// every control keeps its designed place and size.
//
// Small screens: the controls live in a client widget (clientArea()) inside a
// scroll area (scrollArea()) that fills the window. The client is at least as
// large as the design's client size and as every control it holds, so
// positions keep their design values (geometry() of a control is relative to
// its parent, the client or a group box). Where the window is smaller (a
// screen of 1024 x 600, a scale factor of 2) its client area scrolls both
// ways: scroll bars, mouse wheel, Page Up/Page Down, and a control that takes
// the keyboard focus is scrolled into view. Where everything fits no scroll
// bar shows. A restored window, and a fixed-size dialog, never exceeds the
// available area of its screen.
//
// How to use it:
//   class TForm5 : public windows::Form {
//   public:
//       TForm5() {
//           Panel1 = windows::MakeControl<QFrame>(this, "Panel1");
//           OKButton = windows::MakeControl<QPushButton>(Panel1 /*or this*/, "OKButton");
//           ApplyDesign(Design());                 // geometry, texts, fonts, tab order...
//           setDefaultButton(OKButton);            // Enter
//           windows::OnClick(OKButton, [this] { setModalResult(mrOk); });
//       }
//       static windows::FormDesign Design() {
//           windows::FormDesign d;
//           d.name = "Form5"; d.caption = "à propos"; d.clientSize = {589, 319};
//           d.border = windows::BorderStyle::Dialog;
//           d.controls = {
//               {.name = "OKButton", .bounds = {263, 228, 75, 25}, .text = "OK", .tabOrder = 1},
//               ...
//           };
//           return d;
//       }
//   };
// Create controls with MakeControl (object name = the control's name), then
// call ApplyDesign once. ControlDesign rows only set what they say; anything
// else (read-only, spin box range, ...) the window sets itself.
//
// Showing: a tool or About window is created once (Application::CreateForm)
// and shown with ShowModal(), which returns when the window is hidden: by
// close() (its "Quitter" button or the title bar's close box, result mrCancel)
// or by setModalResult(mrOk). Hiding keeps the window and its contents for
// the next ShowModal(). Every other window takes no input meanwhile.
// Shown over a dialog (a window that opens in its normal state, which floats
// above the others), a window becomes for that time a dialog of that dialog,
// modal to it, so that every window manager puts it above; once hidden, it
// is again what its design says, and the window it was shown from is raised
// and active again, also where no window manager gives it the keyboard back.
// A screen reader hears a window shown modally, or one that opens in its
// normal state (an About window), as a dialog, and any other (the main
// window) as a frame: see isDialog().
//
// Focus: the tab cycle follows the tab orders of the table (a group box's
// controls take its place in it); a shown window gives the keyboard focus to
// the first control in tab order.
//
// Keys: Enter clicks the focused button, else the default button, if any;
// Escape clicks the cancel button, if any, and otherwise does nothing.
//
// Lengths: every one-line box (a QLineEdit of the table, and the text of a
// spin box) takes at most kBoxMaxLength characters, the few boxes that hold
// more than one datum more (MaxLengthOf). A longer paste, or a longer drop,
// is cut there: the undo history keeps only what the box took, and the box
// says so in its tooltip (CutNotice) until its text changes. Text the program
// sets is cut the same way; no datum or result reaches these lengths.
//
// Fonts: FontSpec heights are character heights in pixels
// (QFont::setPixelSize). "MS Sans Serif" and the other fonts of the original
// design fall back to Liberation Sans (Arial's metrics), then Arial, Nimbus
// Sans, DejaVu Sans.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "tools/field.h"

class QEventLoop;
class QPushButton;
class QScrollArea;

class QLineEdit;
class QPlainTextEdit;

namespace windows {

// The colours of the original design.
inline const QColor clTeal{0x00, 0x80, 0x80};
inline const QColor clRed{0xFF, 0x00, 0x00};
inline const QColor clWindowText{0x00, 0x00, 0x00};

struct FontSpec {
    QString family = QStringLiteral("MS Sans Serif");
    int height = 11;  // character height in pixels
    bool bold = false;
    QColor color = clWindowText;
};

// "MS Sans Serif" of the given character height, as most layout rows want it.
inline FontSpec Font(int height, bool bold = false, QColor color = clWindowText) {
    return FontSpec{.height = height, .bold = bold, .color = color};
}

// The families tried for `family`, in order: itself, then the fallbacks.
QStringList FontFamiliesFor(const QString& family);
// For a family of the original design that is not installed, the first
// installed fallback; otherwise `family` itself. Looked up once per family:
// "MS Sans Serif" -> "Liberation Sans", "Symbol" -> "Symbol".
const QString& InstalledFamilyFor(const QString& family);
// The font that a FontSpec asks for, made once per family, height and weight and then
// shared; its families start at the installed one. The colour is not part
// of a QFont: ApplyDesign sets it in the palette.
QFont MakeFont(const FontSpec& wanted);
// Makes QFont("MS Sans Serif") and the like resolve to the fallbacks too.
// windows::Application calls it at start-up.
void InstallFontFallbacks();

inline constexpr int kNotInTabOrder = -1;

// The longest text of a one-line box, the molar-mass window's formula box,
// the series window's list of concentrations: the tools' (tools/field.h),
// which the page's boxes take too.
inline constexpr int kBoxMaxLength = tools::kBoxMaxLength;
inline constexpr int kFormulaBoxMaxLength = tools::kFormulaBoxMaxLength;
inline constexpr int kListBoxMaxLength = tools::kListBoxMaxLength;

// The maximum length of the one-line box `box` of window `form` (object names).
int MaxLengthOf(const QString& form, const QString& box);

// What a box's tooltip says once a text too long for it was cut:
// "texte coupé : cette case ne prend que 64 caractères".
QString CutNotice(int maxLength);

struct ControlDesign {
    QString name{};                  // object name of an existing child control
    QRect bounds{};                  // left, top, width, height in the parent's client area
    QString text{};                  // caption (label, button, group box) or text (edit, memo)
    QString hint{};                  // shown as a tooltip; names the control for a screen reader
    std::optional<FontSpec> font{};  // nothing: the parent's font
    int tabOrder = kNotInTabOrder;   // order among the siblings
    QString accessibleName{};        // for a control that neither its caption nor its hint names
    bool autoSize = true;            // a label takes the size of its text
};

enum class BorderStyle {
    Sizeable,  // title bar with minimise, maximise and close boxes
    Dialog,    // title bar with a close box only, fixed size
};

struct FormDesign {
    QString name{};  // object name, e.g. "Form1"
    QString caption{};
    QSize clientSize{};  // restored size of the client area
    QColor color = clTeal;
    FontSpec font{};
    bool maximized = false;      // opens maximised; otherwise it is a dialog window
    bool centreOnScreen = true;  // placed at the centre of the screen when restored
    BorderStyle border = BorderStyle::Sizeable;
    std::vector<ControlDesign> controls{};

    // The row of control `name`, to change it (throws std::out_of_range).
    ControlDesign& control(const QString& name);
};

// A new control of class W, child of `parent`, with its object name.
template <typename W>
W* MakeControl(QWidget* parent, const char* name) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

class Form : public QWidget {
    Q_OBJECT

public:
    enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Applies the layout. Every control named in `design` must already be a
    // child (at any depth) of this window; throws std::logic_error otherwise.
    void ApplyDesign(const FormDesign& design);

    // Shows the window modally, above the window it is shown from (the one
    // shown modally, else the active one), and returns its modal result once
    // hidden.
    int ShowModal();
    bool isShownModally() const { return modalLoop_ != nullptr; }
    // A dialog to the user and to a screen reader: a window that opens in its
    // normal state (an About window), or one shown modally over another.
    // Otherwise a frame, like the main window.
    bool isDialog() const;
    // Shows the window as the program's main window (not modal).
    void ShowAsMainWindow();

    // A result other than mrNone ends the modal showing.
    void setModalResult(int result);
    int modalResult() const { return modalResult_; }

    void setDefaultButton(QPushButton* button);
    void setCancelButton(QPushButton* button);

    // Where the controls are: the client widget, and the scroll area that
    // shows it.
    QWidget* clientArea() const { return client_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    // Scrolls the client so that `control` (a control of this window, at any
    // depth) is in sight, whole when the window is large enough.
    void ScrollIntoView(QWidget* control);

    // Showing first bounds the restored size to the available area of the
    // window's screen.
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The restored size: the design's client size, bounded by the available
    // area of the window's screen less the window frame; the window is moved
    // back inside that area when it stands outside.
    void FitToScreen();

    QScrollArea* scrollArea_;
    QWidget* client_;
    QSize designSize_{};
    bool fixedSize_ = false;
    bool shrunk_ = false;  // made smaller than its design by FitToScreen
    QEventLoop* modalLoop_ = nullptr;
    bool dialogByDesign_ = false;
    int modalResult_ = mrNone;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// The text of a box, as the chemistry core takes it (UTF-8).
std::string Text(const QLineEdit* box);

// After a refusal that names the datum of `box`: the keyboard focus in the
// box, its whole text selected, so that the user types the correction over it.
void FocusToCorrect(QLineEdit* box);

// Appends the lines of one press at the end of a memo, after every line it
// holds, and scrolls once, when it goes out of scope (also when the press
// ends on a failure), so that the newest line is wholly in sight, also when
// it wraps. Each line is in the memo as soon as it is appended, so a box
// shown during the press shows the memo as it stands.
//
// The program's own appends are not kept in the memo's undo history (each
// would cost memory for nothing). Qt cannot leave an edit out of the history
// and keep the edits before it, so a memo the user can type into loses the
// history of that typing when the program writes into it: Ctrl+Z undoes the
// user's typing since the program's last writing, never a transcript line.
// A read-only memo keeps no history at all.
//
//   windows::MemoAppender append(Memo1);      // one per press
//   append.Clear();                            // if the press starts afresh
//   append(QStringLiteral("first line"));
//   calculation(..., [&append](const QString& line) { append(line); });
//   // out of scope: one scroll to the newest line
class MemoAppender {
public:
    explicit MemoAppender(QPlainTextEdit* memo);
    ~MemoAppender();
    MemoAppender(const MemoAppender&) = delete;
    MemoAppender& operator=(const MemoAppender&) = delete;

    // Appends one line after the memo's last one (into the empty memo's first line).
    void operator()(const QString& line);
    // Empties the memo.
    void Clear();

private:
    QPlainTextEdit* memo_;
    bool changed_ = false;
};

// Appends one line and shows it: a MemoAppender for a single line.
void AppendMemoLine(QPlainTextEdit* memo, const QString& line);

}  // namespace windows
