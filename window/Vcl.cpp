// SPDX-License-Identifier: MIT
// The half of the component layer every toolkit shares: ownership, the controls' properties, the
// tab order, the typed-key rule and the handler guard. The toolkit's layer shows them.
#include "Vcl.h"

#include <algorithm>

#include "Application.h"
#include "ApplicationRules.h"
#include "VclNative.h"
#include "text_encoding.hpp"

// Setters store a value in the control before asking the toolkit's layer to show it, so that layer
// can read the new state from the control it is handed. A control made with an owner joins that
// form's list, which then owns it; callers keep plain pointers. Text is held as Windows-1252 and
// converted to UTF-16 on its way to the toolkit, and an edit's text is read back from there.
// Handlers run through RunHandler, which turns an exception into a message for the error box.
TControl::TControl(TForm* Owner) : owner_(Owner) {
    if (Owner != nullptr) Owner->controls_.emplace_back(this);
}

TControl::~TControl() = default;

void TControl::SetName(const std::string& Name) {
    name_ = Name;
    ShowName(*this);
}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
    StoreBounds({Left, Top, Width, Height});
    ShowBounds(*this);
}

const TFont* TControl::Font() const {
    if (font_) return &*font_;
    if (owner_ != nullptr && owner_->font_) return &*owner_->font_;
    return nullptr;
}

// A form's font is its controls' unless they have their own.
void TControl::SetFont(const TFont& Font) {
    font_ = Font;
    ShowFont(*this);
    // No owner is taken to mean a form, which the cast below depends on. Only controls without
    // their own font are shown again, as theirs is the one that changed.
    if (owner_ != nullptr) return;
    for (const auto& control : static_cast<TForm*>(this)->Controls())
        if (!control->font_) ShowFont(*control);
}

void TWinControl::SetTabOrder(int TabOrder) {
    tabOrder_ = TabOrder;
    if (Owner() != nullptr) ShowTabOrder(*Owner());
}

void TWinControl::SetFocus() {
    if (Owner() != nullptr) Owner()->SetActiveControl(this);
    ShowFocus(*this);
}

TEdit::TEdit(TForm* Owner) : TWinControl(Owner) { Attach(CreateNative(*this)); }

std::string TEdit::Text() const { return base50_internal::ToWindows1252(NativeText(*this)); }

void TEdit::SetText(std::string_view Text) { SetNativeText(*this, base50_internal::FromWindows1252(Text)); }

TButton::TButton(TForm* Owner) : TWinControl(Owner) { Attach(CreateNative(*this)); }

void TButton::SetCaption(std::string_view Caption) {
    StoreCaption(Caption);
    SetNativeCaption(*this, base50_internal::FromWindows1252(Caption));
}

void TButton::Click() {
    if (OnClick) RunHandler(*this, [this] { OnClick(this); });
}

TLabel::TLabel(TForm* Owner) : TControl(Owner) { Attach(CreateNative(*this)); }

void TLabel::SetCaption(std::string_view Caption) {
    StoreCaption(Caption);
    SetNativeCaption(*this, base50_internal::FromWindows1252(Caption));
}

void TLabel::SetAlignment(TAlignment Alignment) {
    alignment_ = Alignment;
    ShowAlignment(*this);
}

void TLabel::SetFocusControl(TWinControl* Control) {
    focusControl_ = Control;
    ShowFocusControl(*this);
    // Naming a field moves the label in the tab walk, so the order is shown anew. The owner is
    // dereferenced unchecked: the label must be on a form.
    ShowTabOrder(*Owner());
}

TForm::TForm() : TWinControl(nullptr) { Attach(CreateNative(*this)); }

TForm::~TForm() {
    // Controls go before the window that holds them, the last created first.
    while (!controls_.empty()) controls_.pop_back();
}

void TForm::SetCaption(std::string_view Caption) {
    StoreCaption(Caption);
    SetNativeCaption(*this, base50_internal::FromWindows1252(Caption));
}

void TForm::SetClientSize(int Width, int Height) {
    StoreBounds({0, 0, Width, Height});
    ShowClientSize(*this);
}

void TForm::SetColor(TColor Color) {
    color_ = Color;
    ShowColor(*this);
}

void TForm::SetPosition(TPosition Position) { position_ = Position; }

void TForm::Show() { ShowForm(*this); }

std::vector<TControl*> ControlsInTabOrder(const TForm& Form) {
    std::vector<TWinControl*> focusable;
    for (const auto& control : Form.Controls())
        if (auto* field = dynamic_cast<TWinControl*>(control.get()); field != nullptr && field->TabOrder() >= 0)
            focusable.push_back(field);
    // Stable, so fields with equal tab positions stay in creation order.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    std::vector<TControl*> ordered;
    // With the converter's layout this gives Button1, Button2, Label1, Edit1, Label2, Edit2,
    // Button3.
    for (TWinControl* field : focusable) {
        for (const auto& control : Form.Controls())
            if (auto* label = dynamic_cast<TLabel*>(control.get()); label != nullptr && label->FocusControl() == field)
                ordered.push_back(label);
        ordered.push_back(field);
    }
    // Picks up what the walk left out: controls with a negative tab position, and labels that name
    // no field or one that is not in the walk.
    for (const auto& control : Form.Controls())
        if (std::find(ordered.begin(), ordered.end(), control.get()) == ordered.end()) ordered.push_back(control.get());
    return ordered;
}

std::u16string KeysTyped(TEdit& Edit, std::u16string_view Typed) {
    std::string accepted;
    for (const char16_t unit : Typed) {
        char key = base50_internal::ToWindows1252(unit);
        // The handler changes key through the reference, so the test below sees its verdict. If it
        // throws before changing key, the error box is shown and the character is still accepted.
        if (key != '\0' && Edit.OnKeyPress) RunHandler(Edit, [&] { Edit.OnKeyPress(&Edit, key); });
        if (key != '\0') accepted += key;
    }
    return base50_internal::FromWindows1252(accepted);
}

void RunHandler(TControl& Sender, const std::function<void()>& Handler) {
    // Tests whether a message is present, not its text, so an exception with an empty message
    // still opens the box.
    if (const std::optional<std::string> message = FailureOf(Handler))
        TApplication::ShowErrorBox(*message, &FormOf(Sender));
}

void TApplication::ShowCurrentException() { ShowErrorBox(CurrentExceptionMessage()); }

TForm& FormOf(TControl& Control) {
    // The cast relies on a control without an owner being a form.
    return Control.Owner() != nullptr ? *Control.Owner() : static_cast<TForm&>(Control);
}
