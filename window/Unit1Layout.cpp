// SPDX-License-Identifier: MIT
// Properties of TForm1 and its controls, laid out in pixels at 96 dots per inch.
#include "Unit1Layout.h"

#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include "Unit1.h"

namespace {

// The window's faces. MS Sans Serif is a bitmap face with regular strikes only, so it can draw
// neither bold nor any scale but 1; Liberation Sans (Debian's fonts-liberation2) is an outline
// face with a true bold of two-pixel stems at 13 pixels. It is narrower than MS Sans Serif,
// so it is widened by a tenth: the captions then fill the label boxes stored for them.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/liberation2/";
constexpr const char* kFontFiles[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};
constexpr const char* kFontFamily = "Liberation Sans";
constexpr int kFontStretch = 110;
const QColor kTeal(0, 128, 128);
const QColor kYellow(255, 255, 0);

QFont FormFont(int pixels, bool bold) {
    QFont font(QString::fromLatin1(kFontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStretch(kFontStretch);
    return font;
}

void SetPaletteColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

void LayOutLabel(TLabel& label, int left, int top, int width, int height, const QString& caption) {
    label.setGeometry(left, top, width, height);
    label.setText(caption);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setFont(FormFont(13, true));
    SetPaletteColour(label, QPalette::WindowText, kYellow);
}

// The field's text and background stay the theme's pair (clWindowText on clWindow), so that
// they are readable under a dark theme as under a light one.
void LayOutEdit(TEdit& edit, int left, int top, const QString& text, TLabel& caption) {
    edit.setGeometry(left, top, 97, 21);
    edit.setText(text);
    edit.setFont(FormFont(13, true));
    edit.setAccessibleName(caption.text());
    caption.setBuddy(&edit);  // a screen reader reads the caption as the field's label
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
    SetPaletteColour(form, QPalette::Window, kTeal);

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
    for (const char* file : kFontFiles) {
        const QString path = QString::fromLatin1(kFontFolder) + QString::fromLatin1(file);
        if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
}

void CenterOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

namespace {

// Centres the window again once a window manager has framed it: the frame is known only after
// the window is shown, and centring before that leaves the framed window off centre.
class RecentreWhenFramed : public QObject {
public:
    explicit RecentreWhenFramed(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        const QSize frame = window_.frameGeometry().size();
        if (moved && frame != window_.size() && frame != centredFrame_) {
            centredFrame_ = frame;
            CenterOnScreen(window_);
        }
        return false;
    }

private:
    QWidget& window_;
    QSize centredFrame_;
};

}  // namespace

void CenterOnScreenWithFrame(QWidget& window) {
    CenterOnScreen(window);
    window.installEventFilter(new RecentreWhenFramed(window));
}
