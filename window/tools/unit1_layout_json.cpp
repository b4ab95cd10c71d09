// SPDX-License-Identifier: MIT
// Prints the window's stored layout as JSON, for the page, which lays its window out from the
// same numbers and texts. Text is written as ASCII, with \u escapes for anything else.
#include <cstdio>
#include <string>
#include <string_view>

#include "Unit1Layout.h"
#include "text_encoding.hpp"

namespace {

// Builds one JSON object in a string from the constants of the window's layout and writes it to
// standard output in a single call. main() adds the form's values and then one entry for each
// control, using the helpers here for texts, colours and fonts.
std::string Quoted(std::string_view windows1252) {
    std::string json = "\"";
    for (const char16_t unit : base50_internal::FromWindows1252(windows1252)) {
        if (unit == u'"' || unit == u'\\') {
            json += '\\';
            json += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            json += static_cast<char>(unit);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
            json += escape;
        }
    }
    return json + "\"";
}

std::string Colour(TColor colour) {
    return "[" + std::to_string(colour.Red) + ", " + std::to_string(colour.Green) + ", " + std::to_string(colour.Blue) +
           "]";
}

// A font without a colour of its own is written with null, so a reader has to expect either that
// or an array of three numbers.
std::string Font(const TFont& font) {
    return "{\"height\": " + std::to_string(font.Height) + ", \"bold\": " + (font.Bold ? "true" : "false") +
           ", \"color\": " + (font.Color ? Colour(*font.Color) : "null") + "}";
}

}  // namespace

int main() {
    std::string json = "{\n  \"caption\": " + Quoted(kForm1Caption) +
                       ",\n  \"clientWidth\": " + std::to_string(kForm1ClientWidth) +
                       ",\n  \"clientHeight\": " + std::to_string(kForm1ClientHeight) +
                       ",\n  \"color\": " + Colour(kForm1Color) + ",\n  \"controls\": [";
    // Becomes a comma after the first control, so no comma follows the last one, which JSON would
    // not allow.
    const char* separator = "\n";
    for (const TControlLayout& control : kForm1Controls) {
        const TBounds& bounds = control.Bounds;
        json += separator;
        // A control that stores no font gets the form's font written out in full, so the reader
        // needs no fallback rule.
        json += "    {\"name\": " + Quoted(control.Name) + ", \"left\": " + std::to_string(bounds.Left) +
                ", \"top\": " + std::to_string(bounds.Top) + ", \"width\": " + std::to_string(bounds.Width) +
                ", \"height\": " + std::to_string(bounds.Height) + ", \"text\": " + Quoted(control.Text) +
                ", \"tabOrder\": " + std::to_string(control.TabOrder) +
                ", \"font\": " + Font(control.Font != nullptr ? *control.Font : kForm1Font) + "}";
        separator = ",\n";
    }
    json += "\n  ]\n}\n";
    // fputs returns a negative value on failure, which becomes exit status 1 for the caller.
    return std::fputs(json.c_str(), stdout) < 0 ? 1 : 0;
}
