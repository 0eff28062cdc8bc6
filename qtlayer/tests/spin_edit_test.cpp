// The spin edit that holds p in the solution window: its value read from the
// text, the clamping when the focus leaves, stepping, and the keys it refuses.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "chemistry/number_text.h"
#include "qtlayer/spin_edit.h"
#include "qtlayer/tests/support/modal_wait.h"

using windows::TSpinEdit;

class SpinEditTest : public QObject {
    Q_OBJECT

private:
    // A shown, active window with the spin edit (1..10, value 2) and a button
    // that can take the focus from it.
    struct Fixture {
        QWidget window;
        TSpinEdit* spin = new TSpinEdit(&window);
        QPushButton* button = new QPushButton(QStringLiteral("valider"), &window);

        Fixture() {
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(spin);
            layout->addWidget(button);
            spin->SetRange(1, 10);
            spin->SetValue(2);
            window.show();
            window.activateWindow();
        }
        bool Ready() {
            if (!QTest::qWaitForWindowActive(&window, windows::testing::kWaitTimeoutMs))
                return false;
            spin->setFocus(Qt::OtherFocusReason);
            return spin->hasFocus();
        }
        QString Text() const { return spin->findChild<QLineEdit*>()->text(); }
        // Replaces the text by typing it, key by key.
        void Type(const QString& keys) {
            spin->findChild<QLineEdit*>()->clear();
            QTest::keyClicks(spin, keys);
        }
    };

private slots:
    void init() { chemistry::SetDecimalSeparator("."); }

