#pragma once
// Keeps passwords and tokens out of the logs. Before a request text, an answer
// body or a failure text is logged, the values of its secret keys are masked:
// in JSON texts the value of such a key, in forms and URL queries the value of
// such a field. A value once masked (and every value registered by hand, such
// as a session token) is a known secret from then on (LogText's list): it is
// masked in every engine log line, whoever writes it. Thread-safe.
//
// Secret keys: any name containing "password" or "token" (any letter case),
// and "checkCode", "passwordCode", "mobileCode", "access_token", "openid",
// "unionid", "wxToken", "mobileToken", "ticket" (the QR login's ticket) and
// "tourist" (the visitor token); in requests also "code" (answers keep
// their envelope's "code" readable).

#include <string>
#include <string_view>

namespace Client::Framework {

class LogMask {
 public:
  enum class Kind { Request, Answer };
  static constexpr const char* kMask = "***";

  static bool IsSecretKey(std::string_view key, Kind kind);
  // The text with its secret values masked; a JSON text keeps its shape.
  static std::string Mask(const std::string& text, Kind kind);
  // At most maxChars of the masked text (the start of a long body).
  static std::string MaskedStart(const std::string& text, Kind kind, size_t maxChars);

  // Masks this value in every later log line (values shorter than 6
  // characters are refused: they would mask ordinary words and numbers).
  static void RegisterSecret(const std::string& value);
  static std::string MaskSecrets(const std::string& text);
  static void ClearSecrets();
};

}  // namespace Client::Framework
