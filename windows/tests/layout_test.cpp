// Every window of Vialune fits every screen: on a small screen its client
// area scrolls so that every control, and the help memo whole, can be
// reached, and the focused control is in sight; at its design size nothing
// we added is cut off, and where everything fits no scroll bar shows. A
// message box never grows past its screen. ctest runs the first group on a
// screen of 1024 x 600, also at a scale factor of 2 (512 x 300), and the
// second on one of 1920 x 1080 (see CMakeLists.txt).

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "chemistry/element_table.h"
#include "qtlayer/message_boxes.h"
#include "qtlayer/spin_edit.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "windows/apropos7.h"
#include "windows/bottle_label.h"
#include "windows/calc07.h"
#include "windows/dilu07.h"
#include "windows/etalonnage.h"
#include "windows/gamme.h"
#include "windows/massamole7.h"
#include "windows/utilit7.h"

using namespace windows::testing;

namespace {

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<windows::Form>()> make;
    windows::FormDesign design;
    QStringList added;  // the controls added to the original layout ("*": all of them)
    QString memo;       // the help memo, if any
};

const std::vector<WindowCase>& Cases() {
    static const std::vector<WindowCase> cases{
        {"menu",
         [] { return std::make_unique<TForm4>(); },
         TForm4::Design(),
         {"Button46", "Button47"},
         "aide"},
        {"molar mass",
         [] { return std::make_unique<TForm1>(); },
         MolarMassDesign(),
         {"Label6", "Edit13", "Button5", "Label7", "Button6"},
         "Memo1"},
        {"solution",
         [] { return std::make_unique<TForm2>(); },
         TForm2::Design(),
         {"Button24", "solutionNameLabel", "solutionName"},
         "aide"},
        {"dilution", [] { return std::make_unique<TForm6>(); }, TForm6::Design(), {"*"}, "aide"},
        {"series",
         [] { return std::make_unique<StandardSeriesForm>(); },
         StandardSeriesForm::Design(),
         {"*"},
         "aide"},
        {"about", [] { return std::make_unique<TForm5>(); }, TForm5::Design(), {}, ""},
        {"series",
         [] { return std::make_unique<StandardSeriesForm>(); },
         StandardSeriesForm::Design(),
         {"*"},
         "aide"},
        {"bottle label",
         [] { return std::make_unique<BottleLabelDialog>(); },
         BottleLabelDialog::Design(),
         {"*"},
         "reasoning"},
        {"calibration",
         [] { return std::make_unique<CalibrationForm>(); },
         CalibrationForm::Design(),
         {"*"},
         "aide"},
    };
    return cases;
}

void AddCaseRows() {
    QTest::addColumn<int>("index");
    for (std::size_t k = 0; k < Cases().size(); ++k)
        QTest::newRow(Cases()[k].name) << static_cast<int>(k);
}

