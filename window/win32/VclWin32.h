// SPDX-License-Identifier: MIT
// The component layer on native Win32 controls: a form is a top-level window, an edit an EDIT,
// a button a BUTTON and a label a STATIC. The stored layout is in pixels at 96 dots per inch
// and is scaled here to the monitor's density.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

#include "Vcl.h"

// Each control's identifier, for tools that find the controls from outside: 101 onwards in the
// order the form creates them.
inline constexpr int kFirstControlId = 101;

struct TControl::TNative {
    HWND hwnd = nullptr;
    HFONT hfont = nullptr;        // made for the density the control is drawn at
    HBRUSH background = nullptr;  // a form's, of its colour
};

// UTF-16 text as the W functions take it, and UTF-8 to and from it.
std::wstring AsWstring(std::u16string_view text);
std::wstring Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::wstring_view text);

std::wstring WindowText(HWND window);
void SetClipboardText(HWND owner, std::wstring_view text);

// The font Windows draws a TFont with at a density: the stored face where it has a strike of
// the size needed, else an outline face of the same design.
HFONT CreateFontFor(const TFont& font, UINT dpi);

// Enter presses the focused button; Tab and the arrows move the focus between controls.
// True when the message was handled here.
bool HandleDialogKeys(MSG& message);
