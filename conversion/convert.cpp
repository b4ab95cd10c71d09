// SPDX-License-Identifier: MIT
// Convert: a whole single-byte text by either rule set.
#include "conversion.hpp"
#include "exact_rules.h"

namespace base50_internal {

Result Convert(Direction Way, RuleSet Rules, std::string_view Text, char* Out) noexcept {
    if (Rules == RuleSet::Total)
        return Way == Direction::Encode ? EncodeNumberTextTo(Text, Out) : DecodeCodeTextTo(Text, Out);
    std::uint64_t value = 0;
    const base50_status status = ReadExact(Way, Text, value);
    return status == BASE50_OK ? WriteExactResult(Way, value, Out) : Result{status, 0};
}

}  // namespace base50_internal
