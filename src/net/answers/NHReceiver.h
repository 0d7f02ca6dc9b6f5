#pragma once
// The answer of one server call: the envelope ("code", "msg") and the parsed
// answer for the subclass's own keys.
//
// A subclass reads its keys in one pattern:
//
//   void Parse(const std::string& text) override {
//     NHReceiver::Parse(text);                       // the envelope; throws when unreadable
//     if (text.empty()) { LogManager::LogError("XRsp parse error. text is null. "); return; }
//     try { MJson::Parse(root(), "data", data); } catch (const std::exception& e) { LogManager::LogException(e); }
//   }

#include <cstdint>
#include <memory>
#include <string>

#include "net/answers/NMessage.h"

namespace Client::Framework {

class NHReceiver : public NMessageKey {
 public:
  static constexpr int32_t kSuccessCode = 99999;

  using MJson::Parse;
  // Empty text: nothing. Otherwise the text is parsed and "code" and "msg" are
  // read; a missing key keeps its value. Text that is not a JSON object, or a
  // "code" or "msg" of a kind the readers refuse, throws JsonError and leaves
  // code and msg as they were.
  void Parse(const std::string& text) override;

  bool success() const { return code == kSuccessCode; }
  // The parsed answer (null before the first answer).
  const JsonNode* root() const { return mJsonData.get(); }

  int32_t code = kSuccessCode;
  std::string msg;
  // After a failure: the request's HttpKitRequestState, or -1 without network.
  int32_t state = 0;
  std::shared_ptr<JsonNode> mJsonData;
};

}  // namespace Client::Framework
