// SPDX-License-Identifier: MIT
// Properties of TForm1 and its controls, laid out in pixels at 96 dots per inch.
#include "Unit1Layout.h"

#include "Unit1.h"

namespace {

// Captions and fields are bold at 13 pixels; the buttons take the window's font.
const TFont kWindowFont{"MS Sans Serif", 11, false, clWindowText};
const TFont kFieldFont{"MS Sans Serif", 13, true, clWindowText};
const TFont kCaptionFont{"MS Sans Serif", 13, true, clYellow};

void LayOutLabel(TLabel& label, const char* name, int left, int top, int width, std::string_view caption,
                 TWinControl& field) {
    label.SetName(name);
    label.SetBounds(left, top, width, 16);
    label.SetCaption(caption);
    label.SetAlignment(taCenter);
    label.SetFont(kCaptionFont);
    label.SetFocusControl(&field);
}

void LayOutEdit(TEdit& edit, const char* name, int left, std::string_view text, int tabOrder) {
    edit.SetName(name);
    edit.SetBounds(left, 32, 97, 21);
    edit.SetText(text);
    edit.SetFont(kFieldFont);
    edit.SetTabOrder(tabOrder);
}

void LayOutButton(TButton& button, const char* name, int left, int top, std::string_view caption, int tabOrder) {
    button.SetName(name);
    button.SetBounds(left, top, 97, 25);
    button.SetCaption(caption);
    button.SetTabOrder(tabOrder);
}

}  // namespace

void LayOutForm1(TForm1& form) {
    form.SetName("Form1");
    form.SetCaption("Kodera    Avkoda");
    form.SetClientSize(kForm1ClientWidth, kForm1ClientHeight);
    form.SetColor(clTeal);
    form.SetFont(kWindowFont);
    form.SetPosition(poScreenCenter);

    // The texts are Windows-1252 bytes: "\xE4" is "ä".
    LayOutButton(*form.Button1, "Button1", 8, 64, "Kodera", 0);
    LayOutButton(*form.Button2, "Button2", 120, 64, "Avkoda", 1);
    LayOutEdit(*form.Edit1, "Edit1", 8, "885", 2);
    LayOutEdit(*form.Edit2, "Edit2", 120, "000000HZ", 3);
    LayOutLabel(*form.Label1, "Label1", 8, 8, 68, "Siffror h\xE4r", *form.Edit1);
    LayOutLabel(*form.Label2, "Label2", 120, 8, 73, "50 kod h\xE4r", *form.Edit2);
    LayOutButton(*form.Button3, "Button3", 120, 104, "Clear Txt", 4);
    form.Button1->SetFocus();
}