QStringList AddedControls(const WindowCase& row, const windows::Form& form) {
    if (row.added != QStringList{"*"})
        return row.added;
    QStringList names;
    for (const QWidget* control : DesignedControls(&form))
        names << control->objectName();
    return names;
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { chemistry::FillElementTable(); }

    // Maximised on a small screen: inside the screen, every control within
    // the scrolled area, the bars reaching its far edges, the memo brought
    // into sight whole.
    void on_a_small_screen_every_control_can_be_reached() {
        QFETCH(int, index);
        const WindowCase& row = Cases()[index];
        const auto form = row.make();
        QVERIFY(ShowOn(form.get(), row.design.maximized));
        QCOMPARE(ControlsOutOfReach(form.get()).join("; "), QString());
        if (!row.memo.isEmpty()) {
            auto* memo = form->findChild<QPlainTextEdit*>(row.memo);
            form->scrollArea()->verticalScrollBar()->setValue(0);
            form->ScrollIntoView(memo);
            QVERIFY(InSight(form.get(), memo));  // whole, where the view can hold it
        }
    }
    void on_a_small_screen_every_control_can_be_reached_data() { AddCaseRows(); }

    void on_a_small_screen_the_focused_control_is_in_sight() {
        QFETCH(int, index);
        const WindowCase& row = Cases()[index];
        const auto form = row.make();
        QVERIFY(ShowOn(form.get(), row.design.maximized));
        QCOMPARE(FocusedControlsOutOfSight(form.get(), 30).join("; "), QString());
    }
    void on_a_small_screen_the_focused_control_is_in_sight_data() { AddCaseRows(); }

    // Restored on a large screen: the window has its design size, shows no
    // scroll bar, and no control we added stands outside its parent or the
    // design's client area.
    void at_the_design_size_nothing_added_is_cut_off() {
        QFETCH(int, index);
        const WindowCase& row = Cases()[index];
        const auto form = row.make();
        QVERIFY(ShowOn(form.get(), false));
        // At least the design size: the solution window's help ends below it.
        QCOMPARE(form->size().expandedTo(row.design.clientSize), form->size());
        QCOMPARE(ClippedControls(form.get(), AddedControls(row, *form), row.design.clientSize).join("; "),
                 QString());
        QVERIFY(!form->scrollArea()->horizontalScrollBar()->isVisible());
        QVERIFY(!form->scrollArea()->verticalScrollBar()->isVisible());
        QCOMPARE(form->clientArea()->size(), form->size());
        QCOMPARE(ControlsOutOfReach(form.get()).join("; "), QString());
    }
    void at_the_design_size_nothing_added_is_cut_off_data() { AddCaseRows(); }

    // The series window's table: at the design size six standards show
    // without scrolling; maximised on a larger screen, all twelve, the stock
    // and the help moved down below them, nothing cut off.
    void the_series_table_shows_six_standards_restored_and_twelve_maximised() {
        StandardSeriesForm form;
        MessageRecorder boxes;
        QVERIFY(ShowOn(&form, false));
        form.stockConcentration->setText("0.1");
        form.flaskVolume->setText("0.1");
        form.standardCount->SetValue(12);
        form.lowestConcentration->setText("0.001");
        form.highestConcentration->setText("0.012");
        form.validateButton->click();
        QCOMPARE(boxes.messages(), QList<windows::ModalMessage>{});
        QCOMPARE(form.standardsTable->rowCount(), 12);
        const auto wholeRows = [&form] {
            const QTableWidget* table = form.standardsTable;
            int rows = 0;
            while (rows < table->rowCount() &&
                   table->rowViewportPosition(rows) + table->rowHeight(rows) <= table->viewport()->height())
                ++rows;
            return rows;
        };
        // Restored: no height beyond the design's.
        QCOMPARE(form.clientArea()->height(), form.clientArea()->minimumHeight());
        QVERIFY2(wholeRows() >= 6, qPrintable(QString::number(wholeRows())));
        QVERIFY(!form.scrollArea()->verticalScrollBar()->isVisible());

        QVERIFY(ShowOn(&form, true));
        QTRY_COMPARE_WITH_TIMEOUT(wholeRows(), 12, windows::testing::kWaitTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!form.standardsTable->verticalScrollBar()->isVisible(),
                                 windows::testing::kWaitTimeoutMs);
        const int tableBottom =
            form.standardsTable->mapTo(form.clientArea(), QPoint(0, form.standardsTable->height())).y();
        QVERIFY(tableBottom <= form.stockUsed->mapTo(form.clientArea(), QPoint(0, 0)).y());
        QVERIFY(form.standardsGroup->geometry().bottom() < form.helpGroup->geometry().top());
        QVERIFY(form.helpGroup->geometry().bottom() < form.clientArea()->height());
        QVERIFY(!form.scrollArea()->verticalScrollBar()->isVisible());
        QCOMPARE(ControlsOutOfReach(&form).join("; "), QString());
    }

    // The menu's third button in the font of the other two (the group
    // box's), and tall enough for its caption: twice the font's height.
    void the_menu_s_dilution_button_reads_as_an_equal_of_the_other_two() {
        TForm4 menu;
        QCOMPARE(menu.Button46->font(), menu.Button43->font());
        QCOMPARE(menu.Button46->font(), menu.GroupBox41->font());
        QCOMPARE(menu.Button46->font().pixelSize(), 19);
        QVERIFY(menu.Button46->font().bold());
        QVERIFY(menu.Button46->height() >= 2 * menu.Button46->font().pixelSize());
    }

    // A box with a text taller than the screen stays inside the screen; its
    // text scrolls to its last line. A short text needs no scrolling.
    void a_message_box_never_grows_past_its_screen() {
        const QScreen* small = QGuiApplication::primaryScreen();
        TForm5 window;  // the box appears on the screen of the active window
        QVERIFY(ShowOn(&window, false));
        const QString shortText = QStringLiteral("attention erreur");
        QString longText;
        for (int k = 1; k <= 200; ++k)
            longText += QStringLiteral("ligne %1 d'un message bien trop long pour l'écran. ").arg(k);
        for (const QString& text : {shortText, longText}) {
            QRect frame;
            bool scrolls = false, reachesTheEnd = false;
            WhenModalShown([&](QWidget* modal) {
                frame = modal->frameGeometry();
                if (auto* scroll = modal->findChild<QScrollArea*>()) {
                    QScrollBar* bar = scroll->verticalScrollBar();
                    scrolls = bar->isVisible() && bar->maximum() > 0;
                    bar->setValue(bar->maximum());
                    const QWidget* label = scroll->widget();
                    const QRect inView(label->mapTo(scroll->viewport(), QPoint(0, 0)), label->size());
                    reachesTheEnd = inView.bottom() <= scroll->viewport()->rect().bottom();
                }
                QTest::keyClick(modal, Qt::Key_Escape);
            });
            windows::ShowMessage(text);
            const QByteArray what = text == shortText ? "short" : "long";
            QVERIFY2(small->availableGeometry().contains(frame), what);
            QCOMPARE(scrolls, text == longText);
            QCOMPARE(reachesTheEnd, text == longText);
        }
    }
};

WINDOW_TEST_MAIN(LayoutTest, "Vialune 1.7")

#include "layout_test.moc"
