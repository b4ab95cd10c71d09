// SPDX-License-Identifier: MIT
// The stored form of the converter window: geometry, texts, colours, fonts and tab order.
#pragma once

class TForm1;
class QWidget;

inline constexpr int kForm1ClientWidth = 230;
inline constexpr int kForm1ClientHeight = 139;

// Sets every property of the window and its seven controls.
void LayOutForm1(TForm1& form);

// Makes the window's faces (Liberation Sans, from Debian's fonts-liberation2) available where
// they are installed; without them the platform's sans-serif stands in.
void RegisterFormFont();

// Moves a top-level window, frame and all, to the centre of its screen.
void CenterOnScreen(QWidget& window);

// The same, and again once a window manager has added its frame.
void CenterOnScreenWithFrame(QWidget& window);
