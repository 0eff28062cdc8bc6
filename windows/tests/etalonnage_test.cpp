// The calibration-curve window: the worked example drawn (the digits the
// user reads, the figure's series and axes, its text alternative), a refusal
// said with the box to correct focused, the headings that follow the
// quantity, the concentrations carried over from a series, and the reset.

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QTest>
#include <memory>

#include "chemistry/number_text.h"
#include "qtlayer/spin_edit.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "windows/etalonnage.h"

using windows::MessageKind;
using windows::ModalMessage;
using windows::testing::MemoLines;
using windows::testing::MessageRecorder;

namespace {

const QString kTitle = QStringLiteral("Vialune 1.7");

const QStringList kConcentrations{"0", "1.0", "2.0", "3.0", "4.0", "5.0"};
const QStringList kAbsorbances{"0.000", "0.152", "0.298", "0.455", "0.602", "0.748"};

// The series of a chart, by the name the window gives it.
QXYSeries* SeriesNamed(QChart* chart, const QString& name) {
    for (QAbstractSeries* series : chart->series())
        if (series->name() == name)
            return qobject_cast<QXYSeries*>(series);
    return nullptr;
}

}  // namespace

class EtalonnageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CalibrationForm> form_;

    void TypeExample(const QString& separator = QStringLiteral(".")) {
        for (int k = 0; k < kConcentrations.size(); ++k) {
            form_->concentrations[static_cast<std::size_t>(k)]->setText(
                QString(kConcentrations[k]).replace('.', separator));
            form_->measures[static_cast<std::size_t>(k)]->setText(
                QString(kAbsorbances[k]).replace('.', separator));
        }
        form_->unknown->setText(QStringLiteral("0.380").replace('.', separator));
    }

