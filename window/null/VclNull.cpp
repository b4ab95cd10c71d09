// SPDX-License-Identifier: MIT
// The component layer with no toolkit: what each call would show is recorded on the control.
#include "VclNull.h"

#include "Application.h"
#include "ApplicationRules.h"
#include "VclNative.h"
#include "text_encoding.hpp"

namespace {

// Keeps a plain record for each control in place of a widget. The Show calls copy the control's
// current state into that record, with focus, tab order and error boxes kept on the form's. An
// edit's Text stands in for the widget's own: SetNativeText, Type and Paste write it, NativeText
// reads it back, and Shown exposes the whole record read-only.
constexpr char16_t kBackspace = 8;

TNativePtr NewNative() { return TNativePtr(new TControl::TNative); }

}  // namespace

// Defined here because delete needs the complete TNative, which each layer defines for itself.
void TControl::TNativeDeleter::operator()(TNative* Native) const { delete Native; }

TNativePtr CreateNative(TForm&) { return NewNative(); }
TNativePtr CreateNative(TEdit&) { return NewNative(); }
TNativePtr CreateNative(TButton&) { return NewNative(); }
TNativePtr CreateNative(TLabel&) { return NewNative(); }

void ShowName(TControl& Control) { Control.Native().Name = Control.Name(); }
void ShowBounds(TControl& Control) { Control.Native().Bounds = Control.Bounds(); }

void ShowFont(TControl& Control) {
    // A null font leaves the last recorded one in place.
    if (const TFont* font = Control.Font()) Control.Native().Font = *font;
}

void ShowTabOrder(TForm& Form) {
    // Cleared first, so that a repeated call replaces the order instead of appending to it.
    Form.Native().TabOrder.clear();
    for (const TControl* control : ControlsInTabOrder(Form)) Form.Native().TabOrder.push_back(control->Name());
}

void ShowFocus(TWinControl& Control) { FormOf(Control).Native().Focused = Control.Name(); }

void ShowFocusControl(TLabel& Label) {
    // Written to the field's record, not the label's, so FocusControl must not be null here.
    Label.FocusControl()->Native().LabelOf = base50_internal::FromWindows1252(Label.Caption());
}

void ShowAlignment(TLabel& Label) { Label.Native().Alignment = Label.Alignment(); }
void ShowClientSize(TForm& Form) { Form.Native().Bounds = Form.Bounds(); }
void ShowColor(TForm&) {}
void ShowForm(TForm& Form) { Form.Native().Visible = true; }

std::u16string NativeText(const TEdit& Edit) { return Edit.Native().Text; }
void SetNativeText(TEdit& Edit, std::u16string_view Text) { Edit.Native().Text = Text; }
void SetNativeCaption(TButton& Button, std::u16string_view Caption) { Button.Native().Text = Caption; }
void SetNativeCaption(TLabel& Label, std::u16string_view Caption) { Label.Native().Text = Caption; }
void SetNativeCaption(TForm& Form, std::u16string_view Caption) { Form.Native().Text = Caption; }

// Recorded on the form whose handler failed; the tests have no other failures to see.
void TApplication::ShowErrorBox(std::string_view Message, TForm* Over) {
    if (Over != nullptr) Over->Native().ErrorBoxes.push_back(ErrorBoxText(Message));
}

const TControl::TNative& Shown(const TControl& Control) { return Control.Native(); }

// Each key passes through KeysTyped alone, so a backspace comes back as a whole result and can be
// told from text. If KeysTyped accepts every key, 'a', 'b', backspace, 'c' typed into an empty
// edit leave "ac".
void Type(TEdit& Edit, std::u16string_view Typed) {
    for (const char16_t key : Typed) {
        const std::u16string accepted = KeysTyped(Edit, std::u16string_view(&key, 1));
        std::u16string& text = Edit.Native().Text;
        if (accepted == std::u16string(1, kBackspace)) {
            // pop_back on an empty string is undefined, so backspace in an empty edit does
            // nothing.
            if (!text.empty()) text.pop_back();
        } else {
            text += accepted;
        }
    }
}

// Pasted text skips KeysTyped and is cut only by FirstLine.
void Paste(TEdit& Edit, std::u16string_view Pasted) { Edit.Native().Text += FirstLine(Pasted); }
