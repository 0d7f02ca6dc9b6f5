#include "config/data/DataRecord.h"

#include <exception>

#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "engine/kits/AnalyticsKit.h"

namespace Client {

namespace {

// The attribute key a code takes from its first parameter; null for codes without.
const char* AttributeKey(DATA_RECORD_TYPE code) {
  // The cases are raw enum numbers, so renumbering DATA_RECORD_TYPE would silently attach keys to
  // other events. Codes that share a key, such as 49 to 51, are told apart by their event id.
  switch (static_cast<int>(code)) {
    case 49:
    case 50:
    case 51:
      return "BuyTypeByPrice";
    case 52:
      return "BuyCardCount";
    case 68:
      return "ExchangeLifeByCard";
    case 76:
      return "InviteNum";
    case 77:
      return "SuccInviteNum";
    case 81:
      return "ClickPlayerHead";
    case 85:
      return "BeClickPlayerHead";
    case 88:
      return "musicSwitchState";
    case 89:
      return "soundSwitchState";
    case 97:
      return "ChapterNo";
    case 98:
    case 99:
      return "ClickLevel";
    case 123:
      return "guide_id";
    default:
      return nullptr;
  }
}

void Send(const std::string& id, const std::map<std::string, std::string>& attributes) {
  // Codes without attributes go through the overload that takes the id alone.
  if (attributes.empty())
    engine::AnalyticsKit::Event(id);
  else
    engine::AnalyticsKit::Event(id, attributes);
}

std::string Lower(std::string s) {
  // Changes only ASCII letters, so the ids do not depend on the device's locale.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::map<std::string, std::string>& DataRecord::dic() {
  // One map for the whole program, created on first use and without a lock; a caller must finish
  // with it before the next event call clears it.
  static std::map<std::string, std::string> d;
  return d;
}

// The id is derived from the enumerator's name, so renaming an enumerator also changes the
// reported event.
std::string DataRecord::EventId(DATA_RECORD_TYPE code) { return Lower(DataRecordTypeName(code)); }

std::string DataRecord::ItemName(REWARDITEMTYPE item) {
  switch (item) {
    case REWARDITEMTYPE::COIN:
      return "coin";
    case REWARDITEMTYPE::LIFE:
      return "life";
    case REWARDITEMTYPE::LEARNCARD:
      return "learncard";
    case REWARDITEMTYPE::TUTORIAL:
      return "tutorial";
  }
  // An item value outside the enumeration is reported as its number.
  return std::to_string(static_cast<int>(item));
}

void DataRecord::RecordParameterEvent(DATA_RECORD_TYPE code, const std::vector<std::string>* parameters) {
  try {
    auto& attributes = dic();
    attributes.clear();
    // Without parameters no event goes out at all; RecordEvent(code) is the call for an event that
    // has none.
    if (!parameters || parameters->empty()) return;
    // Code 44 is the one that reads two parameters: {"Ann", "Bo"} gives FixNameBefore=Ann and
    // FixNameAfter=Bo, while {"Ann"} gives the first alone.
    if (static_cast<int>(code) == 44) {
      attributes["FixNameBefore"] = (*parameters)[0];
      if (parameters->size() > 1) attributes["FixNameAfter"] = (*parameters)[1];
    } else if (const char* key = AttributeKey(code)) {
      // Parameters after the first are ignored here. A code without a key leaves the map empty and
      // is sent as a bare id.
      attributes[key] = (*parameters)[0];
    }
    Send(EventId(code), attributes);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

void DataRecord::RecordEvent(DATA_RECORD_TYPE code) {
  try {
    dic().clear();
    engine::AnalyticsKit::Event(EventId(code));
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

void DataRecord::RecordChapterEvent(DATA_RECORD_TYPE code, const std::string& chapter, const std::string& levelId,
                                    int star) {
  try {
    auto& attributes = dic();
    attributes.clear();
    if (!chapter.empty()) attributes["chapterId"] = chapter;
    if (!levelId.empty()) attributes["levelId"] = levelId;
    // A star of 0 is a real result and is sent: chapter "2", no level and 0 stars give chapterId=2
    // and star=0.
    if (star != -1) attributes["star"] = std::to_string(star);
    Send(EventId(code), attributes);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

void DataRecord::SetUserLevel(int level) {
  // Level 0 is passed on; negative levels are dropped.
  if (level >= 0) engine::AnalyticsKit::SetUserLevel(level);
}

void DataRecord::StartLevel(const std::string& level) {
  if (!level.empty()) engine::AnalyticsKit::StartLevel(level);
}

void DataRecord::FinishLevel(const std::string& level) {
  if (!level.empty()) engine::AnalyticsKit::FinishLevel(level);
}

void DataRecord::FailLevel(const std::string& level) {
  if (!level.empty()) engine::AnalyticsKit::FailLevel(level);
}

void DataRecord::Pay(double cash, int source, double coin) { engine::AnalyticsKit::Pay(cash, source, coin); }

void DataRecord::Pay(double cash, int source, const std::string& item, int amount, double price) {
  engine::AnalyticsKit::Pay(cash, source, item, amount, price);
}

void DataRecord::Buy(REWARDITEMTYPE item, int amount, double price) {
  engine::AnalyticsKit::Buy(ItemName(item), amount, price);
}

void DataRecord::Use(REWARDITEMTYPE item, int amount, double price) {
  engine::AnalyticsKit::Use(ItemName(item), amount, price);
}

void DataRecord::Bonus(double coin, int source) { engine::AnalyticsKit::Bonus(coin, source); }

void DataRecord::Bonus(REWARDITEMTYPE item, int amount, double price, int source) {
  engine::AnalyticsKit::Bonus(ItemName(item), amount, price, source);
}

void DataRecord::ProfileSignIn() {
  const LoginSession& session = LoginSession::Current();
  if (session.UserId().empty()) return;
  engine::AnalyticsKit::ProfileSignIn(session.UserId(), PlayerLoginTypeName(session.Kind()));
}

void DataRecord::ProfileSignOff() { engine::AnalyticsKit::ProfileSignOff(); }

}  // namespace Client
