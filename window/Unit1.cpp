// SPDX-License-Identifier: MIT
// Layout and handlers of the converter window.
#include "Unit1.h"

#include "Unit1Layout.h"
#include "Windows1252.h"
#include "base50.h"

TForm1::TForm1(QWidget* parent)
    : TForm(parent),
      Button1(new TButton(this)),
      Button2(new TButton(this)),
      Edit1(new TEdit(this)),
      Edit2(new TEdit(this)),
      Label1(new TLabel(this)),
      Label2(new TLabel(this)),
      Button3(new TButton(this)) {
    LayOutForm1(*this);
    Button1->OnClick = [this](QObject* Sender) { Button1Click(Sender); };
    Button2->OnClick = [this](QObject* Sender) { Button2Click(Sender); };
    Button3->OnClick = [this](QObject* Sender) { Button3Click(Sender); };
    Edit1->OnKeyPress = [this](QObject* Sender, char& Key) { Edit1KeyPress(Sender, Key); };
    Edit2->OnKeyPress = [this](QObject* Sender, char& Key) { Edit2KeyPress(Sender, Key); };
}

void TForm1::Button1Click(QObject*) {
    Edit2->setText(FromWindows1252(base50::EncodeNumberText(ToWindows1252(Edit1->text()))));
}

void TForm1::Button2Click(QObject*) {
    Edit1->setText(FromWindows1252(base50::DecodeCodeText(ToWindows1252(Edit2->text()))));
}

void TForm1::Button3Click(QObject*) {
    Edit1->setText(QString());
    Edit2->setText(QString());
}

void TForm1::Edit2KeyPress(QObject*, char& Key) { Key = base50::FilterCodeKey(Key); }

void TForm1::Edit1KeyPress(QObject*, char& Key) { Key = base50::FilterNumberKey(Key); }
