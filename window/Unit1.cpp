// SPDX-License-Identifier: MIT
// Layout and handlers of the converter window.
#include "Unit1.h"

#include <stdexcept>
#include <string>

#include "Unit1Layout.h"
#include "conversion.hpp"
#include "key_filters.h"

namespace {

// A field's text (Windows-1252) by the total rules. Their one refusal, an overflow, leaves the
// handler as an exception with the refusal's message, which the window shows in its error box.
std::string ConvertedOrThrow(base50_internal::Direction Way, const std::string& Text) {
    char out[base50_internal::kNumberRoom];
    const base50_internal::Result result = base50_internal::Convert(Way, base50_internal::RuleSet::Total, Text, out);
    if (!result.ok())
        throw std::runtime_error(
            base50_internal::MessageText(result.status, Text, base50_internal::TextEncoding::Windows1252));
    return std::string(out, result.length);
}

}  // namespace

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

void TForm1::Button1Click(TObject*) {
    Edit2->SetText(ConvertedOrThrow(base50_internal::Direction::Encode, Edit1->Text()));
}

void TForm1::Button2Click(TObject*) {
    Edit1->SetText(ConvertedOrThrow(base50_internal::Direction::Decode, Edit2->Text()));
}

void TForm1::Button3Click(TObject*) {
    Edit1->SetText({});
    Edit2->SetText({});
}

void TForm1::Edit2KeyPress(TObject*, char& Key) { Key = base50_internal::FilterCodeKey(Key); }

void TForm1::Edit1KeyPress(TObject*, char& Key) { Key = base50_internal::FilterNumberKey(Key); }
