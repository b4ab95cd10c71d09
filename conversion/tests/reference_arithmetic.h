// SPDX-License-Identifier: MIT
// The format's reference arithmetic, which the library's fast paths are held against: the two
// defined operations that split a value into its last base-50 digit and the rest, a code of any
// length, and decimal text as a std::string. Built into the tests only.
#pragma once

#include <cstdint>
#include <string>

#include "conversion.hpp"

namespace base50_internal {

// Both take a whole, non-negative Value and a whole Divisor from 1 to 256 (the system uses 50);
// anything else is an invalid operation, returned as InvalidOperation with Out unchanged.

// Value / Divisor in extended precision, truncated toward zero, rounded to double.
//   IntQuotient(885, 50) -> 17
base50_status IntQuotient(double Value, double Divisor, double& Quotient) noexcept;

// Value - Divisor * IntQuotient(Value, Divisor) in extended precision, rounded to the nearest
// whole number; the low 32 bits of that as a 64-bit integer. Exact (0..49 for divisor 50) up to
// 50 * 2^53; above, the rounded quotient can push it out of range:
//   IntRemainder(885, 50) -> 35,  IntRemainder(450359962737049664, 50) -> 64
// An invalid operation too when the magnitude reaches 2^63.
base50_status IntRemainder(double Value, double Divisor, std::int32_t& Remainder) noexcept;

// The last SymbolCount base-50 digits of the whole number Value, as symbols at Code, most
// significant first: the base-50 notation of Value mod 50^SymbolCount, padded with '0'. Exact
// for every whole double; nothing when SymbolCount <= 0. By long division, whatever the count.
//   (8, 885) -> "000000HZ",  (2, 885) -> "HZ",  (182, DBL_MAX) -> all its base-50 digits
// InvalidOperation, with nothing written, when Value is negative, fractional or not finite.
Result NumberToSymbolsTo(int SymbolCount, double Value, char* Code) noexcept;

// NumberToDecimalTextTo's text as a string.
std::string NumberToDecimalText(double Value);

}  // namespace base50_internal
