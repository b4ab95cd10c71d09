// SPDX-License-Identifier: MIT
// The converter window: a number field, a code field, and buttons to encode, decode and clear.
#pragma once

#include "Vcl.h"

class TForm1 : public TForm {
public:
    TForm1();

    TButton* Button1;
    TButton* Button2;
    TEdit* Edit1;
    TEdit* Edit2;
    TLabel* Label1;
    TLabel* Label2;
    TButton* Button3;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Edit2KeyPress(TObject* Sender, char& Key);
    void Edit1KeyPress(TObject* Sender, char& Key);
};
