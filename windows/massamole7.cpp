#include "windows/massamole7.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>
#include <string>

#include "chemistry/formula_text.h"
#include "chemistry/molar_mass.h"
#include "sheets/sheet_printer.h"
#include "windows/application.h"
#include "windows/calculator.h"
#include "windows/message_boxes.h"

using windows::ControlDesign;
using windows::Font;
using windows::FontSpec;
using windows::FormDesign;
using windows::Text;

FormDesign MolarMassDesign() {
    const FontSpec parenthesis{.family = QStringLiteral("Nashville Medium"), .height = 96};
    FormDesign d;
    d.name = QStringLiteral("Form1");
    d.caption = QStringLiteral("calcul d'une masse molaire  ");
    // Wide enough for the formula box at the right of the slots (718 before it).
    d.clientSize = {905, 585};
    d.maximized = true;
    // In creation order. Nothing is anchored: Edit3 keeps its width when the
    // window is maximised, and it is in the tab cycle at its tab order.
    d.controls = {
        {.name = "Label2",
         .bounds = {8, 288, 414, 24},
         .text = "la masse molaire de cette entité   si elle existe est:",
         .font = Font(19)},
        {.name = "Label3", .bounds = {568, 288, 61, 29}, .text = "g/mol", .font = Font(24)},
        {.name = "Label4", .bounds = {336, 96, 32, 125}, .text = "(", .font = parenthesis},
        {.name = "Label5", .bounds = {568, 96, 32, 125}, .text = ")", .font = parenthesis},
        {.name = "Button1",
         .bounds = {120, 40, 393, 41},
         .text = "commencer un calcul de masse molaire",
         .font = Font(19, true),
         .tabOrder = 0},
        {.name = "Edit1",
         .bounds = {40, 136, 65, 54},
         .text = "Cu",
         .hint = "entrer le premier  élément",
         .font = Font(40),
         .tabOrder = 1},
        {.name = "Edit2",
         .bounds = {104, 192, 33, 37},
         .text = "1",
         .hint = "entrer le nombre d'entités  de ce premier élément",
         .font = Font(24),
         .tabOrder = 3},
        {.name = "Edit3",
         .bounds = {136, 136, 64, 54},
         .text = "S",
         .hint = "entrer  le second élément",
         .font = Font(40),
         .tabOrder = 2},
        {.name = "Edit4",
         .bounds = {200, 192, 33, 37},
         .text = "1",
         .hint = "entrer le nombre d'entités  de ce second élément",
         .font = Font(24),
         .tabOrder = 4},
        {.name = "Edit5",
         .bounds = {232, 136, 65, 54},
         .text = "O",
         .hint = "entrer le troisieme élément",
         .font = Font(40),
         .tabOrder = 5},
        {.name = "Edit6",
         .bounds = {296, 192, 33, 37},
         .text = "4",
         .hint = "entrer le nombre d'entités  de ce troisieme élément ",
         .font = Font(24),
         .tabOrder = 6},
        {.name = "Edit7",
         .bounds = {368, 136, 65, 54},
         .text = "H",
         .hint = "entrer le quatrieme élément",
         .font = Font(40),
         .tabOrder = 7},
        {.name = "Edit8",
         .bounds = {432, 192, 33, 37},
         .text = "2",
         .hint = "entrer le nombre d'entités de ce quatrieme élément",
         .font = Font(24),
         .tabOrder = 8},
        {.name = "Button2",
         .bounds = {440, 240, 113, 25},
         .text = "VALIDER",
         .hint = "cliquer ici pour calculer la masse molaire ",
         .font = Font(16, true),
         .tabOrder = 9},
        {.name = "Edit9",
         .bounds = {432, 288, 121, 32},
         .text = "249.6",
         .font = Font(19),
         .tabOrder = 10,
         .accessibleName = "masse molaire (g/mol)"},
        {.name = "GroupBox1", .bounds = {16, 368, 625, 217}, .text = "détail des calculs ", .tabOrder = 11},
        {.name = "Memo1",
         .bounds = {48, 32, 489, 169},
         .text = "déroulement des calculs de cette masse molaire\n",
         .font = Font(16, true),
         .tabOrder = 0,
         .accessibleName = "détail des calculs"},
        {.name = "Button3",
         .bounds = {600, 72, 89, 25},
         .text = "Quitter",
         .font = Font(16, true),
         .tabOrder = 12},
        {.name = "Button4",
         .bounds = {600, 24, 89, 25},
         .text = "à propos",
         .font = Font(16, true),
         .tabOrder = 13},
        {.name = "Edit10",
         .bounds = {472, 136, 65, 54},
         .text = "O",
         .hint = "entrer le cinquième élément",
         .font = Font(40),
         .tabOrder = 14},
        {.name = "Edit11",
         .bounds = {536, 192, 33, 37},
         .text = "1",
         .hint = "entrer le nombre d'entités de ce cinquième élément",
         .font = Font(24),
         .tabOrder = 15},
        {.name = "Edit12",
         .bounds = {600, 192, 33, 37},
         .text = "5",
         .font = Font(24),
         .tabOrder = 16,
         .accessibleName = "multiplicateur du groupe entre parenthèses"},
        {.name = "Button53",
         .bounds = {64, 328, 313, 25},
         .text = "calculatrice WINDOWS",
         .font = Font(19),
         .tabOrder = 17},
        // The formula typed as text, in the free space at the right of the slots.
        {.name = "Label6", .bounds = {648, 136, 65, 24}, .text = "formule", .font = Font(19)},
        {.name = "Edit13",
         .bounds = {648, 160, 249, 37},
         .hint = "entrer la formule, par exemple CuSO4·5H2O ou Ca(OH)2",
         .font = Font(24),
         .tabOrder = 18,
         .accessibleName = "formule"},
        {.name = "Button5",
         .bounds = {648, 204, 161, 25},
         .text = "remplir les cases",
         .hint = "cliquer ici pour mettre la formule dans les cases et calculer sa masse molaire",
         .font = Font(16, true),
         .tabOrder = 19},
        {.name = "Label7", .bounds = {648, 236, 249, 96}, .font = Font(16), .autoSize = false},
        // In the free space at the right of the memo's group box.
        {.name = "Button6",
         .bounds = {648, 376, 161, 25},
         .text = "imprimer la fiche",
         .hint = sheets::PrintButtonHint(),
         .font = Font(16, true),
         .tabOrder = 20},
    };
    return d;
}

