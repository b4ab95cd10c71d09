// SPDX-License-Identifier: MIT
// The component layer on native Win32 controls: typed keys and pastes as the edits receive them,
// click dispatch, and how fonts, colours, tab order, focus and centring are shown, scaled with
// the monitor's density.
#include "VclWin32.h"

#include <algorithm>
#include <commctrl.h>
#include <tuple>

#include "Application.h"
#include "ApplicationRules.h"
#include "VclNative.h"
#include "text_encoding.hpp"

using base50_internal::FromWindows1252;
using base50_internal::ToWindows1252;

namespace {

// Makes one native window per component and keeps it in step with the component's stored state:
// the CreateNative functions create the window, the Show functions push a property to it, and the
// window procedures carry clicks, keys and activation back. The two sides are tied by the window's
// user data, which holds a TControl pointer that ControlOf reads. Layout is stored at 96 dots per
// inch and passes through Scale with the window's density, so a density change only replays
// placing and fonts. A form's window has to exist before its controls are created, as they take it
// for their parent.
constexpr wchar_t kFormClass[] = L"base50.TForm";
constexpr UINT_PTR kEditSubclass = 1;
constexpr UINT kDesignDpi = 96;
// Used both to create the form and to work out its frame in FrameSize; if the two differed, the
// client area would not come out at the stored size.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFormExStyle = 0;

// Control characters that edit the field as in any text field and insert nothing:
// Ctrl+A (select all), Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z.
constexpr char16_t kSelectAll = 0x01;
constexpr char16_t kEditingShortcuts[] = {kSelectAll, 0x03, 0x16, 0x18, 0x1A};

// GetDpiForWindow gives 0 for a handle that is no window; the design density then leaves sizes
// unscaled.
UINT DpiOf(HWND window) {
    const UINT dpi = GetDpiForWindow(window);
    return dpi != 0 ? dpi : kDesignDpi;
}

// MulDiv rounds to the nearest pixel where plain division would cut off: 75 pixels at 120 dots per
// inch are 93.75 and become 94.
int Scale(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), kDesignDpi); }

// A view need not end in a null; the temporary string supplies one and lives until the call
// returns.
void SetWindowText16(HWND window, std::u16string_view text) { SetWindowTextW(window, AsWstring(text).c_str()); }

