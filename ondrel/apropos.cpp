#include "ondrel/apropos.h"

#include <QGroupBox>
#include <QLabel>

windows::FormDesign TForm2::Design() {
    const windows::FontSpec bold{.height = 19, .bold = true};
    windows::FormDesign d;
    d.name = QStringLiteral("Form2");
    d.caption = QStringLiteral("à propos");
    d.clientSize = {553, 307};
    d.controls = {
        {.name = "GroupBox1", .bounds = {48, 16, 497, 265}, .text = "informations", .tabOrder = 0},
        {.name = "Label1",
         .bounds = {24, 32, 347, 24},
         .text = "produit: Ondrel            version3.0",
         .font = bold},
        {.name = "Label2",
         .bounds = {40, 80, 335, 24},
         .text = "Logiciel gratuit pour l'enseignement",
         .font = bold},
        {.name = "Label3",
         .bounds = {40, 120, 335, 24},
         .text = "réalisé avec Qt par l'équipe Vialune",
         .font = bold},
        {.name = "Label4",
         .bounds = {48, 216, 223, 24},
         .text = "Contact: vialune@example.org",
         .font = bold},
        {.name = "Label5",
         .bounds = {40, 160, 408, 24},
         .text = "( destiné aux élèves de Seconde de Lycée)",
         .font = bold},
    };
    return d;
}

TForm2::TForm2() {
    GroupBox1 = windows::MakeControl<QGroupBox>(this, "GroupBox1");
    Label1 = windows::MakeControl<QLabel>(GroupBox1, "Label1");
    Label2 = windows::MakeControl<QLabel>(GroupBox1, "Label2");
    Label3 = windows::MakeControl<QLabel>(GroupBox1, "Label3");
    Label4 = windows::MakeControl<QLabel>(GroupBox1, "Label4");
    Label5 = windows::MakeControl<QLabel>(GroupBox1, "Label5");
    ApplyDesign(Design());
}
