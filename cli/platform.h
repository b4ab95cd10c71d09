// SPDX-License-Identifier: MIT
// The few operating-system services base50-cli uses, one file per system: POSIX and Windows.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversion.hpp"

namespace base50_internal::cli::platform {

// The standard descriptors' numbers.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Readies the standard descriptors to carry bytes as they are (on Windows: no LF to CRLF) and
// returns the arguments after the program's name: on Windows the command line's text in UTF-8.
std::vector<std::string> StartUp(int argc, char** argv);

// An operand in the bytes of the encoding the items are read in. On POSIX the command line is
// bytes and stays as it is; on Windows it is text, written in Windows-1252 when that is chosen.
std::string OperandIn(std::string argument, TextEncoding encoding);

// What one read or write did: how many bytes, or an errno value. Neither: the end of input.
struct Transfer {
    std::size_t bytes = 0;
    int error = 0;
};

// Reads up to `size` bytes, retrying interruptions and waiting while the descriptor is not ready.
Transfer Read(int fd, char* buffer, std::size_t size);

// True when a read would return at once without waiting for more input to be typed or sent.
bool InputWaiting(int fd);

// How many processors this process may run on (at least one).
std::size_t ProcessorsAvailable();

// The last LF among `size` bytes, or nullptr.
const char* LastNewline(const char* begin, std::size_t size);

// Where output goes: a descriptor, and what each system needs to write there (a Windows console
// shows text rather than bytes: what goes there is read in the encoding and written as UTF-16).
struct OutputTarget;
struct OutputTargetDeleter {
    void operator()(OutputTarget* target) const;
};
using OwnedOutputTarget = std::unique_ptr<OutputTarget, OutputTargetDeleter>;

// `encoding` is what the bytes written to `fd` are.
OwnedOutputTarget TargetOf(int fd, TextEncoding encoding);

// Writes some of `bytes` (at least one, unless an error comes), retrying interruptions and
// waiting while the descriptor is not ready.
Transfer Write(OutputTarget& target, std::string_view bytes);

// Writes ASCII text as it is, allocating nothing: the last words of a run out of memory.
void WriteWithoutAllocating(int fd, std::string_view text) noexcept;

}  // namespace base50_internal::cli::platform
