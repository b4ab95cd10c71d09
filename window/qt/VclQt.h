// SPDX-License-Identifier: MIT
// The component layer on Qt Widgets: each control is a widget, and the window's text is a
// QString. The program's entry and its tests reach the widgets through here.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

#include "Vcl.h"

struct TControl::TNative {
    QWidget* widget = nullptr;
};

QWidget* Widget(const TControl* control);
QLineEdit* Widget(const TEdit* edit);
QPushButton* Widget(const TButton* button);
QLabel* Widget(const TLabel* label);

// Windows-1252 bytes to and from Qt's text.
QString ToQString(std::string_view bytes);
std::string ToWindows1252(const QString& text);

// Makes the window's faces (Liberation Sans, from Debian's fonts-liberation2) available where
// they are installed; without them the platform's sans-serif stands in.
void RegisterFormFont();
