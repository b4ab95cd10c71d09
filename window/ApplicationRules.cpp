// SPDX-License-Identifier: MIT
#include "ApplicationRules.h"

#include <algorithm>
#include <exception>

// Plain text and exception rules with no toolkit calls: failures are caught as messages that the
// caller can show, and texts are trimmed or completed by simple byte comparisons.
std::string ApplicationTitle(std::string_view ExecutablePath) {
    const std::size_t slash = ExecutablePath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? ExecutablePath : ExecutablePath.substr(slash + 1);
    std::string title(name.substr(0, name.find('.')));  // whole name when there is no "."
    for (std::size_t index = 1; index < title.size(); ++index)
        if (title[index] >= 'A' && title[index] <= 'Z') title[index] = static_cast<char>(title[index] - 'A' + 'a');
    return title;
}

std::string ErrorBoxText(std::string_view Message) {
    std::string text(Message);
    // The cast keeps bytes from 0x80 up above "." where char is signed. "Stop!" stays as it is,
    // because "!" sorts before ".".
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

std::u16string_view FirstLine(std::u16string_view Text) {
    // npos is the largest size_t, so min picks whichever break exists, and substr takes the whole
    // text when neither does.
    return Text.substr(0, std::min(Text.find(u'\n'), Text.find(u'\r')));
}

std::string CurrentExceptionMessage() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown error";
    }
}

std::optional<std::string> FailureOf(const std::function<void()>& Handler) {
    try {
        Handler();
    } catch (...) {
        return CurrentExceptionMessage();
    }
    return std::nullopt;
}
