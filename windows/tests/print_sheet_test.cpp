// "imprimer la fiche" in every calculation window: disabled before the first
// calculation and after a reset, the sheet of the last calculation that
// succeeded (a refusal or a failure keeps it), its content the texts the
// window shows, a cancelled print preview that changes and writes nothing,
// and a sheet that cannot be saved as a PDF, said in a message box over the
// preview, with no file left.

#include <unistd.h>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "qtlayer/spin_edit.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "sheets/preparation_sheet.h"
#include "sheets/sheet_printer.h"
#include "windows/calc07.h"
#include "windows/dilu07.h"
#include "windows/gamme.h"
#include "windows/massamole7.h"

using windows::testing::MemoLines;
using windows::testing::MessageRecorder;
using windows::testing::WhenModalShown;

namespace {

const QString kMinusOne = QStringLiteral("\u22121");

// One calculation window, driven through its buttons.
struct WindowCase {
    std::unique_ptr<windows::Form> form;
    QPushButton* print = nullptr;
    QPlainTextEdit* memo = nullptr;
    std::function<void()> calculate;  // a calculation that succeeds
    std::function<void()> refuse;     // one that is refused or fails, with a message box
    std::function<void()> reset;
    std::function<std::optional<tools::Sheet>()> sheet;
    // The lines the sheet must hold, in order: the window's data and results as its boxes show them.
    std::function<QStringList()> shown;
    // The series sheet keeps only the lines its table of standards does not say.
    bool transcriptAbridged = false;
};

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

WindowCase MolarMassCase() {
    auto* form = new TForm1();
    WindowCase c;
    c.form.reset(form);
    c.print = form->Button6;
    c.memo = form->Memo1;
    c.calculate = [form] { Click(form->Button2); };  // the default formula
    c.refuse = [form] {
        form->Edit2->setText("x");  // a count that cannot be read
        Click(form->Button2);
        form->Edit2->setText("1");
    };
    c.reset = [form] { Click(form->Button1); };
    c.sheet = [form] { return form->lastSheet(); };
    c.shown = [form] {
        return QStringList{"Calcul d'une masse molaire", "formule", "CuSO4(H2O)5",
                           "M = " + form->Edit9->text() + " g.mol" + kMinusOne};
    };
    return c;
}

WindowCase SolutionCase() {
    auto* form = new TForm2();
    WindowCase c;
    c.form.reset(form);
    c.print = form->Button24;
    c.memo = form->aide;
    c.calculate = [form] {
        form->Edit21->setText("3.0");
        form->Edit22->setText("0.01");
        form->Edit23->setText("249.6");
        form->SpinEdit3->SetValue(2);
        Click(form->Button25);
    };
    c.refuse = [form] {
        form->Edit21->setText("trois");  // unreadable: the application's error display
        Click(form->Button25);
    };
    c.reset = [form] { Click(form->Button31); };
    c.sheet = [form]() -> const auto& {
        return form->lastSheet();
    };
    c.shown = [form] {
        return QStringList{"Préparation d'une solution de concentration donnée",
                           "V = " + form->Edit21->text() + " L",
                           "c = " + form->Edit22->text() + " mol.L" + kMinusOne,
                           "M = " + form->Edit23->text() + " g.mol" + kMinusOne,
                           "p = 2",
                           "m = " + form->Edit24->text() + " kg",
                           "m = " + form->Edit25->text() + " g",
                           "m = " + form->Edit26->text() + " kg",
                           "m = " + form->Edit27->text() + " g",
                           "nombre de préparations : ____"};
    };
    return c;
}

WindowCase DilutionCase() {
    auto* form = new TForm6();
    WindowCase c;
    c.form.reset(form);
    c.print = form->Button68;
    c.memo = form->aide;
    c.calculate = [form] {
        form->Edit61->setText("0.10");
        form->Edit62->setText("0.010");
        form->Edit63->setText("0.100");
        form->SpinEdit6->SetValue(2);
        Click(form->Button65);
    };
    c.refuse = [form] {
        form->Edit62->setText("0.5");  // C1 above C0: refused
        Click(form->Button65);
    };
    c.reset = [form] { Click(form->Button64); };
    c.sheet = [form]() -> const auto& {
        return form->lastSheet();
    };
    c.shown = [form] {
        return QStringList{"Préparation d'une solution par dilution",
                           "C0 = " + form->Edit61->text() + " mol.L" + kMinusOne,
                           "C1 = " + form->Edit62->text() + " mol.L" + kMinusOne,
                           "V1 = " + form->Edit63->text() + " L",
                           "p = 2",
                           "V0 = " + form->Edit64->text() + " L",
                           "V0 = " + form->Edit65->text() + " mL",
                           "V0 = " + form->Edit66->text() + " L",
                           "V0 = " + form->Edit67->text() + " mL",
                           "F = " + form->Edit68->text(),
                           "nombre de préparations : ____"};
    };
    return c;
}

WindowCase SeriesCase() {
    auto* form = new StandardSeriesForm();
    WindowCase c;
    c.form.reset(form);
    c.print = form->printButton;
    c.memo = form->aide;
    c.transcriptAbridged = true;
    c.calculate = [form] {
        form->stockConcentration->setText("0.0100");
        form->flaskVolume->setText("0.0500");
        form->standardCount->SetValue(5);
        form->evenSpacing->setChecked(true);
        form->lowestConcentration->setText("0.0010");
        form->highestConcentration->setText("0.0050");
        form->figures->SetValue(2);
        Click(form->validateButton);
    };
    c.refuse = [form] {
        form->highestConcentration->setText("0.0200");  // above C0: refused
        Click(form->validateButton);
    };
    c.reset = [form] { Click(form->resetButton); };
    c.sheet = [form]() -> const auto& {
        return form->lastSheet();
    };
    c.shown = [form] {
        QStringList lines{"Préparation d'une gamme de solutions étalons",
                          "C0 = " + form->stockConcentration->text() + " mol.L" + kMinusOne,
                          "Vf = " + form->flaskVolume->text() + " L",
                          "n = 5",
                          form->lowestConcentration->text() + " mol.L" + kMinusOne,
                          form->highestConcentration->text() + " mol.L" + kMinusOne,
                          "p = 2"};
        // The table, cell by cell, as the window's table shows it.
        for (int row = 0; row < form->standardsTable->rowCount(); ++row) {
            for (int column = 0; column < form->standardsTable->columnCount(); ++column)
                lines << form->standardsTable->item(row, column)->text();
        }
        lines << form->stockUsed->text() + " mL" << form->stockNeeded->text() + " mL"
              << "nombre de préparations : ____";
        return lines;
    };
    return c;
}

using CaseMaker = WindowCase (*)();

QStringList DocumentLines(const tools::Sheet& sheet) {
    return sheets::SheetDocument(sheet)->toPlainText().split(QLatin1Char('\n'));
}

QString FirstMissingInOrder(const QStringList& lines, const QStringList& expected) {
    qsizetype from = 0;
    for (const QString& line : expected) {
        const qsizetype at = lines.indexOf(line, from);
        if (at < 0)
            return line;
        from = at + 1;
    }
    return {};
}

QString Html(const std::optional<tools::Sheet>& sheet) {
    return sheet ? sheets::SheetHtml(*sheet) : QString();
}

}  // namespace

