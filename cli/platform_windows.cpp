// SPDX-License-Identifier: MIT
// base50-cli's system services on Windows: binary descriptors, the UTF-16 command line, pipes
// peeked for waiting input, and consoles written as UTF-16 text.
#include <fcntl.h>

#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <new>
#include <shellapi.h>

#include "platform.h"

namespace base50_internal::cli::platform {

// A console shows text rather than bytes: what goes there is read in `encoding` and written as
// UTF-16, whole characters at a time.
struct OutputTarget {
    int fd;
    TextEncoding encoding;
    bool console;
    std::string unfinished;  // a console's character that the last write cut short
};

namespace {

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

std::string Utf8Of(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating NUL
    return utf8;
}

std::wstring Utf16Of(std::string_view text, UINT codePage) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring utf16(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, utf16.data(), size);
    return utf16;
}

// The errno value for why a write failed, worded as on POSIX systems. (Written with WriteFile,
// not the C runtime, which under Wine loses the reason a pipe's reader has gone.)
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED: return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_ACCESS_DENIED: return EACCES;
    default: return EIO;
    }
}

UINT CodePageOf(TextEncoding encoding) { return encoding == TextEncoding::Utf8 ? CP_UTF8 : 1252; }

// How many of the bytes end on a whole UTF-8 character: a sequence still missing its last
// bytes stays for the next write. Invalid bytes count as whole, to be shown as U+FFFD.
std::size_t WholeUtf8(std::string_view text) {
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back && byte < 0xF8 ? text.size() - back : text.size();
    }
    return text.size();
}

// Writes text to a console in pieces small enough for any version of it, never splitting a
// surrogate pair.
bool WriteConsoleText(HANDLE console, std::wstring_view text) {
    constexpr std::size_t kPiece = 8192;
    while (!text.empty()) {
        std::size_t piece = std::min(text.size(), kPiece);
        if (piece < text.size() && IS_HIGH_SURROGATE(text[piece - 1])) --piece;
        DWORD written = 0;
        if (WriteConsoleW(console, text.data(), static_cast<DWORD>(piece), &written, nullptr) == 0 || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

Transfer WriteToConsole(OutputTarget& target, std::string_view bytes) {
    std::string text = target.unfinished + std::string(bytes);
    const std::size_t whole = target.encoding == TextEncoding::Utf8 ? WholeUtf8(text) : text.size();
    target.unfinished = text.substr(whole);
    text.resize(whole);
    if (!WriteConsoleText(HandleOf(target.fd), Utf16Of(text, CodePageOf(target.encoding)))) return {0, EIO};
    return {bytes.size(), 0};
}

}  // namespace

std::vector<std::string> StartUp(int, char**) {
    // A console's input stays text, so that Ctrl+Z ends it as it does for other programs.
    for (const int fd : {kStandardInput, kStandardOutput, kStandardError})
        if (HandleOf(fd) != INVALID_HANDLE_VALUE && !(fd == kStandardInput && IsConsole(HandleOf(fd))))
            _setmode(fd, _O_BINARY);
    // The C runtime's argv holds the command line in the ANSI code page, which loses characters.
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) throw std::bad_alloc();
    std::vector<std::string> arguments;
    for (int index = 1; index < count; ++index) arguments.push_back(Utf8Of(words[index]));
    LocalFree(words);
    return arguments;
}

std::string OperandIn(std::string argument, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return argument;
    const std::wstring utf16 = Utf16Of(argument, CP_UTF8);
    if (utf16.empty()) return {};
    const int length = static_cast<int>(utf16.size());
    // No best fit: a character that Windows-1252 lacks becomes '?', not a look-alike.
    const int size =
        WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, utf16.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

Transfer Read(int fd, char* buffer, std::size_t size) {
    const int got = _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    if (got < 0) return {0, errno};
    return {static_cast<std::size_t>(got), 0};
}

bool InputWaiting(int fd) {
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) return true;  // a read fails at once
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: return true;  // a file never makes a read wait
    case FILE_TYPE_PIPE: {
        // Where a pipe cannot be peeked (Wine's pipes from the host fail with
        // ERROR_NOT_SUPPORTED), nothing is said to wait, so every answer goes out at once.
        DWORD available = 0;
        return PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) != 0 && available > 0;
    }
    // A console gives one typed line per read: what was read is answered at once. Other
    // character devices (NUL) never wait.
    case FILE_TYPE_CHAR: return !IsConsole(handle);
    default: return false;
    }
}

std::size_t ProcessorsAvailable() {
    // The processors of the process's affinity (start /affinity, a job object), not all online.
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<std::size_t>(std::popcount(process));
    return 1;
}

const char* LastNewline(const char* begin, std::size_t size) {
    for (const char* at = begin + size; at != begin;)
        if (*--at == '\n') return at;
    return nullptr;
}

void OutputTargetDeleter::operator()(OutputTarget* target) const { delete target; }

OwnedOutputTarget TargetOf(int fd, TextEncoding encoding) {
    return OwnedOutputTarget(new OutputTarget{fd, encoding, IsConsole(HandleOf(fd)), {}});
}

Transfer Write(OutputTarget& target, std::string_view bytes) {
    if (target.console) return WriteToConsole(target, bytes);
    const HANDLE handle = HandleOf(target.fd);
    if (handle == INVALID_HANDLE_VALUE) return {0, EBADF};
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), DWORD{1} << 30));
    if (WriteFile(handle, bytes.data(), size, &written, nullptr) == 0) return {0, ErrnoOf(GetLastError())};
    return {written, 0};
}

// A console shows ASCII bytes as they are, so these need no UTF-16.
void WriteWithoutAllocating(int fd, std::string_view text) noexcept {
    const HANDLE handle = HandleOf(fd);
    DWORD written = 0;
    while (!text.empty() && handle != INVALID_HANDLE_VALUE &&
           WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0 && written > 0)
        text.remove_prefix(written);
}

}  // namespace base50_internal::cli::platform
