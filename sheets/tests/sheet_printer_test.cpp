// Printing the preparation sheet: the PDF written offscreen (its texts, one
// A4 page, embedded fonts, rendered to an image) and the print preview,
// which prints only when the user asks; a PDF file written whole or not at
// all, on a disk that fills up (a writer that fails, a small tmpfs), in a
// read-only or forbidden folder, and the failure said in French.
//
// SHEETS_OUTPUT_DIR=<dir> keeps the PDF and PNG files there (the README's
// docs/fiche-dilution.png is the dilution example's PNG).

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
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
#include <QToolBar>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "qtlayer/tests/support/modal_wait.h"
#include "sheets/sheet_printer.h"
#include "sheets/tests/worked_examples.h"

Q_DECLARE_METATYPE(tools::Sheet)

namespace {

using PreparationSheet = tools::Sheet;
using windows::testing::WhenModalShown;

QString Title(tools::SheetKind kind) {
    return QString::fromStdString(tools::SheetTitle(kind));
}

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

// The files and folders in `folder`, hidden ones included.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteContents(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Puts a file writer in place while it lives.
class WriterInPlace {
public:
    explicit WriterInPlace(sheets::FileWriter writer) : previous_(sheets::SetFileWriter(std::move(writer))) {}
    ~WriterInPlace() { sheets::SetFileWriter(std::move(previous_)); }
    WriterInPlace(const WriterInPlace&) = delete;
    WriterInPlace& operator=(const WriterInPlace&) = delete;

private:
    sheets::FileWriter previous_;
};

// A disk that fills up while a file is written: it takes `room` bytes, a
// short count at a time, then refuses with `error` (0: writes nothing more
// and says nothing, as a write(2) that returns 0).
sheets::FileWriter FillingDisk(long room, int error) {
    auto left = std::make_shared<long>(room);
    return [left, error](int fd, const char* data, std::size_t size) -> long {
        if (*left <= 0) {
            errno = error;
            return error == 0 ? 0 : -1;
        }
        const long taken = std::min<long>({*left, static_cast<long>(size), 4000});
        const long written = static_cast<long>(::write(fd, data, static_cast<std::size_t>(taken)));
        if (written > 0)
            *left -= written;
        return written;
    };
}

// A small tmpfs mounted on a new folder, for as long as it lives; needs the
// right to mount (root in CI). reason() says why there is none.
class SmallDisk {
public:
    explicit SmallDisk(long bytes) {
        if (!folder_.isValid()) {
            reason_ = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            reason_ =
                QStringLiteral("cannot mount a tmpfs here (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& reason() const { return reason_; }
    QString path() const { return folder_.path(); }

    // Fills the disk, then frees `free` bytes of it (whole pages).
    bool FillLeaving(long free) {
        const QString filler = path() + QStringLiteral("/remplissage");
        const int fd = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        long size = 0;
        for (;;) {
            const long written = static_cast<long>(::write(fd, block.constData(), block.size()));
            if (written <= 0)
                break;
            size += written;
        }
        const bool full = errno == ENOSPC;
        const bool freed = ::ftruncate(fd, std::max(0L, size - free)) == 0;
        ::close(fd);
        return full && freed;
    }

    bool MakeReadOnly() {
        return ::mount(nullptr, QFile::encodeName(folder_.path()).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString reason_;
};

// Once the preview is shown, triggers its action "enregistrer en PDF" and
// gives the file dialog `path`; `afterwards` runs on the preview once the
// action is done (the preview still open after a failure).
void SaveFromPreview(const QString& path, std::function<void(QPrintPreviewDialog*)> afterwards) {
    WhenModalShown<QPrintPreviewDialog>([path, afterwards](QPrintPreviewDialog* preview) {
        QAction* save = preview->findChild<QAction*>(QStringLiteral("saveSheetPdf"));
        if (!save) {
            preview->reject();
            return;
        }
        WhenModalShown<QFileDialog>([path](QFileDialog* chooser) {
            QVERIFY2(windows::testing::ChooseFile(chooser, path), "the file dialog has no name field");
        });
        save->trigger();
        afterwards(preview);
    });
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
        QTest::newRow("solution with its bench")
            << sheets::testing::SolutionWithItsBench() << "fiche-solution-paillasse";
        QTest::newRow("solution, named, with its bench")
            << sheets::testing::NamedSolutionExample() << "fiche-solution-nommee";
        QTest::newRow("dilution of a concentrated stock, named")
            << sheets::testing::NamedConcentratedDilution() << "fiche-dilution-nommee";
        QTest::newRow("dilution") << sheets::testing::DilutionExample() << "fiche-dilution";
        QTest::newRow("dilution, other glassware")
            << sheets::testing::DilutionWithoutStandardGlassware() << "fiche-dilution-autre-verrerie";
        QTest::newRow("dilution of a concentrated stock, other glassware")
            << sheets::testing::ConcentratedDilutionWithoutStandardGlassware() << "fiche-dilution-concentree";
        QTest::newRow("dilution from a bottle's label")
            << sheets::testing::DilutionFromTheLabel() << "fiche-dilution-etiquette";
        QTest::newRow("dilution, C1 in g/L")
            << sheets::testing::DilutionInGramsPerLitre() << "fiche-dilution-g-par-l";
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
        QCOMPARE(InfoField(info, "Title"), Title(sheet.kind));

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
        QVERIFY(text.contains(Squeezed(Title(sheet.kind))));
        QVERIFY(text.contains(Squeezed("Vialune 1.7")));
        QVERIFY(text.contains(Squeezed("mercredi 16 décembre 2026")));
        for (const std::string& line : sheet.transcript)
            QVERIFY2(text.contains(Squeezed(QString::fromStdString(line))), line.c_str());
    }

    // What to prepare is the first line the technician reads, before the
    // program and the title.
    void the_name_of_the_solution_is_the_first_line_of_the_printed_sheet() {
        QFETCH(PreparationSheet, sheet);
        QFETCH(QString, line);
        const QString pdf = outputDir_ + "/" + QTest::currentDataTag() + ".pdf";
        QVERIFY(sheets::WriteSheetPdf(sheet, pdf));
        const QStringList text =
            Run("pdftotext", {"-enc", "UTF-8", "-layout", pdf, "-"}).split('\n', Qt::SkipEmptyParts);
        QVERIFY(!text.isEmpty());
        QCOMPARE(Squeezed(text.first()), Squeezed(line));
        QVERIFY2(Squeezed(text.at(1)).startsWith(Squeezed("Vialune 1.7")), qPrintable(text.at(1)));
    }
    void the_name_of_the_solution_is_the_first_line_of_the_printed_sheet_data() {
        QTest::addColumn<PreparationSheet>("sheet");
        QTest::addColumn<QString>("line");
        QTest::newRow("fiche-solution-nom")
            << sheets::testing::NamedSolutionExample() << "nom de la solution : sulfate de cuivre(II)";
        QTest::newRow("fiche-dilution-nom")
            << sheets::testing::NamedConcentratedDilution() << "nom de la solution : acide chlorhydrique";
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
        QCOMPARE(InfoField(Run("pdfinfo", {pdf}), "Title"), Title(tools::SheetKind::MolarMass));
    }

    void a_cancelled_preview_prints_and_writes_nothing() {
        const QString pdf = dir_.path() + "/annulee.pdf";
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QString shown;
        WhenModalShown<QPrintPreviewDialog>([&shown](QPrintPreviewDialog* dialog) {
            shown = dialog->metaObject()->className();
            dialog->reject();
        });
        QStringList reported;
        QVERIFY(!sheets::PrintSheet(
            sheets::testing::DilutionExample(), nullptr, [&reported](const QString& m) { reported << m; },
            &printer));
        QCOMPARE(reported, QStringList());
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
        WhenModalShown<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) {
            WhenModalShown<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
            const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            for (QAction* action : preview->findChildren<QAction*>()) {
                if (action->text() == printText) {
                    action->trigger();
                    return;
                }
            }
            preview->reject();
        });
        QStringList reported;
        QVERIFY(sheets::PrintSheet(
            sheets::testing::DilutionExample(), nullptr, [&reported](const QString& m) { reported << m; },
            &printer));
        QCOMPARE(reported, QStringList());
        const QString info = Run("pdfinfo", {pdf});
        QCOMPARE(InfoField(info, "Pages"), QStringLiteral("1"));
        QVERIFY2(InfoField(info, "Page size").contains("(A4)"), qPrintable(info));
        QVERIFY(Squeezed(Run("pdftotext", {"-enc", "UTF-8", pdf, "-"}))
                    .contains(Squeezed(Title(tools::SheetKind::Dilution))));
    }

    // The message names the file and the cause, in the windows' voice.
    void a_failure_is_said_with_the_file_and_its_cause_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no space left") << ENOSPC << "plus de place sur le disque";
        QTest::newRow("quota reached") << EDQUOT << "plus de place sur le disque";
        QTest::newRow("permissions") << EACCES << "accès refusé";
        QTest::newRow("read-only disk") << EROFS << "accès refusé (disque en lecture seule)";
        QTest::newRow("no such folder") << ENOENT << "dossier introuvable";
        QTest::newRow("input/output error") << EIO << "erreur d'écriture sur le disque (code 5)";
    }
    void a_failure_is_said_with_the_file_and_its_cause() {
        QFETCH(int, error);
        QFETCH(QString, cause);
        const QString folder = dir_.path() + "/causes";
        QVERIFY(QDir().mkpath(folder));
        const QString pdf = folder + "/fiche.pdf";
        WriterInPlace failing(FillingDisk(5000, error));
        const sheets::SaveResult saved = sheets::WriteSheetPdf(sheets::testing::SolutionExample(), pdf);
        QVERIFY(!saved);
        QCOMPARE(saved.systemError, error);
        QCOMPARE(sheets::SaveFailureCause(saved), cause);
        QCOMPARE(sheets::SaveFailureText(pdf, saved),
                 QStringLiteral("la fiche n'a pas pu être enregistrée dans «\u00A0") + pdf +
                     "\u00A0»\u00A0: " + cause + ". Aucun fichier n'a été écrit.");
        QCOMPARE(Entries(folder), QStringList());
    }

    // A disk that fills up while the sheet is written, at its first byte,
    // half-way or just before its end, and a write(2) that stops taking
    // bytes: the temporary file goes, the name is left as it was.
    void a_write_that_fails_leaves_the_name_as_it_was_data() {
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("earlier");
        QTest::newRow("full at once, no earlier file") << 0.0 << ENOSPC << false;
        QTest::newRow("full half-way, no earlier file") << 0.5 << ENOSPC << false;
        QTest::newRow("full half-way, an earlier file") << 0.5 << ENOSPC << true;
        QTest::newRow("full at the last bytes, an earlier file") << 0.99 << EDQUOT << true;
        QTest::newRow("no progress, an earlier file") << 0.5 << 0 << true;
    }
    void a_write_that_fails_leaves_the_name_as_it_was() {
        QFETCH(double, share);
        QFETCH(int, error);
        QFETCH(bool, earlier);
        const QString folder = dir_.path() + "/remplie";
        QVERIFY(QDir().mkpath(folder));
        const QString pdf = folder + "/fiche.pdf";
        const QByteArray before("%PDF-1.4 la fiche d'hier\n");
        if (earlier)
            QVERIFY(WriteContents(pdf, before));
        const QByteArray whole = sheets::SheetPdf(sheets::testing::DilutionExample());
        QVERIFY(whole.size() > 1000);

        WriterInPlace failing(FillingDisk(static_cast<long>(share * double(whole.size())), error));
        const sheets::SaveResult saved = sheets::WriteSheetPdf(sheets::testing::DilutionExample(), pdf);
        QVERIFY(!saved);
        QCOMPARE(saved.failure, error == 0 ? sheets::SaveFailure::Other : sheets::SaveFailure::DiskFull);
        QCOMPARE(Entries(folder), earlier ? QStringList{"fiche.pdf"} : QStringList());
        if (earlier)
            QCOMPARE(Contents(pdf), before);
        QFile::remove(pdf);
    }

    // Short counts and an interrupted call are no failures: every byte lands.
    void a_write_taken_in_pieces_gives_the_whole_file() {
        QByteArray bytes;
        for (int i = 0; i < 50000; ++i)
            bytes.append(char('a' + i % 26));
        const QString path = dir_.path() + "/morceaux.bin";
        QVERIFY(WriteContents(path, "avant"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        auto calls = std::make_shared<int>(0);
        WriterInPlace pieces([calls](int fd, const char* data, std::size_t size) -> long {
            if (++*calls == 2) {
                errno = EINTR;
                return -1;
            }
            return static_cast<long>(::write(fd, data, std::min<std::size_t>(size, 777)));
        });
        QVERIFY(sheets::WriteFileWhole(path, bytes));
        QCOMPARE(Contents(path), bytes);
        QVERIFY(*calls > 60);
        // The file replaced keeps its permissions.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                             QFile::WriteGroup | QFile::ReadOther),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(Entries(dir_.path()).filter("morceaux"), QStringList{"morceaux.bin"});
    }

    // A real small disk: full, or with less room than the sheet takes.
    void on_a_full_disk_nothing_is_left_data() {
        QTest::addColumn<bool>("nearlyFull");
        QTest::newRow("full") << false;
        QTest::newRow("nearly full, an earlier file") << true;
    }
    void on_a_full_disk_nothing_is_left() {
        QFETCH(bool, nearlyFull);
        const QByteArray whole = sheets::SheetPdf(sheets::testing::SeriesExample());
        SmallDisk disk(1024 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.reason()));
        const QString pdf = disk.path() + "/fiche.pdf";
        const QByteArray before("%PDF-1.4 la fiche d'hier\n");
        if (nearlyFull)
            QVERIFY(WriteContents(pdf, before));
        // Nearly full: whole pages, fewer than the sheet needs.
        const long room = nearlyFull ? (whole.size() / 2) / 4096 * 4096 : 0;
        QVERIFY(!nearlyFull || (room > 0 && room < whole.size()));
        QVERIFY(disk.FillLeaving(room));

        const sheets::SaveResult saved = sheets::WriteSheetPdf(sheets::testing::SeriesExample(), pdf);
        QVERIFY(!saved);
        QCOMPARE(sheets::SaveFailureCause(saved), QStringLiteral("plus de place sur le disque"));
        QStringList left = Entries(disk.path());
        left.removeOne("remplissage");
        QCOMPARE(left, nearlyFull ? QStringList{"fiche.pdf"} : QStringList());
        if (nearlyFull)
            QCOMPARE(Contents(pdf), before);
    }

    // A read-only disk (a tmpfs remounted read-only: root too is refused),
    // and a folder whose permissions forbid writing (not for root).
    void in_a_folder_that_cannot_be_written_nothing_is_left_data() {
        QTest::addColumn<bool>("readOnlyDisk");
        QTest::newRow("read-only disk") << true;
        QTest::newRow("forbidden folder") << false;
    }
    void in_a_folder_that_cannot_be_written_nothing_is_left() {
        QFETCH(bool, readOnlyDisk);
        std::unique_ptr<SmallDisk> disk;
        QTemporaryDir plain;
        QString folder;
        if (readOnlyDisk) {
            disk = std::make_unique<SmallDisk>(64 * 1024);
            if (!disk->mounted())
                QSKIP(qPrintable(disk->reason()));
            folder = disk->path();
            QVERIFY(WriteContents(folder + "/fiche.pdf", "hier"));
            QVERIFY(disk->MakeReadOnly());
        } else {
            if (::geteuid() == 0)
                QSKIP("root ignores the permissions of a folder (the read-only disk stands for it)");
            folder = plain.path();
            QVERIFY(WriteContents(folder + "/fiche.pdf", "hier"));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QString pdf = folder + "/fiche.pdf";
        const sheets::SaveResult saved = sheets::WriteSheetPdf(sheets::testing::MolarMassExample(), pdf);
        if (!readOnlyDisk)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!saved);
        QCOMPARE(sheets::SaveFailureCause(saved),
                 readOnlyDisk ? QStringLiteral("accès refusé (disque en lecture seule)")
                              : QStringLiteral("accès refusé"));
        QCOMPARE(Entries(folder), QStringList{"fiche.pdf"});
        QCOMPARE(Contents(pdf), QByteArray("hier"));
    }

    // Printing to a PDF file from the print dialog is routed to the same
    // writing: a failure is said and leaves no file, and the preview does
    // not count as printed.
    void printing_to_a_pdf_file_that_cannot_be_written_says_so() {
        const QString folder = dir_.path() + "/impression";
        QVERIFY(QDir().mkpath(folder));
        const QString pdf = folder + "/fiche.pdf";
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        WhenModalShown<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) {
            WhenModalShown<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
            const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            for (QAction* action : preview->findChildren<QAction*>()) {
                if (action->text() == printText) {
                    action->trigger();
                    return;
                }
            }
            preview->reject();
        });
        WriterInPlace failing(FillingDisk(10000, ENOSPC));
        QStringList reported;
        QVERIFY(!sheets::PrintSheet(
            sheets::testing::DilutionExample(), nullptr, [&reported](const QString& m) { reported << m; },
            &printer));
        QCOMPARE(reported,
                 QStringList{sheets::SaveFailureText(pdf, {sheets::SaveFailure::DiskFull, ENOSPC})});
        QCOMPARE(Entries(folder), QStringList());
    }

