// SPDX-License-Identifier: MIT
// What each toolkit's layer defines for the shared half in Vcl.cpp: its part of each kind of
// control, and the calls that show the control's state, which Vcl.cpp keeps. Only Vcl.cpp and
// the layers include this.
#pragma once

#include <memory>
#include <string_view>

#include "Vcl.h"

using TNativePtr = std::unique_ptr<TControl::TNative, TControl::TNativeDeleter>;

// The toolkit's part of a control, made once the control is on its owner's list.
TNativePtr CreateNative(TForm& Form);
TNativePtr CreateNative(TEdit& Edit);
TNativePtr CreateNative(TButton& Button);
TNativePtr CreateNative(TLabel& Label);

// Each shows what the control now holds: its name, bounds, font, alignment and so on.
void ShowName(TControl& Control);
void ShowBounds(TControl& Control);
void ShowFont(TControl& Control);
void ShowTabOrder(TForm& Form);
void ShowFocus(TWinControl& Control);
void ShowFocusControl(TLabel& Label);
void ShowAlignment(TLabel& Label);
void ShowClientSize(TForm& Form);
void ShowColor(TForm& Form);
void ShowForm(TForm& Form);

// Texts as the toolkit keeps them, in UTF-16.
std::u16string NativeText(const TEdit& Edit);
void SetNativeText(TEdit& Edit, std::u16string_view Text);
void SetNativeCaption(TButton& Button, std::u16string_view Caption);
void SetNativeCaption(TLabel& Label, std::u16string_view Caption);
void SetNativeCaption(TForm& Form, std::u16string_view Caption);
