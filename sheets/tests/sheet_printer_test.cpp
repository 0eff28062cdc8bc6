// Printing the preparation sheet: the PDF written offscreen (its texts, one
// A4 page, embedded fonts, rendered to an image) and the print preview,
// which prints only when the user asks.
//
// SHEETS_OUTPUT_DIR=<dir> keeps the PDF and PNG files there (the README's
// docs/fiche-dilution.png is the dilution example's PNG).

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "sheets/sheet_printer.h"
#include "sheets/tests/worked_examples.h"

Q_DECLARE_METATYPE(sheets::PreparationSheet)

namespace {

using sheets::PreparationSheet;

// Runs a poppler tool and gives its standard output; fails the test when it cannot run.
QString Run(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        qWarning("%s is missing: scripts/setup.sh installs poppler-utils", qPrintable(tool));
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Without its blanks: pdftotext guesses the spaces from the glyphs' positions
// and leaves some out ("m=Mxn" for " m = M x n ").
QString Squeezed(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The value of "Key:" in pdfinfo's output.
QString InfoField(const QString& info, const QString& key) {
    const QRegularExpression field(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                   QRegularExpression::MultilineOption);
    return field.match(info).captured(1).trimmed();
}

// Once a modal widget of class W is active, runs `action` on it from the event loop.
template <typename W>
void WhenActive(std::function<void(W*)> action) {
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(500);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, action = std::move(action)] {
        W* widget = qobject_cast<W*>(QApplication::activeModalWidget());
        if ((widget && widget->isVisible()) || --*tries <= 0) {
            timer->stop();
            timer->deleteLater();
            if (widget)
                action(widget);
        }
    });
    timer->start(10);
}

}  // namespace

class SheetPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        chemistry::FillElementTable();
        chemistry::SetDecimalSeparator(".");
        QCoreApplication::setApplicationName(QStringLiteral("Vialune 1.7"));
        sheets::SetClock(sheets::testing::FixedDate);
        QVERIFY(dir_.isValid());
        outputDir_ = qEnvironmentVariableIsSet("SHEETS_OUTPUT_DIR")
                         ? qEnvironmentVariable("SHEETS_OUTPUT_DIR")
                         : dir_.path();
        QVERIFY(QDir().mkpath(outputDir_));
    }

    void each_sheet_is_one_a4_page_with_embedded_fonts_data() {
        QTest::addColumn<PreparationSheet>("sheet");
        QTest::addColumn<QString>("name");
        QTest::newRow("molar mass") << sheets::testing::MolarMassExample() << "fiche-masse-molaire";
        QTest::newRow("solution") << sheets::testing::SolutionExample() << "fiche-solution";
        QTest::newRow("dilution") << sheets::testing::DilutionExample() << "fiche-dilution";
        QTest::newRow("dilution, other glassware")
            << sheets::testing::DilutionWithoutStandardGlassware() << "fiche-dilution-autre-verrerie";
        QTest::newRow("dilution of a concentrated stock, other glassware")
            << sheets::testing::ConcentratedDilutionWithoutStandardGlassware() << "fiche-dilution-concentree";
        QTest::newRow("dilution from a bottle's label")
            << sheets::testing::DilutionFromTheLabel() << "fiche-dilution-etiquette";
        QTest::newRow("dilution, C1 in g/L") << sheets::testing::DilutionInGramsPerLitre() << "fiche-dilution-g-par-l";
        QTest::newRow("series of five standards") << sheets::testing::SeriesExample() << "fiche-gamme";
        QTest::newRow("series of twelve standards, with a caution")
            << sheets::testing::TwelveStandardsExample() << "fiche-gamme-12";
    }
    void each_sheet_is_one_a4_page_with_embedded_fonts() {
        QFETCH(PreparationSheet, sheet);
        QFETCH(QString, name);
        const QString pdf = outputDir_ + "/" + name + ".pdf";
        QVERIFY(sheets::WriteSheetPdf(sheet, pdf));

        const QString info = Run("pdfinfo", {pdf});
        QCOMPARE(InfoField(info, "Pages"), QStringLiteral("1"));
        QVERIFY2(InfoField(info, "Page size").contains("(A4)"), qPrintable(info));
        QCOMPARE(InfoField(info, "Title"), sheets::SheetTitle(sheet.kind));

        // pdffonts: two header lines, then one line per font whose "emb" column says yes.
        const QStringList fonts = Run("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts) {
            QVERIFY2(font.contains(QRegularExpression("(Liberation|DejaVu)")), qPrintable(font));
            QVERIFY2(font.contains(QRegularExpression("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$")),
                     qPrintable(font));
        }

        // Every line of the transcript, the title, the program and the date are in the text.
        const QString text = Squeezed(Run("pdftotext", {"-enc", "UTF-8", pdf, "-"}));
        QVERIFY(text.contains(Squeezed(sheets::SheetTitle(sheet.kind))));
        QVERIFY(text.contains(Squeezed("Vialune 1.7")));
        QVERIFY(text.contains(Squeezed("mercredi 16 décembre 2026")));
        for (const QString& line : sheet.transcript)
            QVERIFY2(text.contains(Squeezed(line)), qPrintable(line));
    }

    // Printed, the data read as typed: a g/L with its value in mol/L, the label's data.
    void the_dilution_sheet_keeps_what_was_typed() {
        QFETCH(PreparationSheet, sheet);
        QFETCH(QStringList, expected);
        const QString pdf = outputDir_ + "/" + QTest::currentDataTag() + ".pdf";
        QVERIFY(sheets::WriteSheetPdf(sheet, pdf));
        const QString text = Squeezed(Run("pdftotext", {"-enc", "UTF-8", pdf, "-"}));
        for (const QString& line : expected)
            QVERIFY2(text.contains(Squeezed(line)), qPrintable(line + " in " + text));
    }
    void the_dilution_sheet_keeps_what_was_typed_data() {
        QTest::addColumn<PreparationSheet>("sheet");
        QTest::addColumn<QStringList>("expected");
        const QString minusOne = QStringLiteral("\u22121");
        QTest::newRow("g-par-l") << sheets::testing::DilutionInGramsPerLitre()
                                 << QStringList{"C1 = 3,65 g.L" + minusOne + " soit 0,1 mol.L" + minusOne,
                                                "M = 36,5 g.mol" + minusOne, "V0 = 10,0 mL"};
        QTest::newRow("etiquette") << sheets::testing::DilutionFromTheLabel()
                                   << QStringList{"C0 = 12.0630136986301 mol.L" + minusOne, "w = 37 %",
                                                  "d = 1.19", "M = 36.5 g.mol" + minusOne, "V0 = 0.829 mL"};
    }

    void the_dilution_sheet_reads_as_the_window_shows_it() {
        const sheets::testing::DilutionPress press = sheets::testing::PressDilution();
        const PreparationSheet sheet = sheets::testing::DilutionExample();
        const QString pdf = outputDir_ + "/fiche-dilution.pdf";
        QVERIFY(sheets::WriteSheetPdf(sheet, pdf));
        const QString text = Squeezed(Run("pdftotext", {"-enc", "UTF-8", pdf, "-"}));

        const QString minus = QStringLiteral("\u2212");
        for (const QString& expected :
             {QStringLiteral("C0 = 0.10 mol.L") + minus + "1",
              QStringLiteral("C1 = 0.010 mol.L") + minus + "1", QStringLiteral("V1 = 0.100 L"),
              QStringLiteral("p = 2"), "V0 = " + QString::fromStdString(press.results.litreScientific) + " L",
              "V0 = " + QString::fromStdString(press.results.millilitreScientific) + " mL",
              "V0 = " + QString::fromStdString(press.results.litreDecimal) + " L",
              "V0 = " + QString::fromStdString(press.results.millilitreDecimal) + " mL",
              "F = " + QString::fromStdString(press.results.factor),
              QStringLiteral("nombre de préparations : ____"), QStringLiteral("notes du préparateur :")}) {
            QVERIFY2(text.contains(Squeezed(expected)), qPrintable(expected + " in " + text));
        }

        // Rendered: an A4 page (1 : 1.414, to a pixel) that is not blank.
        const QString prefix = outputDir_ + "/fiche-dilution";
        Run("pdftoppm", {"-png", "-r", "60", "-singlefile", pdf, prefix});
        const QImage image(prefix + ".png");
        QVERIFY(!image.isNull());
        QVERIFY(qAbs(double(image.height()) / image.width() - 1.4142) < 0.01);
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        QVERIFY(dark > image.width() * image.height() / 200);
    }

    void the_series_sheet_carries_the_table_of_standards() {
        const sheets::testing::SeriesPress press =
            sheets::testing::PressSeries(sheets::testing::SeriesExampleData());
        const QString pdf = outputDir_ + "/fiche-gamme.pdf";
        QVERIFY(sheets::WriteSheetPdf(sheets::testing::SeriesExample(), pdf));
        const QString text = Squeezed(Run("pdftotext", {"-enc", "UTF-8", pdf, "-"}));
        QStringList expected{QStringLiteral("C0 = 0.0100 mol.L\u22121"),
                             QStringLiteral("Vf = 0.0500 L"),
                             QStringLiteral("n = 5"),
                             QStringLiteral("p = 2"),
                             QStringLiteral("verrerie"),
                             QString::fromStdString(press.used) + " mL",
                             QString::fromStdString(press.needed) + " mL",
                             QStringLiteral("nombre de préparations : ____"),
                             QStringLiteral("notes du préparateur :")};
        for (const chemistry::SeriesStandard& standard : press.standards) {
            expected << QString::number(standard.index) + QString::fromStdString(standard.concentration) +
                            QString::fromStdString(standard.stockMillilitres) +
                            QString::fromStdString(standard.factor) +
                            QString::fromStdString(standard.glasswareText);
        }
        for (const QString& line : expected)
            QVERIFY2(text.contains(Squeezed(line)), qPrintable(line + " in " + text));
    }

    void a_pdf_that_cannot_be_written_is_reported_and_leaves_nothing() {
        const QString missingFolder = dir_.path() + "/absent/fiche.pdf";
        QVERIFY(!sheets::WriteSheetPdf(sheets::testing::SolutionExample(), missingFolder));
        QVERIFY(!QFileInfo::exists(missingFolder));

        // An existing file is replaced whole: what was there is gone, the new sheet is there.
        const QString pdf = dir_.path() + "/remplacee.pdf";
        QVERIFY(sheets::WriteSheetPdf(sheets::testing::SolutionExample(), pdf));
        QVERIFY(sheets::WriteSheetPdf(sheets::testing::MolarMassExample(), pdf));
        QCOMPARE(InfoField(Run("pdfinfo", {pdf}), "Title"), sheets::SheetTitle(sheets::SheetKind::MolarMass));
    }

    void a_cancelled_preview_prints_and_writes_nothing() {
        const QString pdf = dir_.path() + "/annulee.pdf";
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QString shown;
        WhenActive<QPrintPreviewDialog>([&shown](QPrintPreviewDialog* dialog) {
            shown = dialog->metaObject()->className();
            dialog->reject();
        });
        QVERIFY(!sheets::PrintSheet(sheets::testing::DilutionExample(), nullptr, &printer));
        QCOMPARE(shown, QStringLiteral("QPrintPreviewDialog"));
        QVERIFY(!QFileInfo::exists(pdf));
        QCOMPARE(QDir(dir_.path()).entryList({"annulee*"}), QStringList());
    }

    void printing_from_the_preview_prints_the_sheet_on_a4() {
        const QString pdf = dir_.path() + "/imprimee.pdf";
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        // The preview's print action opens the print dialog, whose acceptance prints.
        WhenActive<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) {
            WhenActive<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
            const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            for (QAction* action : preview->findChildren<QAction*>()) {
                if (action->text() == printText) {
                    action->trigger();
                    return;
                }
            }
            preview->reject();
        });
        QVERIFY(sheets::PrintSheet(sheets::testing::DilutionExample(), nullptr, &printer));
        const QString info = Run("pdfinfo", {pdf});
        QCOMPARE(InfoField(info, "Pages"), QStringLiteral("1"));
        QVERIFY2(InfoField(info, "Page size").contains("(A4)"), qPrintable(info));
        QVERIFY(Squeezed(Run("pdftotext", {"-enc", "UTF-8", pdf, "-"}))
                    .contains(Squeezed(sheets::SheetTitle(sheets::SheetKind::Dilution))));
    }

private:
    QTemporaryDir dir_;
    QString outputDir_;
};

QTEST_MAIN(SheetPrinterTest)
#include "sheet_printer_test.moc"
