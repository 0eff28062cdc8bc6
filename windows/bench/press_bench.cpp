// How the cost of a press grows with the memo: presses "VALIDER" in the
// molar-mass window (Vialune's read-only memo and Ondrel's editable one) and
// " valider les données" in the solution window 10, 100, 1,000 and 10,000
// times in a row, each count in a fresh, shown window on the offscreen
// platform, and prints the processor time per press (the machine may be
// shared: wall-clock time would count the others' work) and the heap memory
// per memo line.
// The time per press at 10,000 should stay within 1.3 times the one at 10.
//
//   build/windows/bench/press_bench            # about a minute
//   build/windows/bench/press_bench 10 100     # other counts

#include <malloc.h>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "qtlayer/spin_edit.h"
#include "windows/calc07.h"
#include "windows/massamole7.h"

namespace {

// Heap memory in use, in bytes.
double HeapBytes() {
    return double(mallinfo2().uordblks);
}

// Processor time of the process, in microseconds.
double CpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

struct Pressed {
    double microsecondsPerPress;
    double bytesPerLine;
};

// A window to press, the button, and its memo.
struct Subject {
    std::unique_ptr<QWidget> window;
    QPushButton* button;
    QPlainTextEdit* memo;
};

Pressed Press(const std::function<Subject()>& make, int count) {
    Subject subject = make();
    subject.window->show();
    if (!QTest::qWaitForWindowExposed(subject.window.get()))
        qWarning("the window was not exposed: the figures leave out its painting");
    QCoreApplication::processEvents();
    const int linesBefore = subject.memo->blockCount();
    const double memoryBefore = HeapBytes();
    const double start = CpuMicroseconds();
    for (int i = 0; i < count; ++i) {
        subject.button->click();
        QCoreApplication::processEvents();  // the repaint the user would see
    }
    const double elapsed = CpuMicroseconds() - start;
    const int lines = subject.memo->blockCount() - linesBefore;
    return {elapsed / count, lines > 0 ? (HeapBytes() - memoryBefore) / lines : 0.0};
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    chemistry::FillElementTable();
    chemistry::SetDecimalSeparator(".");

    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::stoi(argv[i]));
    if (counts.empty())
        counts = {10, 100, 1000, 10000};

    const std::vector<std::pair<const char*, std::function<Subject()>>> subjects{
        {"VALIDER, Vialune (read-only memo)",
         [] {
             auto form = std::make_unique<TForm1>();
             Subject s{nullptr, form->Button2, form->Memo1};
             s.window = std::move(form);
             return s;
         }},
        {"VALIDER, editable memo (as Ondrel)",
         [] {
             MolarMassOptions editable;  // Ondrel's memo can be typed into
             editable.memoReadOnly = false;
             auto form = std::make_unique<TForm1>(editable);
             Subject s{nullptr, form->Button2, form->Memo1};
             s.window = std::move(form);
             return s;
         }},
        {"\" valider les données\" (21 lines)",
         [] {
             auto form = std::make_unique<TForm2>();
             form->Edit21->setText(QStringLiteral("3.0"));
             form->Edit22->setText(QStringLiteral("0.01"));
             form->Edit23->setText(QStringLiteral("249.6"));
             form->SpinEdit3->SetValue(2);
             Subject s{nullptr, form->Button25, form->aide};
             s.window = std::move(form);
             return s;
         }},
    };

    std::printf("%-36s %8s %16s %10s %16s\n", "button", "presses", "us per press", "vs first",
                "bytes per line");
    for (const auto& [name, make] : subjects) {
        double first = 0;
        for (const int count : counts) {
            const Pressed pressed = Press(make, count);
            if (first == 0)
                first = pressed.microsecondsPerPress;
            std::printf("%-36s %8d %16.1f %10.2f %16.0f\n", name, count, pressed.microsecondsPerPress,
                        pressed.microsecondsPerPress / first, pressed.bytesPerLine);
            std::fflush(stdout);
        }
    }
    return 0;
}
