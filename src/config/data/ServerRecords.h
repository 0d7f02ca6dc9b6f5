#pragma once
// The server answer records that the game data holders keep. The account,
// adventure, reward, works and course messages are the contract classes of
// the server client (net/messages); the records below are the ones of the
// start-up answers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/MJson.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/CourseMessages.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/WorksMessages.h"

namespace Client {

using Framework::JsonNode;
using Framework::MJson;

struct UpdateFileData : MJson {
  std::string type;
  int32_t version = 0;
  std::string path;
  void Parse(const JsonNode* jd) override;
};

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

}  // namespace Client
