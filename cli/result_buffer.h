// SPDX-License-Identifier: MIT
// A growing byte buffer for results, written through raw pointers.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace base50_internal::cli {

// A growing byte buffer written through raw pointers, reused from batch to batch.
class ResultBuffer {
public:
    // Room for at least `size` more bytes; write there, then Commit the end of what was written.
    char* Reserve(std::size_t size);
    void Commit(char* end) { used_ = static_cast<std::size_t>(end - storage_.get()); }
    void Append(std::string_view bytes);
    std::string_view view() const { return {storage_.get(), used_}; }
    void Clear() { used_ = 0; }

private:
    std::unique_ptr<char[]> storage_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

}  // namespace base50_internal::cli
