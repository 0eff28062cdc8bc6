#include "windows/calc07.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "chemistry/number_text.h"
#include "chemistry/significant_figures.h"
#include "chemistry/solution.h"
#include "labels/CLabels.h"
#include "sheets/sheet_printer.h"
#include "windows/application.h"
#include "windows/message_boxes.h"
#include "windows/spin_edit.h"

using windows::Font;
using windows::FontSpec;
using windows::FormDesign;
using windows::Text;

namespace {

// Whether a datum is below zero, read as the calculation reads them
// (concentration, volume, molar mass). Every datum is read, so an unreadable
// one throws as the calculation would, also beside a negative one. Zero is no
// refusal: the window opens on zeros.
bool HasNegativeDatum(const std::string& volume, const std::string& concentration,
                      const std::string& molarMass) {
    bool negative = false;
    for (const std::string* datum : {&concentration, &volume, &molarMass})
        negative = chemistry::ReadQuantity(*datum) < 0 || negative;
    return negative;
}

}  // namespace

const QStringList& TForm2::HelpText() {
    static const QStringList lines{
        "remarque préliminaire:",
        "",
        "le séparateur pour les nombres décimaux doit être la virgule.",
        "",
        "sa saisie s'obtient selon les ordinateurs par le point du pavé ",
        "numérique ou par la virgule du bloc lettres.",
        "",
        "",
        "Vous trouverez ici les détails des calculs effectués par l'ordinateur.",
        "",
        "vous pouvez utiliser le calculateur de masse molaire",
        "si vous connaissez la formule chimique de votre soluté.",
        "",
        "les relations utilisées sont les suivantes.",
        "",
        "n =CxV",
        "",
        "m = Mxn",
        "",
        "n désigne la quantité de matière  (en mol).",
        "",
        "C désigne la concentration de la solution à préparer (en mol/L).",
        "",
        "V est le volume de solution à préparer  ( en L ).",
        "",
        "M est la masse molaire du soluté solide utilisé ( en g/mol).",
        "",
        "m est la masse  (en g) de soluté solide qu'il faut utiliser pour ",
        "",
        "préparer cette  solution.",
        "",
        "un exemple complet:",
        "",
        "V=3.0 L",
        "",
        "c=0.01mol/L",
        "",
        "M=249.6g/mol",
        "",
        "pour calculer n on utilise la relation ",
        "",
        "n=cxV",
        "",
        "ici:  n= 0.01mol/L x 3.0L =0.03 mol",
        "",
        "la quantité de matière nécessaire est 0.03 mol.",
        "",
        "pour calculer la masse de soluté solide nécessaire, ",
        "",
        "on utilise la relation ",
        "m =M x n",
        "",
        "ici: m = 249.6g/mol x 0.03 mol",
        "",
        "  m= 7.488 g",
    };
    return lines;
}

const QStringList& TForm2::ResetText() {
    static const QStringList lines{
        "Remarque préliminaire",
        "le séparateur pour les nombres décimaux",
        "est  la virgule. ",
        "sa saisie s'obtient ",
        "soit par le point du pavé numérique, ",
        "soit par la virgule du bloc lettres.",
    };
    return lines;
}

