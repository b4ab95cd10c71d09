// SPDX-License-Identifier: MIT
// Properties of TForm1 and its controls, laid out in pixels at 96 dots per inch.
#include "Unit1Layout.h"

#include <QFile>
#include <algorithm>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include "Unit1.h"

namespace {

constexpr const char* kFontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
const QColor kTeal(0, 128, 128);
const QColor kYellow(255, 255, 0);
const QColor kWindowText(0, 0, 0);

QFont FormFont(int pixels, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void SetTextColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

void LayOutLabel(TLabel& label, int left, int top, int width, int height, const QString& caption) {
    label.setGeometry(left, top, width, height);
    label.setText(caption);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setFont(FormFont(13, true));
    SetTextColour(label, QPalette::WindowText, kYellow);
    // The stored size fits the caption in its own font; a stand-in font may need more room.
    label.resize(std::max(width, label.fontMetrics().horizontalAdvance(caption)), height);
}

void LayOutEdit(TEdit& edit, int left, int top, const QString& text, const TLabel& caption) {
    edit.setGeometry(left, top, 97, 21);
    edit.setText(text);
    edit.setFont(FormFont(13, true));
    SetTextColour(edit, QPalette::Text, kWindowText);
    edit.setAccessibleName(caption.text());
}

void LayOutButton(TButton& button, int left, int top, const QString& caption) {
    button.setGeometry(left, top, 97, 25);
    button.setText(caption);
    button.setAccessibleName(caption);
}

}  // namespace

void LayOutForm1(TForm1& form) {
    form.setObjectName(QStringLiteral("Form1"));
    form.Button1->setObjectName(QStringLiteral("Button1"));
    form.Button2->setObjectName(QStringLiteral("Button2"));
    form.Edit1->setObjectName(QStringLiteral("Edit1"));
    form.Edit2->setObjectName(QStringLiteral("Edit2"));
    form.Label1->setObjectName(QStringLiteral("Label1"));
    form.Label2->setObjectName(QStringLiteral("Label2"));
    form.Button3->setObjectName(QStringLiteral("Button3"));
    form.setWindowTitle(QStringLiteral("Kodera    Avkoda"));
    form.resize(kForm1ClientWidth, kForm1ClientHeight);
    form.setFont(FormFont(11, false));
    form.setAutoFillBackground(true);
    SetTextColour(form, QPalette::Window, kTeal);

    LayOutLabel(*form.Label1, 8, 8, 68, 16, QStringLiteral(u"Siffror här"));
    LayOutLabel(*form.Label2, 120, 8, 73, 16, QStringLiteral(u"50 kod här"));
    LayOutEdit(*form.Edit1, 8, 32, QStringLiteral("885"), *form.Label1);
    LayOutEdit(*form.Edit2, 120, 32, QStringLiteral("000000HZ"), *form.Label2);
    LayOutButton(*form.Button1, 8, 64, QStringLiteral("Kodera"));
    LayOutButton(*form.Button2, 120, 64, QStringLiteral("Avkoda"));
    LayOutButton(*form.Button3, 120, 104, QStringLiteral("Clear Txt"));

    QWidget::setTabOrder(form.Button1, form.Button2);
    QWidget::setTabOrder(form.Button2, form.Edit1);
    QWidget::setTabOrder(form.Edit1, form.Edit2);
    QWidget::setTabOrder(form.Edit2, form.Button3);
    form.Button1->setFocus();
}

void RegisterFormFont() {
    if (QFile::exists(QString::fromLatin1(kFontFile))) QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
}

void CenterOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
