/*
 * Fills three start-up answer records from JSON nodes; each Parse hands ReadRecord its record's
 * name and a lambda that reads the fields by key.
 */
#include "config/data/ServerRecords.h"

namespace Client {

void UpdateFileData::Parse(const JsonNode* jd) {
  // The lambda captures jd and the fields by reference, so it is valid only while this Parse call
  // runs.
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

}  // namespace Client
