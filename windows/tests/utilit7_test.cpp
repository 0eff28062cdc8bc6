// Vialune's main menu: its buttons open each window modally and the menu
// takes no input meanwhile, its hints, its memo, and "Quitter".

#include <QFontMetrics>
#include <QGroupBox>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "qtlayer/tests/support/window_test_support.h"
#include "windows/apropos7.h"
#include "windows/utilit7.h"

using windows::testing::MemoLines;
using windows::testing::RoleOf;
using windows::testing::WhenModalShown;

class Utilit7Test : public QObject {
    Q_OBJECT

private:
    // The menu, shown, with plain windows standing for the three tools.
    struct Fixture {
        TForm4 menu;
        windows::Form molarMass;
        windows::Form solution;
        windows::Form dilution;
        windows::Form calibration;
        TForm5 about;

        Fixture() {
            molarMass.setObjectName("Form1");
            solution.setObjectName("Form2");
            dilution.setObjectName("Form6");
            calibration.setObjectName("CalibrationForm");
            menu.setMolarMassWindow(&molarMass);
            menu.setSolutionWindow(&solution);
            menu.setDilutionWindow(&dilution);
            menu.setCalibrationWindow(&calibration);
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
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, windows::testing::kWaitTimeoutMs))
            return QStringLiteral("(the previous tooltip never went)");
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
        QVERIFY(QTest::qWaitForWindowExposed(&f.menu, windows::testing::kWaitTimeoutMs));
        QString shown;
        bool menuBlocked = false;
        int menuClicks = 0;
        connect(f.menu.Button45, &QPushButton::clicked, this, [&menuClicks] { ++menuClicks; });
        WhenModalShown([&](QWidget* modal) {
            shown = modal->objectName();
            // A click on "Quitter", through the window system, reaches nothing
            // while the window is open.
            ClickThroughWindowSystem(f.menu.Button45);
            QVERIFY(windows::testing::EventsHandled());  // whatever the click queued has run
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
        QTest::newRow("préparer une solution par dilution") << "Button46"
                                                            << "Form6";
        QTest::newRow("courbe d'étalonnage") << "Button47"
                                             << "CalibrationForm";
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
        QVERIFY(QTest::qWaitForWindowExposed(&f.menu, windows::testing::kWaitTimeoutMs));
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
        // The dilution button, added, comes after the two original ones, and
        // the calibration's, beside the menu, after it.
        const QList<QWidget*> cycle = windows::testing::TabCycle(f.menu.Button45, 7);
        QCOMPARE(cycle, (QList<QWidget*>{f.menu.Button45, f.menu.Button42, f.menu.Button43, f.menu.Button44,
                                         f.menu.Button46, f.menu.Button47, f.menu.aide, f.menu.Button45}));
    }

    // The third menu button takes the group box's free space below the two
    // others: the original controls keep their places and sizes, and the
    // new button overlaps none of them, shows its whole caption and the
    // menu's hint.
    void the_dilution_button_fits_below_the_others_without_moving_them() {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.menu, windows::testing::kWaitTimeoutMs));
        QCOMPARE(f.menu.Button45->geometry(), QRect(653, 110, 84, 25));
        QCOMPARE(f.menu.Button42->geometry(), QRect(656, 62, 88, 25));
        QCOMPARE(f.menu.GroupBox41->geometry(), QRect(32, 6, 617, 353));
        QCOMPARE(f.menu.Button43->geometry(), QRect(24, 184, 569, 113));
        QCOMPARE(f.menu.Button44->geometry(), QRect(24, 40, 569, 97));
        QCOMPARE(f.menu.GroupBox42->geometry(), QRect(32, 366, 625, 187));

        const QRect added = f.menu.Button46->geometry();
        QCOMPARE(f.menu.Button46->parentWidget(), f.menu.GroupBox41);
        QVERIFY(f.menu.GroupBox41->contentsRect().contains(added));
        QVERIFY(!added.intersects(f.menu.Button43->geometry()));
        QVERIFY(!added.intersects(f.menu.Button44->geometry()));
        QCOMPARE(f.menu.Button46->text(), QStringLiteral("préparer une solution par dilution"));
        QVERIFY(QFontMetrics(f.menu.Button46->font()).horizontalAdvance(f.menu.Button46->text()) <
                added.width());
        QCOMPARE(f.menu.Button46->font().bold(), true);
        QCOMPARE(HintShownOver(f.menu.Button46), QStringLiteral("CLIQUER sur un des boutons pour choisir "));
    }

    void quitter_closes_the_tools_the_menu_and_the_about_window_in_this_order() {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.menu, windows::testing::kWaitTimeoutMs));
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
