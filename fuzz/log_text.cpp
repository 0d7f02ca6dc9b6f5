// fuzz-max-len: 65536
// Texts that reach the log files: whatever a server, a record or a player put in
// a line, no registered secret and no value of a secret key comes out of the masking.
// The input is a secret, then the line ("\n#--\n" between).

#include <cstdlib>

#include "support/FuzzHost.h"
#include <nlohmann/json.hpp>

#include "base/LogText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Split(fuzz::Text(data, size), 2);
  const std::string& secret = parts[0];
  const std::string& line = parts[1];
  LogText::Redact(line);
  // A secret of a few ordinary characters, with no star (the mask itself) in it.
  const bool checkable = secret.size() >= 4 && secret.find('*') == std::string::npos;
  if (!checkable) return 0;
  LogText::RegisterSecret(secret);
  const std::string masked = LogText::Redact(line + secret + " " + line);
  LogText::ClearSecrets();
  if (masked.find(secret) != std::string::npos) std::abort();
  // The value of a secret key, written as a JSON record writes it, is masked whole.
  const std::string value = nlohmann::json(secret).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (LogText::Redact("{\"userToken\":" + value + ",\"x\":1}") != "{\"userToken\":\"***\",\"x\":1}") std::abort();
  return 0;
}
