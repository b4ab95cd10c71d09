// SPDX-License-Identifier: MIT
// Convert: a whole single-byte text by either rule set.
#include "batch.hpp"
#include "conversion.hpp"
#include "decimal_text.h"
#include "exact_rules.h"

namespace base50_internal {

Result Convert(Direction Way, RuleSet Rules, std::string_view Text, char* Out) noexcept {
    if (Rules == RuleSet::Total)
        return Way == Direction::Encode ? EncodeNumberTextTo(Text, Out) : DecodeCodeTextTo(Text, Out);
    std::uint64_t value = 0;
    if (Way == Direction::Encode && PlainNumberValue(Text, value)) {
        EncodeValueTo(value, Out);
        return {BASE50_OK, CodeLength};
    }
    if (Way == Direction::Decode && PlainCodeValue(Text, value))
        return {BASE50_OK, static_cast<std::size_t>(detail::WriteDecimal(value, Out) - Out)};
    PieceReader reader(Way, Rules);
    reader.Read(Text);
    return reader.Finish(Out);
}

}  // namespace base50_internal
