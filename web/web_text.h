// SPDX-License-Identifier: MIT
// JavaScript's UTF-16 strings as the single-byte text of the fields (Windows-1252, by the desktop
// window's own table) and as the UTF-8 text base50-cli reads and writes. Each writes into a
// buffer of the caller's, so that a conversion allocates nothing.
#pragma once

#include <cstddef>
#include <string_view>

namespace base50::web {

// Each UTF-16 unit as its Windows-1252 byte at `out` (text.size() bytes); a character outside
// the code page, and each half of a surrogate pair, becomes '?'.
void ToWindows1252(std::u16string_view text, char* out);

// Each byte as its character at `out` (bytes.size() units).
void FromWindows1252(std::string_view bytes, char16_t* out);

// UTF-16 as UTF-8 at `out` (room for 3 bytes a unit); returns the bytes written. A lone
// surrogate becomes U+FFFD, as a browser's TextEncoder writes it.
std::size_t ToUtf8(std::u16string_view text, char* out);

// UTF-8 as UTF-16 at `out` (room for a unit a byte); returns the units written. A byte that
// does not start a well-formed character becomes U+FFFD; the conversions' texts hold none.
std::size_t FromUtf8(std::string_view text, char16_t* out);

}  // namespace base50::web
