#pragma once
// The server answer records that the game data holders keep. The account,
// adventure and reward messages are the contract classes of the server
// client (net/messages); the records below are the ones of the works and
// course side and of the start-up answers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/MJson.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/RewardMessages.h"

namespace Client {

using Framework::JsonNode;
using Framework::MJson;

struct UpdateFileData : MJson {
  std::string type;
  int32_t version = 0;
  std::string path;
  void Parse(const JsonNode* jd) override;
};

struct DIYRankListData : MJson {
  int32_t StudentId = 0;
  int32_t WorksId = 0;
  int32_t PraiseCount = 0;
  int32_t IsPraise = 0;
};
struct PopularRankRsp : MJson {
  RecordList<DIYRankListData> data;
};
struct NewWorksRsp : MJson {
  RecordList<DIYRankListData> data;
};
struct MyWorksRsp : MJson {
  RecordList<DIYRankListData> data;
};

// Records the holders keep without reading them.
struct GetConfData : MJson {};
struct GetSectionListData : MJson {};
// One banner of the works community configuration.
struct BannerData : MJson {
  std::string purchaseUrl;
  std::string bannerImages;
  void Parse(const JsonNode* jd) override;
};

// The works community configuration: page links and the share text.
struct GetConfigData : MJson {
  std::shared_ptr<RecordList<BannerData>> banner;  // absent until an answer holds the key
  std::string purchaseUrl;
  std::string freeCreationUrl;
  std::string shareContent;
  std::string payResultUrl;
  std::string codewebUrl;
  void Parse(const JsonNode* jd) override;
};
struct WCBannerListData : MJson {};
struct WorkInfoData : MJson {};
struct PopularStarData : MJson {};
struct CreationListRsp : MJson {};

}  // namespace Client
