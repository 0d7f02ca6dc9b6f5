#include "config/data/ServerRecords.h"

namespace Client {

void LifeRsp::Parse(const JsonNode* jd) {
  MJson::Parse(jd, "lifeCount", lifeCount);
  MJson::Parse(jd, "lifeCountDown", lifeCountDown);
  MJson::Parse(jd, "learningCard", learningCard);
}

void SceneInfoData::Parse(const JsonNode* jd) {
  MJson::Parse(jd, "ScenesId", ScenesId);
  MJson::Parse(jd, "Mapcount", Mapcount);
}

void MySceneData::Parse(const JsonNode* jd) {
  MJson::Parse(jd, "Scenesid", Scenesid);
  MJson::Parse(jd, "ScenesInfo", ScenesInfo);
  MJson::Parse(jd, "Stars", Stars);
  MJson::Parse(jd, "ThroughMapCount", ThroughMapCount);
  MJson::Parse(jd, "IsLock", IsLock);
  MJson::Parse(jd, "Needstars", Needstars);
}

void MyScenesRsp::Parse(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void MapListData::Parse(const JsonNode* jd) {
  MJson::Parse(jd, "Mapid", Mapid);
  MJson::Parse(jd, "Star", Star);
  MJson::Parse(jd, "Isbuy", Isbuy);
  MJson::Parse(jd, "Mapno", Mapno);
  MJson::Parse(jd, "Openstars", Openstars);
  MJson::Parse(jd, "Islock", Islock);
  MJson::Parse(jd, "Isfree", Isfree);
}

void UpdateFileData::Parse(const JsonNode* jd) {
  ReadRecord("UpdateFileData", jd, [&] {
    MJson::Parse(jd, "type", type);
    MJson::Parse(jd, "version", version);
    MJson::Parse(jd, "path", path);
  });
}

void BannerData::Parse(const JsonNode* jd) {
  ReadRecord("BannerData", jd, [&] {
    MJson::Parse(jd, "purchaseUrl", purchaseUrl);
    MJson::Parse(jd, "bannerImages", bannerImages);
  });
}

void GetConfigData::Parse(const JsonNode* jd) {
  ReadRecord("GetConfigData", jd, [&] {
    MJson::Parse(jd, "banner", banner);
    MJson::Parse(jd, "purchaseUrl", purchaseUrl);
    MJson::Parse(jd, "freeCreationUrl", freeCreationUrl);
    MJson::Parse(jd, "shareContent", shareContent);
    MJson::Parse(jd, "payResultUrl", payResultUrl);
    MJson::Parse(jd, "codewebUrl", codewebUrl);
  });
}

void ShareImageData::Parse(const JsonNode* jd) {
  MJson::Parse(jd, "type", type);
  MJson::Parse(jd, "url", url);
}

void PrizedetailData::Parse(const JsonNode* jd) {
  MJson::Parse(jd, "type", type);
  MJson::Parse(jd, "count", count);
}

}  // namespace Client
