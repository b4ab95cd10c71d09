// SPDX-License-Identifier: MIT
// The application object: its title, and the one handler that shows every error that reaches it.
#pragma once

#include <QApplication>
#include <QString>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // Shows the message in a modal error box captioned with the application's title, then
    // returns; the program runs on.
    static void HandleException(const QString& message);
    // Shows the exception being handled, from inside a catch block.
    static void ShowCurrentException();

    // Last resort: an exception thrown from any event handler ends here instead of in Qt's loop.
    bool notify(QObject* receiver, QEvent* event) override;
};

// The executable's file name up to its first ".", every letter after the first in lowercase.
//   "/usr/bin/base50" -> "base50",  "BASE50.EXE" -> "Base50"
QString ApplicationTitle(const QString& executablePath);

// The message with "." appended when its last character sorts after ".".
//   "Floating point overflow" -> "Floating point overflow.",  "Done." -> "Done."
QString ErrorBoxText(const QString& message);
