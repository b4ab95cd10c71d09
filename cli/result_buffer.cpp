// SPDX-License-Identifier: MIT
// A growing byte buffer for results.
#include "result_buffer.h"

#include <algorithm>
#include <cstring>

namespace base50_internal::cli {

char* ResultBuffer::Reserve(std::size_t size) {
    if (capacity_ - used_ < size) {
        const std::size_t capacity = std::max(2 * capacity_, used_ + size + (std::size_t{1} << 16));
        // Left uninitialised, as std::make_unique_for_overwrite would, which not every standard library has.
        std::unique_ptr<char[]> storage(new char[capacity]);
        if (used_ != 0) std::memcpy(storage.get(), storage_.get(), used_);
        storage_ = std::move(storage);
        capacity_ = capacity;
    }
    return storage_.get() + used_;
}

void ResultBuffer::Append(std::string_view bytes) {
    if (bytes.empty()) return;
    char* const out = Reserve(bytes.size());
    std::memcpy(out, bytes.data(), bytes.size());
    Commit(out + bytes.size());
}

}  // namespace base50_internal::cli
