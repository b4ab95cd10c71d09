// SPDX-License-Identifier: MIT
// The few component-library pieces the window is built from, as thin layers over Qt Widgets:
// an edit whose key-press handler may replace or drop each typed character, a button with a
// click handler, a label and a form. Handlers run inside a guard, so no exception ever
// crosses Qt's event loop: it goes to the application's handler instead.
#pragma once

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>

class TEdit : public QLineEdit {
public:
    // Called once for every typed character, as its single byte; setting Key to 0 drops it.
    using KeyPressHandler = std::function<void(QObject* Sender, char& Key)>;

    explicit TEdit(QWidget* parent);
    KeyPressHandler OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // A single-line field keeps what comes before the first line break of a paste or drop.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString FilterTyped(const QString& typed);
    void PasteFirstLine(QClipboard::Mode mode);
};

// The text up to its first line break (CR or LF).
QString FirstLine(const QString& text);

class TButton : public QPushButton {
public:
    using ClickHandler = std::function<void(QObject* Sender)>;

    explicit TButton(QWidget* parent);
    ClickHandler OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent);
};

class TForm : public QWidget {
public:
    explicit TForm(QWidget* parent = nullptr);
};

// Runs a handler; anything it throws goes to the application's exception handler.
void RunHandler(const std::function<void()>& handler);
