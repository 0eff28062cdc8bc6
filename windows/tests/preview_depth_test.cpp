// The print preview three modal windows deep, on a real X display with a
// window manager (run by under_window_manager.sh, under matchbox): the
// dilution modal over the menu, the bottle's label over the dilution, "calculer M"
// (the molar-mass window) over the label, then "imprimer la fiche". The
// preview paints its page, has the keyboard, closes with Escape, and each
// window below gets the keyboard back in turn; so does the molar-mass window
// after a message box shown over it. Where two windows of the chain
// are modal to the whole program, the window manager and Qt hand the keyboard
// back and forth between them without end: the preview never paints, Escape
// is lost, and the event loop is so busy that the test ends by its time-out.

#include <QApplication>
#include <QDeadlineTimer>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "windows/bottle_label.h"
#include "windows/dilu07.h"
#include "windows/massamole7.h"
#include "windows/utilit7.h"

namespace {

// Runs `step` from the event loop once `ready` holds (polled every 20 ms),
// also while a modal window it waits for runs its own loop; once `timeoutMs`
// have passed on the clock (however few times a busy loop ran the timer),
// runs `gaveUp` instead.
void When(std::function<bool()> ready, std::function<void()> step, std::function<void()> gaveUp,
          int timeoutMs = 20000) {
    auto* timer = new QTimer(qApp);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        const bool now = ready();
        if (!now && !deadline.hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        (now ? step : gaveUp)();
    });
    timer->start(20);
}

// Counts the paintings of a widget.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

bool Active(QWidget* window) {
    return window && window->isVisible() && QGuiApplication::focusWindow() == window->windowHandle();
}

}  // namespace

// The menu, the dilution modal over it, the bottle's label over the
// dilution and the molar-mass window over the label, each opened once the
// one below it has the keyboard, as a user's clicks would.
class ThreeDeep {
public:
    ThreeDeep() {
        menu.setDilutionWindow(&dilution);
        dilution.setBottleLabelDialog(windows::Deferred<BottleLabelDialog>([this] { return &label; }));
        label.setMolarMassWindow(&molarMass);
    }

    // What to do when a step never comes: said, and whatever is open closed,
    // so that the test ends.
    std::function<void()> Fail(const QString& what) {
        return [this, what] {
            failures << what;
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        };
    }

    // Opens the chain and runs `atMolarMass` once the molar-mass window has
    // the keyboard; returns when the dilution window is closed again.
    void Run(std::function<void()> atMolarMass) {
        menu.ShowAsMainWindow();
        if (!QTest::qWaitForWindowActive(&menu)) {
            failures << "the menu never became active";
            return;
        }
        When([this] { return Active(&dilution); }, [this] { dilution.bottleLabel->click(); },
             Fail("the dilution window never became active"));
        When([this] { return Active(&label); }, [this] { label.computeMolarMass->click(); },
             Fail("the bottle's label never became active"));
        When([this] { return Active(&molarMass); }, atMolarMass,
             Fail("the molar-mass window never became active"));
        menu.Button46Click();  // "préparer une solution par dilution": returns once closed
    }

    // Back down the chain, each window with the keyboard in turn.
    void CloseDown() {
        When([this] { return Active(&molarMass); }, [this] { molarMass.Button3->click(); },
             Fail("the molar-mass window did not get the keyboard back"));
        When([this] { return Active(&label); }, [this] { label.cancel->click(); },
             Fail("the bottle's label did not get the keyboard back"));
        When([this] { return Active(&dilution); }, [this] { dilution.Button62->click(); },
             Fail("the dilution window did not get the keyboard back"));
        When([this] { return Active(&menu); }, [this] { menuBack = true; },
             Fail("the menu did not get the keyboard back"));
    }

    TForm4 menu;
    TForm6 dilution;
    BottleLabelDialog label;
    TForm1 molarMass;
    QStringList failures;
    bool menuBack = false;
};

class PreviewDepthTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        chemistry::FillElementTable();
        chemistry::SetDecimalSeparator(".");
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display with a window manager (under_window_manager.sh)");
    }

    void the_preview_three_modal_windows_deep_paints_and_closes_with_escape() {
        windows::testing::MessageRecorder boxes;
        ThreeDeep chain;
        QPointer<QPrintPreviewDialog> preview;
        PaintCounter* pagePaints = nullptr;
        bool previewClosed = false;
        chain.Run([&] {
            chain.molarMass.Button2->click();  // "VALIDER": the formula it opens on
            When(
                [&] {
                    preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
                    if (!preview || !preview->isVisible())
                        return false;
                    auto* pages = preview->findChild<QPrintPreviewWidget*>();
                    auto* view = pages ? pages->findChild<QGraphicsView*>() : nullptr;
                    if (view && !pagePaints) {
                        // Counted from now on, and asked for once more: the
                        // first painting may have come already.
                        pagePaints = new PaintCounter(view->viewport());
                        view->viewport()->update();
                    }
                    return pages && pages->pageCount() == 1 && pagePaints && pagePaints->count > 0 &&
                           Active(preview);
                },
                [&] {
                    // Escape, to the widget that holds the keyboard.
                    QWidget* focused = QApplication::focusWidget();
                    QTest::keyClick(focused ? focused : preview.data(), Qt::Key_Escape);
                    When([&] { return !preview || !preview->isVisible(); },
                         [&] {
                             previewClosed = true;
                             chain.CloseDown();
                         },
                         chain.Fail("Escape did not close the preview"));
                },
                [&] {
                    // What was missing, for the message.
                    auto* pages = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
                    const QWindow* focus = QGuiApplication::focusWindow();
                    chain.Fail(
                        QStringLiteral("the preview never painted its page with the keyboard (pages %1, "
                                       "paintings %2, keyboard in «%3»)")
                            .arg(pages ? pages->pageCount() : -1)
                            .arg(pagePaints ? pagePaints->count : -1)
                            .arg(focus ? focus->title() : QString()))();
                });
            chain.molarMass.Button6->click();  // "imprimer la fiche": returns once the preview is closed
        });
        QTRY_VERIFY_WITH_TIMEOUT(chain.menuBack || !chain.failures.isEmpty(), 30000);
        QVERIFY2(chain.failures.isEmpty(), qPrintable(chain.failures.join("; ")));
        QVERIFY(previewClosed);
        QCOMPARE(boxes.texts(), QStringList());
    }

    // The error display shown three deep, closed with Escape, gives the
    // keyboard back to the molar-mass window, not to the label below it.
    void a_message_box_three_deep_gives_the_keyboard_back_to_its_window() {
        ThreeDeep chain;
        QString shown;
        chain.Run([&] {
            chain.molarMass.Edit2->setText(QStringLiteral("x"));  // a count that cannot be read
            When(
                [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    return box && Active(box);
                },
                [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    shown = box->text();
                    QTest::keyClick(box, Qt::Key_Escape);
                    chain.CloseDown();
                },
                chain.Fail("the error display never had the keyboard"));
            chain.molarMass.Button2->click();  // "VALIDER": returns once the box is closed
        });
        QTRY_VERIFY_WITH_TIMEOUT(chain.menuBack || !chain.failures.isEmpty(), 30000);
        QVERIFY2(chain.failures.isEmpty(), qPrintable(chain.failures.join("; ")));
        QCOMPARE(shown, QStringLiteral("'x' is not a valid integer value."));
    }
};

WINDOW_TEST_MAIN(PreviewDepthTest, "Vialune 1.7")
#include "preview_depth_test.moc"
