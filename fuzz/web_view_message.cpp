// fuzz-max-len: 262144
// Page messages from a web page: any address the page opens is parsed into
// its scheme, path and arguments, and the payment window's address checks
// take any text; nothing may leave.

#include "support/FuzzHost.h"
#include "account/pay/PayPageText.h"
#include "platform/PluginWebViewMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  Client::PluginWebViewMessage message = Client::PluginWebViewMessage::Parse(text);
  for (const auto& [name, value] : message.args) Client::PayPageText::EscapeScriptString(value);
  Client::PayPageText::AgreementAddress(text);
  Client::PayPageText::SameOrigin(text, "http://127.0.0.1:8080/h5/pay?");
  Client::PayPageText::ScriptCall(text, {text});
  return 0;
}
