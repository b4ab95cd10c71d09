// SPDX-License-Identifier: MIT
// The application object on Windows: its title, the message loop, and the one handler that
// shows every error that reaches it.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

class TApplication {
public:
    // Per-monitor density awareness and the visual-style controls.
    TApplication();

    // Runs the message loop until the main window closes; the exit code.
    int Run();

    // The executable's name as the title ("Base50" for base50.exe).
    static std::wstring Title();
    // Shows the message in a modal error box captioned with the title, then returns; the
    // program runs on.
    static void ShowErrorBox(std::string_view message);
    // Shows the exception being handled, from inside a catch block.
    static void ShowCurrentException();
};
