// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Server answers: a body read as the answer envelope and as the start-up
// messages' answers, and masked as the request layer masks it before logging.
// An answer reads, or its reader throws the JsonError it promises; nothing
// else may leave, and the masking never fails.

#include "base/LogMask.h"
#include "net/messages/VersionMessages.h"
#include "support/FuzzHost.h"

using Client::Framework::JsonError;
using Client::Framework::LogMask;

namespace {

template <class Answer>
void Read(const std::string& text) {
  try {
    Answer answer;
    answer.Parse(text);
    answer.Parse(text);  // read again in place, as a re-sent request's answer is
  } catch (const JsonError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string text = fuzz::Text(data, size);
  Read<Client::Framework::NHReceiver>(text);
  Read<Client::GetVersionUrlRsp>(text);
  Read<Client::GetVersionRsp>(text);
  Read<Client::GetIDEVersionRsp>(text);
  Read<Client::GetConfigRsp>(text);
  LogMask::Mask(text, LogMask::Kind::Answer);
  LogMask::Mask(text, LogMask::Kind::Request);
  LogMask::MaskedStart(text, LogMask::Kind::Answer, 200);
  LogMask::ClearSecrets();
  return 0;
}
