// The dialog "à partir de l'étiquette du flacon", through its buttons: the
// calculation and its refusals, "utiliser" and "annuler" as Ask returns them,
// "calculer M" with the molar-mass window, the tab cycle and the names a
// screen reader hears.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>
#include <optional>
#include <string>

#include "chemistry/commercial_solution.h"
#include "chemistry/element_table.h"
#include "chemistry/number_text.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "windows/bottle_label.h"
#include "windows/massamole7.h"

using windows::MessageKind;
using windows::ModalMessage;
using windows::testing::MemoLines;
using windows::testing::MessageRecorder;
using windows::testing::Overlaps;
using windows::testing::TabCycle;
using windows::testing::WhenModalShown;

namespace {

const QString kTitle = QStringLiteral("Vialune 1.7");

ModalMessage Plain(chemistry::ConcentrationRefusal refusal, chemistry::LabelDatum datum) {
    return {MessageKind::Plain, kTitle, QString::fromStdString(chemistry::RefusalMessage(refusal, datum))};
}

// The lines the core gives for these data.
QStringList ReasoningOf(const QStringList& data, int p) {
    chemistry::StockFromLabel stock;
    chemistry::ComputeStockFromLabel(data[0].toStdString(), data[1].toStdString(), data[2].toStdString(), p,
                                     stock);
    QStringList lines;
    for (const std::string& line : stock.lines)
        lines.append(QString::fromStdString(line));
    return lines;
}

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

class BottleLabelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<BottleLabelDialog> dialog_;

    BottleLabelDialog& Dialog() { return *dialog_; }

    void SetData(const QString& w, const QString& d, const QString& M) {
        Dialog().massPercent->setText(w);
        Dialog().density->setText(d);
        Dialog().molarMass->setText(M);
    }
    QStringList Results() {
        return {Dialog().concentrationScientific->text(), Dialog().concentrationDecimal->text(),
                Dialog().massConcentrationScientific->text(), Dialog().massConcentrationDecimal->text()};
    }
    // Ask(p) with `inside` run on the shown dialog.
    std::optional<BottleLabelResult> AskWith(int p, std::function<void(BottleLabelDialog&)> inside) {
        WhenModalShown([this, inside](QWidget* modal) {
            QCOMPARE(modal, &Dialog());
            inside(Dialog());
            if (Dialog().isVisible())
                Dialog().close();  // a failed check left it open
        });
        return Dialog().Ask(p);
    }

private slots:
    void initTestCase() { chemistry::FillElementTable(); }
    void init() {
        chemistry::SetDecimalSeparator(".");
        dialog_ = std::make_unique<BottleLabelDialog>();
    }
    void cleanup() { dialog_.reset(); }

    void the_dialog_opens_empty_in_the_dilution_windows_colours_with_utiliser_disabled() {
        QCOMPARE(Dialog().windowTitle(), QStringLiteral("à partir de l'étiquette du flacon"));
        QCOMPARE(Dialog().palette().color(QPalette::Window), windows::clTeal);
        QCOMPARE(Dialog().concentrationOr->palette().color(QPalette::WindowText), windows::clRed);
        QCOMPARE(
            (QStringList{Dialog().massPercent->text(), Dialog().density->text(), Dialog().molarMass->text()}),
            QStringList(3, ""));
        QCOMPARE(Results(), QStringList(4, ""));
        QVERIFY(!Dialog().use->isEnabled());
        QVERIFY(Dialog().concentrationDecimal->isReadOnly());
        QVERIFY(Dialog().reasoning->isReadOnly());
        // Every control has its own place, in the dialog and in its group boxes.
        QList<QWidget*> controls;
        for (QWidget* child : Dialog().findChildren<QWidget*>())
            if (!child->objectName().startsWith("qt_") && child->parentWidget() &&
                !qobject_cast<QPlainTextEdit*>(child->parentWidget()))
                controls.append(child);
        QCOMPARE(Overlaps(controls), QStringList{});
    }