FormDesign TForm2::Design() {
    const FontSpec bold19 = Font(19, true);
    const QString resultHintScientific = QStringLiteral("AFFICHE le résultat en Notation scientifique");
    const QString resultHintDecimal = QStringLiteral("AFFICHE le résultat en Notation  décimale si possible");

    FormDesign d;
    d.name = QStringLiteral("Form2");
    d.caption = QStringLiteral("préparation d'une solution de concentration donnée");
    d.clientSize = {798, 585};
    d.maximized = true;
    // In creation order; the data boxes are tabbed from the molar mass up to the volume.
    d.controls = {
        {.name = "Label22",
         .bounds = {40, 70, 255, 24},
         .text = "Volume de solution à préparer",
         .font = Font(19)},
        {.name = "Label26",
         .bounds = {64, 110, 230, 24},
         .text = "concentration de la solution",
         .font = Font(19)},
        {.name = "Label24",
         .bounds = {40, 150, 259, 24},
         .text = "masse molaire du soluté solide",
         .font = Font(19)},
        {.name = "Label23", .bounds = {432, 78, 12, 24}, .text = "L", .font = bold19},
        {.name = "Label25", .bounds = {552, 112, 64, 24}, .text = "  mol/L", .font = bold19},
        {.name = "Label41", .bounds = {544, 150, 71, 24}, .text = "   g/mol", .font = bold19},
        {.name = "ZtSymbLabel1",
         .bounds = {432, 112, 127, 24},
         .text = "$mol.L$>-$>1",
         .font = bold19,
         .accessibleName = "mol.L-1"},
        {.name = "ZtSymbLabel3",
         .bounds = {432, 152, 128, 24},
         .text = "$g.mol$>-$>1",
         .font = bold19,
         .accessibleName = "g.mol-1"},
        {.name = "Label15",
         .bounds = {508, 113, 25, 24},
         .text = "ou",
         .font = Font(19, true, windows::clRed)},
        {.name = "Label4",
         .bounds = {508, 153, 25, 24},
         .text = "ou",
         .font = Font(19, true, windows::clRed)},
        {.name = "Button25",
         .bounds = {528, 224, 217, 63},
         .text = " valider les données",
         .font = bold19,
         .tabOrder = 0},
        {.name = "Button21",
         .bounds = {24, 278, 441, 25},
         .text = "utiliser le calculateur de masse molaire",
         .font = bold19,
         .tabOrder = 1},
        {.name = "Edit23",
         .bounds = {304, 150, 121, 32},
         .text = "0",
         .font = Font(19),
         .tabOrder = 2,
         .accessibleName = "masse molaire du soluté solide (g/mol)"},
        {.name = "Edit22",
         .bounds = {304, 110, 121, 32},
         .text = "0",
         .font = Font(19),
         .tabOrder = 3,
         .accessibleName = "concentration de la solution (mol/L)"},
        {.name = "Edit21",
         .bounds = {304, 70, 121, 32},
         .text = "0",
         .font = Font(19),
         .tabOrder = 4,
         .accessibleName = "Volume de solution à préparer (L)"},
        {.name = "Button22", .bounds = {624, 62, 89, 25}, .text = "Quitter", .font = Font(19), .tabOrder = 5},
        {.name = "Button31",
         .bounds = {32, 22, 545, 35},
         .text = "préparation d'une nouvelle solution",
         .font = bold19,
         .tabOrder = 6},
        {.name = "GroupBox1",
         .bounds = {16, 320, 753, 121},
         .text = "masse de soluté solide nécessaire",
         .font = Font(19),
         .tabOrder = 7},
        {.name = "Label2", .bounds = {440, 40, 57, 24}, .text = "kg   ou", .font = Font(19)},
        {.name = "Label3", .bounds = {696, 40, 11, 24}, .text = "g", .font = Font(19)},
        {.name = "Label1",
         .bounds = {16, 41, 202, 24},
         .text = " en  notation scientifique",
         .font = Font(19)},
        {.name = "Label5", .bounds = {24, 81, 185, 24}, .text = " en  notation décimale", .font = Font(19)},
        {.name = "Label6", .bounds = {440, 72, 57, 24}, .text = "kg   ou"},
        {.name = "Label7", .bounds = {696, 80, 11, 24}, .text = "g", .font = Font(19)},
        // The hints name the notation; the accessible names add the unit, so
        // that a screen reader tells the kilogram and gram boxes apart.
        {.name = "Edit24",
         .bounds = {232, 36, 193, 32},
         .text = "0",
         .hint = resultHintScientific,
         .tabOrder = 0,
         .accessibleName = resultHintScientific + QStringLiteral(", en kg")},
        {.name = "Edit25",
         .bounds = {504, 32, 185, 32},
         .text = "0",
         .hint = resultHintScientific,
         .tabOrder = 1,
         .accessibleName = resultHintScientific + QStringLiteral(", en g")},
        {.name = "Edit26",
         .bounds = {232, 76, 193, 32},
         .text = "0",
         .hint = resultHintDecimal,
         .tabOrder = 2,
         .accessibleName = resultHintDecimal + QStringLiteral(", en kg")},
        {.name = "Edit27",
         .bounds = {504, 76, 185, 32},
         .text = "0",
         .hint = resultHintDecimal,
         .tabOrder = 3,
         .accessibleName = resultHintDecimal + QStringLiteral(", en g")},
        {.name = "GroupBox2", .bounds = {24, 448, 745, 153}, .text = "aide", .font = Font(19), .tabOrder = 8},
        {.name = "aide",
         .bounds = {32, 32, 689, 113},
         .text = HelpText().join(QLatin1Char('\n')),
         .font = bold19,
         .tabOrder = 0,
         .accessibleName = "aide : détail des calculs"},
        {.name = "Button52",
         .bounds = {528, 192, 217, 25},
         .text = "calculatrice WINDOWS ",
         .font = Font(19),
         .tabOrder = 9},
        {.name = "Button23",
         .bounds = {624, 24, 89, 25},
         .text = "à propos",
         .font = Font(16, true),
         .tabOrder = 10},
        {.name = "GroupBox3",
         .bounds = {16, 192, 489, 73},
         .text = "choisir le nombre de chiffres significatifs à  afficher",
         .font = bold19,
         .tabOrder = 11},
        {.name = "SpinEdit3",
         .bounds = {296, 24, 121, 34},
         .hint = " D'après les données, CHOISIR le nombre de CHIFFRES SIGNIFICATIFS",
         .tabOrder = 0},
        {.name = "Button1",
         .bounds = {24, 32, 201, 25},
         .text = "vérifier ",
         .font = Font(16),
         .tabOrder = 1},
        // Added in the free row under " valider les données".
        {.name = "Button24",
         .bounds = {528, 292, 217, 25},
         .text = "imprimer la fiche",
         .hint = sheets::PrintButtonHint(),
         .font = Font(19),
         .tabOrder = 12},
    };
    return d;
}

