// SPDX-License-Identifier: MIT
// What a typed key inserts into the number field and the code field.
#include "key_filters.h"

namespace base50_internal {
namespace {

constexpr char kBackspace = 8;

bool IsDigit(char key) { return key >= '0' && key <= '9'; }

}  // namespace

char FilterNumberKey(char Key) { return Key == kBackspace || IsDigit(Key) ? Key : '\0'; }

char FilterCodeKey(char Key) {
    if (Key == kBackspace || IsDigit(Key)) return Key;
    if (Key >= 'a' && Key <= 'z') return static_cast<char>(Key - ('a' - 'A'));
    return '\0';
}

}  // namespace base50_internal
