// SPDX-License-Identifier: MIT
// Writing to a descriptor in full, remembering the first error.
#pragma once

#include <atomic>
#include <string_view>

#include "conversion.hpp"
#include "platform.h"

namespace base50_internal::cli {

// A file descriptor written in full, retrying on interruption and waiting while it is not
// ready; after the first error it writes nothing more and remembers the error. `encoding` is
// what its bytes are, for a console that shows them as text.
class Output {
public:
    explicit Output(int fd, TextEncoding encoding = TextEncoding::Utf8);
    void Write(std::string_view bytes);
    int error() const { return error_; }

private:
    platform::OwnedOutputTarget target_;
    std::atomic<int> error_ = 0;  // read by the thread converting a long line, to stop reading
};

}  // namespace base50_internal::cli
