/*
 * Looks for an installed calculator by trying fixed names in order, or takes one fixed path on
 * Windows, then starts it detached; each launch searches again, since no result is kept.
 */
#include "qtlayer/calculator.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtGlobal>

namespace windows {

const QStringList& KnownCalculators() {
    // Built on the first call and kept, so the returned reference outlives the call.
    static const QStringList programs{
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),        QStringLiteral("mate-calc"),
        QStringLiteral("galculator"),       QStringLiteral("qalculate-qt"), QStringLiteral("qalculate-gtk"),
        QStringLiteral("speedcrunch"),      QStringLiteral("xcalc"),
    };
    return programs;
}

QString FindCalculator() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Windows\\Calc.exe");
#else
    for (const QString& program : KnownCalculators()) {
        // Empty when the PATH lacks this program: with only kcalc and xcalc there, the second pass
        // returns kcalc's path.
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty())
            return path;
    }
    return {};
#endif
}

void LaunchCalculator() {
    const QString program = FindCalculator();
    if (program.isEmpty())
        return;
    // Detached: never waited for, never watched. A failure to start is silent.
    QProcess::startDetached(program, {});
}

}  // namespace windows
