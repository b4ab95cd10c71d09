// SPDX-License-Identifier: MIT
// The converter window: a number field, a code field, and buttons to encode, decode and clear.
#pragma once

#include "Vcl.h"

class TForm1 : public TForm {
public:
    explicit TForm1(QWidget* parent = nullptr);

    TButton* Button1;
    TButton* Button2;
    TEdit* Edit1;
    TEdit* Edit2;
    TLabel* Label1;
    TLabel* Label2;
    TButton* Button3;

    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Edit2KeyPress(QObject* Sender, char& Key);
    void Edit1KeyPress(QObject* Sender, char& Key);
};
