/*
 * Searches the stored rank and works answers by student or work id and changes the found record in
 * place. Both rank lookups share one linear search, and the praise calls pass its result, which
 * may be null, straight to the helper. The lookups hand out the stored record itself, not a copy.
 */
#include "config/data/GameDIYClassData.h"

namespace Client {

namespace {

template <class Rsp>
std::shared_ptr<DIYRankListData> ByStudent(const std::shared_ptr<Rsp>& answer, int32_t studentId) {
  if (!answer) return nullptr;
  for (auto& e : Items(answer->data))
    if (e && e->StudentId == studentId) return e;
  return nullptr;
}

void Praise(const std::shared_ptr<DIYRankListData>& entry) {
  if (!entry) return;
  // Changes the shared record, so 4 praises read as 5 on the next lookup, without a new answer.
  entry->IsPraise = 1;
  entry->PraiseCount += 1;
}

}  // namespace

std::shared_ptr<DIYRankListData> GameDIYClassData::GetPopularRandData(int32_t studendId) const {
  return ByStudent(m_popularRank, studendId);
}

std::shared_ptr<DIYRankListData> GameDIYClassData::GetNewWorksRankData(int32_t studendId) const {
  return ByStudent(m_NewWorksRank, studendId);
}

void GameDIYClassData::AddPraiseByPopular(int32_t studendId) { Praise(GetPopularRandData(studendId)); }

void GameDIYClassData::AddPraiseByNewWorks(int32_t studendId) { Praise(GetNewWorksRankData(studendId)); }

std::shared_ptr<DIYRankListData> GameDIYClassData::GetMyWorksData(int32_t workId) const {
  if (!m_MyWorksRsp) return nullptr;
  for (auto& e : Items(m_MyWorksRsp->data))
    if (e && e->WorksId == workId) return e;
  return nullptr;
}

int32_t GameDIYClassData::GetMyWorksMinWorkId() const {
  if (!m_MyWorksRsp) return -1;
  const RecordList<DIYRankListData>& works = Items(m_MyWorksRsp->data);
  // Looks at the last entry only: ids 30, 20, 10 give 10, which is the smallest only while the
  // list runs downwards.
  if (works.empty() || !works.back()) return -1;
  return works.back()->WorksId;
}

}  // namespace Client