Q_DECLARE_METATYPE(CaseMaker)

class PrintSheetTest : public QObject {
    Q_OBJECT

    void AddCases() {
        QTest::addColumn<CaseMaker>("make");
        QTest::newRow("molar mass") << CaseMaker(&MolarMassCase);
        QTest::newRow("solution") << CaseMaker(&SolutionCase);
        QTest::newRow("dilution") << CaseMaker(&DilutionCase);
        QTest::newRow("series") << CaseMaker(&SeriesCase);
    }

private slots:
    void initTestCase() {
        chemistry::FillElementTable();
        sheets::SetClock([] { return QDate(2026, 12, 16); });
    }
    void init() { chemistry::SetDecimalSeparator("."); }

    void the_button_follows_the_last_successful_calculation_data() { AddCases(); }
    void the_button_follows_the_last_successful_calculation() {
        QFETCH(CaseMaker, make);
        WindowCase c = make();
        MessageRecorder boxes;
        QCOMPARE(c.print->text(), QStringLiteral("imprimer la fiche"));
        QCOMPARE(c.print->accessibleName(), QStringLiteral("imprimer la fiche"));
        QCOMPARE(windows::testing::Overlaps({c.print}), QStringList());

        // Nothing to print before a calculation, nor after a refusal then.
        QVERIFY(!c.print->isEnabled());
        c.refuse();
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY(!c.print->isEnabled());
        QVERIFY(!c.sheet());

        c.calculate();
        QVERIFY(c.print->isEnabled());
        QVERIFY(c.sheet());
        const QString kept = Html(c.sheet());

        QVERIFY(!kept.isEmpty());

        // A refusal or a failure leaves nothing stale to print: the button is
        // disabled already when its message shows.
        bool printable = true;
        boxes.onShow = [&](const windows::ModalMessage&) { printable = c.print->isEnabled(); };
        c.refuse();
        boxes.onShow = {};
        QCOMPARE(boxes.messages().size(), 2);
        QVERIFY(!printable);
        QVERIFY(!c.print->isEnabled());
        QVERIFY(!c.sheet());
        c.calculate();
        QCOMPARE(Html(c.sheet()), kept);

        c.reset();
        QVERIFY(!c.print->isEnabled());
        QVERIFY(!c.sheet());
        c.refuse();
        QVERIFY(!c.print->isEnabled());

        // A new calculation after the reset can be printed again.
        c.calculate();
        QVERIFY(c.print->isEnabled());
    }

