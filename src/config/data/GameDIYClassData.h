/*
 * Holds the server answers about works as shared pointers, each null until its setter is called. A
 * setter only swaps the pointer and posts no message. The lookups search the popular rank, the new
 * works rank and my works, and return records inside those answers, so a record fetched before an
 * answer is replaced belongs to the old one.
 */
#pragma once
// The works community lists and ranks.

#include <cstdint>
#include <memory>

#include "config/data/ServerRecords.h"

namespace Client {

class GameDIYClassData {
 public:
// The getter gives a reference to the member, which shows the new answer after a set; copy the
// pointer to keep the old one. A type with a comma, such as a map, would be split into two macro
// arguments.
#define MIRVEX_DIY_PROPERTY(Type, Name, field) \
  const std::shared_ptr<Type>& Name() const { return field; } \
  void set_##Name(std::shared_ptr<Type> v) { field = std::move(v); }
  MIRVEX_DIY_PROPERTY(GetConfigData, configData, m_ConfigData)
  MIRVEX_DIY_PROPERTY(RecordList<WCBannerListData>, BannerData, m_BannerData)
  MIRVEX_DIY_PROPERTY(RecordList<WorkInfoData>, PopularListData, m_popularList)
  MIRVEX_DIY_PROPERTY(RecordList<WorkInfoData>, TopNewListData, m_TopNewList)
  MIRVEX_DIY_PROPERTY(RecordList<WorkInfoData>, TopPraiseRankListData, m_TopPraiseRankList)
  MIRVEX_DIY_PROPERTY(PopularRankRsp, PopularRankData, m_popularRank)
  MIRVEX_DIY_PROPERTY(NewWorksRsp, NewWorksRankData, m_NewWorksRank)
  MIRVEX_DIY_PROPERTY(Client::PopularStarData, PopularStarData, m_PopularStar)
  MIRVEX_DIY_PROPERTY(CreationListRsp, CreationListData, m_CreationList)
  MIRVEX_DIY_PROPERTY(MyWorksRsp, MyWorksData, m_MyWorksRsp)
#undef MIRVEX_DIY_PROPERTY

  std::shared_ptr<DIYRankListData> GetPopularRandData(int32_t studendId) const;
  std::shared_ptr<DIYRankListData> GetNewWorksRankData(int32_t studendId) const;
  // Marks the entry praised and counts the praise; nothing without a match.
  void AddPraiseByPopular(int32_t studendId);
  void AddPraiseByNewWorks(int32_t studendId);
  std::shared_ptr<DIYRankListData> GetMyWorksData(int32_t workId) const;
  // WorksId of the last of my works; -1 without any.
  int32_t GetMyWorksMinWorkId() const;

 private:
  std::shared_ptr<GetConfigData> m_ConfigData;
  std::shared_ptr<RecordList<WCBannerListData>> m_BannerData;
  std::shared_ptr<RecordList<WorkInfoData>> m_popularList;
  std::shared_ptr<RecordList<WorkInfoData>> m_TopNewList;
  std::shared_ptr<RecordList<WorkInfoData>> m_TopPraiseRankList;
  std::shared_ptr<PopularRankRsp> m_popularRank;
  std::shared_ptr<NewWorksRsp> m_NewWorksRank;
  // Client:: is needed because, inside the class, the plain name means the getter made by the
  // macro.
  std::shared_ptr<Client::PopularStarData> m_PopularStar;
  std::shared_ptr<CreationListRsp> m_CreationList;
  std::shared_ptr<MyWorksRsp> m_MyWorksRsp;
};

}  // namespace Client
