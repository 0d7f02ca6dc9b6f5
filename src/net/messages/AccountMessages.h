/*
 * Pairs typed requests with typed answers for the account service. A request hands its base a
 * path, a number and its own fields in a fixed order, and its accessors read those fields back by
 * position, so a list and its indexes must change together. ContractReq names the answer class as
 * its template argument; requests without an answer class of their own derive from EnvelopeReq.
 * Answers and records override ReadKeys to fill their members, and nested records hang on shared
 * pointers that are null until they have been read.
 */
#pragma once
// The account messages: the logins (student number, token, WeChat, WeChat QR
// ticket, mobile number with a text-message code, the older account service's
// password login), registration and password reset, the account and game
// record every login ends with, the user and profile records, the agreement
// texts, the course purchase token, the push device, the open-app numbers,
// the share report, binding and account deletion.
//
// Every request is a POST with a URL-encoded form: its own fields in the
// order of the constructor, then the default fields. Requests whose own
// field is "token" (GetStudentAndGameInfoReq, GetStudentInfoReq) send it
// twice while a login is stored: their own value first, the stored one
// among the default fields.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/messages/ContractMessage.h"

namespace Client {

// ---- records ----

// The account and game record of the logins, stored as the player record.
struct WeixinLoginData : ContractData {
  // Given as a literal in each concrete record and answer, so renaming a type does not change the
  // text by itself.
  const char* ClassName() const override { return "WeixinLoginData"; }
  // The optional texts of this record can hold "no value" as a state apart from empty text. The
  // numbers beside them cannot: 0 is also what they hold before reading.
  std::optional<std::string> token;
  std::optional<std::string> mobile;
  std::optional<std::string> userName;
  std::optional<std::string> headPhoto;
  // Not the same as studentId below; the two come from different keys, and code taking one must
  // not be handed the other.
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
  // This field and isInCollage are booleans, while isSummerGroup, isExperience, isEdit and isBind
  // are integers. The type selects the conversion of the key, so they should not be made uniform
  // without knowing what the service sends.
  bool isBuy = false;
  int32_t groupId = 0;
  int32_t isSummerGroup = 0;
  int32_t isExperience = 0;
  int32_t isEdit = 0;
  std::optional<std::string> coreMobile;
  int32_t abilityLevel = 0;
  std::optional<std::string> teacherQrCode;
  std::optional<std::string> studentNo;
  // An integer here, although IsBindWxData holds a boolean under the same name.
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
  // The texts of this record are plain strings, so a field that was never filled and one that
  // arrived empty look alike, unlike in WeixinLoginData.
  std::string userName;
  std::string loginName;
  std::string birthday;
  // The only 64-bit id of this record; storing it in an int32_t could cut it.
  int64_t schoolID = 0;
  std::string school;
  // Text here but an integer in WeixinLoginData, so copying between the two records needs a
  // conversion.
  std::string sex;
  int32_t integral = 0;
  std::string isSound;
  std::string headPhoto;
  std::string addTime;
  std::string token;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// Carried under "data" by RegisterVerifyCodeRsp.
struct RegisterVerfyData : ContractData {
  const char* ClassName() const override { return "RegisterVerfyData"; }
  std::string mobileCode;  // the text-message code, as the older service returns it

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The ticket of the WeChat QR-code login.
struct TicketData : ContractData {
  const char* ClassName() const override { return "TicketData"; }
  // Handed on as the single field of SubscribeLoginReq.
  std::string ticket;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One share picture of the open-app answer's "shareImageList".
struct ShareImageData : ContractData {
  const char* ClassName() const override { return "ShareImageData"; }
  // Kept as text; no set of permitted values is enforced here.
  std::string type;
  std::string url;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The feature switches of the service-address answer.
struct SwitchInfoData : ContractData {
  const char* ClassName() const override { return "SwitchInfoData"; }
  // Stays off until an answer has turned it on.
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
  // This flag and isBindWeChat are integers, so compare them with a number and do not assume that
  // only 0 and 1 occur.
  int32_t isPurchase = 0;
  int32_t isBindWeChat = 0;
  std::string designation;
  int32_t abilityLevel = 0;
  int32_t workCount = 0;
  int32_t totalPraiseCount = 0;
  int32_t totalPraiseScore = 0;
  int32_t nextLevelScore = 0;
  // A double among integers; narrowing it would drop the fraction.
  double upgradeProgress = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// Reached only through WXBindStatusData in these messages. It is a smaller record than
// WeixinLoginData and cannot stand in for it.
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
  // The initial 0 is none of the documented states, so it can be told apart from an answer that
  // was read.
  int32_t bindStatus = 0;
  std::string token;
  // Null until the key has been read, so test it before use.
  std::shared_ptr<WxUserInfoData> wxUserInfo;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// A record with a single flag, wrapped because the answer puts it under "data".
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
  // Returns a reference to the pointer itself, which is null before the first reading. Each
  // reading creates a new record, so a copied pointer keeps the old record while this reference
  // shows the new one.
  const std::shared_ptr<WeixinLoginData>& weixinLoginData() const { return mWeixinLoginData; }
  // Filled from the same key as the record's own lifeCount; the two are separate variables
  // afterwards.
  int32_t lifeCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
  std::shared_ptr<WeixinLoginData> mWeixinLoginData;
};

// The six classes from here to CheckLoginCodeRsp share their reading and differ only in name. Each
// request can thus name its own answer type; a field added to AccountAnswerRsp reaches all six.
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
  // Null until "data" has been read. The record is one level deeper than in AccountAnswerRsp, so
  // the two bases cannot be exchanged even though both deliver a WeixinLoginData.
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

// The password login gives a LoginUserData, which is unrelated to the WeixinLoginData of the other
// logins; code that expects the account record cannot take it directly.
class LoginRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "LoginRsp"; }
  std::shared_ptr<LoginUserData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// Reuses the reading of LoginRsp, so a successful registration yields the same user record as a
// password login.
class RegisterCreateRsp : public LoginRsp {
 public:
  const char* ClassName() const override { return "RegisterCreateRsp"; }
};

// The code sits in a nested record: test data for null before reading data->mobileCode.
class RegisterVerifyCodeRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "RegisterVerifyCodeRsp"; }
  std::shared_ptr<RegisterVerfyData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The token inside is the input of GetStudentInfoReq. Test both levels, since data may be null and
// its text may be empty.
class SubscribeLoginRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "SubscribeLoginRsp"; }
  std::shared_ptr<WXTokenData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The first answer of the QR-code login: its ticket goes to SubscribeLoginReq, whose token goes to
// GetStudentInfoReq.
class GetLoginTicketRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetLoginTicketRsp"; }
  std::shared_ptr<TicketData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The four answers from here to GetVerificationCodeRsp each hold one integer that starts at 0.
// They remain separate types so that every request has its own answer class.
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
  // UserProfileRsp has a field of the same name, but this one is filled by the answer to a change
  // of the user's details.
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
  // Text in both directions: ModifyInfoReq sends a field of the same name, also as text.
  std::string guideProgress;
  int32_t openMapLearningCardNum = 0;
  std::string applePayType;
  // Start as empty text, so a reader must cope with content that is not yet a JSON array.
  std::string shareImageList;
  std::string updateFileList;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class AddStudentRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "AddStudentRsp"; }
  std::string inviteCode;
  // A total or a gain cannot be told from the value itself; it is stored exactly as read and not
  // added to any other count.
  int32_t lifeCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// Two pointers lie on the way to the user's numbers, data and then data->wxUserInfo, and each
// needs its own null test. Look at bindStatus before using the token.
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
  // A plain string where most neighbours have a record pointer, so there is no null state to test.
  std::string data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The course purchase token and its expiry.
class GenerateTokenRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GenerateTokenRsp"; }
  // Stored as received; nothing here compares it with a clock, so checking the expiry is left to
  // the user of the token.
  int64_t expiredTime = 0;
  std::string token;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The privacy policy and the user agreement.
class GetPrivacyGRsp : public ContractRsp {
 public:
  // The answer of GetPrivacyReq. The class name has a G that the request lacks, so a search for
  // one name will not find the other.
  const char* ClassName() const override { return "GetPrivacyGRsp"; }
  std::string userPrivate;
  std::string userService;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class GetReviewPrizeRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetReviewPrizeRsp"; }
  // Independent of the lifeCount in the stored account record; reading this answer does not update
  // that record.
  int32_t lifeCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class GetUserInfoRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetUserInfoRsp"; }
  // Null until read, unlike the empty record that the game data holder starts with.
  std::shared_ptr<UserInfoData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class IsBindWxRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "IsBindWxRsp"; }
  // Null and false mean different things: without a record the state is unknown, while a record
  // with isBind false states that there is no binding.
  std::shared_ptr<IsBindWxData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// Also the base of UserProfile2Rsp, so a field added here appears in both profiles and is read in
// both.
class UserProfileRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "UserProfileRsp"; }
  int32_t abilityLevel = 0;
  std::string abilityName;
  // Double, like avgStar and passRate; avgTimes next to them is a whole number.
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
  // Hides the base reading unless it calls it, which it must do to fill the inherited fields.
  void ReadKeys(const JsonNode* jd) override;
};

