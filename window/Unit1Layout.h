// SPDX-License-Identifier: MIT
// The stored form of the converter window: geometry, texts, colours, fonts and tab order.
#pragma once

class TForm1;

inline constexpr int kForm1ClientWidth = 230;
inline constexpr int kForm1ClientHeight = 139;

// Sets every property of the window and its seven controls.
void LayOutForm1(TForm1& form);
