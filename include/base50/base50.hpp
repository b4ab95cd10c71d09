// SPDX-License-Identifier: MIT
// base50 for C++17: the C functions of base50.h with std::string_view in and small results out.
//
// Header-only, over base50.h alone: no C++ name, type or exception crosses the shared library's
// edge, so a program built against libbase50.so.1 runs with every later 1.x. Nothing here
// throws; every conversion is noexcept and allocates nothing (a result holds its text in place).
// Text is UTF-8 unless an Encoding says Windows-1252, as in the C interface.
//
//   #include <base50/base50.hpp>
//
//   const base50::TextResult code = base50::Encode("123456789");
//   if (code) std::cout << code.view();                           // 000J@WZœ
//   const base50::TextResult refused = base50::Encode("12a");
//   if (!refused) std::cout << base50::Message(refused.status(), "12a");
//                                                  // not a decimal number: '12a'
//   base50::DecodeValue("000000HZ").value;        // 885
//   base50::EncodeNumberText("12a").view();       // "00000000": the total rules
#ifndef BASE50_BASE50_HPP
#define BASE50_BASE50_HPP

#if !defined(__cplusplus) || (__cplusplus < 201703L && (!defined(_MSVC_LANG) || _MSVC_LANG < 201703L))
#error "base50/base50.hpp needs C++17 or later; C programs include base50/base50.h"
#endif

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base50.h"

namespace base50 {

// The C interface's own types: their numbers are stable, and a C++ name of ours would be one
// more thing to keep. Compare with BASE50_OK, BASE50_NOT_A_NUMBER, ...; BASE50_UTF8, ...
using Status = base50_status;
using Encoding = base50_encoding;

// A code or a number's decimal text, held in place, or the status that refused it.
struct TextResult {
    base50_result result{BASE50_OK, 0};
    char bytes[BASE50_NUMBER_ROOM] = {};  // enough for a code too (BASE50_CODE_ROOM)

    Status status() const noexcept { return result.status; }
    bool ok() const noexcept { return result.status == BASE50_OK; }
    explicit operator bool() const noexcept { return ok(); }
    // The text; empty unless ok(). Valid while the result lives.
    std::string_view view() const noexcept { return {bytes, result.length}; }
    std::string str() const { return std::string(view()); }
};

// A whole number, or the status that refused its text.
struct ValueResult {
    Status status = BASE50_OK;
    std::uint64_t value = 0;

    bool ok() const noexcept { return status == BASE50_OK; }
    explicit operator bool() const noexcept { return ok(); }
};

// An array conversion: the status of the first refused item and its index, or BASE50_OK and
// the item count.
using ArrayResult = base50_array_result;

// The library's version, "MAJOR.MINOR.PATCH" (of the library loaded, not of this header).
inline std::string_view Version() noexcept { return base50_version(); }

// The kernel in use on this processor: "avx512", "avx2", "sse2" (amd64), "neon" (arm64) or "plain".
inline std::string_view Kernel() noexcept { return base50_kernel(); }

// The status's stable short name.   StatusName(BASE50_TOO_BIG) -> "too_big"
inline std::string_view StatusName(Status status) noexcept { return base50_status_name(status); }

// The message for an item refused with `status`, quoting it (at most 40 characters).
//   Message(BASE50_NOT_A_NUMBER, "12a") -> "not a decimal number: '12a'"
inline std::string Message(Status status, std::string_view item, Encoding encoding = BASE50_UTF8) {
    char out[BASE50_MESSAGE_ROOM];
    const std::size_t length = base50_message(status, item.data(), item.size(), encoding, out, sizeof out);
    return std::string(out, length);
}

// Exact rules: a number's decimal text to its code.
//   Encode("885").view() -> "000000HZ",  Encode("12a").status() -> BASE50_NOT_A_NUMBER
inline TextResult Encode(std::string_view number, Encoding encoding = BASE50_UTF8) noexcept {
    TextResult out;
    out.result = base50_encode(number.data(), number.size(), encoding, out.bytes);
    return out;
}

// Exact rules: a code to its number's decimal text.
//   Decode("HZ").view() -> "885",  Decode("hz").status() -> BASE50_NOT_A_CODE
inline TextResult Decode(std::string_view code, Encoding encoding = BASE50_UTF8) noexcept {
    TextResult out;
    out.result = base50_decode(code.data(), code.size(), encoding, out.bytes);
    return out;
}

// A whole number below 50^8 to its code.   EncodeValue(885).view() -> "000000HZ"
inline TextResult EncodeValue(std::uint64_t value, Encoding encoding = BASE50_UTF8) noexcept {
    TextResult out;
    out.result = base50_encode_value(value, encoding, out.bytes);
    return out;
}

// Exact rules: a code to its value.   DecodeValue("000000HZ").value -> 885
inline ValueResult DecodeValue(std::string_view code, Encoding encoding = BASE50_UTF8) noexcept {
    ValueResult out;
    out.status = base50_decode_value(code.data(), code.size(), encoding, &out.value).status;
    return out;
}

// Exact rules: a number's decimal text to its value.   ParseNumber(" 885").value -> 885
inline ValueResult ParseNumber(std::string_view number, Encoding encoding = BASE50_UTF8) noexcept {
    ValueResult out;
    out.status = base50_parse_number(number.data(), number.size(), encoding, &out.value).status;
    return out;
}

// Total rules: any text to a code; only a value past the largest double is refused.
//   EncodeNumberText("12a").view() -> "00000000"
inline TextResult EncodeNumberText(std::string_view text, Encoding encoding = BASE50_UTF8) noexcept {
    TextResult out;
    out.result = base50_encode_number_text(text.data(), text.size(), encoding, out.bytes);
    return out;
}

// Total rules: any text to a number's decimal text.   DecodeCodeText("000000hz").view() -> "-1"
inline TextResult DecodeCodeText(std::string_view text, Encoding encoding = BASE50_UTF8) noexcept {
    TextResult out;
    out.result = base50_decode_code_text(text.data(), text.size(), encoding, out.bytes);
    return out;
}

// The array forms, as base50.h describes them: codes BASE50_CODE_LENGTH bytes each in
// Windows-1252; texts in fixed-width slots; with `refused` every item is converted and marked.
inline ArrayResult EncodeValues(const std::uint64_t* values, std::size_t count, char* codes,
                                unsigned char* refused = nullptr) noexcept {
    return base50_encode_values(values, count, codes, refused);
}
inline ArrayResult EncodeTexts(const char* numbers, std::size_t width, std::size_t count, char* codes,
                               unsigned char* refused = nullptr, Encoding encoding = BASE50_UTF8) noexcept {
    return base50_encode_texts(numbers, width, count, encoding, codes, refused);
}
inline ArrayResult DecodeTexts(const char* codes, std::size_t width, std::size_t count, std::uint64_t* values,
                               unsigned char* refused = nullptr, Encoding encoding = BASE50_UTF8) noexcept {
    return base50_decode_texts(codes, width, count, encoding, values, refused);
}

}  // namespace base50

#endif