    void the_value_is_the_text_read_as_a_whole_number_or_the_minimum() {
        QFETCH(QString, text);
        QFETCH(int, value);
        TSpinEdit spin;
        spin.SetRange(1, 10);
        spin.findChild<QLineEdit*>()->setText(text);
        QCOMPARE(spin.Value(), value);
        QCOMPARE(spin.findChild<QLineEdit*>()->text(), text);  // reading changes nothing
    }
    void the_value_is_the_text_read_as_a_whole_number_or_the_minimum_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("in range") << "7" << 7;
        QTest::newRow("above the range, before the focus leaves") << "15" << 15;
        QTest::newRow("below the range") << "-3" << -3;
        QTest::newRow("leading plus and zeros") << "+007" << 7;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("a sign alone") << "-" << 1;
        QTest::newRow("a decimal number") << "2.5" << 1;
    }

    void setting_the_value_brings_it_into_the_range_and_writes_it() {
        TSpinEdit spin;
        spin.SetRange(1, 10);
        const QLineEdit* edit = spin.findChild<QLineEdit*>();
        spin.SetValue(11);
        QCOMPARE(edit->text(), QStringLiteral("10"));
        spin.SetValue(0);
        QCOMPARE(edit->text(), QStringLiteral("1"));
        spin.SetValue(4);
        QCOMPARE(edit->text(), QStringLiteral("4"));
        QCOMPARE(spin.Value(), 4);
    }

    void leaving_the_box_clamps_a_value_outside_the_range_and_keeps_one_inside() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f;
        QVERIFY(f.Ready());
        f.Type(typed);
        QCOMPARE(f.Text(), typed);
        QTest::mouseClick(f.button, Qt::LeftButton);
        QVERIFY(f.button->hasFocus());
        QCOMPARE(f.Text(), shown);
    }
    void leaving_the_box_clamps_a_value_outside_the_range_and_keeps_one_inside_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("15 becomes 10") << "15"
                                       << "10";
        QTest::newRow("0 becomes 1") << "0"
                                     << "1";
        QTest::newRow("-4 becomes 1") << "-4"
                                      << "1";
        QTest::newRow("in range stays as typed") << "+5"
                                                 << "+5";
        // What reads as no number counts as the minimum, and shows it.
        QTest::newRow("too many digits for a whole number") << "99999999999"
                                                            << "1";
        QTest::newRow("empty") << ""
                               << "1";
        QTest::newRow("a sign alone") << "-"
                                      << "1";
    }

    // A box whose handler refuses a number outside the range in words keeps
    // it as typed, on leaving and in what the handler reads; what reads as
    // no number still counts as the minimum, and the arrows stay in the range.
    void a_box_that_keeps_numbers_outside_the_range_gives_them_as_typed() {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, shown);
        QFETCH(QString, stepped);
        Fixture f;
        f.spin->SetOutOfRangeKept(true);
        QVERIFY(f.Ready());
        f.Type(typed);
        QTest::mouseClick(f.button, Qt::LeftButton);
        QVERIFY(f.button->hasFocus());
        QCOMPARE(f.Text(), shown);
        QCOMPARE(f.spin->CommitValue(), value);
        QCOMPARE(f.Text(), shown);
        f.spin->stepBy(1);
        QCOMPARE(f.Text(), stepped);
    }
    void a_box_that_keeps_numbers_outside_the_range_gives_them_as_typed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stepped");
        QTest::newRow("15 stays 15") << "15" << 15 << "15"
                                     << "10";
        QTest::newRow("0 stays 0") << "0" << 0 << "0"
                                   << "1";
        QTest::newRow("-4 stays -4") << "-4" << -4 << "-4"
                                     << "1";
        QTest::newRow("in range stays as typed") << "+5" << 5 << "+5"
                                                 << "6";
        QTest::newRow("empty counts as the minimum") << "" << 1 << "1"
                                                     << "2";
        QTest::newRow("too many digits count as the minimum") << "99999999999" << 1 << "1"
                                                              << "2";
    }

    // What a handler reads: the same as leaving the box, without the focus moving.
    void committing_the_value_clamps_and_shows_it_like_leaving_the_box() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TSpinEdit spin;
        spin.SetRange(1, 10);
        spin.findChild<QLineEdit*>()->setText(typed);
        QCOMPARE(spin.CommitValue(), shown.toInt());
        QCOMPARE(spin.findChild<QLineEdit*>()->text(), shown);
        QCOMPARE(spin.Value(), shown.toInt());
    }
    void committing_the_value_clamps_and_shows_it_like_leaving_the_box_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("15 becomes 10") << "15"
                                       << "10";
        QTest::newRow("0 becomes 1") << "0"
                                     << "1";
        QTest::newRow("in range stays as typed") << "+5"
                                                 << "+5";
        QTest::newRow("a sign alone") << "-"
                                      << "1";
    }

    void typing_refuses_letters_and_enter_and_accepts_digits_signs_and_the_separator() {
        Fixture f;
        QVERIFY(f.Ready());
        f.Type(QStringLiteral("1a2b;"));
        QCOMPARE(f.Text(), QStringLiteral("12"));
        QTest::keyClick(f.spin, Qt::Key_Return);
        QTest::keyClick(f.spin, Qt::Key_Enter);
        QCOMPARE(f.Text(), QStringLiteral("12"));
        QVERIFY(f.spin->hasFocus());
        QTest::keyClick(f.spin, Qt::Key_Backspace);
        QCOMPARE(f.Text(), QStringLiteral("1"));
        f.Type(QStringLiteral("-+.,"));
        QCOMPARE(f.Text(), QStringLiteral("-+."));
        chemistry::SetDecimalSeparator(",");
        f.Type(QStringLiteral("-+.,"));
        QCOMPARE(f.Text(), QStringLiteral("-+,"));
    }

    void enter_in_the_box_does_not_reach_the_window() {
        Fixture f;
        QVERIFY(f.Ready());
        f.button->setDefault(true);
        int clicks = 0;
        connect(f.button, &QPushButton::clicked, [&clicks] { ++clicks; });
        QTest::keyClick(f.spin, Qt::Key_Return);
        QCOMPARE(clicks, 0);
    }

    void arrow_keys_and_buttons_step_by_one_within_the_range() {
        Fixture f;
        QVERIFY(f.Ready());
        QTest::keyClick(f.spin, Qt::Key_Up);
        QCOMPARE(f.Text(), QStringLiteral("3"));
        QTest::keyClick(f.spin, Qt::Key_Down);
        QTest::keyClick(f.spin, Qt::Key_Down);
        QTest::keyClick(f.spin, Qt::Key_Down);
        QCOMPARE(f.Text(), QStringLiteral("1"));
        f.Type(QStringLiteral("15"));
        QTest::keyClick(f.spin, Qt::Key_Up);
        QCOMPARE(f.Text(), QStringLiteral("10"));
        f.spin->stepBy(-20);
        QCOMPARE(f.Text(), QStringLiteral("1"));
        QTest::keyClick(f.spin, Qt::Key_PageUp);
        QCOMPARE(f.Text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(SpinEditTest)
#include "spin_edit_test.moc"
