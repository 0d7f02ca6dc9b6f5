#include "net/messages/CatalogueSupport.h"

#include <charconv>

#include "base/LogManager.h"
#include "net/messages/ContractMessage.h"

namespace Client::catalogue {

bool Usable(const Framework::NHSender& sent) {
  if (!sent.recevieSuccess()) return false;
  const auto* answer = dynamic_cast<const ContractRsp*>(sent.receiver());
  // A value of the wrong kind ended the reading (logged there): the keys
  // read before it are used, the later ones keep their defaults.
  if (answer && !answer->readWhole())
    LogManager::LogWarning(std::string(answer->ClassName()) + " of " + sent.api() +
                           " was read only in part; the keys read so far are used");
  return true;
}

std::optional<int32_t> Decimal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (*begin == '+') ++begin;
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

}  // namespace Client::catalogue
