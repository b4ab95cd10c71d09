// SPDX-License-Identifier: MIT
// The Windows window end to end: base50.exe runs as its own process, and this test uses it as a
// person would, through real key presses and mouse clicks, the clipboard and the screen, and
// reads back what it shows. Each test runs at 96 and at 192 dots per inch.
#include <gtest/gtest.h>

#include <algorithm>
#include <base50/base50.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

#include "Unit1Layout.h"
#include "VclWin32.h"
#include "text_encoding.hpp"
#include "window_cases.h"

namespace {

// Starts the program anew for each window test, drives it with synthetic input and compares its
// controls and pixels with the layout and case tables. SetUp records the density, process and
// window handle that the fixture's helpers rely on, and TearDown closes the window and checks the
// exit code. Keys and clicks go to whatever has the foreground, and Send waits for the window to
// settle before results are read. The tests share one desktop, clipboard and registry value, so
// they can't run side by side.
constexpr wchar_t kFormClass[] = L"base50.TForm";

// A control's identifier: kFirstControlId on, in the order the form creates its controls.
constexpr int IdOf(const TControlLayout& layout) {
    // Matched by name and counted from the table's start: the third entry gives 101 + 2 = 103. A
    // layout that is not in the table gives 0.
    for (std::size_t index = 0; index < std::size(kForm1Controls); ++index)
        if (kForm1Controls[index].Name == layout.Name) return kFirstControlId + static_cast<int>(index);
    return 0;
}
constexpr int kButton1 = IdOf(kButton1Layout), kButton2 = IdOf(kButton2Layout), kEdit1 = IdOf(kEdit1Layout),
              kEdit2 = IdOf(kEdit2Layout), kLabel1 = IdOf(kLabel1Layout), kLabel2 = IdOf(kLabel2Layout),
              kButton3 = IdOf(kButton3Layout);

constexpr int IdOf(TField field) { return field == TField::Number ? kEdit1 : kEdit2; }
// Whatever is neither Encode nor Decode falls to the third button.
constexpr int IdOf(TPress press) {
    return press == TPress::Encode ? kButton1 : press == TPress::Decode ? kButton2 : kButton3;
}

// A case's text as the window shows it.
std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }

// Brings a stored colour into the form GetPixel returns, so the two can be compared directly.
constexpr COLORREF ColorRefOf(TColor colour) { return RGB(colour.Red, colour.Green, colour.Blue); }
constexpr COLORREF kTeal = ColorRefOf(kForm1Color);
// The font's colour is optional; were it missing, this constant would not compile.
constexpr COLORREF kYellow = ColorRefOf(*kCaptionFont.Color);

// The stored layout's Windows-1252 text as the window shows it.
std::wstring Shown(std::string_view text) {
    const std::u16string units = base50_internal::FromWindows1252(text);
    return {units.begin(), units.end()};
}

