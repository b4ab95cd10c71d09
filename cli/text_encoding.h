// SPDX-License-Identifier: MIT
// The two non-ASCII symbols in UTF-8 text: "œ" (U+0153) is the byte 0x9C, "«" (U+00AB) is 0xAB.
#pragma once

#include <string>
#include <string_view>

namespace base50::cli {

// UTF-8 text as single-byte text. ASCII stays; "œ" and "«" become their symbol bytes; every other
// byte (other characters, invalid UTF-8) becomes 0x80, which is neither a digit nor a symbol.
// Line ends stay where they are, so a whole block of lines can be mapped at once.
// Returns `text` itself when it is plain ASCII, else a view of `scratch`.
std::string_view Utf8ToSingleByte(std::string_view text, std::string& scratch);

// True when the two bytes are "œ" or "«" in UTF-8.
bool IsUtf8Symbol(char lead, char trail);

// True for the first byte of "œ" or "«" in UTF-8: text that ends with it may end inside a symbol.
bool IsUtf8LeadOfSymbol(char byte);

// Rewrites bytes[0..count) in place as UTF-8, with 0x9C and 0xAB as "œ" and "«", and returns
// the new length; `bytes` must have room for 2 * count, and count is at most a code's length
// (CodeLength). Results of the conversions hold no other byte above 0x7F.
std::size_t SymbolsToUtf8InPlace(char* bytes, std::size_t count);

}  // namespace base50::cli