private slots:
    void init() {
        chemistry::SetDecimalSeparator(".");
        form_ = std::make_unique<CalibrationForm>();
    }
    void cleanup() { form_.reset(); }

    void the_worked_example_gives_its_digits_and_draws_the_figure() {
        MessageRecorder boxes;
        form_->show();
        TypeExample();
        QCOMPARE(form_->figures->Value(), 3);
        QVERIFY(!form_->printButton->isEnabled());
        QTest::mouseClick(form_->drawButton, Qt::LeftButton);
        QCOMPARE(boxes.messages(), QList<ModalMessage>{});

        QCOMPARE(form_->equation->text(), QStringLiteral("A = 0.1502 x C"));
        QCOMPARE(form_->r2->text(), QStringLiteral("0.99990"));
        QCOMPARE(form_->result->text(), QStringLiteral("2.53"));
        QCOMPARE(form_->resultUnit->text(), QStringLiteral("mmol/L"));
        QCOMPARE(form_->cautions->text(), QString());
        const QStringList memo = MemoLines(form_->aide);
        QVERIFY(memo.contains(
            QStringLiteral("à 3 chiffres significatifs : k = 0.150 L/mmol (150 L/mol) et C = 2.53 mmol/L")));
        QVERIFY(form_->printButton->isEnabled());

        QChart* chart = form_->chartView->chart();
        QCOMPARE(chart->title(), QStringLiteral("A = 0.1502 x C") + QString(6, QChar(0x00A0)) +
                                     QStringLiteral("R² = 0.99990"));
        struct Expected {
            const char* name;
            int count;
            Qt::PenStyle style;
        };
        for (const Expected& e :
             {Expected{"solutions étalons", 6, Qt::SolidLine},
              Expected{"droite d'étalonnage", 2, Qt::SolidLine}, Expected{"échantillon", 1, Qt::SolidLine},
              Expected{"lecture de C", 2, Qt::DashLine}, Expected{"lecture de la mesure", 2, Qt::DashLine}}) {
            QXYSeries* series = SeriesNamed(chart, QString::fromUtf8(e.name));
            QVERIFY2(series, e.name);
            QCOMPARE(series->count(), e.count);
            if (qobject_cast<QLineSeries*>(series) && !qobject_cast<QScatterSeries*>(series))
                QCOMPARE(series->pen().style(), e.style);
        }
        // The unknown's point and its readings down to C and across to A.
        const QPointF unknown = SeriesNamed(chart, "échantillon")->at(0);
        QCOMPARE(unknown.y(), 0.38);
        QVERIFY(qAbs(unknown.x() - 0.380 / 0.1502) < 1e-12);
        QCOMPARE(SeriesNamed(chart, "lecture de C")->at(1), QPointF(unknown.x(), 0));
        QCOMPARE(SeriesNamed(chart, "lecture de la mesure")->at(1), QPointF(0, 0.38));

        const auto axes = [chart](Qt::Orientation orientation) {
            return qobject_cast<QCategoryAxis*>(chart->axes(orientation).value(0));
        };
        QCategoryAxis* x = axes(Qt::Horizontal);
        QCategoryAxis* y = axes(Qt::Vertical);
        QVERIFY(x && y);
        QCOMPARE(x->min(), 0.0);
        QCOMPARE(x->max(), 6.0);
        QCOMPARE(x->titleText(), QStringLiteral("C (mmol/L)"));
        QCOMPARE(x->categoriesLabels(), (QStringList{"0", "1", "2", "3", "4", "5", "6"}));
        QCOMPARE(y->min(), 0.0);
        QCOMPARE(y->max(), 0.8);
        QCOMPARE(y->titleText(), QStringLiteral("A"));
        QCOMPARE(y->categoriesLabels().size(), 9);
        QCOMPARE(y->categoriesLabels().at(4), QStringLiteral("0.4"));

        // The text alternative: the line, R², the reading and every point.
        const QString description = form_->chartView->accessibleDescription();
        QVERIFY2(description.contains(QStringLiteral("A = 0.1502 x C")), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("R² = 0.99990")), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("se lit à C = 2.53 mmol/L")), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("solution 6, C = 5.0 mmol/L, A = 0.748")),
                 qPrintable(description));
        QCOMPARE(form_->chartView->accessibleName(), QStringLiteral("courbe d'étalonnage"));
    }

    void with_the_comma_and_the_affine_line_the_same_concentration() {
        MessageRecorder boxes;
        chemistry::SetDecimalSeparator(",");
        TypeExample(QStringLiteral(","));
        form_->affine->setChecked(true);
        form_->drawButton->click();
        QCOMPARE(boxes.messages(), QList<ModalMessage>{});
        QCOMPARE(form_->equation->text(), QStringLiteral("A = 0,14991 x C + 0,00105"));
        QCOMPARE(form_->r2->text(), QStringLiteral("0,99991"));
        QCOMPARE(form_->result->text(), QStringLiteral("2,53"));
        chemistry::SetDecimalSeparator(".");
    }

    void a_refusal_is_said_and_its_box_takes_the_focus() {
        MessageRecorder boxes;
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get(), windows::testing::kWaitTimeoutMs));
        TypeExample();
        form_->drawButton->click();
        QVERIFY(form_->chartView->chart()->series().size() > 0);
        form_->measures[2]->setText(QStringLiteral("0,298"));
        form_->drawButton->click();
        const QString refusal = QStringLiteral(
            "la mesure de la solution étalon 3, «\u00A00,298\u00A0», n'est pas un nombre\u00A0: écrivez-la "
            "avec le séparateur décimal en vigueur.");
        QCOMPARE(boxes.messages(), (QList<ModalMessage>{{MessageKind::Plain, kTitle, refusal}}));
        QCOMPARE(QApplication::focusWidget(), form_->measures[2]);
        QCOMPARE(form_->measures[2]->selectedText(), QStringLiteral("0,298"));
        QCOMPARE(form_->measures[2]->toolTip(), refusal);
        QCOMPARE(form_->result->text(), QString());
        QCOMPARE(form_->equation->text(), QString());
        QVERIFY(form_->chartView->chart()->series().isEmpty());
        QCOMPARE(form_->chartView->accessibleDescription(), QString());
        // The sheet of the curve drawn before stays to print.
        QVERIFY(form_->printButton->isEnabled());
    }

    void the_headings_follow_the_quantity_and_the_unit() {
        QCOMPARE(form_->measureHeading->text(), QStringLiteral("A"));
        QVERIFY(!form_->measureName->isEnabled());
        form_->conductivity->setChecked(true);
        form_->unitBox->setCurrentText(QStringLiteral("µmol/L"));
        QCOMPARE(form_->concentrationHeading->text(), QStringLiteral("C (µmol/L)"));
        QCOMPARE(form_->measureHeading->text(), QStringLiteral("σ (mS/cm)"));
        QCOMPARE(form_->unknownUnit->text(), QStringLiteral("mS/cm"));
        form_->otherQuantity->setChecked(true);
        QVERIFY(form_->measureName->isEnabled());
        form_->measureName->setText(QStringLiteral("I"));
        form_->measureUnit->setText(QStringLiteral("µA"));
        QCOMPARE(form_->measureHeading->text(), QStringLiteral("I (µA)"));
    }

    void a_series_concentrations_fill_the_table() {
        MessageRecorder boxes;
        TypeExample();
        form_->drawButton->click();
        form_->SetConcentrations({"0.0010", "0.0020", "0.0030"}, "mol/L");
        QCOMPARE(form_->unitBox->currentText(), QStringLiteral("mol/L"));
        QCOMPARE(form_->concentrationHeading->text(), QStringLiteral("C (mol/L)"));
        QStringList table;
        for (std::size_t k = 0; k < 4; ++k)
            table << form_->concentrations[k]->text() + "|" + form_->measures[k]->text();
        QCOMPARE(table, (QStringList{"0.0010|", "0.0020|", "0.0030|", "|"}));
        QCOMPARE(form_->result->text(), QString());
        QVERIFY(form_->chartView->chart()->series().isEmpty());
    }

    void the_reset_empties_the_window() {
        MessageRecorder boxes;
        TypeExample();
        form_->drawButton->click();
        QTest::mouseClick(form_->resetButton, Qt::LeftButton);
        QCOMPARE(form_->concentrations[1]->text(), QString());
        QCOMPARE(form_->unknown->text(), QString());
        QCOMPARE(form_->result->text(), QString());
        QVERIFY(!form_->printButton->isEnabled());
        QVERIFY(form_->chartView->chart()->series().isEmpty());
        QCOMPARE(MemoLines(form_->aide).first(), QStringLiteral("remarque préliminaire:"));
    }
};

WINDOW_TEST_MAIN(EtalonnageTest, "Vialune 1.7")
#include "etalonnage_test.moc"
