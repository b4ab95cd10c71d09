// SPDX-License-Identifier: MIT
// Preloaded into base50-cli by its tests to make standard input and output misbehave as real
// descriptors can. BASE50_FAULTS lists the faults, separated by commas:
//   read-eintr, read-eagain, write-eintr, write-eagain   every other call fails so
//   read-short=N, write-short=N                          no call moves more than N bytes
//   read-eio-after=N                                     EIO once N bytes have been read
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

struct Faults {
    bool interrupt = false;
    bool wouldBlock = false;
    std::size_t mostPerCall = 0;                           // 0: no limit
    std::size_t failAfter = static_cast<std::size_t>(-1);  // bytes until EIO
};

struct Settings {
    Faults read;
    Faults write;
};

std::size_t NumberAfter(std::string_view item, std::string_view name) {
    return static_cast<std::size_t>(std::strtoull(std::string(item.substr(name.size())).c_str(), nullptr, 10));
}

Settings Parse() {
    Settings settings;
    const char* text = std::getenv("BASE50_FAULTS");
    std::string_view rest = text != nullptr ? text : "";
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
        Faults& faults = item.rfind("read-", 0) == 0 ? settings.read : settings.write;
        const std::string_view fault = item.substr(item.find('-') + 1);
        if (fault == "eintr") faults.interrupt = true;
        if (fault == "eagain") faults.wouldBlock = true;
        if (fault.rfind("short=", 0) == 0) faults.mostPerCall = NumberAfter(fault, "short=");
        if (fault.rfind("eio-after=", 0) == 0) faults.failAfter = NumberAfter(fault, "eio-after=");
    }
    return settings;
}

const Settings& Current() {
    static const Settings settings = Parse();
    return settings;
}

// Returns -1 with errno set when this call fails, else how many bytes it may move.
ssize_t Allowed(const Faults& faults, std::atomic<unsigned>& calls, std::atomic<std::size_t>& moved,
                std::size_t count) {
    const unsigned call = calls++;
    if ((faults.interrupt || faults.wouldBlock) && call % 2 == 0) {
        errno = faults.interrupt ? EINTR : EAGAIN;
        return -1;
    }
    if (moved >= faults.failAfter) {
        errno = EIO;
        return -1;
    }
    if (faults.mostPerCall != 0 && count > faults.mostPerCall) count = faults.mostPerCall;
    if (faults.failAfter - moved < count) count = faults.failAfter - moved;
    return static_cast<ssize_t>(count);
}

std::atomic<unsigned> readCalls{0}, writeCalls{0};
std::atomic<std::size_t> bytesRead{0}, bytesWritten{0};

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, std::size_t count) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, void*, std::size_t)>(dlsym(RTLD_NEXT, "read"));
    if (fd != STDIN_FILENO || count == 0) return real(fd, buffer, count);
    const ssize_t allowed = Allowed(Current().read, readCalls, bytesRead, count);
    if (allowed < 0) return -1;
    const ssize_t got = real(fd, buffer, static_cast<std::size_t>(allowed));
    if (got > 0) bytesRead += static_cast<std::size_t>(got);
    return got;
}

extern "C" ssize_t write(int fd, const void* buffer, std::size_t count) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, const void*, std::size_t)>(dlsym(RTLD_NEXT, "write"));
    if (fd != STDOUT_FILENO || count == 0) return real(fd, buffer, count);
    const ssize_t allowed = Allowed(Current().write, writeCalls, bytesWritten, count);
    if (allowed < 0) return -1;
    const ssize_t written = real(fd, buffer, static_cast<std::size_t>(allowed));
    if (written > 0) bytesWritten += static_cast<std::size_t>(written);
    return written;
}
