// SPDX-License-Identifier: MIT
// The Windows application, and TApplication's error box on Windows.
#include "Win32Application.h"

#include <commctrl.h>

#include "Application.h"
#include "ApplicationRules.h"
#include "VclWin32.h"

Win32Application::Win32Application() {
    // The manifest asks for this too; where it was not read, the call does.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

int Win32Application::Run() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (HandleDialogKeys(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

std::wstring Win32Application::Title() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf16FromUtf8(ApplicationTitle(Utf8FromUtf16(path)));
}

namespace {

// Ctrl+C in the error box copies its caption and message, laid out as Windows' own boxes do, so
// that the message can be passed on as it stands; the hook makes sure of it wherever the box
// comes from.
LRESULT CALLBACK CopyErrorBoxOnCtrlC(int code, WPARAM key, LPARAM flags) {
    const bool pressed = (flags & (LPARAM{1} << 31)) == 0;
    HWND box = GetActiveWindow();
    wchar_t boxClass[16] = {};
    if (code == HC_ACTION && key == 'C' && pressed && GetKeyState(VK_CONTROL) < 0 && box != nullptr &&
        GetClassNameW(box, boxClass, 16) > 0 && std::wstring_view(boxClass) == L"#32770") {
        constexpr std::wstring_view kRule = L"---------------------------\r\n";
        std::wstring text(kRule);
        text += WindowText(box) + L"\r\n";
        text += kRule;
        text += WindowText(GetDlgItem(box, 0xFFFF)) + L"\r\n";
        text += kRule;
        text += L"OK   \r\n";
        text += kRule;
        SetClipboardText(box, text);
    }
    return CallNextHookEx(nullptr, code, key, flags);
}

}  // namespace

void TApplication::ShowErrorBox(std::string_view message, TForm*) {
    HHOOK copy = SetWindowsHookExW(WH_KEYBOARD, CopyErrorBoxOnCtrlC, nullptr, GetCurrentThreadId());
    MessageBoxW(GetActiveWindow(), Utf16FromUtf8(ErrorBoxText(message)).c_str(), Win32Application::Title().c_str(),
                MB_OK | MB_ICONERROR);
    UnhookWindowsHookEx(copy);
}