TForm2::TForm2() {
    Label22 = windows::MakeControl<QLabel>(this, "Label22");
    Label26 = windows::MakeControl<QLabel>(this, "Label26");
    Label24 = windows::MakeControl<QLabel>(this, "Label24");
    Label23 = windows::MakeControl<QLabel>(this, "Label23");
    Label25 = windows::MakeControl<QLabel>(this, "Label25");
    Label41 = windows::MakeControl<QLabel>(this, "Label41");
    ZtSymbLabel1 = windows::MakeControl<labels::TZtSymbLabel>(this, "ZtSymbLabel1");
    ZtSymbLabel3 = windows::MakeControl<labels::TZtSymbLabel>(this, "ZtSymbLabel3");
    Label15 = windows::MakeControl<QLabel>(this, "Label15");
    Label4 = windows::MakeControl<QLabel>(this, "Label4");
    Button25 = windows::MakeControl<QPushButton>(this, "Button25");
    Button21 = windows::MakeControl<QPushButton>(this, "Button21");
    Edit23 = windows::MakeControl<QLineEdit>(this, "Edit23");
    Edit22 = windows::MakeControl<QLineEdit>(this, "Edit22");
    Edit21 = windows::MakeControl<QLineEdit>(this, "Edit21");
    Button22 = windows::MakeControl<QPushButton>(this, "Button22");
    Button31 = windows::MakeControl<QPushButton>(this, "Button31");
    GroupBox1 = windows::MakeControl<QGroupBox>(this, "GroupBox1");
    Label2 = windows::MakeControl<QLabel>(GroupBox1, "Label2");
    Label3 = windows::MakeControl<QLabel>(GroupBox1, "Label3");
    Label1 = windows::MakeControl<QLabel>(GroupBox1, "Label1");
    Label5 = windows::MakeControl<QLabel>(GroupBox1, "Label5");
    Label6 = windows::MakeControl<QLabel>(GroupBox1, "Label6");
    Label7 = windows::MakeControl<QLabel>(GroupBox1, "Label7");
    Edit24 = windows::MakeControl<QLineEdit>(GroupBox1, "Edit24");
    Edit25 = windows::MakeControl<QLineEdit>(GroupBox1, "Edit25");
    Edit26 = windows::MakeControl<QLineEdit>(GroupBox1, "Edit26");
    Edit27 = windows::MakeControl<QLineEdit>(GroupBox1, "Edit27");
    GroupBox2 = windows::MakeControl<QGroupBox>(this, "GroupBox2");
    aide = windows::MakeControl<QPlainTextEdit>(GroupBox2, "aide");
    Button52 = windows::MakeControl<QPushButton>(this, "Button52");
    Button23 = windows::MakeControl<QPushButton>(this, "Button23");
    GroupBox3 = windows::MakeControl<QGroupBox>(this, "GroupBox3");
    SpinEdit3 = windows::MakeControl<windows::TSpinEdit>(GroupBox3, "SpinEdit3");
    Button1 = windows::MakeControl<QPushButton>(GroupBox3, "Button1");
    Button24 = windows::MakeControl<QPushButton>(this, "Button24");

    // The check counts the volume, concentration and molar mass, after
    // checking the concentration first.
    Assemble({.checkedData = {Edit22, Edit21, Edit23},
              .dataBoxes = {Edit21, Edit22, Edit23},
              .resultBoxes = {Edit24, Edit25, Edit26, Edit27},
              .memo = aide,
              .figures = SpinEdit3,
              .units = {ZtSymbLabel1, ZtSymbLabel3},
              .resetText = ResetText(),
              .checkButton = Button1,
              .resetButton = Button31,
              .companionButton = Button21,
              .calculatorButton = Button52,
              .aboutButton = Button23,
              .quitButton = Button22,
              .printButton = Button24},
             Design());

    windows::OnClick(Button25, [this] { Button25Click(); });
}

