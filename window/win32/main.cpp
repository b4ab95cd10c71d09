// SPDX-License-Identifier: MIT
// base50: the converter window, on Windows.
#include <windows.h>

#include "Application.h"
#include "Unit1.h"
#include "Win32Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        Win32Application Application;
        TForm1 Form1;
        Form1.Show();
        return Application.Run();
    } catch (...) {
        TApplication::ShowCurrentException();
        return 1;
    }
}
