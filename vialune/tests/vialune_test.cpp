// Vialune end to end: start-up, the windows that open one another modally and
// return to their opener, contents kept between openings, the decimal
// separator shared by every window, and Enter on the menu, which quits.

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "qtlayer/spin_edit.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "vialune/program.h"

using windows::MessageKind;
using windows::ModalMessage;
using windows::testing::MessageRecorder;
using windows::testing::WhenModalShown;

class VialuneTest : public QObject {
    Q_OBJECT

private:
    windows::Application* app() const { return qobject_cast<windows::Application*>(qApp); }
    VialuneWindows windows_{};

private slots:
    // The program's own start-up, once for all the tests, as main() does it.
    void initTestCase() {
        chemistry::FillElementTable();
        windows_ = CreateVialuneWindows(*app());
    }
    void init() { chemistry::SetDecimalSeparator("."); }

    // Only the menu is built before it is first painted; each other window
    // is built when first used, once, and then kept.
    void start_up_builds_only_the_menu() {
        QVERIFY(windows_.Form2.ifBuilt() == nullptr);
        QVERIFY(windows_.Form1.ifBuilt() == nullptr);
        QVERIFY(windows_.Form5.ifBuilt() == nullptr);
        QVERIFY(windows_.Form6.ifBuilt() == nullptr);
        QVERIFY(windows_.Series.ifBuilt() == nullptr);
        QVERIFY(windows_.BottleLabel.ifBuilt() == nullptr);
        TForm1* molarMass = windows_.Form1;
        QVERIFY(molarMass != nullptr);
        QCOMPARE(windows_.Form1.ifBuilt(), molarMass);
        QCOMPARE(windows_.Form1.get(), molarMass);
        QVERIFY(windows_.Form5.ifBuilt() == nullptr);  // its About window waits for "à propos"
    }

    void start_up_makes_the_menu_the_main_window_and_every_window_hidden() {
        QCOMPARE(app()->title(), QStringLiteral("Vialune 1.7"));
        QCOMPARE(app()->mainForm(), windows_.Form4);
        for (windows::Form* form : std::initializer_list<windows::Form*>{windows_.Form4, windows_.Form2,
                                                                         windows_.Form1, windows_.Form5}) {
            QVERIFY2(form->isHidden(), qPrintable(form->objectName()));
        }
        QCOMPARE(windows_.Form4->windowTitle(),
                 QStringLiteral("Vialune : un utilitaire  pour  laboratoire  d'enseignement"));
        QCOMPARE(windows_.Form1->windowTitle(), QStringLiteral("calcul d'une masse molaire  "));
        QVERIFY(windows_.Form4->windowState() & Qt::WindowMaximized);
        QVERIFY(windows_.Form2->windowState() & Qt::WindowMaximized);
        QVERIFY(windows_.Form1->windowState() & Qt::WindowMaximized);
        QVERIFY(!(windows_.Form5->windowState() & Qt::WindowMaximized));
        QVERIFY(app()->windowIcon().availableSizes().contains(QSize(32, 32)));
    }

