// Qt's own texts follow the user's language: the standard context menu of
// Ondrel's text boxes, opened as a right click opens it, reads "Coller"
// under French settings and "Paste" under C. Each case is run by ctest
// under its own settings (see CMakeLists.txt).

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include "chemistry/element_table.h"
#include "ondrel/program.h"
#include "qtlayer/tests/support/window_test_support.h"

class ContextMenuTest : public QObject {
    Q_OBJECT

private:
    OndrelWindows windows_{};

    // The entries of the menu that a right click on `box` opens, as the user
    // reads them: no "&" mnemonic marks, no shortcut after a tab.
    static QStringList ContextMenuEntries(QWidget* box) {
        if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(box))
            box = scrolled->viewport();  // where a memo takes its clicks
        const QPoint inside = box->rect().center();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, box->mapToGlobal(inside));
        QApplication::sendEvent(box, &rightClick);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return {QStringLiteral("(no menu opened)")};
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                entries.append(
                    action->text().remove(u'&').remove(QRegularExpression(QStringLiteral("\t.*"))));
        }
        menu->close();
        return entries;
    }

    // Every entry of `wanted` is in the menu of each of Ondrel's kinds of
    // text box: an element box and the memo, which the pupil may type into.
    void CheckMenus(const QStringList& wanted, const QString& absent) {
        for (QWidget* box :
             {static_cast<QWidget*>(windows_.Form1->Edit1), static_cast<QWidget*>(windows_.Form1->Memo1)}) {
            const QStringList entries = ContextMenuEntries(box);
            for (const QString& entry : wanted)
                QVERIFY2(entries.contains(entry), qPrintable(box->objectName() + ": " + entries.join(", ")));
            QVERIFY2(!entries.contains(absent), qPrintable(box->objectName() + ": " + entries.join(", ")));
        }
    }

private slots:
    // Ondrel as its main() starts it: the translations are loaded by the
    // application object, before any window exists.
    void initTestCase() {
        chemistry::FillElementTable();
        windows_ = CreateOndrelWindows(*qobject_cast<windows::Application*>(qApp));
        windows_.Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(windows_.Form1));
    }

    void the_context_menu_is_french_under_french_settings() {
        QCOMPARE(QLocale::system().language(), QLocale::French);
        CheckMenus({"Annuler", "Couper", "Copier", "Coller", "Supprimer", "Tout sélectionner"}, "Paste");
    }

    void the_context_menu_stays_english_under_c() {
        QCOMPARE(QLocale::system().language(), QLocale::C);
        CheckMenus({"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"}, "Coller");
    }
};

WINDOW_TEST_MAIN(ContextMenuTest, "Ondrel")
#include "context_menu_test.moc"