// ---- requests ----

class LogoutReq : public ContractReq<LogoutRsp> {
 public:
  // With no list of its own, the form holds nothing but the default fields.
  LogoutReq() : ContractReq("/user/logout", 2) {}
};

class PCTokenLoginReq : public ContractReq<PCTokenLoginRsp> {
 public:
  // Taken by value and moved into the field list: a caller that passes a temporary or a moved
  // string avoids a copy.
  explicit PCTokenLoginReq(std::string token) : ContractReq("/user/tokenLogin", 1, {{"token", std::move(token)}}) {}
  // The index is the position in the constructor's list. The accessor returns a reference, so copy
  // the text if it must outlive the request.
  const std::string& mToken() const { return TextAt(0); }
};

class StudentNoLoginReq : public ContractReq<StudentNoLoginRsp> {
 public:
  // Both texts are passed on as given, with no trimming or check of their length. Both are
  // strings, so swapped arguments compile.
  StudentNoLoginReq(std::string studentNo, std::string password)
      : ContractReq("/user/studentNoLogin", 1, {{"studentNo", std::move(studentNo)}, {"password", std::move(password)}}) {}
  const std::string& mStudentNo() const { return TextAt(0); }
  const std::string& mPassword() const { return TextAt(1); }
};

// smsType: 1 or 2, sent as decimal text.
class SendMobileCodeReq : public EnvelopeReq {
 public:
  // The range of smsType is not checked here; a 3 would be sent like a 1.
  SendMobileCodeReq(std::string mobile, int32_t smsType)
      : EnvelopeReq("/user/sendMobileCode", 1, {{"mobile", std::move(mobile)}, {"smsType", smsType}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  // Read with IntAt because the field was given as an integer; the text fields go through TextAt.
  int32_t mSmsType() const { return IntAt(1); }
};

// The middle step of the QR-code login: it takes the ticket from GetLoginTicketRsp and is answered
// with the WeChat token.
class SubscribeLoginReq : public ContractReq<SubscribeLoginRsp> {
 public:
  explicit SubscribeLoginReq(std::string ticket)
      : ContractReq("/student/subscribeLogin", 3, {{"ticket", std::move(ticket)}}) {}
  const std::string& mTicket() const { return TextAt(0); }
};

class RegisterVerifyCodeReq : public ContractReq<RegisterVerifyCodeRsp> {
 public:
  // sendCnt is a string, so a caller that holds a count has to format it first.
  RegisterVerifyCodeReq(std::string mobile, std::string sendCnt)
      : ContractReq("/velnor/student/register-verify-code", 1,
                    {{"mobile", std::move(mobile)}, {"sendCnt", std::move(sendCnt)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mSendCnt() const { return TextAt(1); }
};

// Takes the number and the code the user typed. There is no answer class of its own, so the result
// has to be read from the envelope.
class RegisterCheckVerifyCodeReq : public EnvelopeReq {
 public:
  RegisterCheckVerifyCodeReq(std::string mobile, std::string passwordCode)
      : EnvelopeReq("/velnor/student/register-check-verify-code", 1,
                    {{"mobile", std::move(mobile)}, {"passwordCode", std::move(passwordCode)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mPasswordCode() const { return TextAt(1); }
};

class RegisterCreateReq : public ContractReq<RegisterCreateRsp> {
 public:
  // Four strings in a row: the compiler cannot notice an exchange of username and password, so
  // keep to the order mobile, username, password, code.
  RegisterCreateReq(std::string mobile, std::string username, std::string password, std::string code)
      : ContractReq("/velnor/student/register-create", 1,
                    {{"mobile", std::move(mobile)},
                     {"username", std::move(username)},
                     {"password", std::move(password)},
                     {"code", std::move(code)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mUsername() const { return TextAt(1); }
  const std::string& mPassword() const { return TextAt(2); }
  const std::string& mCode() const { return TextAt(3); }
};

// Like the check of the code, this uses EnvelopeReq and has no typed record to carry the result.
class RegisterMobileExistsReq : public EnvelopeReq {
 public:
  explicit RegisterMobileExistsReq(std::string mobile)
      : EnvelopeReq("/velnor/student/register-mobile-exists", 1, {{"mobile", std::move(mobile)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
};

class ModifyInfoReq : public ContractReq<ModifyInfoRsp> {
 public:
  // The list has five entries on every call, so a caller changing one detail still supplies a
  // value for the other four. The sex is text here, although the account record holds it as an
  // integer.
  ModifyInfoReq(std::string userName, std::string headPhoto, std::string sex, std::string guideProgress,
                std::string parentMobile)
      : ContractReq("/user/modifyInfo", 2,
                    {{"userName", std::move(userName)},
                     {"headPhoto", std::move(headPhoto)},
                     {"sex", std::move(sex)},
                     {"guideProgress", std::move(guideProgress)},
                     {"parentMobile", std::move(parentMobile)}}) {}
  const std::string& mUserName() const { return TextAt(0); }
  const std::string& mHeadPhoto() const { return TextAt(1); }
  const std::string& mSex() const { return TextAt(2); }
  const std::string& mGuideProgress() const { return TextAt(3); }
  const std::string& mParentMobile() const { return TextAt(4); }
};

// Sends no field of its own; the numbers in OpenAppRsp are therefore chosen by the default fields
// alone.
class OpenAppReq : public ContractReq<OpenAppRsp> {
 public:
  OpenAppReq() : ContractReq("/user/openApp", 0) {}
};

class ShareReq : public EnvelopeReq {
 public:
  ShareReq() : EnvelopeReq("/user/share", 0) {}
};

class AddDeviceReq : public ContractReq<AddDeviceRsp> {
 public:
  // The code is passed on untouched, and its form is not checked here.
  explicit AddDeviceReq(std::string deviceCode) : ContractReq("/user/addDevice", 2, {{"deviceCode", std::move(deviceCode)}}) {}
  const std::string& mDeviceCode() const { return TextAt(0); }
};

class AddStudentReq : public ContractReq<AddStudentRsp> {
 public:
  // studentId is text in this request but an int32_t in UserProfileReq, so an id from a record
  // must be formatted for this one.
  AddStudentReq(std::string mobile, std::string studentId)
      : ContractReq("/user/addStudent", 0, {{"mobile", std::move(mobile)}, {"studentId", std::move(studentId)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mStudentId() const { return TextAt(1); }
};

class AppReviewReq : public EnvelopeReq {
 public:
  AppReviewReq() : EnvelopeReq("/user/appReview", 2) {}
};

class BindMobileToWxReq : public ContractReq<BindMobileToWxRsp> {
 public:
  // Two tokens of different origin with the same type: the WeChat token comes first and the mobile
  // one second. An exchange would compile and send each under the other's name.
  BindMobileToWxReq(std::string wxToken, std::string mobileToken)
      : ContractReq("/student/bindMobileToWx", 3,
                    {{"wxToken", std::move(wxToken)}, {"mobileToken", std::move(mobileToken)}}) {}
  const std::string& mWxToken() const { return TextAt(0); }
  const std::string& mMobileToken() const { return TextAt(1); }
};

class BindWechatReq : public ContractReq<BindWechatRsp> {
 public:
  // The order here is unionid, then openid. CheckBindCodeReq, UnWeixinBindReq and WeixinLoginReq
  // take openid first, and since all are strings, a call copied from one of them would compile
  // with the two ids exchanged.
  BindWechatReq(std::string access_token, std::string unionid, std::string openid)
      : ContractReq("/coding/bindWechat", 2,
                    {{"access_token", std::move(access_token)},
                     {"unionid", std::move(unionid)},
                     {"openid", std::move(openid)}}) {}
  const std::string& mAccess_token() const { return TextAt(0); }
  const std::string& mUnionid() const { return TextAt(1); }
  const std::string& mOpenid() const { return TextAt(2); }
};

class CheckBindCodeReq : public ContractReq<CheckBindCodeRsp> {
 public:
  // Joins a mobile number and its code with the three WeChat values. These follow the order
  // access_token, openid, unionid, the reverse of BindWechatReq for the last two.
  CheckBindCodeReq(std::string mobile, std::string code, std::string access_token, std::string openid,
                   std::string unionid)
      : ContractReq("/user/checkBindCode", 1,
                    {{"mobile", std::move(mobile)},
                     {"code", std::move(code)},
                     {"access_token", std::move(access_token)},
                     {"openid", std::move(openid)},
                     {"unionid", std::move(unionid)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mCode() const { return TextAt(1); }
  const std::string& mAccess_token() const { return TextAt(2); }
  const std::string& mOpenid() const { return TextAt(3); }
  const std::string& mUnionid() const { return TextAt(4); }
};

// Close to LoginByMobileReq but not interchangeable with it: the field here is "code" and not
// "checkCode", and the record is the whole answer and not its "data".
class CheckLoginCodeReq : public ContractReq<CheckLoginCodeRsp> {
 public:
  CheckLoginCodeReq(std::string mobile, std::string code)
      : ContractReq("/user/checkLoginCode", 1, {{"mobile", std::move(mobile)}, {"code", std::move(code)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mCode() const { return TextAt(1); }
};

class ConfirmPrivacyReq : public ContractReq<ConfirmPrivacyRsp> {
 public:
  ConfirmPrivacyReq() : ContractReq("/user/confirmPrivacy", 2) {}
};

// Names no account itself, so the account can come only from the default fields. It should be sent
// while the right login is stored.
class DelAccountReq : public EnvelopeReq {
 public:
  DelAccountReq() : EnvelopeReq("/v1/user/delAccount", 1) {}
};

// Takes the same pair, mobile and passwordCode, that ForgetModifyPasswordReq needs again, so the
// caller has to keep both after this check.
class ForgetCheckVerifyCodeReq : public EnvelopeReq {
 public:
  ForgetCheckVerifyCodeReq(std::string mobile, std::string passwordCode)
      : EnvelopeReq("/velnor/student/forget-check-verify-code", 1,
                    {{"mobile", std::move(mobile)}, {"passwordCode", std::move(passwordCode)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mPasswordCode() const { return TextAt(1); }
};

class ForgetModifyPasswordReq : public EnvelopeReq {
 public:
  // Carries the code once more beside the new password; the request keeps no link to an earlier
  // check. All three are strings, and their order matters.
  ForgetModifyPasswordReq(std::string mobile, std::string passwordCode, std::string newPassword)
      : EnvelopeReq("/velnor/student/forget-modify-password", 1,
                    {{"mobile", std::move(mobile)},
                     {"passwordCode", std::move(passwordCode)},
                     {"newPassword", std::move(newPassword)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mPasswordCode() const { return TextAt(1); }
  const std::string& mNewPassword() const { return TextAt(2); }
};

// Has the same fields as RegisterVerifyCodeReq and differs in its path and in having no typed
// answer, so no code can be read from a record here.
class ForgetVerifyCodeReq : public EnvelopeReq {
 public:
  ForgetVerifyCodeReq(std::string mobile, std::string sendCnt)
      : EnvelopeReq("/velnor/student/forget-verify-code", 1,
                    {{"mobile", std::move(mobile)}, {"sendCnt", std::move(sendCnt)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mSendCnt() const { return TextAt(1); }
};

// The course purchase token in the answer is separate from the login token, although both members
// are called token.
class GenerateTokenReq : public ContractReq<GenerateTokenRsp> {
 public:
  GenerateTokenReq() : ContractReq("/course/generateToken", 2) {}
};

// Starts the QR-code login and needs no input of its own.
class GetLoginTicketReq : public ContractReq<GetLoginTicketRsp> {
 public:
  GetLoginTicketReq() : ContractReq("/student/getLoginTicket", 3) {}
};

class GetPrivacyReq : public ContractReq<GetPrivacyGRsp> {
 public:
  GetPrivacyReq() : ContractReq("/user/getPrivacy", 2) {}
};

class GetReviewPrizeReq : public ContractReq<GetReviewPrizeRsp> {
 public:
  GetReviewPrizeReq() : ContractReq("/user/getReviewPrize", 2) {}
};

// token: the token that the preceding login answer gave.
class GetStudentAndGameInfoReq : public ContractReq<GetStudentAndGameInfoRsp> {
 public:
  // The argument is the request's own field, independent of whichever login is stored at that
  // moment.
  explicit GetStudentAndGameInfoReq(std::string token)
      : ContractReq("/student/getStudentAndGameInfo", 3, {{"token", std::move(token)}}) {}
  const std::string& mToken() const { return TextAt(0); }
};

// token: the WeChat token of the QR-code login.
class GetStudentInfoReq : public ContractReq<GetStudentInfoRsp> {
 public:
  // Shares its field name with GetStudentAndGameInfoReq, but the token has another origin: here it
  // is the one from SubscribeLoginRsp, not one from a login answer.
  explicit GetStudentInfoReq(std::string token)
      : ContractReq("/student/getStudentInfo", 3, {{"token", std::move(token)}}) {}
  const std::string& mToken() const { return TextAt(0); }
};

class GetUserInfoReq : public ContractReq<GetUserInfoRsp> {
 public:
  GetUserInfoReq() : ContractReq("/coding/getUserInfo", 2) {}
};

class GetVerificationCodeReq : public ContractReq<GetVerificationCodeRsp> {
 public:
  // The field is called "phoneNum" here, while the other requests with a number use "mobile"; the
  // name is part of the form and has to stay.
  explicit GetVerificationCodeReq(std::string phoneNum)
      : ContractReq("/sms/getVerificationCode", 3, {{"phoneNum", std::move(phoneNum)}}) {}
  const std::string& mPhoneNum() const { return TextAt(0); }
};

class IsBindWxReq : public ContractReq<IsBindWxRsp> {
 public:
  // Has no user argument, so the question is always about the account given by the default fields.
  IsBindWxReq() : ContractReq("/student/isBindWx", 3) {}
};

class LoginByMobileReq : public ContractReq<LoginByMobileRsp> {
 public:
  // The second field is "checkCode". The answer holds the account record under "data", where a
  // null pointer has to be expected.
  LoginByMobileReq(std::string mobile, std::string checkCode)
      : ContractReq("/student/loginByMobile", 3, {{"mobile", std::move(mobile)}, {"checkCode", std::move(checkCode)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mCheckCode() const { return TextAt(1); }
};

class LoginReq : public ContractReq<LoginRsp> {
 public:
  // Uses "loginName", not the "username" of RegisterCreateReq, for the name the user signs in
  // with.
  LoginReq(std::string loginName, std::string password)
      : ContractReq("/velnor/student/login", 1, {{"loginName", std::move(loginName)}, {"password", std::move(password)}}) {}
  const std::string& mLoginName() const { return TextAt(0); }
  const std::string& mPassword() const { return TextAt(1); }
};

class UnWeixinBindReq : public ContractReq<UnWeixinBindRsp> {
 public:
  // Has the same three fields in the same order as WeixinLoginReq; only the path and the answer
  // type tell the two apart, so take care when copying one from the other.
  UnWeixinBindReq(std::string access_token, std::string openid, std::string unionid)
      : ContractReq("/user/unWeixinBind", 1,
                    {{"access_token", std::move(access_token)},
                     {"openid", std::move(openid)},
                     {"unionid", std::move(unionid)}}) {}
  const std::string& mAccess_token() const { return TextAt(0); }
  const std::string& mOpenid() const { return TextAt(1); }
  const std::string& mUnionid() const { return TextAt(2); }
};

class UserProfile2Req : public ContractReq<UserProfile2Rsp> {
 public:
  // The id goes into the list as an integer and comes back through IntAt. The answer extends
  // UserProfileRsp, so code written for the base profile can take it too.
  explicit UserProfile2Req(int32_t studentId) : ContractReq("/coding/userProfile2", 2, {{"studentId", studentId}}) {}
  int32_t mStudentId() const { return IntAt(0); }
};

class UserProfileReq : public ContractReq<UserProfileRsp> {
 public:
  // Takes the id of the student to show, which need not be the current user's; the answer has an
  // isSelf field.
  explicit UserProfileReq(int32_t studentId) : ContractReq("/user/userProfile", 2, {{"studentId", studentId}}) {}
  int32_t mStudentId() const { return IntAt(0); }
};

class WeixinLoginReq : public ContractReq<WeixinLoginRsp> {
 public:
  // The order access_token, openid, unionid has to match the indexes 0, 1 and 2 below; moving a
  // field in the list silently changes what an accessor returns.
  WeixinLoginReq(std::string access_token, std::string openid, std::string unionid)
      : ContractReq("/user/weixinLogin", 1,
                    {{"access_token", std::move(access_token)},
                     {"openid", std::move(openid)},
                     {"unionid", std::move(unionid)}}) {}
  const std::string& mAccess_token() const { return TextAt(0); }
  const std::string& mOpenid() const { return TextAt(1); }
  const std::string& mUnionid() const { return TextAt(2); }
};

}  // namespace Client
