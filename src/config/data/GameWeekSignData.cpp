/*
 * Turns a weekly sign-in answer into prize lists keyed by day. The setter parses the answer before
 * it keeps the pointer, and each parse rebuilds the map from nothing, so prizes of an earlier week
 * do not linger. The getters then read only the parsed values.
 */
#include "config/data/GameWeekSignData.h"

#include "base/LogManager.h"
#include "base/UJson.h"

namespace Client {

// A null answer skips the parse: the map, day and week id keep their former values.
void GameWeekSignData::set_UserSign(std::shared_ptr<UserSignRsp> value) {
  if (value) ParseData(*value);
  m_UserSign = std::move(value);
}

void GameWeekSignData::ParseData(const UserSignRsp& answer) {
  WeekDataDic.clear();
  CurrenDay = answer.days;
  if (!answer.weekSign) {
    // An answer without its week: no prizes, no week id.
    CurrenId = -1;
    return;
  }
  const WeekSignData& w = *answer.weekSign;
  CurrenId = w.Id;
  const std::optional<std::string>* days[] = {&w.Day1prize, &w.Day2prize, &w.Day3prize, &w.Day4prize,
                                              &w.Day5prize, &w.Day6prize, &w.Day7prize};
  // Every day gets a key, with null for an absent or unreadable text, so the count is 7 even when
  // some days have no prizes.
  for (int32_t d = 1; d <= 7; ++d) WeekDataDic[d] = JsonParse(*days[d - 1]);
}

std::shared_ptr<GameWeekSignData::PrizeList> GameWeekSignData::JsonParse(const std::optional<std::string>& jsonStr) {
  if (!jsonStr || jsonStr->empty()) return nullptr;
  try {
    Framework::JsonNode node = Framework::UJson::ToObject(*jsonStr);
    auto list = std::make_shared<PrizeList>();
    MJson::ParseArray(Framework::UJson::AsNode(node), *list);
    return list;
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("week sign-in prizes could not be read: ") + e.what());
    return nullptr;
  }
}

std::shared_ptr<GameWeekSignData::PrizeList> GameWeekSignData::GetWeekSignPrizeDataByDay(int32_t day) const {
  auto it = WeekDataDic.find(day);
  return it == WeekDataDic.end() ? nullptr : it->second;
}

}  // namespace Client
