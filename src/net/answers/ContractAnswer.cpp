/*
 * Runs the key reading of answers and records under a guard, so that a refused value among their
 * own keys is logged and not thrown at the caller.
 */
#include "net/answers/ContractAnswer.h"

#include "base/LogManager.h"

namespace Client {

void ContractRsp::Parse(const std::string& text) {
  NHReceiver::Parse(text);
  if (text.empty()) {
    LogManager::LogError(std::string(ClassName()) + " parse error. text is null. ");
    return;
  }
  Parse(root());
}

void ContractRsp::Parse(const JsonNode* jd) {
  // Cleared first, so that a reading that throws partway cannot keep the true of an earlier one.
  m_readWhole = false;
  try {
    ReadKeys(jd);
    m_readWhole = true;
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

void ContractData::Parse(const JsonNode* jd) {
  MJson::ReadRecord(ClassName(), jd, [&] { ReadKeys(jd); });
}

}  // namespace Client
