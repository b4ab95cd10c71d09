// SPDX-License-Identifier: MIT
// Title, message loop and error display of the application object.
#include "Application.h"

#include <commctrl.h>
#include <exception>

#include "VclWin32.h"

TApplication::TApplication() {
    // The manifest asks for this too; where it was not read, the call does.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

int TApplication::Run() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (HandleDialogKeys(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

std::wstring TApplication::Title() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return WideFromUtf8(ApplicationTitle(Utf8FromWide(path)));
}

void TApplication::HandleException(std::string_view message) {
    // The error box itself copies its text on Ctrl+C.
    MessageBoxW(GetActiveWindow(), WideFromUtf8(ErrorBoxText(message)).c_str(), Title().c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::ShowCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        HandleException(error.what());
    } catch (...) {
        HandleException("Unknown error");
    }
}
