// Waiting, from a test, for a modal window that a press opens: exec() does
// not return while the window is open, so what the test does in it runs from
// the event loop, once the window is there.
//
//   windows::testing::WhenModalShown<QFileDialog>([&](QFileDialog* chooser) {
//       windows::testing::ChooseFile(chooser, folder + "/fiche.pdf");
//   });
//   save->trigger();  // returns once the chooser is accepted
//
// A window that never comes is a test failure that says which window was
// awaited; the modal windows still open then are closed, so that no exec()
// waits for ever. Needs only Qt Widgets and Qt Test (sheets/tests link it
// without the window layer).
#pragma once

#include <QApplication>
#include <QWidget>
#include <functional>

class QFileDialog;

namespace windows::testing {

// How long a test waits for a window or a state before it fails: generous,
// for a machine busy with other work.
inline constexpr int kWaitTimeoutMs = 30000;

// Once the active modal widget is shown and exposed (drawn on its screen) and
// `accepts` it, runs `action` on it from the event loop. `what` names the
// awaited window in the failure.
void WhenModal(std::function<bool(QWidget*)> accepts, std::function<void(QWidget*)> action, const char* what,
               int timeoutMs = kWaitTimeoutMs);

// Once the next modal window is active (QApplication::activeModalWidget(),
// whichever it is: also the one active when this is called), runs `action`
// on it from the event loop.
inline void WhenModalShown(std::function<void(QWidget*)> action, int timeoutMs = kWaitTimeoutMs) {
    WhenModal([](QWidget*) { return true; }, std::move(action), "(any)", timeoutMs);
}

// Once a modal window of class W (a QFileDialog, a QPrintPreviewDialog…) is
// active, runs `action` on it: another modal window active meanwhile (the one
// the press came from) is not taken for it.
template <typename W>
void WhenModalShown(std::function<void(W*)> action, int timeoutMs = kWaitTimeoutMs) {
    WhenModal([](QWidget* modal) { return qobject_cast<W*>(modal) != nullptr; },
              [action = std::move(action)](QWidget* modal) { action(qobject_cast<W*>(modal)); },
              W::staticMetaObject.className(), timeoutMs);
}

// Lets the event loop handle what is queued now: posted events, zero timers
// (a window's QTimer::singleShot(0, ...)) and what they queue in turn;
// returns once two zero timers started after them have run, one after the
// other. What a test reads then is what the window shows once it has done
// what it was asked, and a check that nothing happened waits for no instant.
// False when the event loop did not get there within `timeoutMs`.
bool EventsHandled(int timeoutMs = kWaitTimeoutMs);

// Gives a file dialog `path` as a person does, its folder then the name typed
// in its name field, and accepts it. (QFileDialog::selectFile leaves the name
// field as it is once the field has the focus, which comes when the window
// system activates the dialog: the dialog would then return the name it
// proposed.) False when the dialog has no name field to type in.
bool ChooseFile(QFileDialog* chooser, const QString& path);

}  // namespace windows::testing
