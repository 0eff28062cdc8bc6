// Vialune's About window: the product, its version, who made it and how to
// reach them. Its only active control is "OK" (also Enter), which closes it;
// the title bar's close box closes it too; Escape does nothing.
//
// How to use it:
//   auto* form5 = app.CreateForm<TForm5>();   // created once, hidden
//   form5->ShowModal();                        // from any "à propos" button
#pragma once

#include "qtlayer/form.h"
#include "tools/about.h"

class QFrame;
class QLabel;
class QPushButton;

namespace vialune {

// Who answers for Vialune, as its windows and version resource name them.
using tools::kContactAddress;
using tools::kTeamName;

}  // namespace vialune

class TForm5 : public windows::Form {
    Q_OBJECT

public:
    TForm5();

    static windows::FormDesign Design();

    QFrame* Panel1;
    QLabel* Lumerol;
    QLabel* Version1;
    QLabel* Copyright;
    QLabel* Comments;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* OKButton;
};
