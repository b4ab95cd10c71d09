// SPDX-License-Identifier: MIT
// The application object, declared once; each toolkit's layer defines it (window/qt/,
// window/win32/, window/null/). Every failure that reaches it, a handler's or the event loop's,
// ends in its error box.
#pragma once

#include <string_view>

class TForm;

class TApplication {
public:
    // Shows the message in the application's modal error box (ErrorBoxText of it, captioned with
    // the application's title), then returns; the program runs on. `Over` is the form whose
    // handler failed, when one did.
    static void ShowErrorBox(std::string_view Message, TForm* Over = nullptr);
    // Shows the exception being handled, from inside a catch block.
    static void ShowCurrentException();
};
