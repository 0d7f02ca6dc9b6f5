/*
 * Fills numbered placeholders in one pass from left to right, so braces inside an inserted
 * argument are not expanded again.
 */
#include "platform/share/ShareText.h"

namespace Client {

std::string FillShareText(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // Exactly one digit between braces counts, so "{10}" is copied unchanged.
    const bool placeholder =
        pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
        pattern[i + 2] == '}';
    if (!placeholder) {
      out.push_back(pattern[i]);
      continue;
    }
    const size_t index = static_cast<size_t>(pattern[i + 1] - '0');
    if (index < args.size()) out += args[index];
    // Skips the digit and the closing brace; the loop's own step passes the opening one.
    i += 2;
  }
  return out;
}

}  // namespace Client
