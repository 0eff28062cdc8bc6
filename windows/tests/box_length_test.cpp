// The length of the one-line boxes of every window: a paste longer than a
// box takes is cut at its maximum length, the box says so in its tooltip
// until its text changes, and the undo history keeps only what the box took,
// so that pasting a page over and over does not swallow memory.

#include <malloc.h>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "windows/bottle_label.h"
#include "windows/calc07.h"
#include "windows/dilu07.h"
#include "windows/gamme.h"
#include "windows/massamole7.h"

using windows::testing::DesignedControls;
using windows::testing::MessageRecorder;

namespace {

using WindowMaker = std::function<std::unique_ptr<windows::Form>()>;

struct WindowCase {
    const char* name;
    WindowMaker make;
};

const std::vector<WindowCase>& Windows() {
    static const std::vector<WindowCase> windows{
        {"molar mass", [] { return std::make_unique<TForm1>(); }},
        {"solution", [] { return std::make_unique<TForm2>(); }},
        {"dilution", [] { return std::make_unique<TForm6>(); }},
        {"series", [] { return std::make_unique<StandardSeriesForm>(); }},
        {"bottle's label", [] { return std::make_unique<BottleLabelDialog>(); }},
    };
    return windows;
}

// 100,000 characters of `unit`, on the clipboard.
QString PutPageOnClipboard(const QString& unit) {
    QString page;
    while (page.size() < 100000)
        page += unit;
    page.truncate(100000);
    QApplication::clipboard()->setText(page);
    return page;
}

void PasteOver(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Heap memory in use, in bytes: the arena's and the blocks mapped apart
// (a large undo history is one of these).
double HeapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks) + double(heap.hblkhd);
}

}  // namespace

Q_DECLARE_METATYPE(WindowMaker)

class BoxLengthTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        chemistry::FillElementTable();
        chemistry::SetDecimalSeparator(".");
    }

    // Every one-line box of every window has a maximum length; the formula
    // box and the list of concentrations take more than a datum.
    void every_one_line_box_has_its_maximum_length() {
        QStringList wrong;
        for (const WindowCase& window : Windows()) {
            const std::unique_ptr<windows::Form> form = window.make();
            int boxes = 0;
            for (QWidget* control : DesignedControls(form.get())) {
                QLineEdit* box = qobject_cast<QLineEdit*>(control);
                if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
                    box = spin->findChild<QLineEdit*>();
                if (!box)
                    continue;
                ++boxes;
                const QString name = form->objectName() + "/" + control->objectName();
                int expected = windows::kBoxMaxLength;
                if (name == "Form1/Edit13")
                    expected = windows::kFormulaBoxMaxLength;
                else if (name == "StandardSeriesForm/concentrationList")
                    expected = windows::kListBoxMaxLength;
                if (box->maxLength() != expected)
                    wrong << name + " " + QString::number(box->maxLength());
            }
            if (boxes < 3)
                wrong << QString::fromLatin1(window.name) + ": no boxes found";
        }
        QCOMPARE(wrong, QStringList());
    }

    void a_long_paste_is_cut_and_the_box_says_so_data() {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("resetButton");  // empty: none
        QTest::newRow("solution, a datum") << Windows()[1].make << "Edit21"
                                           << "1234567890" << 64 << "Button31";
        QTest::newRow("solution, a result") << Windows()[1].make << "Edit25"
                                            << "7.5E+00" << 64 << "Button31";
        QTest::newRow("dilution, C0") << Windows()[2].make << "Edit61"
                                      << "0.10" << 64 << "Button64";
        QTest::newRow("molar mass, an element") << Windows()[0].make << "Edit1"
                                                << "Cu" << 64 << "";
        QTest::newRow("molar mass, the formula") << Windows()[0].make << "Edit13"
                                                 << "CuSO4·5H2O " << 200 << "Button1";
        QTest::newRow("series, the list") << Windows()[3].make << "concentrationList"
                                          << "0.001; " << 2000 << "resetButton";
        QTest::newRow("bottle's label, w") << Windows()[4].make << "massPercent"
                                           << "37" << 64 << "";
    }
    void a_long_paste_is_cut_and_the_box_says_so() {
        QFETCH(WindowMaker, make);
        QFETCH(QString, boxName);
        QFETCH(QString, unit);
        QFETCH(int, limit);
        QFETCH(QString, resetButton);
        MessageRecorder boxes;
        const std::unique_ptr<windows::Form> form = make();
        if (auto* listed = form->findChild<QRadioButton*>("listedSpacing"))
            listed->setChecked(true);  // the list is enabled
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), windows::testing::kWaitTimeoutMs));
        auto* box = form->findChild<QLineEdit*>(boxName);
        QVERIFY(box);
        QVERIFY(box->isEnabled());
        const QString hint = box->toolTip();

        box->setText(QStringLiteral("2.5"));
        const QString page = PutPageOnClipboard(unit);
        PasteOver(box);
        QCOMPARE(box->text(), page.left(limit));
        const QString notice =
            QStringLiteral("texte coupé\u00A0: cette case ne prend que %1 caractères").arg(limit);
        QCOMPARE(windows::CutNotice(limit), notice);
        QTRY_COMPARE_WITH_TIMEOUT(box->toolTip(), hint.isEmpty() ? notice : hint + "\n" + notice,
                                  windows::testing::kWaitTimeoutMs);

        // The undo history holds what the box took, and what it held before.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("2.5"));
        QCOMPARE(box->toolTip(), hint);  // the text changed: the notice goes
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(box->text(), page.left(limit));

        // A text that fits is taken whole and says nothing.
        box->clear();
        QApplication::clipboard()->setText(page.left(limit - 1));
        PasteOver(box);
        QCOMPARE(box->text(), page.left(limit - 1));
        QVERIFY(windows::testing::EventsHandled());  // a notice would come from a zero timer
        QCOMPARE(box->toolTip(), hint);

        // The reset empties the box, and its tooltip is the hint again.
        if (!resetButton.isEmpty()) {
            PutPageOnClipboard(unit);
            PasteOver(box);
            QTRY_VERIFY_WITH_TIMEOUT(box->toolTip().endsWith(notice), windows::testing::kWaitTimeoutMs);
            QTest::mouseClick(form->findChild<QPushButton*>(resetButton), Qt::LeftButton);
            QCOMPARE(box->text(), QString());
            QCOMPARE(box->toolTip(), hint);
        }
        QApplication::clipboard()->clear();
    }

    // Fifty pastes of a page over a box keep next to nothing: the cut part
    // never enters the undo history (it did, a megabyte a paste).
    void pasting_a_page_fifty_times_keeps_next_to_nothing() {
        MessageRecorder boxes;
        TForm2 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form, windows::testing::kWaitTimeoutMs));
        PutPageOnClipboard(QStringLiteral("1234567890"));
        PasteOver(form.Edit21);  // a first paste: the clipboard's text, the box's buffers
        malloc_trim(0);
        const double before = HeapBytes();
        for (int paste = 0; paste < 50; ++paste)
            PasteOver(form.Edit21);
        QVERIFY(windows::testing::EventsHandled());  // the notices' zero timers, the objects deleted later
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        malloc_trim(0);
        const double kept = HeapBytes() - before;
        QVERIFY2(kept < 2 * 1024 * 1024, qPrintable(QString::number(kept / 1024, 'f', 0) + " kB kept"));
        QCOMPARE(form.Edit21->text().size(), windows::kBoxMaxLength);
    }
};

WINDOW_TEST_MAIN(BoxLengthTest, "Vialune 1.7")

#include "box_length_test.moc"
