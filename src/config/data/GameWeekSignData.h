#pragma once
// The weekly sign-in answer and its prizes by day (1..7).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "config/data/ServerRecords.h"

namespace Client {

class GameWeekSignData {
 public:
  using PrizeList = RecordList<PrizedetailData>;

  std::shared_ptr<UserSignRsp> UserSign() const { return m_UserSign; }
  // Reads the day prizes, then stores the answer.
  void set_UserSign(std::shared_ptr<UserSignRsp> value);

  int32_t GetId() const { return CurrenId; }
  int32_t GetDay() const { return CurrenDay; }
  int32_t GetWeekDataCount() const { return static_cast<int32_t>(WeekDataDic.size()); }
  // The day's prizes, or null for a day without entry or without prizes.
  std::shared_ptr<PrizeList> GetWeekSignPrizeDataByDay(int32_t day) const;

  std::map<int32_t, std::shared_ptr<PrizeList>> WeekDataDic;
  int32_t CurrenDay = -1;
  int32_t CurrenId = -1;

 private:
  void ParseData(const UserSignRsp& answer);
  // Null for an absent, empty or unreadable text (the last is logged).
  static std::shared_ptr<PrizeList> JsonParse(const std::optional<std::string>& jsonStr);

  std::shared_ptr<UserSignRsp> m_UserSign;
};

}  // namespace Client
