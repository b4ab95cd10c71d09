// SPDX-License-Identifier: MIT
// The application's own rules, the same on every toolkit: its title, the error box's text, the
// first line of a paste, and what a handler's failure says.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The application's title: the executable's file name up to its first ".", every letter after
// the first in lowercase.
//   "/usr/bin/base50" -> "base50",  "C:\\BASE50.EXE" -> "Base50"
std::string ApplicationTitle(std::string_view ExecutablePath);

// The error box's text: the message with "." appended when its last character sorts after ".".
//   "Floating point overflow" -> "Floating point overflow.",  "Done." -> "Done."
std::string ErrorBoxText(std::string_view Message);

// The text up to its first line break (CR or LF): a single-line field keeps that of a paste.
std::u16string_view FirstLine(std::u16string_view Text);

// The message of the exception being handled, from inside a catch block.
std::string CurrentExceptionMessage();

// Runs a handler; the message of what it throws, or none when it returns.
std::optional<std::string> FailureOf(const std::function<void()>& Handler);
