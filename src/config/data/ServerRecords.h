#pragma once
// The server answer records that the game data holders keep. The account,
// adventure, reward, works and course answers and their records are the
// classes of net/answers; the records below are the ones of the start-up
// answers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/MJson.h"
#include "net/answers/AccountAnswers.h"
#include "net/answers/AdventureAnswers.h"
#include "net/answers/CourseAnswers.h"
#include "net/answers/RewardAnswers.h"
#include "net/answers/WorksAnswers.h"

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