// Polls until the condition holds, for up to five seconds.
bool WaitFor(const std::function<bool()>& condition) {
    // 250 rounds of 20 milliseconds make the five seconds; time spent in the condition comes on
    // top. The last call below catches a change during the final sleep.
    for (int attempt = 0; attempt < 250; ++attempt) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

// Sends WM_GETTEXT itself because GetWindowTextW does not fetch a control's text from another
// process. The extra unit is for the terminating null, cut off again by the resize.
std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    // Stays empty when the window has gone, which then matches no class.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

void SetClipboardText(const std::wstring& text) {
    // A failed assertion leaves only this helper; the calling test goes on and is reported as
    // failed.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    // The count of one more takes the string's own null along, which ends the text for readers.
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    // The memory now belongs to the system and is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

std::wstring ClipboardText() {
    std::wstring text;
    // A clipboard that can't be opened looks the same to callers as one without text.
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // Copied while locked, because the memory remains the clipboard's.
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Sets the density for the current user in the registry, where it outlasts this process.
void SetLogPixels(DWORD dpi) {
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi, sizeof dpi);
}

// Serves two kinds of key: a virtual key in `key`, or, with KEYEVENTF_UNICODE, key 0 and the
// character in `scan`.
INPUT KeyInput(WORD key, bool up, DWORD flags = 0, WORD scan = 0) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// What is drawn in a rectangle of the screen.
struct Capture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    // Pixels lie row by row: in a capture 100 wide, x 3 and y 2 is entry 203. Coordinates are not
    // checked, so they must lie inside.
    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Takes what is on the screen, including anything that covers the window.
Capture CaptureScreen(const RECT& area) {
    Capture capture{area.right - area.left, area.bottom - area.top, {}};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, capture.width, capture.height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // The area is copied once and then read from memory, so all pixels show the same moment.
    BitBlt(memory, 0, 0, capture.width, capture.height, screen, area.left, area.top, SRCCOPY);
    // Rows outside, columns inside: the order that Capture::At counts on.
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x) capture.pixels.push_back(GetPixel(memory, x, y));
    // A bitmap can't be deleted while it is selected, so the old one goes back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return capture;
}

// Where a colour's ink lies in a capture, and the median width of its horizontal strokes.
struct Ink {
    // -1 stands for no ink and makes height and width 0. Both ends are inclusive, so ink in rows 3
    // to 10 is 8 high.
    int left = -1, top = -1, right = -1, bottom = -1;
    int medianStroke = 0;
    int Height() const { return top < 0 ? 0 : bottom - top + 1; }
    int Width() const { return left < 0 ? 0 : right - left + 1; }
};

// Counts exact matches only; pixels blended at the edge of a smoothed letter are not ink.
Ink InkOf(const Capture& capture, COLORREF colour) {
    Ink ink;
    std::vector<int> strokes;
    for (int y = 0; y < capture.height; ++y) {
        int run = 0;
        // Goes one step past the right edge, so that a run reaching the edge is closed and counted
        // as well.
        for (int x = 0; x <= capture.width; ++x) {
            if (x < capture.width && capture.At(x, y) == colour) {
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                // Rows are visited from the top, so the first hit stays the top and the latest
                // becomes the bottom.
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
                ++run;
            } else if (run > 0) {
                strokes.push_back(run);
                run = 0;
            }
        }
    }
    std::sort(strokes.begin(), strokes.end());
    // With an even count the upper of the two middle values is taken: 1, 2, 2, 5 gives 2. A few
    // long horizontal bars do not shift it as they would an average.
    ink.medianStroke = strokes.empty() ? 0 : strokes[strokes.size() / 2];
    return ink;
}

// True when one of the window's children shows an icon.
bool HasIcon(HWND window) {
    bool found = false;
    // The callback is a plain function and can capture nothing, so the result travels by address
    // in the last argument.
    EnumChildWindows(
        window,
        [](HWND child, LPARAM result) {
            const bool icon = ClassOf(child) == L"Static" &&
                              (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                              SendMessageW(child, STM_GETICON, 0, 0) != 0;
            *reinterpret_cast<bool*>(result) |= icon;
            // Goes on to the next child; an icon found earlier is kept, as results are only added.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The program beside this test, or the one BASE50_WINDOW_EXE names (an installed one).
std::wstring ProgramPath() {
    if (const wchar_t* installed = _wgetenv(L"BASE50_WINDOW_EXE")) return installed;
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    // Keeps the folder with its separator. Without any separator, npos + 1 wraps to 0 and the bare
    // file name remains.
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"base50.exe";
}

// The parameter is the density in dots per inch.
class WindowsWindow : public ::testing::TestWithParam<UINT> {
protected:
    void SetUp() override {
        // Skips where neither variable is set. TearDown runs even then, with no process to end.
        if (std::getenv("DISPLAY") == nullptr && std::getenv("BASE50_WINDOWS_DESKTOP") == nullptr)
            GTEST_SKIP() << "no display to open the window on";
        // Coordinates as the screen has them, whatever the density.
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        dpi_ = GetParam();
        // Has to be written before the program starts, since the test expects it to open at this
        // density.
        SetLogPixels(dpi_);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // Quoted because the path may contain spaces, and held in a string of its own because
        // CreateProcessW may write to the command line.
        std::wstring command = L"\"" + ProgramPath() + L"\"";
        ASSERT_TRUE(
            CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
            << "cannot start " << std::string(command.begin(), command.end());
        WaitForInputIdle(process_.hProcess, 10000);
        // The window can be visible a moment before a control has the focus, and the tests start
        // from the focus, so both are awaited.
        ASSERT_TRUE(WaitFor([this] {
            form_ = FindWindowW(kFormClass, Shown(kForm1Caption).c_str());
            return form_ != nullptr && IsWindowVisible(form_) && Focused() != nullptr;
        })) << "the window did not open";
        // Synthetic keys go to the foreground window, which has to be the form.
        SetForegroundWindow(form_);
    }

    void TearDown() override {
        SetLogPixels(96);
        // Nothing was started, because the test was skipped or the program could not be run.
        if (process_.hProcess == nullptr) return;
        // Posted, so this does not wait on the window. Closing destroys the form, which ends the
        // message loop with 0, the exit code expected below.
        if (IsWindow(form_)) PostMessageW(form_, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForSingleObject(process_.hProcess, 10000), WAIT_OBJECT_0) << "the program did not end";
        // Starts at 1 so that a failed query counts as a failure.
        DWORD exitCode = 1;
        GetExitCodeProcess(process_.hProcess, &exitCode);
        EXPECT_EQ(exitCode, 0u);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    // The same rounding as the program's own scaling, which allows the layout to be compared
    // exactly.
    int Scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(dpi_), 96); }
    HWND Control(int id) const { return GetDlgItem(form_, id); }
    std::wstring Text(int id) const { return TextOf(Control(id)); }
    // Puts the text in directly, past the rules for typed keys.
    void SetText(int id, const std::wstring& text) const {
        SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }

    // GetFocus knows only the calling thread's windows, so the program's main thread, where the
    // form lives, is asked.
    HWND Focused() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
    }

    // A control's rectangle in the form's client area.
    RECT ClientRect(int id) const {
        RECT rect{};
        GetWindowRect(Control(id), &rect);
        // The rectangle is converted from screen to form coordinates as two points.
        MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // Waits until the window has handled everything sent to it so far.
    void Settle() const {
        DWORD_PTR result = 0;
        // The first message is answered once the window's thread gets to it; the pause lets late
        // input arrive and the second message waits for that. The timeouts keep a stuck window
        // from hanging the test.
        SendMessageTimeoutW(form_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SendMessageTimeoutW(form_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
    }

    void Send(std::vector<INPUT> inputs) const {
        // Passed as one batch, so no other input comes between its events.
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Settle();
    }
    void Press(WORD key, WORD modifier = 0) const {
        std::vector<INPUT> inputs;
        // The modifier goes down before the key and up after it; left down, it would alter the
        // keys that follow.
        if (modifier != 0) inputs.push_back(KeyInput(modifier, false));
        inputs.push_back(KeyInput(key, false));
        inputs.push_back(KeyInput(key, true));
        if (modifier != 0) inputs.push_back(KeyInput(modifier, true));
        Send(inputs);
    }
    // Each character as the keyboard delivers it, whatever the layout.
    void Type(const std::wstring& text) const {
        // Units go one at a time, each settled before the next, and reach the field as characters
        // that its typing rules see.
        for (const wchar_t character : text)
            Send({KeyInput(0, false, KEYEVENTF_UNICODE, character), KeyInput(0, true, KEYEVENTF_UNICODE, character)});
    }
    void ClickOn(int id) const {
        RECT rect{};
        GetWindowRect(Control(id), &rect);
        // Aims at the middle of the control in screen coordinates; the click also moves the focus
        // there.
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        INPUT down{}, up{};
        down.type = up.type = INPUT_MOUSE;
        down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        Send({down, up});
    }
    // Empties a field and types into it, as a person would.
    void TypeInto(int id, const std::wstring& text) const {
        ClickOn(id);
        // Ctrl+A here relies on the program's own handling of it, so a fault there shows in the
        // typing tests as well.
        Press('A', VK_CONTROL);
        Press(VK_DELETE);
        Type(text);
    }

    // Replaces a field's text with the clipboard's, as Ctrl+A then Ctrl+V does.
    void PasteInto(int id, const std::wstring& text) const {
        // Overwrites whatever the clipboard held.
        SetClipboardText(text);
        ClickOn(id);
        Press('A', VK_CONTROL);
        Press('V', VK_CONTROL);
    }

    // The error box the program shows, once it is up.
    HWND ErrorBox() const {
        HWND found = nullptr;
        WaitFor([&] {
            // A message box is a window of the thread that opened it, and the program has its form
            // on the main thread. The result is null if none appears in time.
            EnumThreadWindows(
                process_.dwThreadId,
                [](HWND window, LPARAM result) {
                    // The class of the system's dialogs, message boxes among them. The form has
                    // another class and is passed over.
                    if (ClassOf(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
                    *reinterpret_cast<HWND*>(result) = window;
                    // Ends the enumeration at the first match.
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&found));
            return found != nullptr;
        });
        return found;
    }

    Capture CaptureClient() const {
        RECT client{};
        GetClientRect(form_, &client);
        // The client area as screen coordinates, so that the frame is not in the capture.
        MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return CaptureScreen(client);
    }

    UINT dpi_ = 96;
    PROCESS_INFORMATION process_{};
    HWND form_ = nullptr;
};

TEST_P(WindowsWindow, OpensWithItsTextsFocusAndIdentity) {
    EXPECT_EQ(TextOf(form_), Shown(kForm1Caption));
    // Covers captions and initial field texts alike, as the table holds both.
    for (const TControlLayout& layout : kForm1Controls)
        EXPECT_EQ(Text(IdOf(layout)), Shown(layout.Text)) << layout.Name;
    EXPECT_EQ(Text(kLabel1), L"Siffror h\u00E4r");  // the byte 0xE4 as Windows-1252 has it
    EXPECT_EQ(Focused(), Control(kButton1));
    for (int id : {kButton1, kButton2, kButton3})
        EXPECT_EQ(GetWindowLongW(Control(id), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON) << "a default button";

    // Centred on the screen's work area, frame and all.
    RECT frame{}, work{};
    GetWindowRect(form_, &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // One pixel of difference is allowed, since halving an odd sum drops half a pixel on either
    // side.
    EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

TEST_P(WindowsWindow, LaysOutTheStoredFormScaledToTheDensity) {
    RECT client{};
    GetClientRect(form_, &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    EXPECT_EQ(client.right, Scaled(kForm1ClientWidth));
    EXPECT_EQ(client.bottom, Scaled(kForm1ClientHeight));
    for (const TControlLayout& layout : kForm1Controls) {
        const RECT rect = ClientRect(IdOf(layout));
        const TBounds& stored = layout.Bounds;
        // Exact, because both sides round each value by itself: 75 stored is 75 at 96 and 150 at
        // 192.
        EXPECT_EQ(rect.left, Scaled(stored.Left)) << layout.Name;
        EXPECT_EQ(rect.top, Scaled(stored.Top)) << layout.Name;
        EXPECT_EQ(rect.right - rect.left, Scaled(stored.Width)) << layout.Name;
        EXPECT_EQ(rect.bottom - rect.top, Scaled(stored.Height)) << layout.Name;
    }
}

// What is drawn, not what is asked for: teal around everything, yellow captions in bold strokes
// that fill their boxes, and text that grows with the density instead of staying at a bitmap
// strike's size.
TEST_P(WindowsWindow, DrawsTealYellowCaptionsAndTextOfTheScaledSize) {
    const Capture window = CaptureClient();
    // Three points that no control covers: near the top left corner, between the controls and near
    // the bottom right corner.
    EXPECT_EQ(window.At(Scaled(2), Scaled(2)), kTeal);
    EXPECT_EQ(window.At(Scaled(110), Scaled(100)), kTeal);
    EXPECT_EQ(window.At(window.width - 2, window.height - 2), kTeal);
    for (int id : {kLabel1, kLabel2}) {
        const RECT box = ClientRect(id);
        Capture caption;
        caption.width = box.right - box.left;
        caption.height = box.bottom - box.top;
        // Cuts the label's box out of the capture, so that positions in it count from the box's
        // own corner.
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) caption.pixels.push_back(window.At(x, y));
        const Ink ink = InkOf(caption, kYellow);
        // The least height is 8 at 96 and 16 at 192, the most 16 and 32, so text that did not grow
        // with the density falls short in the second run.
        EXPECT_GE(ink.Height(), Scaled(8)) << "caption " << id << " is drawn too small";
        EXPECT_LE(ink.Height(), Scaled(16)) << "caption " << id;
        EXPECT_GE(ink.Width(), Scaled(52)) << "caption " << id << " does not fill its box";
        // Compares the margin left of the ink with the one right of it; the - 1 is there because
        // the last column is width - 1.
        EXPECT_LE(std::abs(ink.left - (caption.width - 1 - ink.right)), Scaled(1))
            << "caption " << id << " is off centre";
        // A regular face's stems are one pixel at 13 pixels and two at 26; bold ones are wider.
        EXPECT_GE(ink.medianStroke, Scaled(2) - 1) << "caption " << id << " is not bold";
    }
    Capture below;
    below.width = window.width;
    below.height = window.height - Scaled(30);
    // Rows follow one another in the vector, so leaving out the first 30 scaled rows' worth of
    // pixels leaves a valid capture of the rest.
    below.pixels.assign(window.pixels.begin() + Scaled(30) * window.width, window.pixels.end());
    EXPECT_EQ(InkOf(below, kYellow).Height(), 0) << "yellow outside the captions";

    // The field's digits are drawn in the window text colour, as tall as the density asks.
    RECT field{};
    // An edit's client area leaves out its sunken border, so only the inside of the field is
    // searched.
    GetClientRect(Control(kEdit1), &field);
    MapWindowPoints(Control(kEdit1), form_, reinterpret_cast<POINT*>(&field), 2);
    Capture digits;
    digits.width = field.right - field.left;
    digits.height = field.bottom - field.top;
    for (int y = field.top; y < field.bottom; ++y)
        for (int x = field.left; x < field.right; ++x) digits.pixels.push_back(window.At(x, y));
    // The colour has to match exactly, so only the full strokes of the digits are counted.
    const Ink ink = InkOf(digits, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_GE(ink.Height(), Scaled(8)) << "the field's text is drawn too small";
    EXPECT_LE(ink.Height(), Scaled(12));
}

TEST_P(WindowsWindow, TypedKeysPassTheFieldsRules) {
    for (const TTypingCase& row : kTypingCases) {
        TypeInto(IdOf(row.Field), Wide(row.Typed));
        EXPECT_EQ(Text(IdOf(row.Field)), Wide(row.Expected)) << row.Name;
    }
    TypeInto(kEdit1, L"1234");
    // Backspace arrives as a character like the others and has to get past the same rules.
    Press(VK_BACK);
    EXPECT_EQ(Text(kEdit1), L"123");
    // The small letters come out as capitals, so the field holds what the rules returned and not
    // the keys themselves.
    TypeInto(kEdit2, L"h7z");
    EXPECT_EQ(Text(kEdit2), L"H7Z");
    // Alt combinations are system keys, and Enter in a field types and presses nothing.
    Press('6', VK_MENU);
    Press(VK_RETURN);
    // The second field must be unchanged, and so must the first: a button pressed by mistake would
    // have written to one of them.
    EXPECT_EQ(Text(kEdit2), L"H7Z");
    EXPECT_EQ(Text(kEdit1), L"123");
}

TEST_P(WindowsWindow, ConvertsBothWaysWithTheButtons) {
    for (const TButtonCase& row : kButtonCases) {
        SCOPED_TRACE(std::string(row.Name));
        // Set directly, so a row may hold text that typing would not let in.
        SetText(kEdit1, Wide(row.Number));
        SetText(kEdit2, Wide(row.Code));
        if (row.ErrorBox.empty()) {
            ClickOn(IdOf(row.Press));
        } else {
            // A sent message would not return while the box is open, and the test could not go on
            // to close it.
            PostMessageW(Control(IdOf(row.Press)), BM_CLICK, 0, 0);  // the box holds the click until it closes
            HWND box = ErrorBox();
            ASSERT_NE(box, nullptr) << "no error box";
            // 0xFFFF is the identifier of a message box's text.
            EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), Wide(row.ErrorBox));
            // What the box's OK button would send.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(WaitFor([box] { return !IsWindow(box); })) << "the box did not close";
        }
        // Checked after an error too, where the fields have to show what the row says they keep or
        // become.
        EXPECT_EQ(Text(kEdit1), Wide(row.NumberAfter));
        EXPECT_EQ(Text(kEdit2), Wide(row.CodeAfter));
    }
}

// Pasted text is not filtered: the first line of it is converted as it stands.
TEST_P(WindowsWindow, PasteKeepsTheFirstLineUnfiltered) {
    for (const TPasteCase& row : kPasteCases) {
        // Ctrl+A comes first, so the paste replaces the old text and the result does not depend on
        // the row before.
        PasteInto(IdOf(row.Field), Wide(row.Pasted));
        EXPECT_EQ(Text(IdOf(row.Field)), Wide(row.Expected)) << row.Name;
    }
    // The break ends the paste at 12a. The letter stays, and the button turns the field as it
    // stands into eight zeros.
    PasteInto(kEdit1, L"12a\n34");
    ClickOn(kButton1);
    EXPECT_EQ(Text(kEdit2), L"00000000");
}

TEST_P(WindowsWindow, TabWalksTheTabOrderAndEnterPressesTheFocusedButton) {
    // Starts at the first button, which has the focus when the window opens, and five steps lead
    // back to it.
    for (int id : {kButton2, kEdit1, kEdit2, kButton3, kButton1}) {
        Press(VK_TAB);
        EXPECT_EQ(Focused(), Control(id)) << "after Tab, expected control " << id;
    }
    // 49 is the highest digit in base 50 and needs one place, which is written as a closing brace
    // after seven zeros.
    SetText(kEdit1, L"49");
    Press(VK_RETURN);  // on Kodera
    EXPECT_EQ(Text(kEdit2), L"0000000}");
    // Goes backwards from the first control to the last, so the order closes in both directions.
    Press(VK_TAB, VK_SHIFT);  // back to Clear Txt
    ASSERT_EQ(Focused(), Control(kButton3));
    Press(VK_RETURN);
    EXPECT_EQ(Text(kEdit1), L"");
    EXPECT_EQ(Text(kEdit2), L"");
}

TEST_P(WindowsWindow, OverflowShowsTheErrorBoxAndKeepsBothFields) {
    // A number of 310 digits is beyond the largest double, about 1.8 times 10 to the 308, so the
    // conversion overflows.
    const std::wstring nines(310, L'9');
    SetText(kEdit1, nines);
    SetText(kEdit2, L"KEEP");
    PostMessageW(Control(kButton1), BM_CLICK, 0, 0);  // the box holds the click until it closes
    HWND box = ErrorBox();
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_EQ(TextOf(box), L"base50");  // the executable's name up to its "."
    EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), L"Floating point overflow.");
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    // OK is the only answer; there is no Cancel.
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
    EXPECT_TRUE(HasIcon(box)) << "no error icon";
    // Clears older text first, so what is found afterwards can only come from this Ctrl+C.
    SetClipboardText(L"");
    Press('C', VK_CONTROL);
    EXPECT_NE(ClipboardText().find(L"Floating point overflow."), std::wstring::npos) << "Ctrl+C copied nothing";
    // Closes the box from the keyboard, as its OK button has the focus.
    Press(VK_RETURN);
    EXPECT_TRUE(WaitFor([box] { return !IsWindow(box); })) << "the box did not close";
    EXPECT_EQ(Text(kEdit1), nines);
    EXPECT_EQ(Text(kEdit2), L"KEEP");

    // The window works on afterwards.
    SetText(kEdit1, L"885");
    ClickOn(kButton1);
    // 885 is 17 times 50 plus 35; 17 is written H and 35 Z, with zeros in front up to eight
    // places.
    EXPECT_EQ(Text(kEdit2), L"000000HZ");
}

// The executable carries the icon Explorer and the window show, and the project's one version.
TEST(WindowsProgram, CarriesItsIconAndVersion) {
    const std::wstring path = ProgramPath();
    // Maps the file for its resources only; none of its code is run.
    HMODULE program = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    for (int size : {16, 32, 48, 256})
        EXPECT_NE(LoadImageW(program, L"MAINICON", IMAGE_ICON, size, size, 0), nullptr) << "no icon of " << size;
    FreeLibrary(program);

    // A size of 0 means there is no version resource, which leaves the buffer empty for the next
    // check.
    std::vector<char> info(GetFileVersionInfoSizeW(path.c_str(), nullptr));
    ASSERT_FALSE(info.empty()) << "no version resource";
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    wchar_t* version = nullptr;
    UINT length = 0;
    // Gives a pointer into `info` and copies nothing, so the buffer has to live as long as the
    // text is used.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\ProductVersion",
                               reinterpret_cast<void**>(&version), &length));
    const std::string library = base50_version();
    // The library's version is widened byte by byte, which is right for plain ASCII such as digits
    // and dots.
    EXPECT_EQ(std::wstring(version), std::wstring(library.begin(), library.end()));
}

// Runs each window test twice; the icon and version test is not part of the fixture and runs once.
INSTANTIATE_TEST_SUITE_P(Density, WindowsWindow, ::testing::Values(96u, 192u),
                         [](const ::testing::TestParamInfo<UINT>& density) {
                             // Test names may hold only letters, digits and underscores, which
                             // 96dpi and 192dpi keep to.
                             return std::to_string(density.param) + "dpi";
                         });

}  // namespace
