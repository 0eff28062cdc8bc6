// Vialune's About window: "OK" and Enter close it, Escape does nothing, the
// close box closes it, and every opening shows the same window.

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "qtlayer/tests/support/window_test_support.h"
#include "windows/apropos7.h"

using windows::testing::WhenModalShown;

class Apropos7Test : public QObject {
    Q_OBJECT

private slots:
    void enter_closes_it_at_once_with_the_ok_result() {
        TForm5 form;
        QWidget* focused = nullptr;
        WhenModalShown([&focused](QWidget* modal) {
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr,
                                     windows::testing::kWaitTimeoutMs);
            focused = QApplication::focusWidget();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        QCOMPARE(form.ShowModal(), int{windows::Form::mrOk});
        QCOMPARE(focused, form.OKButton);
        QVERIFY(form.isHidden());
    }

    void escape_does_nothing_and_the_close_box_cancels() {
        TForm5 form;
        bool shownAfterEscape = false;
        WhenModalShown([&](QWidget* modal) {
            QTest::keyClick(modal, Qt::Key_Escape);
            QVERIFY(windows::testing::EventsHandled());  // whatever Escape queued has run
            shownAfterEscape = modal->isVisible() && QApplication::activeModalWidget() == modal;
            modal->close();
        });
        QCOMPARE(form.ShowModal(), int{windows::Form::mrCancel});
        QVERIFY(shownAfterEscape);
    }

    void ok_closes_it_and_reopening_shows_the_same_window() {
        TForm5 form;
        for (int opening = 0; opening < 2; ++opening) {
            WhenModalShown([&form](QWidget* modal) {
                QCOMPARE(modal, &form);
                QTest::mouseClick(form.OKButton, Qt::LeftButton);
            });
            QCOMPARE(form.ShowModal(), int{windows::Form::mrOk});
        }
        QCOMPARE(form.Lumerol->text(), QStringLiteral("produit:   Vialune"));
    }

    void it_names_the_team_and_a_reserved_contact_address_only() {
        TForm5 form;
        QCOMPARE(form.Label3->text(), QStringLiteral("pour contacter l'auteur :  vialune@example.org"));
        QVERIFY(form.Label1->text().startsWith(QStringLiteral("l'équipe Vialune")));
        QCOMPARE(form.OKButton->accessibleName(), QStringLiteral("OK"));
        QVERIFY(form.OKButton->isDefault());
    }
};

QTEST_MAIN(Apropos7Test)
#include "apropos7_test.moc"
