// What pasting a page over a box costs in memory: pastes 100,000 characters
// 50 times over a data box (the solution window's V), the formula box of
// the molar-mass window and the series window's list of concentrations,
// then presses the window's reset, and prints the growth of the resident
// memory (RSS) after the pastes and after the reset. Each box is measured
// twice, side by side, each time in a fresh process (freed memory that a
// process keeps would blur the next figure): with the maximum length the
// window layer now gives it, and with Qt's own default of 32,767 characters
// that every box had before, which is what a paste was then cut to.
//
//   build/windows/bench/paste_bench            # the table, in a few seconds
//   build/windows/bench/paste_bench --one <box> <limited|qt-default>   # one figure (used by the table)

#include <malloc.h>
#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "qtlayer/message_boxes.h"
#include "windows/calc07.h"
#include "windows/gamme.h"
#include "windows/massamole7.h"

namespace {

constexpr int kPastes = 50;
constexpr int kPageLength = 100000;

// Resident memory of the process, in bytes.
double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Boxes tell nothing in a message box here.
class NoBoxes final : public windows::MessageBoxes {
public:
    void show(const windows::ModalMessage&) override {}
};

struct Subject {
    std::unique_ptr<windows::Form> window;
    QLineEdit* box;
    QPushButton* reset;
};

struct BoxCase {
    const char* name;
    const char* title;
    const char* unit;  // repeated to fill the page
    std::function<Subject()> make;
};

const std::vector<BoxCase>& Cases() {
    static const std::vector<BoxCase> cases{
        {"datum", "a data box (V, solution)", "1234567890",
         [] {
             auto form = std::make_unique<TForm2>();
             Subject s{nullptr, form->Edit21, form->Button31};
             s.window = std::move(form);
             return s;
         }},
        {"formula", "the formula box (molar mass)", "CuSO4·5H2O ",
         [] {
             auto form = std::make_unique<TForm1>();
             Subject s{nullptr, form->Edit13, form->Button1};
             s.window = std::move(form);
             return s;
         }},
        {"list", "the list (series)", "0.001; ",
         [] {
             auto form = std::make_unique<StandardSeriesForm>();
             form->listedSpacing->setChecked(true);
             Subject s{nullptr, form->concentrationList, form->resetButton};
             s.window = std::move(form);
             return s;
         }},
    };
    return cases;
}

// Measures one box in this process; prints "<after the pastes> <after the reset>" in bytes.
int MeasureOne(const QString& name, bool qtDefault) {
    NoBoxes silent;
    windows::SetMessageBoxes(&silent);
    for (const BoxCase& c : Cases()) {
        if (name != QLatin1String(c.name))
            continue;
        Subject subject = c.make();
        if (qtDefault)
            subject.box->setMaxLength(32767);
        subject.window->show();
        if (!QTest::qWaitForWindowExposed(subject.window.get()))
            return 1;
        QString page;
        while (page.size() < kPageLength)
            page += QString::fromUtf8(c.unit);
        page.truncate(kPageLength);
        QApplication::clipboard()->setText(page);
        subject.box->setFocus();
        QCoreApplication::processEvents();
        malloc_trim(0);
        const double before = ResidentBytes();
        for (int paste = 0; paste < kPastes; ++paste) {
            subject.box->selectAll();
            QTest::keyClick(subject.box, Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
        }
        malloc_trim(0);
        const double pasted = ResidentBytes() - before;
        subject.reset->click();
        QCoreApplication::processEvents();
        malloc_trim(0);
        const double reset = ResidentBytes() - before;
        std::printf("%.0f %.0f\n", pasted, reset);
        windows::SetMessageBoxes(nullptr);
        return 0;
    }
    return 1;
}

// Runs one measurement in a fresh process; false when it failed.
bool MeasureApart(const QString& name, bool qtDefault, double& pasted, double& reset) {
    QProcess one;
    one.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--one"), name,
               qtDefault ? QStringLiteral("qt-default") : QStringLiteral("limited")});
    if (!one.waitForFinished(300000) || one.exitCode() != 0)
        return false;
    const QStringList figures = QString::fromLatin1(one.readAllStandardOutput()).split(' ');
    if (figures.size() != 2)
        return false;
    pasted = figures[0].toDouble();
    reset = figures[1].toDouble();
    return true;
}

QString Megabytes(double bytes) {
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    chemistry::FillElementTable();
    chemistry::SetDecimalSeparator(".");

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--one"))
        return MeasureOne(arguments[2], arguments[3] == QLatin1String("qt-default"));

    std::printf("RSS growth after %d pastes of %d characters, and after the window's reset\n\n", kPastes,
                kPageLength);
    std::printf(
        "| box | before (Qt's 32,767): pastes | reset | now (maximum length): pastes | reset | ratio |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const BoxCase& c : Cases()) {
        double beforePasted = 0, beforeReset = 0, nowPasted = 0, nowReset = 0;
        const QString name = QString::fromLatin1(c.name);
        if (!MeasureApart(name, true, beforePasted, beforeReset) ||
            !MeasureApart(name, false, nowPasted, nowReset)) {
            std::fprintf(stderr, "%s: the measurement failed\n", c.name);
            return 1;
        }
        const QString ratio = nowPasted > 0
                                  ? QString::number(beforePasted / nowPasted, 'f', 0) + QStringLiteral(" x")
                                  : QStringLiteral("-");
        std::printf("| %s | +%s | +%s | +%s | +%s | %s |\n", c.title, qPrintable(Megabytes(beforePasted)),
                    qPrintable(Megabytes(beforeReset)), qPrintable(Megabytes(nowPasted)),
                    qPrintable(Megabytes(nowReset)), qPrintable(ratio));
        std::fflush(stdout);
    }
    return 0;
}