TForm1::TForm1(const MolarMassOptions& options) : quitClosesAboutWindow_(options.quitClosesAboutWindow) {
    using windows::MakeControl;
    Label2 = MakeControl<QLabel>(this, "Label2");
    Label3 = MakeControl<QLabel>(this, "Label3");
    Label4 = MakeControl<QLabel>(this, "Label4");
    Label5 = MakeControl<QLabel>(this, "Label5");
    Button1 = MakeControl<QPushButton>(this, "Button1");
    Edit1 = MakeControl<QLineEdit>(this, "Edit1");
    Edit2 = MakeControl<QLineEdit>(this, "Edit2");
    Edit3 = MakeControl<QLineEdit>(this, "Edit3");
    Edit4 = MakeControl<QLineEdit>(this, "Edit4");
    Edit5 = MakeControl<QLineEdit>(this, "Edit5");
    Edit6 = MakeControl<QLineEdit>(this, "Edit6");
    Edit7 = MakeControl<QLineEdit>(this, "Edit7");
    Edit8 = MakeControl<QLineEdit>(this, "Edit8");
    Button2 = MakeControl<QPushButton>(this, "Button2");
    Edit9 = MakeControl<QLineEdit>(this, "Edit9");
    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1");
    Memo1 = MakeControl<QPlainTextEdit>(GroupBox1, "Memo1");
    Button3 = MakeControl<QPushButton>(this, "Button3");
    Button4 = MakeControl<QPushButton>(this, "Button4");
    Edit10 = MakeControl<QLineEdit>(this, "Edit10");
    Edit11 = MakeControl<QLineEdit>(this, "Edit11");
    Edit12 = MakeControl<QLineEdit>(this, "Edit12");
    Button53 = MakeControl<QPushButton>(this, "Button53");
    Label6 = MakeControl<QLabel>(this, "Label6");
    Edit13 = MakeControl<QLineEdit>(this, "Edit13");
    Button5 = MakeControl<QPushButton>(this, "Button5");
    Label7 = MakeControl<QLabel>(this, "Label7");
    Button6 = MakeControl<QPushButton>(this, "Button6");

    ApplyDesign(options.design);
    // The memo keeps every line of the transcript: no length limit.
    Memo1->setReadOnly(options.memoReadOnly);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    windows::OnClick(Button1, [this] { Button1Click(); });
    windows::OnClick(Button2, [this] { Button2Click(); });
    windows::OnClick(Button3, [this] { Button3Click(); });
    windows::OnClick(Button4, [this] { Button4Click(); });
    windows::OnClick(Button53, [this] { Button53Click(); });
    windows::OnClick(Button5, [this] { Button5Click(); });
    windows::OnClick(Button6, [this] { Button6Click(); });
    Button6->setEnabled(false);  // nothing to print before a calculation
    connect(Edit13, &QLineEdit::returnPressed, this,
            [this] { windows::RunHandler([this] { Button5Click(); }); });
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QLineEdit* const elements[] = {Edit1, Edit3, Edit5, Edit7, Edit10};
    for (std::size_t k = 0; k < marks_.size(); ++k) {
        SlotMark& slot = marks_[k];
        slot.box = elements[k];
        slot.hint = slot.box->toolTip();
        slot.description = slot.box->accessibleDescription();
        slot.palette = slot.box->palette();
        // Typed or set by the program: the mark was about the text that was there.
        connect(slot.box, &QLineEdit::textChanged, this, [&slot] { Unmark(slot); });
    }
}