    // The preview's own action: a failure is said over the preview, which
    // stays open; a second try elsewhere saves the sheet and closes it.
    void the_preview_saves_a_pdf_and_stays_open_after_a_failure() {
        const QString folder = dir_.path() + "/enregistrement";
        QVERIFY(QDir().mkpath(folder));
        const QString full = folder + "/pleine.pdf";
        const QString saved = folder + "/fiche.pdf";
        QStringList reported;
        bool openAfterFailure = false;
        bool openAfterSaving = true;
        bool inToolBar = false;
        auto failing = std::make_shared<std::unique_ptr<WriterInPlace>>(
            std::make_unique<WriterInPlace>(FillingDisk(3000, ENOSPC)));
        SaveFromPreview(full, [&, failing, saved](QPrintPreviewDialog* preview) {
            openAfterFailure = preview->isVisible();
            const QAction* save = preview->findChild<QAction*>(QStringLiteral("saveSheetPdf"));
            for (const QObject* shownIn : save->associatedObjects())
                inToolBar = inToolBar || qobject_cast<const QToolBar*>(shownIn) != nullptr;
            failing->reset();  // room again
            SaveFromPreview(saved, [&openAfterSaving](QPrintPreviewDialog* again) {
                openAfterSaving = again->isVisible();
            });
        });
        QVERIFY(sheets::PrintSheet(sheets::testing::SolutionExample(), nullptr,
                                   [&reported](const QString& m) { reported << m; }));
        QCOMPARE(sheets::SavePdfActionText(), QStringLiteral("enregistrer en PDF"));
        QCOMPARE(reported,
                 QStringList{sheets::SaveFailureText(full, {sheets::SaveFailure::DiskFull, ENOSPC})});
        QVERIFY(inToolBar);
        QVERIFY(openAfterFailure);
        QVERIFY(!openAfterSaving);
        QCOMPARE(Entries(folder), QStringList{"fiche.pdf"});
        QCOMPARE(InfoField(Run("pdfinfo", {saved}), "Title"), Title(tools::SheetKind::Solution));
    }

private:
    QTemporaryDir dir_;
    QString outputDir_;
};

QTEST_MAIN(SheetPrinterTest)
#include "sheet_printer_test.moc"
