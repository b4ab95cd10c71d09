// SPDX-License-Identifier: MIT
// The keystroke rules: what a typed key inserts into the window's two fields (the page, the
// same window in a browser, uses them too). Built into both libraries but exported from neither:
// only programs that link the static archive reach them.
#pragma once

namespace base50_internal {

// What a key typed into the number field inserts: digits and backspace (8) pass, all else gives 0.
char FilterNumberKey(char Key);

// What a key typed into the code field inserts: digits and backspace pass, 'a'..'z' become
// 'A'..'Z', all else gives 0 (uppercase letters and punctuation symbols included).
char FilterCodeKey(char Key);

}  // namespace base50_internal
