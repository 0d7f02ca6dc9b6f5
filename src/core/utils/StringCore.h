#pragma once
// The text operations shared by the two StringUtils classes (the client's and
// the launch layer's). Pure functions: no logging, no shared state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/TextForm.h"

namespace Client::StringCore {

// Standard number syntax: optional blanks around, an optional sign, decimal
// digits; the floating forms also take a decimal point, thousands separators
// in the whole part and an exponent. Out-of-range values fail (nothing).
std::optional<int32_t> ParseInt32(std::string_view s);
std::optional<uint32_t> ParseUInt32(std::string_view s);
std::optional<int64_t> ParseInt64(std::string_view s);
std::optional<uint64_t> ParseUInt64(std::string_view s);
std::optional<float> ParseFloat(std::string_view s);
std::optional<double> ParseDouble(std::string_view s);
// "true" or "false" in any letter case, blanks around allowed.
std::optional<bool> ParseBool(std::string_view s);

// The parts between occurrences of `separator`, appended to `parts`. Empty
// parts count. An empty separator gives the source as the only part.
void Split(std::string_view source, std::string_view separator, std::vector<std::string>& parts);

// Every "%i" replaced by argument i (1-based), from the highest number down.
std::string Format(std::string_view target, const std::vector<TextArg>& args);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

bool IsNumber(std::string_view key);     // ^\d+$
bool IsInt(std::string_view value);      // ^[+-]?\d*$
std::string TransformString(std::string_view s);
bool IsValidTabString(std::string_view s);
std::string RemoveBlankSpace(std::string_view s);
// "#$" -> "<", "$#" -> ">", ' ' -> U+00A0, backslash + 'n' -> line break.
std::string GetTargetStr(std::string_view s);

}  // namespace Client::StringCore