void TForm2::Button25Click() {
    // The transcript's lines, in the memo as they come; one scroll at the end.
    // The sheet keeps the same lines and the texts the boxes show.
    windows::MemoAppender append(aide);
    chemistry::Transcript lines;
    sheets::SoluteMassTexts shown;
    const chemistry::SoluteMassOutput output{
        .putResult =
            [this, &shown](chemistry::SoluteMassText which, const std::string& text) {
                QLineEdit* box = nullptr;
                switch (which) {
                    case chemistry::SoluteMassText::KilogramScientific:
                        box = Edit24;
                        break;
                    case chemistry::SoluteMassText::GramScientific:
                        box = Edit25;
                        break;
                    case chemistry::SoluteMassText::KilogramDecimal:
                        box = Edit26;
                        break;
                    case chemistry::SoluteMassText::GramDecimal:
                        box = Edit27;
                        break;
                }
                box->setText(QString::fromStdString(text));
                shown.Put(which, Text(box));
                return Text(box);
            },
        .appendLine =
            [&append, &lines](const std::string& line) {
                append(QString::fromStdString(line));
                lines.push_back(line);
            },
    };
    // p is read as the box shows it, also when the focus never left the box.
    // An unreadable datum or an overflow propagates to the application's
    // default error display; what was delivered before it stays, and the
    // sheet stays that of the last calculation that succeeded.
    const int p = SpinEdit3->CommitValue();
    const std::string volume = Text(Edit21);
    const std::string concentration = Text(Edit22);
    const std::string molarMass = Text(Edit23);
    // A negative datum gives no mass to weigh: refused with the check's own
    // messages, the results emptied first, the data, memo and sheet kept.
    if (HasNegativeDatum(volume, concentration, molarMass)) {
        EmptyResults();
        windows::ShowMessage(QString::fromStdString(chemistry::kNotPositive));
        windows::ShowMessage(QString::fromStdString(chemistry::kStartAgain));
        return;
    }
    chemistry::ComputeSoluteMass(volume, concentration, molarMass, p, output);
    KeepSheet(sheets::SolutionSheet(volume, concentration, molarMass, p, shown, lines));
}
