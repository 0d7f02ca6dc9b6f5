#pragma once
// The texts that the payment page window exchanges with its web page: the
// page address, the script calls back into the page, the purchase agreement
// address and the check that a command came from the payment page itself.
// Stateless; any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::PayPageText {

// The payment page: base + "token=T&productId=P&payPath=/game/pay/create-bill
// &lastPay=%22wx_wap%22,&payList=[%22wx_wap%22,%22alipay_wap%22]", the query
// right after the base. The token is percent-encoded (it stays in the
// address: the page needs it).
std::string PageAddress(std::string_view baseUrl, std::string_view token, std::string_view productId);
// The address with the token's encoded value replaced by "***", for the log.
std::string MaskToken(std::string_view address, std::string_view token);

// Every byte outside the unreserved characters (letters, digits, "-._~") as %XX.
std::string PercentEncode(std::string_view text);

// A text made safe between the single quotes of a script string: backslash,
// quote and line breaks escaped, U+2028 and U+2029 and every other control
// character as \uXXXX.
std::string EscapeScriptString(std::string_view text);
// "encryptCallback('{0}')" with each {i} replaced by the escaped args[i].
std::string ScriptCall(std::string_view pattern, const std::vector<std::string>& args);

// The agreement page from the page's "url" argument: a leading "https" not
// followed by "://" gets it (once); the result must be an absolute https
// address with a host, else nothing.
std::optional<std::string> AgreementAddress(std::string_view url);

// Whether two addresses have the same scheme, host and port (letter case of
// scheme and host ignored, the scheme's default port filled in). Addresses
// that are not absolute http(s) never match.
bool SameOrigin(std::string_view address, std::string_view base);

}  // namespace Client::PayPageText
