#pragma once
// The weekly and all-time rank answers of the rank window. Before an answer
// the lists are empty and there is no own row.

#include <memory>

#include "config/data/ServerRecords.h"

namespace Client {

class GameRankData {
 public:
  std::shared_ptr<WeekRankRsp> weekRank() const { return m_weekRank; }
  void set_weekRank(std::shared_ptr<WeekRankRsp> v) { m_weekRank = std::move(v); }
  std::shared_ptr<AllRankRsp> allRank() const { return m_allRank; }
  void set_allRank(std::shared_ptr<AllRankRsp> v) { m_allRank = std::move(v); }

  RecordList<RankListData> GetAllRankList() const { return m_allRank ? Items(m_allRank->data) : RecordList<RankListData>{}; }
  std::shared_ptr<RankListData> GetMyRankByAll() const { return m_allRank ? m_allRank->myRank : nullptr; }
  RecordList<RankListData> GetWeekRankList() const { return m_weekRank ? Items(m_weekRank->data) : RecordList<RankListData>{}; }
  std::shared_ptr<RankListData> GetMyRankByWeek() const { return m_weekRank ? m_weekRank->myRank : nullptr; }

 private:
  std::shared_ptr<WeekRankRsp> m_weekRank;
  std::shared_ptr<AllRankRsp> m_allRank;
};

}  // namespace Client