void TForm1::MarkUnknownSymbols() {
    for (SlotMark& slot : marks_) {
        const std::optional<std::string> mark = chemistry::UnknownSymbolMark(Text(slot.box));
        if (!mark) {
            Unmark(slot);
            continue;
        }
        const QString text = QString::fromStdString(*mark);
        QPalette red = slot.palette;
        red.setColor(QPalette::Text, windows::clRed);
        slot.box->setPalette(red);
        slot.box->setToolTip(text);
        slot.box->setAccessibleDescription(text);
        slot.marked = true;
    }
}

void TForm1::Unmark(SlotMark& slot) {
    if (!slot.marked)
        return;
    slot.box->setPalette(slot.palette);
    slot.box->setToolTip(slot.hint);
    slot.box->setAccessibleDescription(slot.description);
    slot.marked = false;
}

void TForm1::Button1Click() {
    windows::MemoAppender append(Memo1);
    append.Clear();
    append(QStringLiteral(" vous trouverez ici le détail des calculs "));
    append(QStringLiteral("effectués par l ordinateur"));
    for (QLineEdit* element : {Edit1, Edit3, Edit5, Edit7, Edit10})
        element->clear();
    for (QLineEdit* count : {Edit2, Edit4, Edit6, Edit8, Edit9, Edit11, Edit12}) {
        count->setText(QStringLiteral("0"));
    }
    Edit13->clear();
    Label7->clear();
    for (SlotMark& slot : marks_)
        Unmark(slot);
    sheet_.reset();
    Button6->setEnabled(false);
}

void TForm1::Button2Click() {
    Calculate({});
}

void TForm1::Calculate(chemistry::Transcript firstLines) {
    const chemistry::FormulaSlots formula{
        .symbols = {Text(Edit1), Text(Edit3), Text(Edit5), Text(Edit7), Text(Edit10)},
        .counts = {Text(Edit2), Text(Edit4), Text(Edit6), Text(Edit8), Text(Edit11)},
        .multiplier = Text(Edit12),
    };
    // The transcript's lines, in the memo as they come; one scroll at the end.
    // The sheet keeps the same lines and the total the box shows.
    windows::MemoAppender append(Memo1);
    chemistry::Transcript lines = std::move(firstLines);
    std::string shownTotal;
    const chemistry::MolarMassOutput output{
        .appendLine =
            [&append, &lines](const std::string& line) {
                append(QString::fromStdString(line));
                lines.push_back(line);
            },
        .showNotice = [](const std::string& text) { windows::ShowMessage(QString::fromStdString(text)); },
        .putTotal =
            [this, &shownTotal](const std::string& total) {
                Edit9->setText(QString::fromStdString(total));
                shownTotal = Text(Edit9);
                return shownTotal;
            },
    };
    // A refused count propagates to the application's default error display,
    // before any slot is left out: nothing to mark then, and the sheet stays
    // that of the calculation before.
    chemistry::CalculateMolarMass(formula, output);
    MarkUnknownSymbols();
    sheet_ = sheets::MolarMassSheet(formula, shownTotal, lines);
    Button6->setEnabled(true);
}

void TForm1::Button3Click() {
    close();
    if (windows::Form* about = aboutWindow_.ifBuilt(); quitClosesAboutWindow_ && about)
        about->close();
}

void TForm1::Button4Click() {
    if (windows::Form* window = aboutWindow_.get())
        window->ShowModal();
}

void TForm1::Button53Click() {
    windows::LaunchCalculator();
}

void TForm1::Button5Click() {
    // Read as typed, so that the positions in a refusal are those the pupil counts in the box.
    const chemistry::FormulaReading reading = chemistry::ReadFormulaText(windows::Text(Edit13));
    if (!reading.accepted()) {
        windows::ShowMessage(QString::fromStdString(reading.refusal));
        return;
    }
    QLineEdit* const symbols[] = {Edit1, Edit3, Edit5, Edit7, Edit10};
    QLineEdit* const counts[] = {Edit2, Edit4, Edit6, Edit8, Edit11};
    for (std::size_t k = 0; k < 5; ++k) {
        symbols[k]->setText(QString::fromStdString(reading.formula.symbols[k]));
        counts[k]->setText(QString::fromStdString(reading.formula.counts[k]));
    }
    Edit12->setText(QString::fromStdString(reading.formula.multiplier));
    Label7->setText(QString::fromStdString(reading.note));
    // The counts are plain numbers now: VALIDER cannot stop before its partial lines.
    const QString entered = QStringLiteral("formule entrée : ") + Edit13->text().trimmed();
    windows::AppendMemoLine(Memo1, entered);
    Calculate({entered.toStdString()});
}

void TForm1::Button6Click() {
    if (sheet_)
        sheets::PrintSheet(*sheet_, this, windows::ShowMessage);
}
