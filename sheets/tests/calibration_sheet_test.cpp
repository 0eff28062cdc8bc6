// The calibration sheet: the worked example's PDF on one A4 page, its texts
// (title, table, equation, concentration), the figure drawn as vectors (no
// image in the file, its coloured marks on the rendered page), and a table
// of twelve standards still on one page.
//
// SHEETS_OUTPUT_DIR=<dir> keeps the PDF and PNG files there (the README's
// docs/fiche-etalonnage.png is the worked example's PNG).

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <string>

#include "chemistry/number_text.h"
#include "sheets/calibration_figure.h"
#include "sheets/preparation_sheet.h"
#include "sheets/sheet_printer.h"
#include "tools/calibration_tool.h"

namespace {

// Draws calibration sheets from typed values with the calibration tool, has WriteSheetPdf put them
// in PDF files, then reads those files back with poppler's command line tools. Run starts such a
// tool and gives back its standard output; a missing tool, a time-out or a non-zero exit code
// gives an empty string and a warning, and it is the caller's next comparison that fails.
// initTestCase must have set the folder and the decimal point beforehand, since the paths and the
// expected texts depend on them. One test stays in memory and looks at the document without making
// a PDF.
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

// The blanks and line breaks that pdftotext writes depend on the layout, so the expected text and
// the extracted one both go through here before they are compared: "5.0 0.748" is searched for as
// "5.00.748".
QString Squeezed(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

QString InfoField(const QString& info, const QString& key) {
    const QRegularExpression field(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                   QRegularExpression::MultilineOption);
    // Without a match captured(1) is empty, so a missing field gives an empty string. The dot
    // stops at the end of the line, which keeps the next field out of the value.
    return field.match(info).captured(1).trimmed();
}

// The worked example, or `rows` standards of the same line, drawn by the tool.
tools::Sheet CalibrationSheet(int rows = 6) {
    tools::Values typed{
        {"concentration-unit", "mmol/L"}, {"quantity", "absorbance"}, {"unknown", "0.380"}, {"p", "3"}};
    const char* absorbances[] = {"0.000", "0.152", "0.298", "0.455", "0.602", "0.748"};
    for (int row = 1; row <= rows; ++row) {
        typed[tools::ConcentrationBox(row)] = row == 1 ? "0" : std::to_string(row - 1) + ".0";
        typed[tools::MeasureBox(row)] =
            row <= 6 ? absorbances[row - 1] : chemistry::FormatFixed(0.1502 * (row - 1), 18, 3);
    }
    tools::CalibrationTool tool("Vialune 1.7");
    tool.Draw(typed);
    return tool.LastSheet().value();
}

}  // namespace

class CalibrationSheetTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QString outputDir_;

private slots:
    void initTestCase() {
        chemistry::SetDecimalSeparator(".");
        outputDir_ = qEnvironmentVariable("SHEETS_OUTPUT_DIR", folder_.path());
        QDir().mkpath(outputDir_);
    }

    void the_figure_takes_the_place_of_its_marker_in_the_document() {
        const tools::Sheet sheet = CalibrationSheet();
        QVERIFY(sheet.plot);
        QVERIFY(sheets::SheetHtml(sheet).contains(sheets::kPlotMarker.toHtmlEscaped()));
        const QString text = sheets::SheetDocument(sheet)->toPlainText();
        QVERIFY(!text.contains(sheets::kPlotMarker));
        // Qt's plain text shows an inline object as one U+FFFC character, so a count of 1 means
        // the marker gave way to a single figure.
        QCOMPARE(text.count(QChar::ObjectReplacementCharacter), 1);
    }

    void the_worked_example_s_sheet_is_one_page_with_its_texts_and_its_figure() {
        const QString pdf = outputDir_ + "/fiche-etalonnage.pdf";
        QVERIFY(sheets::WriteSheetPdf(CalibrationSheet(), pdf));
        const QString info = Run("pdfinfo", {pdf});
        QCOMPARE(InfoField(info, "Pages"), QStringLiteral("1"));
        QCOMPARE(InfoField(info, "Title"),
                 QStringLiteral("Dosage par étalonnage\u00A0: courbe d'étalonnage"));

        const QString text = Squeezed(Run("pdftotext", {"-enc", "UTF-8", pdf, "-"}));
        for (const QString& expected :
             {QStringLiteral("Dosage par étalonnage : courbe d'étalonnage"), QStringLiteral("C (mmol/L)"),
              QStringLiteral("5.0 0.748"), QStringLiteral("A = 0.1502 x C (C en mmol/L)"),
              QStringLiteral("R² = 0.99990"), QStringLiteral("C = 2.53 mmol/L"),
              QStringLiteral(
                  "à 3 chiffres significatifs : k = 0.150 L/mmol (150 L/mol) et C = 2.53 mmol/L")}) {
            QVERIFY2(text.contains(Squeezed(expected)), qPrintable(expected + " in " + text));
        }
        // A vector drawing: no image in the file.
        const QStringList images = Run("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(images.size(), 2);  // the two heading lines of the empty list

        // Rendered: the standards' teal points and line, the unknown's red mark and readings.
        const QString prefix = outputDir_ + "/fiche-etalonnage";
        Run("pdftoppm", {"-png", "-r", "100", "-singlefile", pdf, prefix});
        const QImage image(prefix + ".png");
        QVERIFY(!image.isNull());
        QVERIFY(qAbs(double(image.height()) / image.width() - 1.4142) < 0.01);
        int teal = 0;
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                teal += c.red() < 60 && c.green() > 70 && c.blue() > 70 && qAbs(c.green() - c.blue()) < 30
                            ? 1
                            : 0;
                red += c.red() > 150 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
            }
        }
        QVERIFY2(teal > 200, qPrintable(QString::number(teal)));
        QVERIFY2(red > 30, qPrintable(QString::number(red)));
    }

    // The print dialog suggests the document's name for the PDF: one that a
    // USB stick or a Windows share takes, not the title with its ":".
    void the_printer_suggests_a_pdf_name_every_disk_takes() {
        QPrinter printer;
        QString named;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                named = printer.docName();
                preview->reject();
            }
        });
        watch.start(20);
        QVERIFY(!sheets::PrintSheet(CalibrationSheet(), nullptr, {}, &printer));
        QCOMPARE(named, QStringLiteral("Dosage par étalonnage - courbe d'étalonnage"));
        QVERIFY(!named.contains(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]"))));
    }

    void twelve_standards_still_take_one_page() {
        const QString pdf = outputDir_ + "/fiche-etalonnage-12.pdf";
        QVERIFY(sheets::WriteSheetPdf(CalibrationSheet(12), pdf));
        QCOMPARE(InfoField(Run("pdfinfo", {pdf}), "Pages"), QStringLiteral("1"));
        QVERIFY(
            Squeezed(Run("pdftotext", {"-enc", "UTF-8", pdf, "-"})).contains(QStringLiteral("11.01.652")));
    }
};

QTEST_MAIN(CalibrationSheetTest)
#include "calibration_sheet_test.moc"
