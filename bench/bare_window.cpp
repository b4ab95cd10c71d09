// SPDX-License-Identifier: MIT
// The yardstick for start-up: a bare Qt Widgets window with the same seven controls.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// Shows a window of fixed initial size whose controls sit at absolute positions, with no layout
// and no signal connected, then runs the event loop until Qt quits it.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Declared after the application, which must exist before any widget and outlive it; as their
    // parent, the window deletes the controls made with new below.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(230, 139);
    (new QLabel(QStringLiteral(u"Siffror här"), &window))->setGeometry(8, 8, 68, 16);
    (new QLabel(QStringLiteral(u"50 kod här"), &window))->setGeometry(120, 8, 73, 16);
    (new QLineEdit(QStringLiteral("885"), &window))->setGeometry(8, 32, 97, 21);
    (new QLineEdit(QStringLiteral("000000HZ"), &window))->setGeometry(120, 32, 97, 21);
    (new QPushButton(QStringLiteral("Kodera"), &window))->setGeometry(8, 64, 97, 25);
    (new QPushButton(QStringLiteral("Avkoda"), &window))->setGeometry(120, 64, 97, 25);
    (new QPushButton(QStringLiteral("Clear Txt"), &window))->setGeometry(120, 104, 97, 25);
    window.show();
    return application.exec();
}
