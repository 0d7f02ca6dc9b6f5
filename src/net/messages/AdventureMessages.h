#pragma once
// The adventure messages: the section list of the chapter map, the level list
// of a section, the level purchase offer, the report of a level run and its
// rating, the best result of a level, the share of players beaten, the ability
// rank and the rank lists, the life record with its learning-card offers and
// task rewards, the life offers and the unlocking of a level. Every request is
// a POST with a URL-encoded form (own fields, then the default fields). Their
// answers and the records these hold are in net/answers/AdventureAnswers.h.

#include <cstdint>
#include <memory>
#include <string>

#include "net/answers/AdventureAnswers.h"
#include "net/messages/ContractMessage.h"

namespace Client {

// ---- requests ----

class MyScenesReq : public ContractReq<MyScenesRsp> {
 public:
  MyScenesReq() : ContractReq("/user/myScenes", 0) {}
};

// scenesId: the section number as decimal text.
class MyMapListReq : public ContractReq<MyMapListRsp> {
 public:
  explicit MyMapListReq(std::string scenesId) : ContractReq("/user/myMapList", 0, {{"scenesId", std::move(scenesId)}}) {}
  const std::string& mScenesId() const { return TextAt(0); }
};

class MapBuyProductReq : public ContractReq<MapBuyProductRsp> {
 public:
  MapBuyProductReq() : ContractReq("/product/mapBuyProduct", 2) {}
};

class MyAlibityRankReq : public ContractReq<MyAlibityRankRsp> {
 public:
  MyAlibityRankReq() : ContractReq("/user/myAlibityRank", 2) {}
};

// A level run: section, level, the program text, 1 won / 0 failed, the
// program's lines, the right count and the editing seconds.
class AddThroughReq : public ContractReq<AddThroughRsp> {
 public:
  AddThroughReq(int32_t scenesId, int32_t mapNo, std::string answer, int32_t isPass, int32_t answerCount,
                int32_t rightCount, int64_t spendTime)
      : ContractReq("/user/addThrough", 0,
                    {{"scenesId", scenesId},
                     {"mapNo", mapNo},
                     {"answer", std::move(answer)},
                     {"isPass", isPass},
                     {"answerCount", answerCount},
                     {"rightCount", rightCount},
                     {"spendTime", spendTime}}) {}
  int32_t mScenesId() const { return IntAt(0); }
  int32_t mMapNo() const { return IntAt(1); }
  const std::string& mAnswer() const { return TextAt(2); }
  int32_t mIsPass() const { return IntAt(3); }
  int32_t mAnswerCount() const { return IntAt(4); }
  int32_t mRightCount() const { return IntAt(5); }
  int64_t mSpendTime() const { return LongAt(6); }
};

class AllRankReq : public ContractReq<AllRankRsp> {
 public:
  AllRankReq() : ContractReq("/user/allRank", 2) {}
};

class BeatAllRateReq : public ContractReq<BeatAllRateRsp> {
 public:
  BeatAllRateReq() : ContractReq("/user/beatAllRate", 0) {}
};

class BestThroughResultReq : public ContractReq<BestThroughResultRsp> {
 public:
  explicit BestThroughResultReq(int32_t mapId) : ContractReq("/user/bestThroughResult", 2, {{"mapId", mapId}}) {}
  int32_t mMapId() const { return IntAt(0); }
};

class LifeReq : public ContractReq<LifeRsp> {
 public:
  LifeReq() : ContractReq("/user/life", 0) {}
};

class LifeProductReq : public ContractReq<LifeProductRsp> {
 public:
  LifeProductReq() : ContractReq("/product/lifeProduct", 2) {}
};

// The kind (an UNLOCKMAPTYPE) and the map id as decimal texts; the helping
// friend's invite id, empty for the other kinds.
class UnLockMapReq : public ContractReq<UnLockMapRsp> {
 public:
  UnLockMapReq(std::string unLockType, std::string mapId, std::string inviteId)
      : ContractReq("/user/unLockMap", 2,
                    {{"unLockType", std::move(unLockType)}, {"mapId", std::move(mapId)}, {"inviteId", std::move(inviteId)}}) {}
  const std::string& mUnLockType() const { return TextAt(0); }
  const std::string& mMapId() const { return TextAt(1); }
  const std::string& mInviteId() const { return TextAt(2); }
};

class WeekRankReq : public ContractReq<WeekRankRsp> {
 public:
  WeekRankReq() : ContractReq("/user/weekRank", 2) {}
};

}  // namespace Client
