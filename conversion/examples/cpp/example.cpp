// SPDX-License-Identifier: MIT
// base50 from C++: the exact rules as results, and the total rules that give every text a code.
#include <base50/base50.hpp>
#include <iostream>
#include <string>
#include <string_view>

int main() {
    for (const std::string_view number : {"885", "39062500000000"}) {
        char code[base50::kResultRoom];
        const base50::Result result = base50::Convert(base50::Direction::Encode, base50::RuleSet::Exact, number, code);
        if (result.ok())
            std::cout << number << " -> " << std::string_view(code, result.length) << '\n';
        else
            std::cout << number << ": " << base50::Message(result.status, number, base50::TextEncoding::Utf8) << '\n';
    }
    std::cout << "12a -> " << base50::EncodeNumberText("12a") << '\n';
}