    void calculer_shows_c0_and_cm0_to_p_figures_and_the_reasoning() {
        QFETCH(QString, separator);
        QFETCH(QStringList, data);
        QFETCH(int, p);
        QFETCH(QStringList, results);
        QFETCH(QString, handedOver);
        chemistry::SetDecimalSeparator(separator.toStdString());
        MessageRecorder boxes;
        std::optional<BottleLabelResult> result = AskWith(p, [&](BottleLabelDialog& dialog) {
            SetData(data[0], data[1], data[2]);
            Click(dialog.compute);
            QCOMPARE(Results(), results);
            QCOMPARE(MemoLines(dialog.reasoning), ReasoningOf(data, p));
            QVERIFY(dialog.use->isEnabled());
            Click(dialog.use);
        });
        QVERIFY(boxes.messages().isEmpty());
        QVERIFY(result.has_value());
        // C0 with all its figures (15), whatever p, for the dilution window's C0 box.
        QCOMPARE(result->concentration, handedOver);
        QCOMPARE(result->stock.concentrationText, handedOver.toStdString());
        QCOMPARE(result->lines, ReasoningOf(data, p));
        QVERIFY(Dialog().isHidden());
    }
    void calculer_shows_c0_and_cm0_to_p_figures_and_the_reasoning_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("data");  // w, d, M
        QTest::addColumn<int>("p");
        QTest::addColumn<QStringList>("results");  // C0 scientific, decimal; Cm0 scientific, decimal
        QTest::addColumn<QString>("handedOver");   // C0 for the dilution
        // Cm0 = 0.37 x 1.19 x 1000 = 440.3 g/L; C0 = 440.3 / 36.5 = 12.06... mol/L.
        QTest::newRow("HCl 37 %, p 3")
            << "." << QStringList{"37", "1.19", "36.5"} << 3
            << QStringList{"1.21E+01", "12.1", "4.40E+02", "440"} << "12.0630136986301";
        QTest::newRow("HCl 37 %, p 1") << "." << QStringList{"37", "1.19", "36.5"} << 1
                                       << QStringList{"1E+1", "10", "4E+2", "400"} << "12.0630136986301";
        // Cm0 = 0.96 x 1.84 x 1000 = 1766.4 g/L; C0 = 1766.4 / 98.1 = 18.006116207951...  mol/L.
        QTest::newRow("H2SO4 96 %, comma, p 4")
            << "," << QStringList{"96", "1,84", "98,1"} << 4
            << QStringList{"1,801E+01", "18,01", "1,766E+03", "1766"} << "18,0061162079511";
    }

    void annuler_escape_and_the_close_box_return_nothing() {
        QFETCH(int, how);
        const auto result = AskWith(3, [how](BottleLabelDialog& dialog) {
            dialog.massPercent->setText("37");
            dialog.density->setText("1.19");
            dialog.molarMass->setText("36.5");
            Click(dialog.compute);
            if (how == 0)
                Click(dialog.cancel);
            else if (how == 1)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        QVERIFY(!result.has_value());
        QVERIFY(Dialog().isHidden());
        // The data stay for the next opening.
        QCOMPARE(Dialog().massPercent->text(), QStringLiteral("37"));
    }
    void annuler_escape_and_the_close_box_return_nothing_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("annuler") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }

    // The message names the datum at fault, and the focus goes into its box
    // with its text selected, ready to be typed over.
    void a_refusal_shows_its_message_and_leaves_utiliser_disabled() {
        QFETCH(QStringList, data);
        QFETCH(int, refusal);
        QFETCH(int, datum);
        QFETCH(QString, box);
        MessageRecorder boxes;
        Dialog().show();
        Dialog().compute->setFocus();
        SetData(data[0], data[1], data[2]);
        Click(Dialog().compute);
        QCOMPARE(boxes.messages(), QList{Plain(static_cast<chemistry::ConcentrationRefusal>(refusal),
                                               static_cast<chemistry::LabelDatum>(datum))});
        QCOMPARE(Results(), QStringList(4, ""));
        QVERIFY(MemoLines(Dialog().reasoning).join("").isEmpty());
        QVERIFY(!Dialog().use->isEnabled());
        auto* focused = qobject_cast<QLineEdit*>(Dialog().focusWidget());
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), box);
        QCOMPARE(focused->selectedText(), focused->text());
    }
    void a_refusal_shows_its_message_and_leaves_utiliser_disabled_data() {
        QTest::addColumn<QStringList>("data");  // w, d, M
        QTest::addColumn<int>("refusal");       // a chemistry::ConcentrationRefusal
        QTest::addColumn<int>("datum");         // a chemistry::LabelDatum
        QTest::addColumn<QString>("box");       // the box given the focus
        using chemistry::LabelDatum;
        QTest::newRow("empty boxes") << QStringList{"", "", ""}
                                     << int(chemistry::ConcentrationRefusal::EmptyDatum)
                                     << int(LabelDatum::MassPercent) << "massPercent";
        QTest::newRow("zero molar mass")
            << QStringList{"37", "1.19", "0"} << int(chemistry::ConcentrationRefusal::NotPositive)
            << int(LabelDatum::MolarMass) << "molarMass";
        QTest::newRow("w above 100 %")
            << QStringList{"137", "1.19", "36.5"} << int(chemistry::ConcentrationRefusal::PercentAbove100)
            << int(LabelDatum::MassPercent) << "massPercent";
        QTest::newRow("a density in g/L")
            << QStringList{"37", "1190", "36.5"} << int(chemistry::ConcentrationRefusal::ImplausibleDensity)
            << int(LabelDatum::Density) << "density";
        QTest::newRow("a negative density")
            << QStringList{"37", "-1.19", "36.5"} << int(chemistry::ConcentrationRefusal::NotPositive)
            << int(LabelDatum::Density) << "density";
    }

    void an_unreadable_datum_reaches_the_error_display_and_the_dialog_goes_on() {
        MessageRecorder boxes;
        Dialog().show();
        SetData("37", "1,1.9", "36.5");
        Click(Dialog().compute);
        QCOMPARE(boxes.messages(), (QList<ModalMessage>{{MessageKind::Error, kTitle,
                                                         "'1,1.9' is not a valid floating point value."}}));
        QCOMPARE(Results(), QStringList(4, ""));
        QVERIFY(!Dialog().use->isEnabled());
        boxes.clear();
        Dialog().density->setText("1.19");
        Click(Dialog().compute);
        QVERIFY(boxes.messages().isEmpty());
        QCOMPARE(Dialog().concentrationDecimal->text(),
                 QStringLiteral("12"));  // p 2 until an Ask says otherwise
    }

    // "utiliser" hands back only results that match the boxes and p.
    void a_changed_datum_or_a_new_ask_forgets_the_results() {
        Dialog().show();
        SetData("37", "1.19", "36.5");
        Click(Dialog().compute);
        QVERIFY(Dialog().use->isEnabled());
        QTest::keyClick(Dialog().density, Qt::Key_0);  // 1.190: the same value, but typed again
        QCOMPARE(Results(), QStringList(4, ""));
        QVERIFY(!Dialog().use->isEnabled());
        Click(Dialog().use);  // disabled: nothing happens
        QVERIFY(Dialog().isVisible());
        Click(Dialog().compute);
        QCOMPARE(Dialog().concentrationDecimal->text(), QStringLiteral("12"));
        Dialog().hide();

        // Another p: the dialog opens with no result and shows that p.
        const auto result = AskWith(4, [this](BottleLabelDialog& dialog) {
            QCOMPARE(Results(), QStringList(4, ""));
            QVERIFY(!dialog.use->isEnabled());
            QCOMPARE(dialog.figures->text(), QStringLiteral("résultats à 4 chiffres significatifs"));
            Click(dialog.compute);
            QCOMPARE(dialog.concentrationDecimal->text(), QStringLiteral("12.06"));
            Click(dialog.use);
        });
        QVERIFY(result.has_value());
        QCOMPARE(result->concentration, QStringLiteral("12.0630136986301"));
        // One figure is singular.
        AskWith(1, [](BottleLabelDialog& dialog) {
            QCOMPARE(dialog.figures->text(), QStringLiteral("résultats à 1 chiffre significatif"));
            Click(dialog.cancel);
        });
    }

    void enter_computes_from_a_datum() {
        QVERIFY(AskWith(3, [](BottleLabelDialog& dialog) {
                    dialog.massPercent->setText("28");
                    dialog.density->setText("0.90");
                    dialog.molarMass->setText("17.0");
                    dialog.molarMass->setFocus();
                    QTest::keyClick(dialog.molarMass, Qt::Key_Return);
                    QCOMPARE(dialog.concentrationDecimal->text(), QStringLiteral("14.8"));
                    Click(dialog.cancel);
                }) == std::nullopt);
    }

    void calculer_m_brings_the_molar_mass_windows_total_back_into_m() {
        TForm1 molarMassWindow;
        Dialog().setMolarMassWindow(&molarMassWindow);
        const auto result = AskWith(3, [&molarMassWindow](BottleLabelDialog& dialog) {
            dialog.massPercent->setText("37");
            dialog.density->setText("1.19");
            dialog.molarMass->setText("1");
            // The formula typed as text fills the slots and computes: H 1.0 + Cl 35.5.
            WhenModalShown([&molarMassWindow](QWidget* modal) {
                QCOMPARE(modal, &molarMassWindow);
                molarMassWindow.Edit13->setText("HCl");
                Click(molarMassWindow.Button5);
                Click(molarMassWindow.Button3);  // "Quitter"
            });
            Click(dialog.computeMolarMass);
            QCOMPARE(dialog.molarMass->text(), QStringLiteral("36.5"));
            Click(dialog.compute);
            Click(dialog.use);
        });
        QVERIFY(molarMassWindow.isHidden());
        QVERIFY(result.has_value());
        QCOMPARE(result->concentration, QStringLiteral("12.0630136986301"));
    }

    // The dialog floats above the program's other windows: the molar-mass
    // window comes above it as its dialog, takes the keyboard, and once
    // closed leaves the dialog active again with M brought back; then it is
    // an ordinary window again, for the menu.
    void calculer_m_shows_the_molar_mass_window_above_the_dialog_with_the_keyboard() {
        TForm1 molarMassWindow;
        Dialog().setMolarMassWindow(&molarMassWindow);
        // What the molar-mass window is while shown, recorded there and
        // compared once it is closed (a failed check must not leave it open).
        struct Shown {
            QWidget* modal = nullptr;
            bool active = false;
            QWidget* focusWindow = nullptr;
            Qt::WindowType type = Qt::Widget;
            QWindow* transientParent = nullptr;
            Qt::WindowModality modality = Qt::NonModal;
        } shown;
        AskWith(3, [&](BottleLabelDialog& dialog) {
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &dialog,
                                      windows::testing::kWaitTimeoutMs);
            WhenModalShown([&](QWidget* modal) {
                shown.modal = modal;
                shown.active =
                    QTest::qWaitFor([&] { return QApplication::activeWindow() == &molarMassWindow; },
                                    windows::testing::kWaitTimeoutMs);
                shown.focusWindow =
                    QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
                shown.type = molarMassWindow.windowType();
                shown.transientParent = molarMassWindow.windowHandle()
                                            ? molarMassWindow.windowHandle()->transientParent()
                                            : nullptr;
                shown.modality = molarMassWindow.windowModality();
                Click(molarMassWindow.Button2);  // "VALIDER": 249.6
                Click(molarMassWindow.Button3);  // "Quitter"
            });
            Click(dialog.computeMolarMass);
            QCOMPARE(shown.modal, &molarMassWindow);
            QVERIFY(shown.active);
            QCOMPARE(shown.focusWindow, &molarMassWindow);
            // A dialog of the dialog, modal to it; the dialog blocks the windows under it.
            QCOMPARE(shown.type, Qt::Dialog);
            QVERIFY(dialog.windowHandle());
            QCOMPARE(shown.transientParent, dialog.windowHandle());
            QCOMPARE(shown.modality, Qt::WindowModal);
            QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);

            QVERIFY(molarMassWindow.isHidden());
            QCOMPARE(dialog.molarMass->text(), QStringLiteral("249.6"));
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &dialog,
                                      windows::testing::kWaitTimeoutMs);
            Click(dialog.cancel);
        });
        // An ordinary window again, for the menu.
        QCOMPARE(molarMassWindow.windowType(), Qt::Window);
        QCOMPARE(molarMassWindow.windowHandle() ? molarMassWindow.windowHandle()->transientParent() : nullptr,
                 nullptr);
        QCOMPARE(molarMassWindow.windowModality(), Qt::NonModal);
    }

    // After the molar-mass window's reset its total reads 0: no molar mass to bring back.
    void calculer_m_keeps_m_when_the_molar_mass_window_shows_no_molar_mass() {
        TForm1 molarMassWindow;
        Dialog().setMolarMassWindow(&molarMassWindow);
        AskWith(3, [&molarMassWindow](BottleLabelDialog& dialog) {
            dialog.molarMass->setText("36.5");
            WhenModalShown([&molarMassWindow](QWidget*) {
                Click(molarMassWindow.Button1);  // the reset
                QCOMPARE(molarMassWindow.Edit9->text(), QStringLiteral("0"));
                molarMassWindow.close();
            });
            Click(dialog.computeMolarMass);
            QCOMPARE(dialog.molarMass->text(), QStringLiteral("36.5"));
            Click(dialog.cancel);
        });
    }

    void tab_follows_the_reading_order_and_every_control_is_named() {
        Dialog().show();
        QVERIFY(QTest::qWaitForWindowActive(&Dialog(), windows::testing::kWaitTimeoutMs));
        // A shown window starts on the first datum.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), Dialog().massPercent,
                                  windows::testing::kWaitTimeoutMs);
        SetData("37", "1.19", "36.5");
        Click(Dialog().compute);  // "utiliser" takes part in the cycle once enabled
        const QList<QWidget*> expected{Dialog().massPercent,
                                       Dialog().density,
                                       Dialog().molarMass,
                                       Dialog().computeMolarMass,
                                       Dialog().compute,
                                       Dialog().concentrationScientific,
                                       Dialog().concentrationDecimal,
                                       Dialog().massConcentrationScientific,
                                       Dialog().massConcentrationDecimal,
                                       Dialog().reasoning,
                                       Dialog().use,
                                       Dialog().cancel,
                                       Dialog().massPercent};
        QCOMPARE(TabCycle(Dialog().massPercent, int(expected.size()) - 1), expected);

        QStringList names;
        for (QWidget* control : Dialog().findChildren<QWidget*>()) {
            const bool named = qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control) ||
                               qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QGroupBox*>(control);
            if (!named)
                continue;
            QVERIFY2(!control->accessibleName().trimmed().isEmpty(), qPrintable(control->objectName()));
            names.append(control->accessibleName());
        }
        QCOMPARE(names.size(), 14);  // 7 boxes, 4 buttons, the memo, 2 group boxes
        names.removeDuplicates();
        QCOMPARE(names.size(), 14);
    }
};

WINDOW_TEST_MAIN(BottleLabelTest, "Vialune 1.7")
#include "bottle_label_test.moc"
