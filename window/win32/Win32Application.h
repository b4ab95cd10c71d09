// SPDX-License-Identifier: MIT
// The Windows application the window runs in: its title and the message loop. TApplication's
// error box on Windows is defined beside it.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

class Win32Application {
public:
    // Per-monitor density awareness and the visual-style controls.
    Win32Application();

    // Runs the message loop until the main window closes; the exit code.
    int Run();

    // The executable's name as the title ("Base50" for base50.exe).
    static std::wstring Title();
};
