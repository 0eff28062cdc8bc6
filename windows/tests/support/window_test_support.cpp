/*
 * Support code for tests that drive real widgets: it records message boxes, acts on modal windows
 * from inside their event loop, and reads focus order, overlaps, accessible roles and memo lines.
 * The recorder works by swapping itself in as the current message boxes, while the other helpers
 * are free functions that query Qt directly. Call WhenModalShown before the action that opens the
 * window, since that action may block until the window closes.
 */
#include "windows/tests/support/window_test_support.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace windows::testing {

// The one call both installs this recorder and yields the one it replaces. Nested recorders must
// therefore die in reverse order, or a dead one is put back.
MessageRecorder::MessageRecorder() : previous_(SetMessageBoxes(this)) {}

MessageRecorder::~MessageRecorder() {
    SetMessageBoxes(previous_);
}

void MessageRecorder::show(const ModalMessage& message) {
    // Stored before onShow runs, so a callback reading texts() finds this message, and any box it
    // opens is listed after it.
    messages_.append(message);
    if (onShow)
        onShow(message);
}

QStringList MessageRecorder::texts() const {
    QStringList texts;
    for (const ModalMessage& message : messages_)
        texts.append(message.text);
    return texts;
}

void WhenModalShown(std::function<void(QWidget*)> action, int timeoutMs) {
    auto* timer = new QTimer(qApp);
    // Counts 10 ms ticks: 5000 ms gives 500. It is shared because a non-mutable lambda could not
    // decrement its own copy.
    auto remaining = std::make_shared<int>(timeoutMs / 10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, remaining, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->deleteLater();
            // Stopped before the action, which may run the event loop itself and would otherwise
            // be started again on the same window.
            timer->stop();
            action(modal);
        } else if (--*remaining <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

QList<QWidget*> TabCycle(QWidget* start, int steps) {
    QWidget* window = start->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Without an active window there may be no focus widget to press Tab on, so the result is an
    // empty list.
    if (!QTest::qWaitForWindowActive(window))
        return {};
    start->setFocus(Qt::OtherFocusReason);
    // The first entry is where the focus really landed. With the later ones the list has steps + 1
    // entries.
    QList<QWidget*> cycle{QApplication::focusWidget()};
    while (steps-- > 0) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        cycle.append(QApplication::focusWidget());
    }
    return cycle;
}

QStringList Overlaps(const QList<QWidget*>& controls) {
    QStringList overlaps;
    for (int k = 0; k < controls.size(); ++k) {
        QWidget* control = controls[k];
        for (QWidget* other : control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Skips the control itself and pairs already reported: with siblings 0 and 2
            // overlapping, only k = 0 adds them. A sibling outside the list has index -1 and is
            // compared each time.
            const bool checkedBefore = controls.indexOf(other) >= 0 && controls.indexOf(other) <= k;
            if (!checkedBefore && other->geometry().intersects(control->geometry()))
                overlaps << control->objectName() + "/" + other->objectName();
        }
    }
    return overlaps;
}

QAccessible::Role RoleOf(QWidget* widget) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
    return access ? access->role() : QAccessible::NoRole;
}

QStringList MemoLines(const QPlainTextEdit* memo) {
    // An empty memo gives one empty line, not an empty list.
    return memo->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace windows::testing
