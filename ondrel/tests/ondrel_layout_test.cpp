// Ondrel's windows fit every screen: its layout of the molar-mass window and
// its About window, as they open, on a small screen (ctest: 1024 x 600, and
// at a scale factor of 2), and restored at their design size on a large one
// (1920 x 1080); see CMakeLists.txt.

#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "chemistry/element_table.h"
#include "ondrel/program.h"
#include "qtlayer/tests/support/window_test_support.h"

using namespace windows::testing;

class OndrelLayoutTest : public QObject {
    Q_OBJECT

private:
    // Ondrel's windows as its start-up creates them, with their design.
    struct Case {
        windows::Form* form;
        windows::FormDesign design;
        QStringList added;
    };
    OndrelWindows windows_{};

    QList<Case> Cases() {
        return {
            {windows_.Form1,
             OndrelMolarMassOptions().design,
             {"Label6", "Edit13", "Button5", "Label7", "Button6"}},
            {windows_.Form2.get(), TForm2::Design(), {}},
        };
    }

private slots:
    void initTestCase() {
        chemistry::FillElementTable();
        windows_ = CreateOndrelWindows(*qobject_cast<windows::Application*>(qApp));
    }

    void on_a_small_screen_every_control_can_be_reached_and_focused_in_sight() {
        for (const Case& c : Cases()) {
            const QByteArray name = c.form->objectName().toUtf8();
            QVERIFY2(ShowOn(c.form, c.design.maximized), name);
            QCOMPARE(ControlsOutOfReach(c.form).join("; "), QString());
            QCOMPARE(FocusedControlsOutOfSight(c.form, 30).join("; "), QString());
            c.form->hide();
        }
        // The memo, the lowest control, brought into sight whole.
        TForm1* form = windows_.Form1;
        QVERIFY(ShowOn(form, true));
        form->scrollArea()->verticalScrollBar()->setValue(0);
        form->ScrollIntoView(form->Memo1);
        QVERIFY(InSight(form, form->Memo1));
        form->hide();
    }

    void at_the_design_size_nothing_added_is_cut_off() {
        for (const Case& c : Cases()) {
            const QByteArray name = c.form->objectName().toUtf8();
            QVERIFY2(ShowOn(c.form, false), name);
            QCOMPARE(c.form->size(), c.design.clientSize);
            QCOMPARE(ClippedControls(c.form, c.added, c.design.clientSize).join("; "), QString());
            QVERIFY2(!c.form->scrollArea()->horizontalScrollBar()->isVisible(), name);
            QVERIFY2(!c.form->scrollArea()->verticalScrollBar()->isVisible(), name);
            c.form->hide();
        }
    }
};

WINDOW_TEST_MAIN(OndrelLayoutTest, "Ondrel")

#include "ondrel_layout_test.moc"
