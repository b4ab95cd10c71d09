// SPDX-License-Identifier: MIT
// Layout and handlers of the converter window.
#include "Unit1.h"

#include "KeyFilters.h"
#include "Unit1Layout.h"
#include "conversion.hpp"

TForm1::TForm1()
    : Button1(new TButton(this)),
      Button2(new TButton(this)),
      Edit1(new TEdit(this)),
      Edit2(new TEdit(this)),
      Label1(new TLabel(this)),
      Label2(new TLabel(this)),
      Button3(new TButton(this)) {
    LayOutForm1(*this);
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
    Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
    Button3->OnClick = [this](TObject* Sender) { Button3Click(Sender); };
    Edit1->OnKeyPress = [this](TObject* Sender, char& Key) { Edit1KeyPress(Sender, Key); };
    Edit2->OnKeyPress = [this](TObject* Sender, char& Key) { Edit2KeyPress(Sender, Key); };
}

void TForm1::Button1Click(TObject*) { Edit2->SetText(base50::EncodeNumberText(Edit1->Text())); }

void TForm1::Button2Click(TObject*) { Edit1->SetText(base50::DecodeCodeText(Edit2->Text())); }

void TForm1::Button3Click(TObject*) {
    Edit1->SetText({});
    Edit2->SetText({});
}

void TForm1::Edit2KeyPress(TObject*, char& Key) { Key = base50::FilterCodeKey(Key); }

void TForm1::Edit1KeyPress(TObject*, char& Key) { Key = base50::FilterNumberKey(Key); }
