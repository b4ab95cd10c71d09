// SPDX-License-Identifier: MIT
// base50-cli's system services on POSIX systems: descriptors as they are, poll for readiness.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <thread>

#include "platform.h"

namespace base50_internal::cli::platform {
namespace {

// Blocks until a descriptor that said EAGAIN is ready again.
void WaitUntilReady(int fd, short events) {
    pollfd request{fd, events, 0};
    while (::poll(&request, 1, -1) < 0 && errno == EINTR) {
    }
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

std::vector<std::string> StartUp(int argc, char** argv) { return {argv + 1, argv + argc}; }

std::string OperandIn(std::string argument, TextEncoding) { return argument; }

Transfer Read(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0) return {static_cast<std::size_t>(got), 0};
        if (WouldBlock(errno))
            WaitUntilReady(fd, POLLIN);
        else if (errno != EINTR)
            return {0, errno};
    }
}

bool InputWaiting(int fd) {
    pollfd request{fd, POLLIN, 0};
    return ::poll(&request, 1, 0) > 0 && (request.revents & POLLIN) != 0;
}

std::size_t ProcessorsAvailable() {
    // The processors this process is bound to (taskset, a container's cpuset), not all online.
    cpu_set_t processors;
    if (::sched_getaffinity(0, sizeof processors, &processors) == 0)
        return static_cast<std::size_t>(std::max(CPU_COUNT(&processors), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

const char* LastNewline(const char* begin, std::size_t size) {
    return static_cast<const char*>(::memrchr(begin, '\n', size));
}

// Bytes go out as they are, whatever their encoding.
struct OutputTarget {
    int fd;
};

void OutputTargetDeleter::operator()(OutputTarget* target) const { delete target; }

OwnedOutputTarget TargetOf(int fd, TextEncoding) { return OwnedOutputTarget(new OutputTarget{fd}); }

Transfer Write(OutputTarget& target, std::string_view bytes) {
    for (;;) {
        const ssize_t written = ::write(target.fd, bytes.data(), bytes.size());
        if (written >= 0) return {static_cast<std::size_t>(written), 0};
        if (WouldBlock(errno))
            WaitUntilReady(target.fd, POLLOUT);
        else if (errno != EINTR)
            return {0, errno};
    }
}

void WriteWithoutAllocating(int fd, std::string_view text) noexcept {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace base50_internal::cli::platform
