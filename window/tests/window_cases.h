// SPDX-License-Identifier: MIT
// The window's behaviour as cases, written once and run by every window suite: the toolkit-free
// one (window/null/), Qt's and Win32's. Texts are as the fields show them, in UTF-16.
#pragma once

#include <string_view>

enum class TField { Number, Code };           // Edit1, Edit2
enum class TPress { Encode, Decode, Clear };  // Button1, Button2, Button3

// Keys typed into an empty field, one by one, and what the field then holds.
struct TTypingCase {
    std::string_view Name;
    TField Field;
    std::u16string_view Typed;
    std::u16string_view Expected;
};

inline constexpr TTypingCase kTypingCases[] = {
    {"number digits", TField::Number, u"123", u"123"},
    {"number drops others", TField::Number, u"7a-. +", u"7"},
    {"number drops letters, blanks and digits outside the code page", TField::Number, u"12a-3 .4\u00E4\uFF15", u"1234"},
    {"code lowercase", TField::Code, u"h", u"H"},
    {"code drops uppercase", TField::Code, u"H", u""},
    {"code mix", TField::Code, u"7!h\u00E4@zZ", u"7HZ"},
    {"code drops outside the code page", TField::Code, u"\uFF11\u20AC", u""},
    // Characters the code page lacks whose low byte is a digit or a letter (0x31 '1', 0x68 'h').
    {"number drops a character whose low byte is a digit", TField::Number, u"1\u01312", u"12"},
    {"code drops a character whose low byte is a letter", TField::Code, u"h\u0168z", u"HZ"},
};

// Text pasted into an empty field: the first line of it, unfiltered.
struct TPasteCase {
    std::string_view Name;
    TField Field;
    std::u16string_view Pasted;
    std::u16string_view Expected;
};

inline constexpr TPasteCase kPasteCases[] = {
    {"LF", TField::Number, u"12a\n34", u"12a"},
    {"a lone CR", TField::Number, u"12a\r34", u"12a"},
    {"CR LF", TField::Number, u"12a\r\n34", u"12a"},
    {"a last line break", TField::Number, u"885\n", u"885"},
    {"lowercase code", TField::Code, u"hz\r\nmore", u"hz"},
    {"a wide symbol", TField::Code, u"000J@WZ\u0153\nx", u"000J@WZ\u0153"},
};

// The fields set, a button pressed, and what the fields then hold; or, where ErrorBox is set,
// the error box's text, with both fields kept.
struct TButtonCase {
    std::string_view Name;
    std::u16string_view Number, Code;
    TPress Press;
    std::u16string_view NumberAfter, CodeAfter;
    std::u16string_view ErrorBox = {};
};

inline constexpr std::u16string_view kTooBig =
    u"9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
    u"9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
    u"9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
    u"9999999999";
inline constexpr std::u16string_view kPastDoubles =
    u"Z000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    u"0000000000000000000000000000000000000000000000000000000000000000000000000000000000";

inline constexpr TButtonCase kButtonCases[] = {
    {"encode start-up", u"885", u"x", TPress::Encode, u"885", u"000000HZ"},
    {"decode start-up", u"x", u"000000HZ", TPress::Decode, u"885", u"000000HZ"},
    {"encode 12a", u"12a", u"", TPress::Encode, u"12a", u"00000000"},
    {"decode lowercase", u"", u"000000hz", TPress::Decode, u"-1", u"000000hz"},
    {"encode a wide symbol", u"123456789", u"", TPress::Encode, u"123456789", u"000J@WZ\u0153"},
    {"decode a wide symbol", u"", u"000J@WZ\u0153", TPress::Decode, u"123456789", u"000J@WZ\u0153"},
    {"decode the other wide symbol", u"", u"\u00AB", TPress::Decode, u"46", u"\u00AB"},
    {"decode big", u"", u"10000000000000000000000", TPress::Decode, u" 2.4E+0037", u"10000000000000000000000"},
    {"encode rendered", u" 2.4E+0037", u"", TPress::Encode, u" 2.4E+0037", u"00000000"},
    {"encode fullwidth digits", u"\uFF18\uFF18\uFF15", u"", TPress::Encode, u"\uFF18\uFF18\uFF15", u"00000000"},
    {"decode empty", u"", u"", TPress::Decode, u"0", u""},
    {"clear", u"885", u"000000HZ", TPress::Clear, u"", u""},
    {"encode empty", u"", u"", TPress::Encode, u"", u"00000000"},
    {"encode overflow", kTooBig, u"KEEP", TPress::Encode, kTooBig, u"KEEP", u"Floating point overflow."},
    {"decode overflow", u"885", kPastDoubles, TPress::Decode, u"885", kPastDoubles, u"Floating point overflow."},
};
