// SPDX-License-Identifier: MIT
// The single-byte text of the fields: UTF-16 text, as toolkits hold it, to and from
// Windows-1252 bytes, as the conversions take it.
#pragma once

#include <string>
#include <string_view>

// Each character as its Windows-1252 byte. A character the code page cannot hold becomes '?',
// which is neither a digit nor a symbol, so such text converts to the fixed results: no
// best-fit mapping may turn, say, a fullwidth digit into a real one.
std::string ToWindows1252(std::u16string_view text);

// Each byte as its Windows-1252 character (the five unassigned bytes as the C1 controls).
std::u16string FromWindows1252(std::string_view bytes);

// The byte of one UTF-16 unit, or '?' when the code page cannot hold it.
char ToWindows1252(char16_t unit);

// The character of one byte.
char16_t FromWindows1252(char byte);
