#pragma once
// The adventure answers and the records they hold: the section list of the
// chapter map, the level list of a section, the level purchase offer, the
// report of a level run and its rating, the best result of a level, the share
// of players beaten, the ability rank and the rank lists, the life record with
// its learning-card offers and task rewards, the life offers and the unlocking
// of a level. Their requests are in net/messages/AdventureMessages.h.

#include <cstdint>
#include <memory>
#include <string>

#include "net/answers/ContractAnswer.h"

namespace Client {

// ---- records ----

// A section's description.
struct SceneInfoData : ContractData {
  const char* ClassName() const override { return "SceneInfoData"; }
  int32_t ScenesId = 0;
  std::string Secnesname;
  std::string Description;
  int32_t Ordernum = 0;
  int32_t Mapcount = 0;
  std::string Startanimation;
  std::string Resourceurl;
  std::string Addtime;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One section of the chapter map.
struct MySceneData : ContractData {
  const char* ClassName() const override { return "MySceneData"; }
  int32_t Scenesid = 0;
  std::shared_ptr<SceneInfoData> ScenesInfo;
  int32_t Stars = 0;
  int32_t ThroughMapCount = 0;
  bool IsLock = false;
  int32_t Needstars = 0;
  int32_t Version = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One level of a section. Mapid names the level to the server, Mapno is its
// number within the section; Star 0 or below: not passed; Islock 0: open;
// Isfree 1: free; not free with Isbuy 0: its tutorial must be bought;
// an empty Videourl: no tutorial.
struct MapListData : ContractData {
  const char* ClassName() const override { return "MapListData"; }
  int32_t Mapid = 0;
  int32_t Star = 0;
  int32_t Isbuy = 0;
  int32_t Scenesid = 0;
  std::string Maptitle;
  int32_t Mapno = 0;
  int32_t Bestcoderows = 0;
  std::string Rightanswer;
  std::string Videourl;
  int32_t Openstars = 0;
  int32_t Passnum = 0;
  int32_t Islock = 0;
  int32_t Videoprice = 0;
  int32_t Coinprice = 0;
  std::string Maptips;
  int32_t Coins = 0;
  int32_t Difficulty = 0;
  int32_t Isfree = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The purchase offer of one level.
struct OneMapData : ContractData {
  const char* ClassName() const override { return "OneMapData"; }
  int32_t discountCard = 0;
  int32_t productId = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The offer of all remaining levels ("leftMaps" of them) for "discountCard" learning cards.
struct AllMapData : ContractData {
  const char* ClassName() const override { return "AllMapData"; }
  int32_t discount = 0;
  int32_t discountCard = 0;
  int32_t leftMaps = 0;
  int32_t productId = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One row of a rank list.
struct RankListData : ContractData {
  const char* ClassName() const override { return "RankListData"; }
  int32_t Rank = 0;
  int32_t StudentId = 0;
  std::string UserName;
  std::string HeadPhoto;
  int32_t ThroughCount = 0;
  int32_t AbilityValue = 0;
  int32_t AbilityLevel = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One prize item: a REWARDITEMTYPE and its count.
struct PrizedetailData : ContractData {
  const char* ClassName() const override { return "PrizedetailData"; }
  int32_t type = 0;
  int32_t count = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One system prize of the player; Prizedetail is a JSON array of prize items held as text.
struct PrizedetailListData : ContractData {
  const char* ClassName() const override { return "PrizedetailListData"; }
  int32_t Id = 0;
  int32_t Userid = 0;
  std::string Title;
  std::string Prizedetail;
  int32_t Status = 0;  // 0: not collected
  std::string Addtime;
  std::string Gettime;
  std::string Reason;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One learning-card purchase option: "card" cards for "price".
struct UserBuyData : ContractData {
  const char* ClassName() const override { return "UserBuyData"; }
  int32_t disCount = 0;
  int32_t card = 0;
  int32_t price = 0;
  int32_t productId = 0;
  std::string appleId;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// Lives given by the share, invite, binding and review tasks, each a decimal text.
struct UserPrizeData : ContractData {
  const char* ClassName() const override { return "UserPrizeData"; }
  std::optional<std::string> sharePrizeLife;
  std::optional<std::string> invitePrizeLife;
  std::optional<std::string> bindPrizeLife;
  std::optional<std::string> appReviewPrizeLife;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One offer of lives for learning cards.
struct LifeProductData : ContractData {
  const char* ClassName() const override { return "LifeProductData"; }
  int32_t cardCount = 0;
  int32_t lifeCount = 0;
  int32_t productId = 0;
  int32_t disCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// ---- answers ----

// The chapter map's sections and its rules ("rule": one rule per line).
class MyScenesRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "MyScenesRsp"; }
  OptionalList<MySceneData> data;
  std::string rule;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class MyMapListRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "MyMapListRsp"; }
  OptionalList<MapListData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// Both offers from the top level of the answer.
class MapBuyProductRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "MapBuyProductRsp"; }
  std::shared_ptr<AllMapData> allMap;
  std::shared_ptr<OneMapData> oneMap;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class MyAlibityRankRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "MyAlibityRankRsp"; }
  int32_t abilityLevel = 0;
  std::string abilityName;
  int32_t nextAbilityValue = 0;
  int32_t rank = 0;
  int32_t abilityValue = 0;
  std::string nextAbilityName;
  std::string abilityMemo;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The rating of a level run: the stars won, the new life total, the seconds
// until the next life, the coins to add.
class AddThroughRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "AddThroughRsp"; }
  int32_t star = 0;
  int32_t lifeCount = 0;
  int32_t lifeCountDown = 0;
  int32_t codeRows = 0;
  int32_t spendTime = 0;
  int32_t abilityValue = 0;
  int32_t addAbilityValue = 0;
  int32_t addCoin = 0;
  int32_t beatRate = 0;
  int32_t currAbilityValue = 0;
  std::optional<std::string> starScore;
  std::optional<std::string> timeScore;
  std::optional<std::string> abilityScore;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class AllRankRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "AllRankRsp"; }
  OptionalList<RankListData> data;
  std::shared_ptr<RankListData> myRank;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class WeekRankRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "WeekRankRsp"; }
  OptionalList<RankListData> data;
  std::shared_ptr<RankListData> myRank;
  std::string startTime;
  std::string endTime;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class BeatAllRateRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "BeatAllRateRsp"; }
  int32_t rate = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The player's best run of a level (the level-result store also makes empty ones).
class BestThroughResultRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "BestThroughResultRsp"; }
  int32_t abilityValue = 0;
  int32_t beatRate = 0;
  int32_t codeRows = 0;
  int32_t spendTime = 0;
  int32_t star = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The life record: the current lives and learning cards, the seconds until
// the next life, the life ceiling, and the states of the life tasks.
class LifeRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "LifeRsp"; }
  OptionalList<UserBuyData> buy;
  std::shared_ptr<UserPrizeData> prize;
  int32_t inviteCount = 0;
  int32_t inviteState = 0;
  int32_t lifeCount = 0;
  int32_t shareState = 0;
  int32_t useCount = 0;
  int32_t lifeCountDown = 0;
  int32_t maxLifeCount = 0;
  int32_t reviewStatus = 0;
  int32_t learningCard = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class LifeProductRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "LifeProductRsp"; }
  OptionalList<LifeProductData> lifeProduct;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The unlocked level's map id and the new coin total.
class UnLockMapRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "UnLockMapRsp"; }
  int32_t mapId = 0;
  int32_t coinCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

}  // namespace Client
