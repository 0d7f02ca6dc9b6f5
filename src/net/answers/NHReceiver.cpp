#include "net/answers/NHReceiver.h"

#include "base/UJson.h"

namespace Client::Framework {

void NHReceiver::Parse(const std::string& text) {
  if (text.empty()) return;
  auto root = std::make_shared<JsonNode>(UJson::ToObject(text));
  if (!root->is_object()) throw JsonError(std::string("the answer is a JSON ") + root->type_name() + ", not an object");
  // Both keys are read before either is stored: a refused "msg" leaves the code as it was.
  int32_t newCode = code;
  std::string newMsg = msg;
  MJson::Parse(root.get(), kCodeKey, newCode);
  MJson::Parse(root.get(), kMsgKey, newMsg);
  mJsonData = std::move(root);
  code = newCode;
  msg = std::move(newMsg);
}

}  // namespace Client::Framework
