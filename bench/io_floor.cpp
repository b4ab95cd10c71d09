// SPDX-License-Identifier: MIT
// The I/O a converter cannot avoid, with no conversion: reads standard input in blocks of
// 256 KiB, as base50-cli does, and writes PERCENT % of each block's size, the output's share
// of the input. Usage: io_floor PERCENT < input > output
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

bool WriteAll(const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const long percent = std::atol(argv[1]);
    std::vector<char> block(std::size_t{1} << 18);
    for (ssize_t got; (got = ::read(STDIN_FILENO, block.data(), block.size())) > 0;) {
        auto left = static_cast<std::size_t>(got * percent / 100);
        for (; left > 0; left -= std::min(left, static_cast<std::size_t>(got)))
            if (!WriteAll(block.data(), std::min(left, static_cast<std::size_t>(got)))) return 1;
    }
    return 0;
}
