// For the start-up probes: once the first window has been painted, prints
// the processor time the process has used since it was launched, in
// milliseconds, on standard output, and ends the event loop.
//
//   QApplication app(argc, argv);
//   bench::QuitAfterFirstPaint();   // before the first window is shown
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace bench {

class FirstPaint final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The first paint of any widget: a window wholly covered by opaque
        // controls (Vialune's menu) gets no paint event of its own, only its
        // controls do, all in the same pass.
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            seen_ = true;
            // After the rest of this paint (the window's controls) is done.
            QTimer::singleShot(0, qApp, [] {
                timespec used{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
                std::printf("%.3f\n", double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

inline void QuitAfterFirstPaint() {
    qApp->installEventFilter(new FirstPaint);
}

}  // namespace bench