// The user data has to hold a TControl pointer exactly, as no cast through an integer adjusts for
// a derived type. It is null for a window that was given none, and callers narrow the result with
// dynamic_cast.
TControl* ControlOf(HWND window) {
    return window != nullptr ? reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

// A class name longer than the buffer is cut to 31 characters and so can't equal the 12 of the
// form's.
bool IsFormWindow(HWND window) {
    wchar_t name[32] = {};
    return window != nullptr && GetClassNameW(window, name, 32) > 0 && std::wstring_view(name) == kFormClass;
}

// Returns early for a control without a font and for the form itself, which has no owner.
void ApplyFont(TControl& control, UINT dpi) {
    TControl::TNative& native = control.Native();
    const TFont* font = control.Font();
    if (font == nullptr || control.Owner() == nullptr) return;
    HFONT created = CreateFontFor(*font, dpi);
    // The control gets the new font before the old one is deleted, since it does not copy the font
    // and would otherwise draw with a dead handle.
    SendMessageW(native.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
    if (native.hfont != nullptr) DeleteObject(native.hfont);
    native.hfont = created;
}

// Width and height are scaled on their own, not taken as the difference of scaled edges.
// SWP_NOZORDER keeps the stacking that ShowTabOrder set.
void PlaceControl(TControl& control, UINT dpi) {
    const TBounds& bounds = control.Bounds();
    SetWindowPos(control.Native().hwnd, nullptr, Scale(bounds.Left, dpi), Scale(bounds.Top, dpi),
                 Scale(bounds.Width, dpi), Scale(bounds.Height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window's outer size for its stored client size at a density.
SIZE FrameSize(const TForm& form, UINT dpi) {
    // Starts as the client area at 0,0; the adjustment moves the left and top edges below zero, so
    // the size is the difference of the edges and not right and bottom alone.
    RECT frame{0, 0, Scale(form.Bounds().Width, dpi), Scale(form.Bounds().Height, dpi)};
    AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, kFormExStyle, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// Lays the form and its controls out again at a density, the form's frame at `frame`.
void Rescale(TForm& form, UINT dpi, const RECT& frame) {
    SetWindowPos(form.Native().hwnd, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Placed from the stored bounds and not from the present rectangles, so rounding does not add
    // up when the form moves between monitors again and again.
    for (const auto& control : form.Controls()) {
        PlaceControl(*control, dpi);
        ApplyFont(*control, dpi);
    }
}

// Uses the window's outer size as it is now, so a size set afterwards leaves the form off centre.
void Centre(TForm& form) {
    HWND window = form.Native().hwnd;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // A window that lies on no monitor is given the primary one, so there is an area to centre in.
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT& area = monitor.rcWork;
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // The area's own origin is added because it need not be 0 beside a taskbar or on a second
    // monitor: a frame 400 wide in an area from 0 to 1920 starts at 760.
    SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Decides what one WM_CHAR does to the edit. Backspace is not among the shortcuts, so it too goes
// through KeysTyped and deletes only if it comes back from there.
LRESULT TypeCharacter(TEdit& edit, HWND window, WPARAM wParam, LPARAM lParam) {
    const auto unit = static_cast<char16_t>(wParam);
    if (std::find(std::begin(kEditingShortcuts), std::end(kEditingShortcuts), unit) != std::end(kEditingShortcuts)) {
        // The other shortcuts are carried out by the edit itself; Ctrl+A is done here, by
        // selecting from 0 to the end, and the edit does not get the character.
        if (unit != kSelectAll) return DefSubclassProc(window, WM_CHAR, wParam, lParam);
        SendMessageW(window, EM_SETSEL, 0, -1);
        return 0;
    }
    // The edit receives the unit KeysTyped returned, which may differ from the one typed, as when
    // h arrives as H. An empty result swallows the key.
    const std::u16string accepted = KeysTyped(edit, std::u16string_view(&unit, 1));
    return accepted.empty() ? 0 : DefSubclassProc(window, WM_CHAR, accepted[0], lParam);
}

// A single-line field keeps what comes before the first line break of a paste.
void PasteFirstLine(HWND window) {
    // The read-only test comes first, so the clipboard is not opened for such a field and this
    // return never leaves it open. If another program holds the clipboard, the paste does nothing.
    if ((GetWindowLongW(window, GWL_STYLE) & ES_READONLY) != 0 || !OpenClipboard(window)) return;
    std::u16string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
            // Copied up to the null while the memory is locked: it belongs to the clipboard and
            // may not be used after it is closed.
            text = units;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    const std::wstring line = AsWstring(FirstLine(text));
    // TRUE lets Ctrl+Z undo the paste. The text goes in without WM_CHAR messages, so TypeCharacter
    // does not filter it.
    SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

// The last argument is the TEdit pointer given to SetWindowSubclass, so it needs no checked cast.
// Ctrl+V ends up here twice: as a character that TypeCharacter passes on, then as the WM_PASTE the
// edit sends itself.
LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR edit) {
    switch (message) {
    case WM_CHAR: return TypeCharacter(*reinterpret_cast<TEdit*>(edit), window, wParam, lParam);
    case WM_PASTE: PasteFirstLine(window); return 0;
    default: return DefSubclassProc(window, message, wParam, lParam);
    }
}

// A case that returns has dealt with the message; one that breaks leaves it to the system's
// default at the end.
LRESULT HandleFormMessage(TForm& form, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TControl::TNative& native = form.Native();
    switch (message) {
    case WM_COMMAND:
        // BN_CLICKED is 0, so commands that come from no button pass this test as well. The cast
        // to TButton turns them away, and ControlOf gives null where lParam is 0.
        if (HIWORD(wParam) == BN_CLICKED)
            if (auto* button = dynamic_cast<TButton*>(ControlOf(reinterpret_cast<HWND>(lParam)))) button->Click();
        return 0;  // Enter and Escape in a field (IDOK, IDCANCEL) press nothing: there is no default button
    case WM_ERASEBKGND: {
        // Until ShowColor has made a brush, the default erases with the window class's own.
        if (native.background == nullptr) break;
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, native.background);
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        if (native.background == nullptr) break;
        const auto* label = dynamic_cast<TLabel*>(ControlOf(reinterpret_cast<HWND>(lParam)));
        // Disabled and read-only edits send this message too; only labels take the form's colour
        // here, while a button's surround gets it through WM_CTLCOLORBTN.
        if (message == WM_CTLCOLORSTATIC && label == nullptr) break;
        const auto dc = reinterpret_cast<HDC>(wParam);
        if (label != nullptr) {
            const TFont* font = label->Font();
            // A label whose font has no colour is written in the system's window text colour.
            const std::optional<TColor> colour = font != nullptr ? font->Color : std::nullopt;
            SetTextColor(dc, colour ? RGB(colour->Red, colour->Green, colour->Blue) : GetSysColor(COLOR_WINDOWTEXT));
        }
        // Read without a test because the brush checked above exists only after ShowColor, which
        // needs the colour as well.
        const TColor colour = *form.Color();
        // The cells behind the letters are filled with this colour; it has to match the brush or
        // the text would stand in boxes.
        SetBkColor(dc, RGB(colour.Red, colour.Green, colour.Blue));
        // The system only borrows the brush; it stays with the form's TNative, which deletes it.
        return reinterpret_cast<LRESULT>(native.background);
    }
    case WM_ACTIVATE:
        // Remembers the focused control as the window loses activation, so that the branch below
        // can give it back when the user returns.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window, focus))
                form.SetActiveControl(dynamic_cast<TWinControl*>(ControlOf(focus)));
            return 0;
        }
        // With no control remembered, the default puts the focus on the form itself.
        if (form.ActiveControl() == nullptr) break;
        SetFocus(form.ActiveControl()->Native().hwnd);
        return 0;
    case WM_SETFOCUS:
        // Hands the focus on whenever the form itself gets it, since keys sent to the form would
        // reach no field.
        if (form.ActiveControl() != nullptr) SetFocus(form.ActiveControl()->Native().hwnd);
        return 0;
    // The message carries the new density in wParam and the frame the system suggests for it in
    // lParam.
    case WM_DPICHANGED: Rescale(form, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    // Ends the message loop, whose Run then returns this 0 as the exit code.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // The pointer CreateNative passed as the last argument of CreateWindowExW. It is stored at
        // WM_NCCREATE so that the messages after it already find the form.
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Null for messages before WM_NCCREATE and again once the deleter has cleared the user data;
    // both get the default handling.
    auto* form = dynamic_cast<TForm*>(ControlOf(window));
    if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return HandleFormMessage(*form, window, message, wParam, lParam);
    } catch (...) {  // nothing may unwind through the system's window procedures
        TApplication::ShowCurrentException();
        return 0;
    }
}

// The application icon, at the sizes the system shows it at the window's density.
void SetIcons(HWND window) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const UINT dpi = DpiOf(window);
    for (const auto& [which, width, height] : {std::tuple{WPARAM{ICON_BIG}, SM_CXICON, SM_CYICON},
                                               std::tuple{WPARAM{ICON_SMALL}, SM_CXSMICON, SM_CYSMICON}}) {
        // LR_SHARED leaves the icon to the system, so nothing here destroys it.
        const auto icon =
            static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetricsForDpi(width, dpi),
                                          GetSystemMetricsForDpi(height, dpi), LR_SHARED));
        SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
}

void RegisterFormClass() {
    // A local static runs the registration once, however many forms are created; a second one
    // under the same name would fail.
    static const bool registered = [] {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = FormProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A system colour stands in for a brush when 1 is added to its index.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

// The control must already be in its owner's list, for the identifier comes from the list's
// length: the first gives 101 + 1 - 1 = 101, the third 103. The window has no size until
// ShowBounds places it.
HWND CreateChild(TControl& control, const wchar_t* windowClass, DWORD style, DWORD exStyle) {
    const TForm* owner = control.Owner();
    const auto id = static_cast<std::size_t>(kFirstControlId) + owner->Controls().size() - 1;
    HWND window =
        CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, owner->Native().hwnd,
                        reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
    // Set after creation because the system's own classes, unlike FormProc, do not pick the
    // pointer up from the creation data.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    return window;
}

TNativePtr NativeOf(HWND window) { return TNativePtr(new TControl::TNative{window}); }

// True when the font draws at the em height asked for: an outline face does, a bitmap face (or
// an sfnt of bitmap strikes only) only where it has a strike of that size.
bool DrawsAtHeight(HFONT font, int emHeight) {
    // Measures what the font mapper really chose, which may be another face or size than was asked
    // for. The old font is selected back so that the caller can delete this one.
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    const bool outline = (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
    // The cell height less the internal leading is the em height: a strike 13 high with a leading
    // of 2 has an em of 11 and fails where 22 is asked.
    return outline || metrics.tmHeight - metrics.tmInternalLeading == emHeight;
}

}  // namespace

std::wstring WindowText(HWND window) {
    // One unit more for the terminating null; the resize below cuts the string to what was copied,
    // down to nothing for an empty text.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SetClipboardText(HWND owner, std::wstring_view text) {
    if (!OpenClipboard(owner)) return;
    // Also makes the given window the clipboard's owner, which has to happen before data is set.
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* units = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), units);
        units[text.size()] = L'\0';
        GlobalUnlock(memory);
        // On success the memory belongs to the system and must not be freed here; only a refused
        // block is still ours.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
}

// Both types hold UTF-16 on Windows, so units are copied one for one and surrogate pairs stay as
// they are.
std::wstring AsWstring(std::u16string_view text) { return {text.begin(), text.end()}; }

std::wstring Utf16FromUtf8(std::string_view text) {
    // The byte count is room enough: one to three bytes make one unit, and four make two.
    std::wstring utf16(text.size(), L'\0');
    utf16.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                              utf16.data(), static_cast<int>(utf16.size()))));
    return utf16;
}

std::string Utf8FromUtf16(std::wstring_view text) {
    // A unit needs at most three bytes; a surrogate pair takes four for its two units, less than
    // the six set aside.
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                     bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

// MS Sans Serif is a bitmap face with strikes at a few sizes; where none is the size needed, as
// at twice the density, an outline face of the same design draws the text at its true size.
HFONT CreateFontFor(const TFont& font, UINT dpi) {
    const int em = Scale(font.Height, dpi);
    const auto create = [&](const std::wstring& face, DWORD precision) {
        // A negative height asks for the em height, a positive one would be the whole cell with
        // its leading. The caller owns the font that is returned.
        return CreateFontW(-em, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           precision, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
    };
    const std::wstring face = Utf16FromUtf8(font.Name);
    HFONT stored = create(face, OUT_DEFAULT_PRECIS);
    if (DrawsAtHeight(stored, em)) return stored;
    // MS Sans Serif's outline twin, then the outline faces that stand in for it on dialogs.
    for (const wchar_t* outline : {L"Microsoft Sans Serif", L"Tahoma", L"Arial"}) {
        // The mapper answers with a substitute when a face is not installed, so the result is
        // measured and not taken on its name.
        HFONT candidate = create(outline, OUT_TT_ONLY_PRECIS);
        if (DrawsAtHeight(candidate, em)) {
            // One font leaves this function; each other one made on the way is deleted.
            DeleteObject(stored);
            return candidate;
        }
        DeleteObject(candidate);
    }
    // No outline face was found, so the text is drawn at whatever size the stored face has.
    return stored;
}

bool HandleDialogKeys(MSG& message) {
    // Messages posted to the thread have no window and are left to the loop.
    HWND form = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (!IsFormWindow(form)) return false;
    // Bit 30 is set while a key repeats, so holding Enter down clicks once.
    const bool firstPress = (message.lParam & (LPARAM{1} << 30)) == 0;
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && firstPress &&
        dynamic_cast<TButton*>(ControlOf(message.hwnd)) != nullptr) {
        // The button answers with the same WM_COMMAND as after a mouse click, so both take one
        // path through HandleFormMessage.
        SendMessageW(message.hwnd, BM_CLICK, 0, 0);
        return true;
    }
    // IsDialogMessageW has already translated and dispatched what it accepts; the loop must not do
    // so again after true.
    return IsDialogMessageW(form, &message) != FALSE;
}

void TControl::TNativeDeleter::operator()(TNative* native) const {
    // The window may be gone already, as when the user has closed the form and its controls went
    // with it.
    if (native->hwnd != nullptr && IsWindow(native->hwnd)) {
        // Cleared before the window is destroyed, so the messages this sends find no component; a
        // form destroyed here therefore posts no quit message.
        SetWindowLongPtrW(native->hwnd, GWLP_USERDATA, 0);
        DestroyWindow(native->hwnd);
    }
    // Deleted after the window, which may use the font until its end.
    if (native->hfont != nullptr) DeleteObject(native->hfont);
    if (native->background != nullptr) DeleteObject(native->background);
    delete native;
}

TNativePtr CreateNative(TForm& form) {
    RegisterFormClass();
    // The cast to TControl matters: the pointer travels as void and is read back as TControl. The
    // window stays hidden until ShowForm.
    HWND window =
        CreateWindowExW(kFormExStyle, kFormClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), static_cast<TControl*>(&form));
    SetIcons(window);
    return NativeOf(window);
}

TNativePtr CreateNative(TEdit& edit) {
    // ES_AUTOHSCROLL lets the text grow wider than the field.
    HWND window = CreateChild(edit, WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    SendMessageW(window, EM_SETLIMITTEXT, 0, 0);  // the largest a single-line field takes
    SetWindowSubclass(window, EditProc, kEditSubclass, reinterpret_cast<DWORD_PTR>(&edit));
    return NativeOf(window);
}

TNativePtr CreateNative(TButton& button) {
    return NativeOf(CreateChild(button, WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0));
}

// Without WS_TABSTOP a label is passed over by Tab.
TNativePtr CreateNative(TLabel& label) { return NativeOf(CreateChild(label, WC_STATICW, SS_LEFT, 0)); }

// Windows finds a control by its identifier (kFirstControlId on); the name is not kept.
void ShowName(TControl&) {}

void ShowBounds(TControl& control) { PlaceControl(control, DpiOf(control.Native().hwnd)); }

void ShowFont(TControl& control) { ApplyFont(control, DpiOf(control.Native().hwnd)); }

// Windows walks the focus in z-order: the controls are stacked in tab order, each label just
// above its field, so that assistive tools name the field after it.
void ShowTabOrder(TForm& form) {
    // Each window is put directly below the one before it: for A, B, C, A goes to the top, B under
    // A and C under B.
    HWND above = HWND_TOP;
    for (const TControl* control : ControlsInTabOrder(form)) {
        SetWindowPos(control->Native().hwnd, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = control->Native().hwnd;
    }
}

// Until the window is active, the focus waits to be given when it is.
void ShowFocus(TWinControl& control) {
    const TForm* form = control.Owner();
    // A control without an owner is the form itself, which is brought to the front. For the
    // others, WM_ACTIVATE gives the focus later.
    if (form == nullptr)
        SetForegroundWindow(control.Native().hwnd);
    else if (GetActiveWindow() == form->Native().hwnd)
        ::SetFocus(control.Native().hwnd);
}

// The stacking that names the field is the tab order's.
void ShowFocusControl(TLabel&) {}

void ShowAlignment(TLabel& label) {
    HWND window = label.Native().hwnd;
    // The old alignment is cleared first, as these styles are numbers and not independent bits:
    // centre 1 and right 2 combined would read as 3, the icon style.
    LONG style = GetWindowLongW(window, GWL_STYLE) & ~(SS_LEFT | SS_CENTER | SS_RIGHT);
    style |= label.Alignment() == taCenter ? SS_CENTER : SS_LEFT;
    SetWindowLongW(window, GWL_STYLE, style);
    // Changing the style draws nothing by itself.
    InvalidateRect(window, nullptr, TRUE);
}

void ShowClientSize(TForm& form) {
    const SIZE frame = FrameSize(form, DpiOf(form.Native().hwnd));
    SetWindowPos(form.Native().hwnd, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void ShowColor(TForm& form) {
    TControl::TNative& native = form.Native();
    if (native.background != nullptr) DeleteObject(native.background);
    const TColor colour = *form.Color();
    native.background = CreateSolidBrush(RGB(colour.Red, colour.Green, colour.Blue));
    // Queues a repaint with erasing, which brings WM_ERASEBKGND and with it the new brush.
    InvalidateRect(native.hwnd, nullptr, TRUE);
}

void ShowForm(TForm& form) {
    // Done while the window is still hidden, so it does not jump after it appears.
    if (form.Position() == poScreenCenter) Centre(form);
    ShowWindow(form.Native().hwnd, SW_SHOWNORMAL);
    UpdateWindow(form.Native().hwnd);
}

// Reads the window each time, so typed and pasted text is seen without a copy to keep up to date.
std::u16string NativeText(const TEdit& edit) {
    const std::wstring text = WindowText(edit.Native().hwnd);
    return {text.begin(), text.end()};
}

// Sets the text without WM_CHAR, so the rules for typed keys do not apply to it.
void SetNativeText(TEdit& edit, std::u16string_view text) { SetWindowText16(edit.Native().hwnd, text); }
void SetNativeCaption(TButton& button, std::u16string_view caption) { SetWindowText16(button.Native().hwnd, caption); }
void SetNativeCaption(TLabel& label, std::u16string_view caption) { SetWindowText16(label.Native().hwnd, caption); }
void SetNativeCaption(TForm& form, std::u16string_view caption) { SetWindowText16(form.Native().hwnd, caption); }