    void the_sheet_shows_what_the_window_shows_data() { AddCases(); }
    void the_sheet_shows_what_the_window_shows() {
        QFETCH(CaseMaker, make);
        WindowCase c = make();
        MessageRecorder boxes;
        c.calculate();  // a first press, whose lines the sheet must not carry
        const qsizetype before = MemoLines(c.memo).size();
        c.calculate();
        QVERIFY(boxes.messages().isEmpty());
        const std::optional<tools::Sheet> last = c.sheet();
        QVERIFY(last);
        const tools::Sheet& sheet = *last;
        QStringList transcript;
        for (const std::string& line : sheet.transcript)
            transcript << QString::fromStdString(line);
        const QStringList lines = DocumentLines(sheet);
        QCOMPARE(
            FirstMissingInOrder(lines, QStringList{"Vialune 1.7", "mercredi 16 décembre 2026"} + c.shown()),
            QString());
        // The transcript is the last press's lines, as the memo received them
        // (for a series, some of them, in the memo's order).
        const QStringList memo = MemoLines(c.memo);
        QVERIFY(!transcript.isEmpty());
        if (c.transcriptAbridged) {
            QVERIFY(transcript.size() < memo.size() - before);
            QCOMPARE(FirstMissingInOrder(memo.mid(before), transcript), QString());
        } else {
            QCOMPARE(transcript, memo.mid(before));
        }
        const qsizetype detail = lines.indexOf("Détail du calcul");
        QVERIFY(detail > 0);
        QCOMPARE(lines.mid(detail + 1, transcript.size()), transcript);
    }

    void a_cancelled_preview_changes_and_writes_nothing_data() { AddCases(); }
    void a_cancelled_preview_changes_and_writes_nothing() {
        QFETCH(CaseMaker, make);
        WindowCase c = make();
        MessageRecorder boxes;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));

        c.calculate();
        const QStringList memo = MemoLines(c.memo);
        const QString kept = Html(c.sheet());
        QString shown;
        bool overItsWindow = false;
        WhenModalShown([&](QWidget* modal) {
            shown = modal->metaObject()->className();
            overItsWindow = modal->parentWidget() == c.form.get();
            modal->close();
        });
        Click(c.print);
        QDir::setCurrent(saved);

        QCOMPARE(shown, QStringLiteral("QPrintPreviewDialog"));
        QVERIFY(overItsWindow);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(MemoLines(c.memo), memo);
        QCOMPARE(Html(c.sheet()), kept);
        QVERIFY(c.print->isEnabled());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void a_sheet_that_cannot_be_saved_is_said_and_leaves_no_file_data() { AddCases(); }
    void a_sheet_that_cannot_be_saved_is_said_and_leaves_no_file() {
        QFETCH(CaseMaker, make);
        WindowCase c = make();
        MessageRecorder boxes;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.path() + "/fiche.pdf";
        c.calculate();

        // A disk that is full once 2000 bytes are written.
        auto left = std::make_shared<long>(2000);
        const sheets::FileWriter previous =
            sheets::SetFileWriter([left](int fd, const char* data, std::size_t size) -> long {
                if (*left <= 0) {
                    errno = ENOSPC;
                    return -1;
                }
                const long written = static_cast<long>(::write(fd, data, std::min<std::size_t>(size, 500)));
                *left -= written;
                return written;
            });
        QString shown;
        QString action;
        bool openAfterwards = false;
        WhenModalShown([&](QWidget* preview) {
            shown = preview->metaObject()->className();
            QAction* save = preview->findChild<QAction*>(QStringLiteral("saveSheetPdf"));
            if (!save) {
                preview->close();
                return;
            }
            action = save->text();
            WhenModalShown<QFileDialog>([&pdf](QFileDialog* chooser) {
                QVERIFY2(windows::testing::ChooseFile(chooser, pdf), "the file dialog has no name field");
            });
            save->trigger();
            openAfterwards = preview->isVisible();
            preview->close();
        });
        Click(c.print);
        sheets::SetFileWriter(previous);

        QCOMPARE(shown, QStringLiteral("QPrintPreviewDialog"));
        QCOMPARE(action, QStringLiteral("enregistrer en PDF"));
        QVERIFY(openAfterwards);
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages().constFirst().kind, windows::MessageKind::Plain);
        QCOMPARE(boxes.messages().constFirst().title, QStringLiteral("Vialune 1.7"));
        QCOMPARE(
            boxes.messages().constFirst().text,
            QStringLiteral("la fiche n'a pas pu être enregistrée dans «\u00A0") + pdf +
                QStringLiteral("\u00A0»\u00A0: plus de place sur le disque. Aucun fichier n'a été écrit."));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QVERIFY(c.print->isEnabled());
    }
};

WINDOW_TEST_MAIN(PrintSheetTest, "Vialune 1.7")

#include "print_sheet_test.moc"
