#include "net/answers/AdventureAnswers.h"

namespace Client {

// ---- records ----

void SceneInfoData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "ScenesId", ScenesId);
  MJson::Parse(jd, "Secnesname", Secnesname);
  MJson::Parse(jd, "Description", Description);
  MJson::Parse(jd, "Ordernum", Ordernum);
  MJson::Parse(jd, "Mapcount", Mapcount);
  MJson::Parse(jd, "Startanimation", Startanimation);
  MJson::Parse(jd, "Resourceurl", Resourceurl);
  MJson::Parse(jd, "Addtime", Addtime);
}

void MySceneData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "Scenesid", Scenesid);
  MJson::Parse(jd, "ScenesInfo", ScenesInfo);
  MJson::Parse(jd, "Stars", Stars);
  MJson::Parse(jd, "ThroughMapCount", ThroughMapCount);
  MJson::Parse(jd, "IsLock", IsLock);
  MJson::Parse(jd, "Needstars", Needstars);
  MJson::Parse(jd, "Version", Version);
}

void MapListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "Mapid", Mapid);
  MJson::Parse(jd, "Star", Star);
  MJson::Parse(jd, "Isbuy", Isbuy);
  MJson::Parse(jd, "Scenesid", Scenesid);
  MJson::Parse(jd, "Maptitle", Maptitle);
  MJson::Parse(jd, "Mapno", Mapno);
  MJson::Parse(jd, "Bestcoderows", Bestcoderows);
  MJson::Parse(jd, "Rightanswer", Rightanswer);
  MJson::Parse(jd, "Videourl", Videourl);
  MJson::Parse(jd, "Openstars", Openstars);
  MJson::Parse(jd, "Passnum", Passnum);
  MJson::Parse(jd, "Islock", Islock);
  MJson::Parse(jd, "Videoprice", Videoprice);
  MJson::Parse(jd, "Coinprice", Coinprice);
  MJson::Parse(jd, "Maptips", Maptips);
  MJson::Parse(jd, "Coins", Coins);
  MJson::Parse(jd, "Difficulty", Difficulty);
  MJson::Parse(jd, "Isfree", Isfree);
}

void OneMapData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "discountCard", discountCard);
  MJson::Parse(jd, "productId", productId);
}

void AllMapData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "discount", discount);
  MJson::Parse(jd, "discountCard", discountCard);
  MJson::Parse(jd, "leftMaps", leftMaps);
  MJson::Parse(jd, "productId", productId);
}

void RankListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "Rank", Rank);
  MJson::Parse(jd, "StudentId", StudentId);
  MJson::Parse(jd, "UserName", UserName);
  MJson::Parse(jd, "HeadPhoto", HeadPhoto);
  MJson::Parse(jd, "ThroughCount", ThroughCount);
  MJson::Parse(jd, "AbilityValue", AbilityValue);
  MJson::Parse(jd, "AbilityLevel", AbilityLevel);
}

void PrizedetailData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "type", type);
  MJson::Parse(jd, "count", count);
}

void PrizedetailListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "Id", Id);
  MJson::Parse(jd, "Userid", Userid);
  MJson::Parse(jd, "Title", Title);
  MJson::Parse(jd, "Prizedetail", Prizedetail);
  MJson::Parse(jd, "Status", Status);
  MJson::Parse(jd, "Addtime", Addtime);
  MJson::Parse(jd, "Gettime", Gettime);
  MJson::Parse(jd, "Reason", Reason);
}

void UserBuyData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "disCount", disCount);
  MJson::Parse(jd, "card", card);
  MJson::Parse(jd, "price", price);
  MJson::Parse(jd, "productId", productId);
  MJson::Parse(jd, "appleId", appleId);
}

void UserPrizeData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "sharePrizeLife", sharePrizeLife);
  MJson::Parse(jd, "invitePrizeLife", invitePrizeLife);
  MJson::Parse(jd, "bindPrizeLife", bindPrizeLife);
  MJson::Parse(jd, "appReviewPrizeLife", appReviewPrizeLife);
}

void LifeProductData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "cardCount", cardCount);
  MJson::Parse(jd, "lifeCount", lifeCount);
  MJson::Parse(jd, "productId", productId);
  MJson::Parse(jd, "disCount", disCount);
}

// ---- answers ----

void MyScenesRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "data", data);
  MJson::Parse(jd, "rule", rule);
}

void MyMapListRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void MapBuyProductRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "allMap", allMap);
  MJson::Parse(jd, "oneMap", oneMap);
}

void MyAlibityRankRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "abilityLevel", abilityLevel);
  MJson::Parse(jd, "abilityName", abilityName);
  MJson::Parse(jd, "nextAbilityValue", nextAbilityValue);
  MJson::Parse(jd, "rank", rank);
  MJson::Parse(jd, "abilityValue", abilityValue);
  MJson::Parse(jd, "nextAbilityName", nextAbilityName);
  MJson::Parse(jd, "abilityMemo", abilityMemo);
}

void AddThroughRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "star", star);
  MJson::Parse(jd, "lifeCount", lifeCount);
  MJson::Parse(jd, "lifeCountDown", lifeCountDown);
  MJson::Parse(jd, "codeRows", codeRows);
  MJson::Parse(jd, "spendTime", spendTime);
  MJson::Parse(jd, "abilityValue", abilityValue);
  MJson::Parse(jd, "addAbilityValue", addAbilityValue);
  MJson::Parse(jd, "addCoin", addCoin);
  MJson::Parse(jd, "beatRate", beatRate);
  MJson::Parse(jd, "currAbilityValue", currAbilityValue);
  MJson::Parse(jd, "starScore", starScore);
  MJson::Parse(jd, "timeScore", timeScore);
  MJson::Parse(jd, "abilityScore", abilityScore);
}

void AllRankRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "data", data);
  MJson::Parse(jd, "myRank", myRank);
}

void WeekRankRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "data", data);
  MJson::Parse(jd, "myRank", myRank);
  MJson::Parse(jd, "startTime", startTime);
  MJson::Parse(jd, "endTime", endTime);
}

void BeatAllRateRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "rate", rate); }

void BestThroughResultRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "abilityValue", abilityValue);
  MJson::Parse(jd, "beatRate", beatRate);
  MJson::Parse(jd, "codeRows", codeRows);
  MJson::Parse(jd, "spendTime", spendTime);
  MJson::Parse(jd, "star", star);
}

void LifeRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "buy", buy);
  MJson::Parse(jd, "prize", prize);
  MJson::Parse(jd, "inviteCount", inviteCount);
  MJson::Parse(jd, "inviteState", inviteState);
  MJson::Parse(jd, "lifeCount", lifeCount);
  MJson::Parse(jd, "shareState", shareState);
  MJson::Parse(jd, "useCount", useCount);
  MJson::Parse(jd, "lifeCountDown", lifeCountDown);
  MJson::Parse(jd, "maxLifeCount", maxLifeCount);
  MJson::Parse(jd, "reviewStatus", reviewStatus);
  MJson::Parse(jd, "learningCard", learningCard);
}

void LifeProductRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "lifeProduct", lifeProduct); }

void UnLockMapRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "mapId", mapId);
  MJson::Parse(jd, "coinCount", coinCount);
}

}  // namespace Client
