// The print preview three modal windows deep, on a real X display with a
// window manager (run by under_window_manager.sh, under matchbox): the
// dilution modal over the menu, the bottle's label over the dilution, "calculer M"
// (the molar-mass window) over the label, then "imprimer la fiche". The
// preview paints its page, has the keyboard, closes with Escape, and each
// window below gets the keyboard back in turn. Where two windows of the chain
// are modal to the whole program, the window manager and Qt hand the keyboard
// back and forth between them without end: the preview never paints, Escape
// is lost, and the event loop is so busy that the test ends by its time-out.

#include <QApplication>
#include <QDeadlineTimer>
#include <QGraphicsView>
#include <QGuiApplication>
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
        TForm4 menu;
        TForm6 dilution;
        BottleLabelDialog label;
        TForm1 molarMass;
        menu.setDilutionWindow(&dilution);
        dilution.setBottleLabelDialog(windows::Deferred<BottleLabelDialog>([&label] { return &label; }));
        label.setMolarMassWindow(&molarMass);
        menu.ShowAsMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));

        QStringList failures;
        const auto fail = [&failures](const QString& what) {
            return [&failures, what] {
                failures << what;
                // Unwinds whatever is open, so that the test ends.
                while (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            };
        };
        QPointer<QPrintPreviewDialog> preview;
        PaintCounter* pagePaints = nullptr;
        bool previewClosed = false;
        bool menuBack = false;

        // The dilution over the menu, the label over the dilution, the
        // molar-mass window over the label, the preview over it.
        When([&] { return Active(&dilution); }, [&] { dilution.bottleLabel->click(); },
             fail("the dilution window never became active"));
        When([&] { return Active(&label); }, [&] { label.computeMolarMass->click(); },
             fail("the bottle's label never became active"));
        When([&] { return Active(&molarMass); },
             [&] {
                 molarMass.Button2->click();  // "VALIDER": the formula it opens on
                 molarMass.Button6->click();  // "imprimer la fiche"
             },
             fail("the molar-mass window never became active"));
        When(
            [&] {
                preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
                if (!preview || !preview->isVisible())
                    return false;
                auto* pages = preview->findChild<QPrintPreviewWidget*>();
                auto* view = pages ? pages->findChild<QGraphicsView*>() : nullptr;
                if (view && !pagePaints)
                    pagePaints = new PaintCounter(view->viewport());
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
                         // Back down the chain, each window with the keyboard in turn.
                         When([&] { return Active(&molarMass); }, [&] { molarMass.Button3->click(); },
                              fail("the molar-mass window did not get the keyboard back"));
                         When([&] { return Active(&label); }, [&] { label.cancel->click(); },
                              fail("the bottle's label did not get the keyboard back"));
                         When([&] { return Active(&dilution); }, [&] { dilution.Button62->click(); },
                              fail("the dilution window did not get the keyboard back"));
                         When([&] { return Active(&menu); }, [&] { menuBack = true; },
                              fail("the menu did not get the keyboard back"));
                     },
                     fail("Escape did not close the preview"));
            },
            fail("the preview never painted its page with the keyboard"));

        menu.Button46Click();  // "préparer une solution par dilution": returns once closed
        QTRY_VERIFY_WITH_TIMEOUT(menuBack || !failures.isEmpty(), 30000);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        QVERIFY(previewClosed);
        QCOMPARE(boxes.texts(), QStringList());
    }
};

WINDOW_TEST_MAIN(PreviewDepthTest, "Vialune 1.7")
#include "preview_depth_test.moc"
