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

#include "windows/application.h"
#include "windows/message_boxes.h"

class QPlainTextEdit;
class QWidget;

namespace windows::testing {

// Records every box instead of showing it; restores the previous boxes when destroyed.
class MessageRecorder final : public MessageBoxes {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void show(const ModalMessage& message) override;

    const QList<ModalMessage>& messages() const { return messages_; }
    QStringList texts() const;
    void clear() { messages_.clear(); }

    // Runs when a box is "shown", before show() returns (for a box that opens
    // during another one's action).
    std::function<void(const ModalMessage&)> onShow;

private:
    MessageBoxes* previous_;
    QList<ModalMessage> messages_;
};

// Once the next modal window is active (QApplication::activeModalWidget()),
// runs `action` on it from the event loop. Gives up after `timeoutMs`.
void WhenModalShown(std::function<void(QWidget*)> action, int timeoutMs = 5000);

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
