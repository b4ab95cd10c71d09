// SPDX-License-Identifier: MIT
// The component layer with no toolkit: each control records what a toolkit's layer would show,
// and a test acts on it as a person would (typing, pasting; TButton::Click is a press). The window's shared half
// runs through it on every machine the library's tests run on, display or none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Vcl.h"

struct TControl::TNative {
    std::string Name;
    TBounds Bounds;
    TFont Font;           // as last shown
    std::u16string Text;  // an edit's text, or the caption shown
    TAlignment Alignment = taLeftJustify;
    std::u16string LabelOf;  // a field's: the caption of the label that names it
    bool Visible = false;
    std::vector<std::string> TabOrder;    // a form's: its controls' names, in the order Tab walks them
    std::string Focused;                  // a form's: the name of the control with the focus
    std::vector<std::string> ErrorBoxes;  // a form's: the text of each error box shown over it
};

// What the control shows.
const TControl::TNative& Shown(const TControl& Control);

// Keys typed at the end of the edit's text, one by one; backspace (byte 8) deletes.
void Type(TEdit& Edit, std::u16string_view Typed);
// Text pasted at the end of the edit's text.
void Paste(TEdit& Edit, std::u16string_view Pasted);
