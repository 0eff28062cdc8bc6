// The three kinds of modal box the programs show, each with one "OK" button
// that is both the default and the cancel button (and a question box with
// two, AskQuestion):
//   - the plain message box: the application's title, no icon;
//   - the information box: the title "Information", the information icon;
//   - the default error display: the application's title, the stop icon,
//     the failure's message with "." appended when its last character sorts
//     after "." (see ErrorDisplayText).
//
// How to use it:
//   windows::ShowMessage(QStringLiteral("attention erreur"));   // plain box
//   windows::ShowInformation(text);                             // information box
//   if (windows::AskQuestion(text, "remplacer le tableau", "garder les mesures")) ...
// The error display is shown by the application itself for a failure that no
// handler catches (see application.h); code does not call it directly.
//
// Every box goes through one MessageBoxes object. By default it shows real,
// modal QMessageBoxes, centred on the screen of the active window, whose text
// wraps at half that screen's width; for a screen reader the icon is named
// ("erreur", "information") and the text is the box's description. A test
// installs its own (see qtlayer/tests/support/window_test_support.h,
// MessageRecorder) to read what the user would read without any box appearing.
#pragma once

#include <QString>

namespace windows {

enum class MessageKind {
    Plain,        // the application's title, no icon
    Information,  // "Information", information icon
    Error,        // the application's default error display: title, stop icon
};

// One box as the user sees it.
struct ModalMessage {
    MessageKind kind = MessageKind::Plain;
    QString title;
    QString text;

    friend bool operator==(const ModalMessage&, const ModalMessage&) = default;
};

// A question with two answers, asked before a change that would lose what
// the user typed: the plain box's title, the question as its text, the
// answer that goes ahead (`replace`) and the one that keeps what was typed
// (`keep`), which Enter, Escape and the close box give.
struct ModalQuestion {
    QString title;
    QString text;
    QString replace;
    QString keep;

    friend bool operator==(const ModalQuestion&, const ModalQuestion&) = default;
};

// Where boxes go. show() returns when the user has dismissed the box, ask()
// when they have answered: true for `replace`.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void show(const ModalMessage& message) = 0;
    // Boxes that ask nothing keep what was typed.
    virtual bool ask(const ModalQuestion& question) {
        show(ModalMessage{MessageKind::Plain, question.title, question.text});
        return false;
    }
};

// Replaces the object that shows the boxes; nullptr restores the real boxes.
// Returns the one that was in place (nullptr for the real boxes).
MessageBoxes* SetMessageBoxes(MessageBoxes* boxes);

// The plain message box, titled with the application's title.
void ShowMessage(const QString& text);
// The information box.
void ShowInformation(const QString& text);
// The question box, titled with the application's title: true when the
// user chose `replace`, false for `keep` (the default and Escape's button).
bool AskQuestion(const QString& text, const QString& replace, const QString& keep);
// The default error display for a failure with this message. Reserved for
// the application's central handling of uncaught failures.
void ShowErrorDisplay(const QString& failureMessage);

// The text of the error display: the message, with "." appended when its last
// character sorts after "." ("'x' is not a valid integer value" gets a final
// ".", "Floating point overflow" too; a message ending in "." or ")" or a
// blank keeps its ending). An empty message stays empty. The rule is the
// core's chemistry::ErrorDisplayText, which the web pages show too.
QString ErrorDisplayText(const QString& failureMessage);

// The title of the plain and error boxes: the application's title.
QString ApplicationTitle();

}  // namespace windows
