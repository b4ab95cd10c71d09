// SPDX-License-Identifier: MIT
// The stored form of the converter window: geometry, texts, colours, fonts and tab order.
#pragma once

class TForm1;
class QWidget;

inline constexpr int kForm1ClientWidth = 230;
inline constexpr int kForm1ClientHeight = 139;

// Sets every property of the window and its seven controls.
void LayOutForm1(TForm1& form);

// Makes "MS Sans Serif" available from Debian's fonts-wine where it is installed; without it
// the platform's sans-serif stands in.
void RegisterFormFont();

// Moves a top-level window to the centre of its screen.
void CenterOnScreen(QWidget& window);
