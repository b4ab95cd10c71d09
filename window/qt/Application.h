// SPDX-License-Identifier: MIT
// The application object on Qt: its title, and the one handler that shows every error that
// reaches it.
#pragma once

#include <QApplication>

#include <string_view>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // Shows the message in a modal error box captioned with the application's title, then
    // returns; the program runs on.
    static void ShowErrorBox(std::string_view message);
    // Shows the exception being handled, from inside a catch block.
    static void ShowCurrentException();

    // Last resort: an exception thrown from any event handler ends here instead of in Qt's loop.
    bool notify(QObject* receiver, QEvent* event) override;
};