    // With the fonts the install step brings, every caption fits its control.
    void no_caption_is_cut_in_any_window() {
        for (windows::Form* form : std::initializer_list<windows::Form*>{
                 windows_.Form4, windows_.Form2, windows_.Form1, windows_.Form5, windows_.Form6,
                 windows_.Series, windows_.BottleLabel}) {
            for (QWidget* control : form->findChildren<QWidget*>()) {
                const QString where = form->objectName() + "." + control->objectName();
                const QFontMetrics metrics(control->font());
                int needed = 0;
                if (auto* button = qobject_cast<QPushButton*>(control)) {
                    // A caption on two lines needs its longer line.
                    needed = metrics.size(0, button->text()).width() + 4;
                    QVERIFY2(metrics.size(0, button->text()).height() <= control->height(),
                             qPrintable(where));
                } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
                    needed = metrics.horizontalAdvance(group->title());
                } else if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap()) {
                    needed = metrics.horizontalAdvance(label->text());
                    QVERIFY2(label->geometry().right() < label->parentWidget()->width(), qPrintable(where));
                }
                QVERIFY2(needed <= control->width(), qPrintable(where + ": " + QString::number(needed) +
                                                                " > " + QString::number(control->width())));
            }
        }
    }

    // Menu -> solution window -> molar-mass window -> About window, and back.
    void each_window_returns_to_the_one_that_opened_it() {
        QStringList opened;
        QStringList returnedTo;
        auto closeAndNote = [&](QWidget* modal) {
            opened.append(modal->objectName());
            modal->close();
        };
        WhenModalShown([&](QWidget* solution) {
            opened.append(solution->objectName());
            WhenModalShown([&](QWidget* molarMass) {
                opened.append(molarMass->objectName());
                WhenModalShown(closeAndNote);
                windows_.Form1->Button4->click();  // "à propos"
                returnedTo.append(QApplication::activeModalWidget()->objectName());
                molarMass->close();
            });
            windows_.Form2->Button21->click();  // "utiliser le calculateur de masse molaire"
            returnedTo.append(QApplication::activeModalWidget()->objectName());
            WhenModalShown(closeAndNote);
            windows_.Form2->Button23->click();  // "à propos"
            returnedTo.append(QApplication::activeModalWidget()->objectName());
            solution->close();
        });
        windows_.Form4->ShowAsMainWindow();
        windows_.Form4->Button43->click();  // "préparer une solution de concentration donnée"
        QCOMPARE(opened, (QStringList{"Form2", "Form1", "Form5", "Form5"}));
        QCOMPARE(returnedTo, (QStringList{"Form1", "Form2", "Form2"}));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        windows_.Form4->hide();
    }

    // Menu -> dilution window -> About window, and back; the dilution window
    // computes and keeps its contents between openings.
    void the_dilution_window_opens_from_the_menu_computes_and_keeps_its_contents() {
        QVERIFY(windows_.Form6->isHidden());
        QVERIFY(windows_.Form6->windowState() & Qt::WindowMaximized);
        MessageRecorder boxes;
        QStringList opened;
        QStringList returnedTo;
        WhenModalShown([&](QWidget* dilution) {
            opened.append(dilution->objectName());
            windows_.Form6->Edit61->setText("0.10");
            windows_.Form6->Edit62->setText("0.010");
            windows_.Form6->Edit63->setText("0.100");
            windows_.Form6->Button65->click();  // " valider les données"
            WhenModalShown([&](QWidget* about) {
                opened.append(about->objectName());
                about->close();
            });
            windows_.Form6->Button63->click();  // "à propos"
            returnedTo.append(QApplication::activeModalWidget()->objectName());
            windows_.Form6->Button62->click();  // "Quitter"
        });
        windows_.Form4->ShowAsMainWindow();
        windows_.Form4->Button46->click();  // "préparer une solution par dilution"
        QCOMPARE(opened, (QStringList{"Form6", "Form5"}));
        QCOMPARE(returnedTo, QStringList{"Form6"});
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(windows_.Form6->isHidden());
        QVERIFY(boxes.messages().isEmpty());

        QString shown;
        WhenModalShown([&](QWidget* modal) {
            shown = windows_.Form6->Edit67->text() + " mL, F = " + windows_.Form6->Edit68->text();
            modal->close();
        });
        windows_.Form4->Button46->click();
        QCOMPARE(shown, QStringLiteral("10 mL, F = 10"));
        windows_.Form4->hide();
    }

    // Menu -> dilution window -> series window, the example, and back;
    // the series window is built on first use and linked by the program.
    void the_series_window_opens_from_the_dilution_window_and_plans_a_series() {
        MessageRecorder boxes;
        QStringList opened;
        QString stock;
        WhenModalShown([&](QWidget* dilution) {
            opened.append(dilution->objectName());
            WhenModalShown([&](QWidget* series) {
                opened.append(series->objectName());
                StandardSeriesForm* form = windows_.Series;
                form->stockConcentration->setText("0.0100");
                form->flaskVolume->setText("0.0500");
                form->lowestConcentration->setText("0.0010");
                form->highestConcentration->setText("0.0050");
                form->validateButton->click();
                stock = form->stockUsed->text() + " / " + form->stockNeeded->text();
                form->quitButton->click();
            });
            windows_.Form6->Button67->click();  // "préparer une gamme de solutions"
            windows_.Form6->Button62->click();  // "Quitter"
        });
        windows_.Form4->ShowAsMainWindow();
        windows_.Form4->Button46->click();
        QCOMPARE(opened, (QStringList{"Form6", "StandardSeriesForm"}));
        QCOMPARE(stock, QStringLiteral("75 / 90"));
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        windows_.Form4->hide();
    }

    // Menu -> dilution window -> bottle-label dialog -> molar-mass window
    // ("calculer M": HCl), back to the dialog, "utiliser", then the volume of
    // hydrochloric acid 37 % (d = 1.19) to pipette for 100.0 mL at 0.100 mol/L.
    void the_bottle_label_dialog_opens_from_the_dilution_window_with_the_molar_mass_window() {
        // The molar-mass window's boxes, given back at the end for the tests after this one.
        QList<std::pair<QLineEdit*, QString>> molarMassBoxes;
        for (QLineEdit* box : windows_.Form1->findChildren<QLineEdit*>())
            molarMassBoxes.append({box, box->text()});
        MessageRecorder boxes;
        QStringList opened;
        QString pipette;
        WhenModalShown([&](QWidget* dilution) {
            opened.append(dilution->objectName());
            TForm6* form = windows_.Form6;
            form->Edit62->setText("0.100");
            form->Edit63->setText("0.1000");
            form->SpinEdit6->SetValue(3);
            WhenModalShown([&](QWidget* label) {
                opened.append(label->objectName());
                BottleLabelDialog* dialog = windows_.BottleLabel;
                dialog->massPercent->setText("37");
                dialog->density->setText("1.19");
                WhenModalShown([&](QWidget* molarMass) {
                    opened.append(molarMass->objectName());
                    windows_.Form1->Edit13->setText("HCl");
                    windows_.Form1->Button5->click();
                    windows_.Form1->Button3->click();  // "Quitter"
                });
                dialog->computeMolarMass->click();  // "calculer M"
                dialog->compute->click();
                dialog->use->click();  // "utiliser"
            });
            form->bottleLabel->click();  // "à partir de l'étiquette du flacon"
            form->Button65->click();     // " valider les données"
            pipette = form->Edit61->text() + " mol/L: " + form->Edit67->text() + " mL";
            form->Button62->click();  // "Quitter"
        });
        windows_.Form4->ShowAsMainWindow();
        windows_.Form4->Button46->click();
        QCOMPARE(opened, (QStringList{"Form6", "BottleLabelDialog", "Form1"}));
        // C0 handed over with all its figures, not the 12.1 shown to 3 figures (0.826 mL).
        QCOMPARE(pipette, QStringLiteral("12.0630136986301 mol/L: 0.829 mL"));
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        windows_.Form4->hide();
        for (const auto& [box, text] : molarMassBoxes)
            box->setText(text);
    }

    void the_molar_mass_window_keeps_its_contents_between_openings_from_the_menu() {
        WhenModalShown([this](QWidget* modal) {
            windows_.Form1->Edit1->setText("Na");
            windows_.Form1->Edit5->setText("Cl");
            modal->close();
        });
        windows_.Form4->Button44->click();
        QString shown;
        WhenModalShown([&](QWidget* modal) {
            shown = windows_.Form1->Edit1->text() + windows_.Form1->Edit5->text();
            modal->close();
        });
        windows_.Form4->Button44->click();
        QCOMPARE(shown, QStringLiteral("NaCl"));
        windows_.Form1->Edit1->setText("Cu");
        windows_.Form1->Edit5->setText("O");
    }

    // With French regional settings the molar mass reads "249,6" until the
    // first "vérifier " of the solution window, and "249.6" from then on.
    void the_first_verifier_switches_the_molar_mass_window_to_the_point() {
        chemistry::SetDecimalSeparator(",");
        MessageRecorder boxes;
        windows_.Form1->Button2->click();
        QCOMPARE(windows_.Form1->Edit9->text(), QStringLiteral("249,6"));
        windows_.Form2->Edit21->setText("3.0");
        windows_.Form2->Edit22->setText("0.01");
        windows_.Form2->Edit23->setText("249.6");
        windows_.Form2->Button1->click();
        QCOMPARE(boxes.texts(),
                 QStringList{"le  Nombre de chiffres significatifs choisi est  INCORRECT. c' est  : 1"});
        windows_.Form1->Button2->click();
        QCOMPARE(windows_.Form1->Edit9->text(), QStringLiteral("249.6"));
    }

    void a_failure_in_any_window_shows_the_error_box_titled_vialune() {
        MessageRecorder boxes;
        windows_.Form1->Edit2->setText("x");
        windows_.Form1->Button2->click();
        windows_.Form1->Edit2->setText("1");
        windows_.Form2->Edit22->setText("abc");
        windows_.Form2->Button25->click();
        QCOMPARE(boxes.messages(),
                 (QList<ModalMessage>{
                     {MessageKind::Error, "Vialune 1.7", "'x' is not a valid integer value."},
                     {MessageKind::Error, "Vialune 1.7", "'abc' is not a valid floating point value."}}));
    }

    // "exploiter la gamme : courbe d'étalonnage" opens the calibration curve
    // above the series, with the standards' concentrations in its table.
    void the_series_hands_its_concentrations_to_the_calibration_curve() {
        StandardSeriesForm* series = windows_.Series;
        QVERIFY(series->onCalibrate);
        QStringList shown;
        bool modal = false;
        QTimer::singleShot(0, series, [&] {
            CalibrationForm* curve = windows_.Calibration.ifBuilt();
            QVERIFY(curve != nullptr);
            modal = curve->isVisible() && curve->isModal();
            for (QLineEdit* box : curve->concentrations)
                shown << box->text();
            curve->hide();
        });
        series->onCalibrate({"0.0010", "0.0020", "0.0030"});
        QVERIFY(modal);
        QCOMPARE(shown.mid(0, 4), (QStringList{"0.0010", "0.0020", "0.0030", ""}));
    }

    // Last: the program runs as main() runs it. The menu opens maximised with
    // the focus on "Quitter", so Enter ends the program, with exit code 0.
    void enter_on_the_menu_at_start_quits() {
        TForm4* menu = windows_.Form4;
        QWidget* focused = nullptr;
        bool maximised = false;
        QTimer::singleShot(0, menu, [&] {
            QVERIFY(QTest::qWaitForWindowActive(menu, windows::testing::kWaitTimeoutMs));
            maximised = menu->isMaximized();
            focused = QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(app()->Run(), 0);
        QCOMPARE(focused, menu->Button45);
        QVERIFY(maximised);
        QVERIFY(menu->isHidden());
    }
};

WINDOW_TEST_MAIN(VialuneTest, "Vialune 1.7")

#include "vialune_test.moc"
