#include "qtlayer/tests/support/window_test_support.h"

#include <QApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "qtlayer/form.h"

namespace windows::testing {

MessageRecorder::MessageRecorder() : previous_(SetMessageBoxes(this)) {}

MessageRecorder::~MessageRecorder() {
    SetMessageBoxes(previous_);
}

void MessageRecorder::show(const ModalMessage& message) {
    messages_.append(message);
    if (onShow)
        onShow(message);
}

bool MessageRecorder::ask(const ModalQuestion& question) {
    questions_.append(question);
    return answer;
}

QStringList MessageRecorder::texts() const {
    QStringList texts;
    for (const ModalMessage& message : messages_)
        texts.append(message.text);
    return texts;
}

QList<QWidget*> TabCycle(QWidget* start, int steps) {
    QWidget* window = start->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window, windows::testing::kWaitTimeoutMs))
        return {};
    start->setFocus(Qt::OtherFocusReason);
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
    return memo->toPlainText().split(QLatin1Char('\n'));
}

namespace {

QString Described(const QWidget* control, const QWidget* client) {
    const QRect area(control->mapTo(client, QPoint(0, 0)), control->size());
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(control->objectName())
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
}

}  // namespace

bool ShowOn(windows::Form* form, bool maximised) {
    QScreen* screen = QGuiApplication::primaryScreen();
    form->hide();
    form->setWindowState(Qt::WindowNoState);
    form->move(screen->availableGeometry().topLeft() + QPoint(10, 10));
    if (maximised)
        form->showMaximized();
    else
        form->showNormal();
    form->activateWindow();
    const bool shown = QTest::qWaitForWindowExposed(form, kWaitTimeoutMs) &&
                       QTest::qWaitForWindowActive(form, kWaitTimeoutMs);
    // The scroll area lays itself out again from a zero timer of the shown form.
    return shown && EventsHandled() && form->screen() == screen;
}

QList<QWidget*> DesignedControls(const windows::Form* form) {
    QList<QWidget*> controls;
    for (QWidget* widget : form->clientArea()->findChildren<QWidget*>()) {
        bool designed = !widget->objectName().isEmpty();
        for (const QWidget* up = widget; designed && up != form->clientArea(); up = up->parentWidget())
            designed = !up->objectName().startsWith(QStringLiteral("qt_"));
        if (designed)
            controls.append(widget);
    }
    return controls;
}

bool InSight(const windows::Form* form, const QWidget* control) {
    const QWidget* view = form->scrollArea()->viewport();
    const QRect area(control->mapTo(view, QPoint(0, 0)), control->size());
    if (area.width() <= view->width() && area.height() <= view->height())
        return view->rect().contains(area);
    return view->rect().contains(area.topLeft());
}

QStringList ControlsOutOfReach(const windows::Form* form) {
    QStringList out;
    const QWidget* client = form->clientArea();
    const QScrollArea* scroll = form->scrollArea();
    const QSize view = scroll->viewport()->size();
    // The bars (shown only when needed) reach the client's far edges.
    const QScrollBar* bars[] = {scroll->horizontalScrollBar(), scroll->verticalScrollBar()};
    const int beyond[] = {client->width() - view.width(), client->height() - view.height()};
    for (int k = 0; k < 2; ++k) {
        const bool needed = beyond[k] > 0;
        if (needed != bars[k]->isVisible() || (needed && bars[k]->maximum() < beyond[k]))
            out << QStringLiteral("%1 scroll bar: %2 pixels beyond the view, range %3, %4 (client %5x%6)")
                       .arg(k == 0 ? "horizontal" : "vertical")
                       .arg(beyond[k])
                       .arg(bars[k]->maximum())
                       .arg(bars[k]->isVisible() ? "shown" : "hidden")
                       .arg(client->width())
                       .arg(client->height());
    }
    for (const QWidget* control : DesignedControls(form)) {
        const QRect area(control->mapTo(client, QPoint(0, 0)), control->size());
        if (!client->rect().contains(area))
            out << Described(control, client);
    }
    if (const QScreen* screen = form->screen(); !screen->availableGeometry().contains(form->frameGeometry()))
        out << QStringLiteral("the window is larger than its screen: %1,%2 %3x%4 in %5,%6 %7x%8")
                   .arg(form->frameGeometry().x())
                   .arg(form->frameGeometry().y())
                   .arg(form->frameGeometry().width())
                   .arg(form->frameGeometry().height())
                   .arg(screen->availableGeometry().x())
                   .arg(screen->availableGeometry().y())
                   .arg(screen->availableGeometry().width())
                   .arg(screen->availableGeometry().height());
    return out;
}

QStringList FocusedControlsOutOfSight(windows::Form* form, int steps) {
    QStringList out;
    QWidget* first = form->nextInFocusChain();
    while (first && first != form && !(first->focusPolicy() & Qt::TabFocus && first->isVisibleTo(form)))
        first = first->nextInFocusChain();
    first->setFocus(Qt::TabFocusReason);
    for (int k = 0; k <= steps; ++k) {
        QWidget* focused = QApplication::focusWidget();
        while (focused && focused->parentWidget() && focused->parentWidget()->focusProxy() == focused)
            focused = focused->parentWidget();
        if (focused == form)
            break;  // no control takes the focus
        if (!focused || !InSight(form, focused))
            out << (focused ? Described(focused, form->clientArea()) : QStringLiteral("(no focus)"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return out;
}

QStringList ClippedControls(const windows::Form* form, const QStringList& names, QSize clientSize) {
    QStringList out;
    const QRect client(QPoint(0, 0), clientSize);
    for (const QString& name : names) {
        const auto* control = form->findChild<QWidget*>(name);
        if (!control) {
            out << name + QStringLiteral(" (missing)");
            continue;
        }
        const QRect area(control->mapTo(form->clientArea(), QPoint(0, 0)), control->size());
        if (!control->parentWidget()->rect().contains(control->geometry()) || !client.contains(area))
            out << Described(control, form->clientArea());
    }
    return out;
}

void RunTour(std::vector<TourStep> steps) {
    if (steps.empty())
        return;
    TourStep first = std::move(steps.front());
    steps.erase(steps.begin());
    QTimer::singleShot(first.delayMs, qApp,
                       [action = std::move(first.action), rest = std::move(steps)]() mutable {
                           RunTour(std::move(rest));  // before the action, which may wait in a modal window
                           action();
                       });
}

bool SaveScreen(const QString& path) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(path, "PNG");
}

}  // namespace windows::testing
