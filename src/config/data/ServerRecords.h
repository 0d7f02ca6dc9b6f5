#pragma once
// The server answer records that the game data holders keep, with the fields
// the holders read. They stand in for the contract classes of the server
// client until those land; the readers here read the keys the holders parse
// themselves (file lists, share pictures, prize lists) and the adventure map
// answers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/MJson.h"

namespace Client {

using Framework::JsonNode;
using Framework::MJson;

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

struct LifeRsp : MJson {
  int32_t lifeCount = 0;
  int32_t learningCard = 0;
  int32_t lifeCountDown = 0;  // seconds until the next life
  void Parse(const JsonNode* jd) override;
};

struct SceneInfoData : MJson {
  int32_t ScenesId = 0;
  int32_t Mapcount = 0;
  void Parse(const JsonNode* jd) override;
};

struct MySceneData : MJson {
  int32_t Scenesid = 0;
  std::shared_ptr<SceneInfoData> ScenesInfo;
  int32_t Stars = 0;
  int32_t ThroughMapCount = 0;
  bool IsLock = false;
  int32_t Needstars = 0;
  void Parse(const JsonNode* jd) override;
};

struct MyScenesRsp : MJson {
  RecordList<MySceneData> data;
  void Parse(const JsonNode* jd) override;
};

struct MapListData : MJson {
  int32_t Mapid = 0;
  int32_t Star = 0;
  int32_t Isbuy = 0;
  int32_t Mapno = 0;
  int32_t Openstars = 0;
  int32_t Islock = 0;
  int32_t Isfree = 0;
  void Parse(const JsonNode* jd) override;
};

struct BestThroughResultRsp : MJson {
  int32_t abilityValue = 0;
  int32_t codeRows = 0;
  int32_t spendTime = 0;
};

struct UserProfile2Rsp : MJson {
  int32_t throughCount = 0;
  int32_t throughTimes = 0;
  int32_t totalCodeRows = 0;
  int32_t totalCodeTime = 0;  // milliseconds
  int32_t totalStars = 0;
  int32_t totalPraiseCount = 0;
  int32_t workCount = 0;
  int32_t nextAbilityValue = 0;
  int32_t abilityValue = 0;
  double passRate = 0;
  double avgLosetimes = 0;
  double avgStar = 0;
};

struct MyAlibityRankRsp : MJson {
  int32_t abilityValue = 0;
  int32_t abilityLevel = 0;
};

struct InviteLogListData : MJson {
  int32_t IsHelp = 0;  // 0: the friend has not helped
};
struct InviteLogRsp : MJson {
  RecordList<InviteLogListData> data;
};

struct UpdateFileData : MJson {
  std::string type;
  int32_t version = 0;
  std::string path;
  void Parse(const JsonNode* jd) override;
};

struct ShareImageData : MJson {
  std::string type;
  std::string url;
  void Parse(const JsonNode* jd) override;
};

struct RankListData : MJson {
  int32_t Rank = 0;
  int32_t StudentId = 0;
};
struct WeekRankRsp : MJson {
  RecordList<RankListData> data;
  std::shared_ptr<RankListData> myRank;
};
struct AllRankRsp : MJson {
  RecordList<RankListData> data;
  std::shared_ptr<RankListData> myRank;
};

struct PrizedetailData : MJson {
  int32_t type = 0;
  int32_t count = 0;
  void Parse(const JsonNode* jd) override;
};

struct WeekSignData : MJson {
  int32_t Id = 0;
  // JSON array texts of PrizedetailData; none when absent.
  std::optional<std::string> Day1prize, Day2prize, Day3prize, Day4prize, Day5prize, Day6prize, Day7prize;
};
struct UserSignRsp : MJson {
  int32_t days = 0;
  std::shared_ptr<WeekSignData> weekSign;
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

// The login answer's data.
struct WeixinLoginData : MJson {
  std::optional<std::string> studentNo, teacherQrCode, headPhoto, mobile, token, userName, inviteCode, masterWeixin,
      parentMobile;
  int32_t groupId = 0;
  int32_t studentId = 0;
  int32_t userId = 0;
};

// Records the holders keep without reading them.
struct UserInfoData : MJson {};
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
struct BuyCourseRsp : MJson {};
struct GenerateTokenRsp : MJson {};
struct SwitchInfoData : MJson {};

}  // namespace Client
