// Helpers for widget tests of the programs' windows.
//
//   windows::testing::MessageRecorder boxes;          // no box appears while it lives
//   QTest::mouseClick(form.Button2, Qt::LeftButton);
//   QCOMPARE(boxes.texts(), QStringList{"'x' is not a valid integer value."});
//
//   windows::testing::WhenModalShown([](QWidget* w) { w->close(); });
//   form.Button4Click();                             // returns once the timer closed it
//
// Link the target window_test_support. A test of the application's default
// error display needs a windows::Application: write the test's own main()
// with WINDOW_TEST_MAIN(TestClass, "Title") instead of QTEST_MAIN.
#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <vector>

#include "qtlayer/application.h"
#include "qtlayer/message_boxes.h"
#include "qtlayer/tests/support/modal_wait.h"

class QPlainTextEdit;
class QWidget;

namespace windows {
class Form;
}

namespace windows::testing {

// Records every box instead of showing it; restores the previous boxes when destroyed.
class MessageRecorder final : public MessageBoxes {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void show(const ModalMessage& message) override;
    // Records the question and gives `answer` (true: its `replace` button).
    bool ask(const ModalQuestion& question) override;

    const QList<ModalMessage>& messages() const { return messages_; }
    const QList<ModalQuestion>& questions() const { return questions_; }
    bool answer = false;
    QStringList texts() const;
    void clear() { messages_.clear(); }

    // Runs when a box is "shown", before show() returns (for a box that opens
    // during another one's action).
    std::function<void(const ModalMessage&)> onShow;

private:
    MessageBoxes* previous_;
    QList<ModalMessage> messages_;
    QList<ModalQuestion> questions_;
};

// WhenModalShown, ChooseFile and kWaitTimeoutMs: modal_wait.h.

// Gives `start` the keyboard focus in its shown window, presses Tab `steps`
// times, and returns `start` followed by each control the focus went to.
QList<QWidget*> TabCycle(QWidget* start, int steps);

// The overlaps of `controls` with one another and with the other controls
// of their parents, each as "Edit13/Button5"; empty when each has its own place.
QStringList Overlaps(const QList<QWidget*>& controls);

// What a screen reader is told a control or window is.
QAccessible::Role RoleOf(QWidget* widget);

// The lines of a memo, as the user sees them.
QStringList MemoLines(const QPlainTextEdit* memo);

// Layout on small and large screens (run on the offscreen platform with a
// screen configuration such as windows/tests/screen_1024x600.json):
//   QVERIFY(ShowOn(&form, /*maximised=*/true));
//   QCOMPARE(ControlsOutOfReach(&form).join("; "), QString());
// Shows `form` on the primary screen, maximised or in its restored size,
// active and exposed.
bool ShowOn(windows::Form* form, bool maximised);
// The controls of a window's design: every widget of its client area but Qt's own inner ones.
QList<QWidget*> DesignedControls(const windows::Form* form);
// Whether `control` is in sight in its window's scrolled view: whole when it
// fits the view, else its top left corner.
bool InSight(const windows::Form* form, const QWidget* control);
// The controls that the scroll bars cannot bring into sight (they stand
// outside the scrolled area, or the bars stop short of it), each as
// "Label7 (648,236 249x96)"; also when the window is larger than its screen.
QStringList ControlsOutOfReach(const windows::Form* form);
// Tabs `steps` times from the first control of the tab cycle and names each
// focused control that is not in sight.
QStringList FocusedControlsOutOfSight(windows::Form* form, int steps);
// Among `names`, the controls that stand outside their parent or outside the
// design's client area `clientSize`.
QStringList ClippedControls(const windows::Form* form, const QStringList& names, QSize clientSize);

// A tour of a program's windows for its screenshots (docs/screenshots.sh):
// each step runs `delayMs` after the one before it started, also while that
// one waits in a modal window it opened.
struct TourStep {
    int delayMs;
    std::function<void()> action;
};
// Schedules the steps; the event loop runs them.
void RunTour(std::vector<TourStep> steps);
// Saves the whole screen, window frames included, to `path` (PNG).
bool SaveScreen(const QString& path);

}  // namespace windows::testing

// A test main() that runs `TestClass` under a windows::Application titled
// `title`, on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#define WINDOW_TEST_MAIN(TestClass, title)                           \
    int main(int argc, char** argv) {                                \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {         \
            qputenv("QT_QPA_PLATFORM", "offscreen");                 \
        }                                                            \
        windows::Application app(argc, argv, QStringLiteral(title)); \
        TestClass test;                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                   \
        return QTest::qExec(&test, argc, argv);                      \
    }
