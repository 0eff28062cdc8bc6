// Vialune's main menu: its buttons open each window modally and the menu
// takes no input meanwhile, its hints, its memo, and "Quitter".

#include <QGroupBox>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "windows/apropos7.h"
#include "windows/tests/support/window_test_support.h"
#include "windows/utilit7.h"

using windows::testing::MemoLines;
using windows::testing::RoleOf;
using windows::testing::WhenModalShown;

class Utilit7Test : public QObject {
    Q_OBJECT

private:
    // The menu, shown, with plain windows standing for the two tools.
    struct Fixture {
        TForm4 menu;
        windows::Form molarMass;
        windows::Form solution;
        TForm5 about;

        Fixture() {
            molarMass.setObjectName("Form1");
            solution.setObjectName("Form2");
            menu.setMolarMassWindow(&molarMass);
            menu.setSolutionWindow(&solution);
            menu.setAboutWindow(&about);
            menu.ShowAsMainWindow();
        }
    };

    // A click as the window system delivers it, so that a modal window can refuse it.
    static void ClickThroughWindowSystem(QWidget* button) {
        QWidget* window = button->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(window, button->rect().center()));
    }

    // The tooltip the user reads when resting the pointer on `widget`.
    static QString HintShownOver(QWidget* widget) {
        QToolTip::hideText();
        for (int wait = 0; wait < 100 && QToolTip::isVisible(); ++wait)
            QTest::qWait(10);
        const QPoint at = widget->rect().center();
        QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

private slots:
    void each_menu_button_shows_its_window_modally_and_the_menu_takes_no_input() {
        QFETCH(QString, button);
        QFETCH(QString, window);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.menu));
        QString shown;
        bool menuBlocked = false;
        int menuClicks = 0;
        connect(f.menu.Button45, &QPushButton::clicked, this, [&menuClicks] { ++menuClicks; });
        WhenModalShown([&](QWidget* modal) {
            shown = modal->objectName();
            // A click on "Quitter", through the window system, reaches nothing
            // while the window is open.
            ClickThroughWindowSystem(f.menu.Button45);
            QTest::qWait(50);
            menuBlocked = menuClicks == 0 && QApplication::activeModalWidget() == modal && f.menu.isVisible();
            modal->close();
        });
        QTest::mouseClick(f.menu.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(shown, window);
        QVERIFY(menuBlocked);
        QVERIFY(f.menu.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // Once it is closed, the same click reaches the menu again.
        ClickThroughWindowSystem(f.menu.Button45);
        QCOMPARE(menuClicks, 1);
        QVERIFY(f.menu.isHidden());
    }
    void each_menu_button_shows_its_window_modally_and_the_menu_takes_no_input_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("calculer une masse molaire") << "Button44"
                                                    << "Form1";
        QTest::newRow("préparer une solution") << "Button43"
                                               << "Form2";
        QTest::newRow("à propos") << "Button42"
                                  << "Form5";
    }

    void a_screen_reader_hears_the_menu_as_a_frame_and_each_window_it_opens_as_a_dialog() {
        Fixture f;
        QCOMPARE(RoleOf(&f.menu), QAccessible::Window);
        for (QPushButton* button : {f.menu.Button44, f.menu.Button43, f.menu.Button42}) {
            QAccessible::Role role = QAccessible::NoRole;
            WhenModalShown([&](QWidget* modal) {
                role = RoleOf(modal);
                modal->close();
            });
            button->click();
            QCOMPARE(role, QAccessible::Dialog);
        }
        QCOMPARE(RoleOf(&f.about), QAccessible::Dialog);
    }

    void the_menu_hint_shows_over_the_group_box_and_its_two_buttons_only() {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.menu));
        const QString hint = QStringLiteral("CLIQUER sur un des boutons pour choisir ");
        QCOMPARE(HintShownOver(f.menu.GroupBox41), hint);
        QCOMPARE(HintShownOver(f.menu.Button43), hint);
        QCOMPARE(HintShownOver(f.menu.Button44), hint);
        QCOMPARE(HintShownOver(f.menu.Button45), QString());
        QCOMPARE(HintShownOver(f.menu.Button42), QString());
        QCOMPARE(HintShownOver(f.menu.aide), QString());
    }

    void the_memo_thanks_gives_a_reserved_contact_address_and_every_control_is_named() {
        TForm4 menu;
        const QStringList lines = MemoLines(menu.aide);
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[0], QStringLiteral("merci à  tous les collègues qui m'aident par leurs conseils, "));
        QCOMPARE(lines[4], QStringLiteral("contact :vialune@example.org"));
        QCOMPARE(lines.mid(5), QStringList(6, QString()));
        QVERIFY(menu.aide->isReadOnly());
        for (QWidget* control : QList<QWidget*>{menu.Button45, menu.Button42, menu.GroupBox41, menu.Button43,
                                                menu.Button44, menu.GroupBox42, menu.aide}) {
            QVERIFY2(!control->accessibleName().trimmed().isEmpty(), qPrintable(control->objectName()));
        }
        QCOMPARE(menu.aide->accessibleName(), QStringLiteral("remarque préliminaire"));
    }

    void tab_runs_quitter_a_propos_then_the_lower_menu_button_first() {
        Fixture f;
        const QList<QWidget*> cycle = windows::testing::TabCycle(f.menu.Button45, 5);
        QCOMPARE(cycle, (QList<QWidget*>{f.menu.Button45, f.menu.Button42, f.menu.Button43, f.menu.Button44,
                                         f.menu.aide, f.menu.Button45}));
    }

    void quitter_closes_the_tools_the_menu_and_the_about_window_in_this_order() {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.menu));
        QStringList closed;
        for (QWidget* w : QList<QWidget*>{&f.molarMass, &f.solution, &f.menu, &f.about}) {
            w->installEventFilter(this);
        }
        closeOrder_ = &closed;
        QTest::mouseClick(f.menu.Button45, Qt::LeftButton);
        closeOrder_ = nullptr;
        QCOMPARE(closed, (QStringList{"Form1", "Form2", "Form4", "Form5"}));
        QVERIFY(f.menu.isHidden());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && closeOrder_)
            closeOrder_->append(watched->objectName());
        return false;
    }

private:
    QStringList* closeOrder_ = nullptr;
};

QTEST_MAIN(Utilit7Test)
#include "utilit7_test.moc"
