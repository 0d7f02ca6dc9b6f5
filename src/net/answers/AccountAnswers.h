#pragma once
// The account answers and the records they hold: the logins (student number,
// token, WeChat, WeChat QR ticket, mobile number with a text-message code, the
// older account service's password login), registration and password reset,
// the account and game record every login ends with, the user and profile
// records, the agreement texts, the course purchase token, the push device,
// the open-app numbers, the share report, binding and account deletion. Their
// requests are in net/messages/AccountMessages.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/answers/ContractAnswer.h"

namespace Client {

// ---- records ----

// The account and game record of the logins, stored as the player record.
struct WeixinLoginData : ContractData {
  const char* ClassName() const override { return "WeixinLoginData"; }
  std::optional<std::string> token;
  std::optional<std::string> mobile;
  std::optional<std::string> userName;
  std::optional<std::string> headPhoto;
  int32_t userId = 0;
  int32_t lifeCount = 0;
  int32_t learningCard = 0;
  std::optional<std::string> inviteCode;
  std::optional<std::string> parentMobile;
  std::optional<std::string> masterWeixin;
  int32_t studentId = 0;
  std::optional<std::string> nickname;
  int32_t sex = 0;
  int32_t age = 0;
  bool isBuy = false;
  int32_t groupId = 0;
  int32_t isSummerGroup = 0;
  int32_t isExperience = 0;
  int32_t isEdit = 0;
  std::optional<std::string> coreMobile;
  int32_t abilityLevel = 0;
  std::optional<std::string> teacherQrCode;
  std::optional<std::string> studentNo;
  int32_t isBind = 0;
  bool isInCollage = false;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The older account service's user.
struct LoginUserData : ContractData {
  const char* ClassName() const override { return "LoginUserData"; }
  int32_t studentID = 0;
  int32_t gradeId = 0;
  int32_t userID = 0;
  std::string userName;
  std::string loginName;
  std::string birthday;
  int64_t schoolID = 0;
  std::string school;
  std::string sex;
  int32_t integral = 0;
  std::string isSound;
  std::string headPhoto;
  std::string addTime;
  std::string token;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

struct RegisterVerfyData : ContractData {
  const char* ClassName() const override { return "RegisterVerfyData"; }
  std::string mobileCode;  // the text-message code, as the older service returns it

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The ticket of the WeChat QR-code login.
struct TicketData : ContractData {
  const char* ClassName() const override { return "TicketData"; }
  std::string ticket;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One share picture of the open-app answer's "shareImageList".
struct ShareImageData : ContractData {
  const char* ClassName() const override { return "ShareImageData"; }
  std::string type;
  std::string url;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The feature switches of the service-address answer.
struct SwitchInfoData : ContractData {
  const char* ClassName() const override { return "SwitchInfoData"; }
  bool codeMatchSwitch = false;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The current user (also kept, created empty, by the game data holder).
struct UserInfoData : ContractData {
  const char* ClassName() const override { return "UserInfoData"; }
  int32_t studentId = 0;
  std::string studentName;
  std::string headPhoto;
  int32_t score = 0;
  int32_t isPurchase = 0;
  int32_t isBindWeChat = 0;
  std::string designation;
  int32_t abilityLevel = 0;
  int32_t workCount = 0;
  int32_t totalPraiseCount = 0;
  int32_t totalPraiseScore = 0;
  int32_t nextLevelScore = 0;
  double upgradeProgress = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

struct WxUserInfoData : ContractData {
  const char* ClassName() const override { return "WxUserInfoData"; }
  int32_t studentId = 0;
  std::string mobile;
  int32_t learningCard = 0;
  int32_t coin = 0;
  int32_t throughCount = 0;
  int32_t freeWorkCount = 0;
  int32_t homeworkCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// 1 bound (token: the bound account's login token); 2, 3, 4 refusals.
struct WXBindStatusData : ContractData {
  const char* ClassName() const override { return "WXBindStatusData"; }
  int32_t bindStatus = 0;
  std::string token;
  std::shared_ptr<WxUserInfoData> wxUserInfo;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

struct IsBindWxData : ContractData {
  const char* ClassName() const override { return "IsBindWxData"; }
  bool isBind = false;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The WeChat token of the QR-code login, once the code has been scanned.
struct WXTokenData : ContractData {
  const char* ClassName() const override { return "WXTokenData"; }
  std::string token;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// ---- answers ----

// An answer whose whole object is the account record, with "lifeCount" beside it.
class AccountAnswerRsp : public ContractRsp {
 public:
  const std::shared_ptr<WeixinLoginData>& weixinLoginData() const { return mWeixinLoginData; }
  int32_t lifeCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
  std::shared_ptr<WeixinLoginData> mWeixinLoginData;
};

class PCTokenLoginRsp : public AccountAnswerRsp {
 public:
  const char* ClassName() const override { return "PCTokenLoginRsp"; }
};
class StudentNoLoginRsp : public AccountAnswerRsp {
 public:
  const char* ClassName() const override { return "StudentNoLoginRsp"; }
};
class WeixinLoginRsp : public AccountAnswerRsp {
 public:
  const char* ClassName() const override { return "WeixinLoginRsp"; }
};
class UnWeixinBindRsp : public AccountAnswerRsp {
 public:
  const char* ClassName() const override { return "UnWeixinBindRsp"; }
};
class CheckBindCodeRsp : public AccountAnswerRsp {
 public:
  const char* ClassName() const override { return "CheckBindCodeRsp"; }
};
class CheckLoginCodeRsp : public AccountAnswerRsp {
 public:
  const char* ClassName() const override { return "CheckLoginCodeRsp"; }
};

// An answer whose "data" is the account record.
class AccountDataRsp : public ContractRsp {
 public:
  std::shared_ptr<WeixinLoginData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};
class GetStudentAndGameInfoRsp : public AccountDataRsp {
 public:
  const char* ClassName() const override { return "GetStudentAndGameInfoRsp"; }
};
class GetStudentInfoRsp : public AccountDataRsp {
 public:
  const char* ClassName() const override { return "GetStudentInfoRsp"; }
};
class LoginByMobileRsp : public AccountDataRsp {
 public:
  const char* ClassName() const override { return "LoginByMobileRsp"; }
};

class LoginRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "LoginRsp"; }
  std::shared_ptr<LoginUserData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class RegisterCreateRsp : public LoginRsp {
 public:
  const char* ClassName() const override { return "RegisterCreateRsp"; }
};

class RegisterVerifyCodeRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "RegisterVerifyCodeRsp"; }
  std::shared_ptr<RegisterVerfyData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class SubscribeLoginRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "SubscribeLoginRsp"; }
  std::shared_ptr<WXTokenData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class GetLoginTicketRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetLoginTicketRsp"; }
  std::shared_ptr<TicketData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class LogoutRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "LogoutRsp"; }
  int32_t useless = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};
class AddDeviceRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "AddDeviceRsp"; }
  int32_t useless = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};
class ConfirmPrivacyRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "ConfirmPrivacyRsp"; }
  int32_t nouse = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};
class GetVerificationCodeRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetVerificationCodeRsp"; }
  int32_t nouse = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class ModifyInfoRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "ModifyInfoRsp"; }
  int32_t modifyInfoCoins = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The player's numbers at the start of a session. "shareImageList" and
// "updateFileList" are texts that hold JSON arrays (the player information
// holder reads them).
class OpenAppRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "OpenAppRsp"; }
  int32_t lifeCount = 0;
  int32_t learningCard = 0;
  int32_t coin = 0;
  int32_t abilityValue = 0;
  int32_t nextAbilityValue = 0;
  std::string guideProgress;
  int32_t openMapLearningCardNum = 0;
  std::string applePayType;
  std::string shareImageList;
  std::string updateFileList;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class AddStudentRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "AddStudentRsp"; }
  std::string inviteCode;
  int32_t lifeCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class BindMobileToWxRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "BindMobileToWxRsp"; }
  std::shared_ptr<WXBindStatusData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class BindWechatRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "BindWechatRsp"; }
  std::string data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The course purchase token and its expiry.
class GenerateTokenRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GenerateTokenRsp"; }
  int64_t expiredTime = 0;
  std::string token;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The privacy policy and the user agreement.
class GetPrivacyGRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetPrivacyGRsp"; }
  std::string userPrivate;
  std::string userService;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class GetReviewPrizeRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetReviewPrizeRsp"; }
  int32_t lifeCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class GetUserInfoRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetUserInfoRsp"; }
  std::shared_ptr<UserInfoData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class IsBindWxRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "IsBindWxRsp"; }
  std::shared_ptr<IsBindWxData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class UserProfileRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "UserProfileRsp"; }
  int32_t abilityLevel = 0;
  std::string abilityName;
  double avgLosetimes = 0;
  double avgStar = 0;
  int32_t avgTimes = 0;
  int32_t isSelf = 0;
  int32_t maxThroughTimes = 0;
  int32_t nextAbilityValue = 0;
  int32_t throughCount = 0;
  int32_t throughTimes = 0;
  int32_t totalCodeRows = 0;
  int32_t totalCodeTime = 0;  // milliseconds
  int32_t totalStars = 0;
  int32_t sex = 0;
  int32_t abilityValue = 0;
  int32_t modifyInfoCoins = 0;
  double passRate = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The player profile: the keys of UserProfileRsp, then seven more.
class UserProfile2Rsp : public UserProfileRsp {
 public:
  const char* ClassName() const override { return "UserProfile2Rsp"; }
  std::string bindImage;
  int32_t createAbilityLevel = 0;
  double createUpgradeProgress = 0;
  int32_t isBuyBind = 0;
  int32_t totalPraiseCount = 0;
  int32_t workCount = 0;
  int32_t isPurchase = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

}  // namespace Client
