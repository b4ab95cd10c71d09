// SPDX-License-Identifier: MIT
// The stored form of the converter window: geometry, texts, colours, fonts and tab order, in
// pixels at 96 dots per inch. The window's tests and the page read the numbers from here.
#pragma once

#include <string_view>

#include "Vcl.h"

class TForm1;

// Captions and fields are bold at 13 pixels; the buttons take the window's font.
inline const TFont kForm1Font{"MS Sans Serif", 11, false, clWindowText};
inline const TFont kFieldFont{"MS Sans Serif", 13, true, clWindowText};
inline const TFont kCaptionFont{"MS Sans Serif", 13, true, clYellow};

// Where one control sits, what it first says, its place in the tab order (-1: none) and its
// own font (none: the window's).
struct TControlLayout {
    std::string_view Name;
    TBounds Bounds;
    std::string_view Text;  // Windows-1252 bytes: "\xE4" is "ä"
    int TabOrder;
    const TFont* Font;
};

inline constexpr std::string_view kForm1Caption = "Kodera    Avkoda";
inline constexpr int kForm1ClientWidth = 230;
inline constexpr int kForm1ClientHeight = 139;
inline constexpr TColor kForm1Color = clTeal;

inline constexpr TControlLayout kButton1Layout{"Button1", {8, 64, 97, 25}, "Kodera", 0, nullptr};
inline constexpr TControlLayout kButton2Layout{"Button2", {120, 64, 97, 25}, "Avkoda", 1, nullptr};
inline constexpr TControlLayout kEdit1Layout{"Edit1", {8, 32, 97, 21}, "885", 2, &kFieldFont};
inline constexpr TControlLayout kEdit2Layout{"Edit2", {120, 32, 97, 21}, "000000HZ", 3, &kFieldFont};
inline constexpr TControlLayout kLabel1Layout{"Label1", {8, 8, 68, 16}, "Siffror h\xE4r", -1, &kCaptionFont};
inline constexpr TControlLayout kLabel2Layout{"Label2", {120, 8, 73, 16}, "50 kod h\xE4r", -1, &kCaptionFont};
inline constexpr TControlLayout kButton3Layout{"Button3", {120, 104, 97, 25}, "Clear Txt", 4, nullptr};

// Every control, in the order the form creates them.
inline constexpr TControlLayout kForm1Controls[] = {kButton1Layout, kButton2Layout, kEdit1Layout,  kEdit2Layout,
                                                    kLabel1Layout,  kLabel2Layout,  kButton3Layout};

// Sets every property of the window and its seven controls.
void LayOutForm1(TForm1& form);
