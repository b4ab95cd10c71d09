// SPDX-License-Identifier: MIT
// base50 from C++: the exact rules as results, and the total rules that give every text a code.
#include <base50/base50.hpp>
#include <iostream>
#include <string_view>

int main() {
    for (const std::string_view number : {"885", "39062500000000"}) {
        const base50::TextResult code = base50::Encode(number);
        if (code)
            std::cout << number << " -> " << code.view() << '\n';
        else
            std::cout << number << ": " << base50::Message(code.status(), number) << '\n';
    }
    std::cout << "12a -> " << base50::EncodeNumberText("12a").view() << '\n';
    std::cout << "000J@WZœ -> " << base50::DecodeValue("000J@WZœ").value << '\n';
}
