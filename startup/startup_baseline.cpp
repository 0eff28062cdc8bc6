// The yardstick for start-up: a minimal Qt 6 Widgets program that shows a
// maximised window with thirty controls (ten labels, ten line edits, ten
// buttons) in the default font, and nothing else.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "startup/first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::QuitAfterFirstPaint();
    QWidget window;
    window.setWindowTitle(QStringLiteral("témoin"));
    auto* grid = new QGridLayout(&window);
    for (int row = 0; row < 10; ++row) {
        grid->addWidget(new QLabel(QStringLiteral("étiquette %1").arg(row + 1)), row, 0);
        grid->addWidget(new QLineEdit(QString::number(row + 1)), row, 1);
        grid->addWidget(new QPushButton(QStringLiteral("bouton %1").arg(row + 1)), row, 2);
    }
    window.showMaximized();
    return app.exec();
}
