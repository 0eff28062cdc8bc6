#include "qtlayer/tests/support/modal_wait.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace windows::testing {

namespace {

// Closes the modal windows still open, the top one first, each as its Escape would.
void CloseModalWindows() {
    for (int k = 0; k < 16; ++k) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

// The test function running and its data row, the one a wait belongs to.
QByteArray CurrentTest() {
    const char* function = QTest::currentTestFunction();
    const char* row = QTest::currentDataTag();
    return QByteArray(function ? function : "") + "(" + (row ? row : "") + ")";
}

}  // namespace

void WhenModal(std::function<bool(QWidget*)> accepts, std::function<void(QWidget*)> action, const char* what,
               int timeoutMs) {
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    const QByteArray awaited(what);
    const QByteArray test = CurrentTest();
    QObject::connect(
        timer, &QTimer::timeout, timer,
        [timer, clock, timeoutMs, awaited, test, accepts = std::move(accepts), action = std::move(action)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (test != CurrentTest()) {
                // The test that waited is over: its own checks told what it missed.
                timer->stop();
                timer->deleteLater();
                qWarning("%s awaited a modal window %s that never came", test.constData(),
                         awaited.constData());
            } else if (modal && modal->isVisible() && modal->windowHandle() &&
                       modal->windowHandle()->isExposed() && accepts(modal)) {
                timer->stop();
                timer->deleteLater();
                action(modal);
            } else if (clock->elapsed() > timeoutMs) {
                timer->stop();
                timer->deleteLater();
                const QByteArray message =
                    "no modal window " + awaited + " was shown within " + QByteArray::number(timeoutMs) +
                    " ms (the active modal window: " +
                    (modal ? QByteArray(modal->metaObject()->className()) + " " + modal->objectName().toUtf8()
                           : QByteArray("none")) +
                    ")";
                QTest::qFail(message.constData(), __FILE__, __LINE__);
                CloseModalWindows();
            }
        });
    timer->start(10);
}

bool EventsHandled(int timeoutMs) {
    for (int turn = 0; turn < 2; ++turn) {
        auto ran = std::make_shared<bool>(false);
        QTimer::singleShot(0, qApp, [ran] { *ran = true; });
        if (!QTest::qWaitFor([ran] { return *ran; }, timeoutMs))
            return false;
    }
    return true;
}

bool ChooseFile(QFileDialog* chooser, const QString& path) {
    auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) {
        chooser->reject();
        return false;
    }
    const QFileInfo file(path);
    chooser->setDirectory(file.absolutePath());
    name->setText(file.fileName());
    static_cast<QDialog*>(chooser)->accept();  // QFileDialog::accept, as its button
    return true;
}

}  // namespace windows::testing
