// SPDX-License-Identifier: MIT
// Writes in full through the system's layer, stopping at the first error.
#include "output.h"

namespace base50_internal::cli {

Output::Output(int fd, TextEncoding encoding) : target_(platform::TargetOf(fd, encoding)) {}

void Output::Write(std::string_view bytes) {
    while (!bytes.empty() && error_ == 0) {
        const platform::Transfer written = platform::Write(*target_, bytes);
        bytes.remove_prefix(written.bytes);
        if (written.error != 0) error_ = written.error;
    }
}

}  // namespace base50_internal::cli
