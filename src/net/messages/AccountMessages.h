/*
 * Describes each account call as a small class that passes its path, a number and its own
 * key/value fields to a base class, and holds no data member itself. The base template argument
 * names the answer type, which the catalogue's SendRequest deduces from the request, so a handler
 * gets the right record without a cast. Requests built on EnvelopeReq name no answer type of their
 * own. The accessors read a field back by its position in the constructor's list, so inserting or
 * reordering fields means renumbering the accessors below them. Callers build a request, set its
 * callback and hand it to the loader.
 */
#pragma once
// The account messages: the logins (student number, token, WeChat, WeChat QR
// ticket, mobile number with a text-message code, the older account service's
// password login), registration and password reset, the account and game
// record every login ends with, the user and profile records, the agreement
// texts, the course purchase token, the push device, the open-app numbers, the
// share report, binding and account deletion.
//
// Every request is a POST with a URL-encoded form: its own fields in the order
// of the constructor, then the default fields. Requests whose own field is
// "token" (GetStudentAndGameInfoReq, GetStudentInfoReq) send it twice while a
// login is stored: their own value first, the stored one among the default
// fields. Their answers and the records these hold are in
// net/answers/AccountAnswers.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/answers/AccountAnswers.h"
#include "net/messages/ContractMessage.h"

namespace Client {

// ---- requests ----

class LogoutReq : public ContractReq<LogoutRsp> {
 public:
  // Has no field of its own, so nothing in the call names the account: that can come only from the
  // default fields, which carry the token while a login is stored. Send it before the stored login
  // is dropped.
  LogoutReq() : ContractReq("/user/logout", 2) {}
};

class PCTokenLoginReq : public ContractReq<PCTokenLoginRsp> {
 public:
  // Takes the token from the caller instead of relying on a stored login. The constructor is
  // explicit so that a plain string can't turn into a login request unnoticed.
  explicit PCTokenLoginReq(std::string token) : ContractReq("/user/tokenLogin", 1, {{"token", std::move(token)}}) {}
  const std::string& mToken() const { return TextAt(0); }
};

class StudentNoLoginReq : public ContractReq<StudentNoLoginRsp> {
 public:
  // Both arguments are strings, so swapping them still compiles; the number comes first, matching
  // TextAt(0) and TextAt(1) below.
  StudentNoLoginReq(std::string studentNo, std::string password)
      : ContractReq("/user/studentNoLogin", 1, {{"studentNo", std::move(studentNo)}, {"password", std::move(password)}}) {}
  const std::string& mStudentNo() const { return TextAt(0); }
  const std::string& mPassword() const { return TextAt(1); }
};

// smsType: 1 or 2, sent as decimal text.
class SendMobileCodeReq : public EnvelopeReq {
 public:
  // Mixes field kinds: mobile is given as text and smsType as an integer, so they are read back
  // with TextAt(0) and IntAt(1). The accessor has to fit the type the field was built with. The
  // constructor passes on whatever smsType it gets, so keeping to the two values is up to the
  // caller.
  SendMobileCodeReq(std::string mobile, int32_t smsType)
      : EnvelopeReq("/user/sendMobileCode", 1, {{"mobile", std::move(mobile)}, {"smsType", smsType}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  int32_t mSmsType() const { return IntAt(1); }
};

// Login by ticket. The ticket is the sole own field; GetLoginTicketReq is the request here that
// asks for one.
class SubscribeLoginReq : public ContractReq<SubscribeLoginRsp> {
 public:
  explicit SubscribeLoginReq(std::string ticket)
      : ContractReq("/student/subscribeLogin", 3, {{"ticket", std::move(ticket)}}) {}
  const std::string& mTicket() const { return TextAt(0); }
};

class RegisterVerifyCodeReq : public ContractReq<RegisterVerifyCodeRsp> {
 public:
  // sendCnt is text, not a number, so a caller that counts has to format it first.
  // ForgetVerifyCodeReq takes the same two fields but has no answer type of its own, so a handler
  // written for this answer doesn't fit there.
  RegisterVerifyCodeReq(std::string mobile, std::string sendCnt)
      : ContractReq("/velnor/student/register-verify-code", 1,
                    {{"mobile", std::move(mobile)}, {"sendCnt", std::move(sendCnt)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mSendCnt() const { return TextAt(1); }
};

class RegisterCheckVerifyCodeReq : public EnvelopeReq {
 public:
  // The code travels under the key passwordCode here, while RegisterCreateReq sends its code under
  // the key code. The keys are part of the server's contract and can't be unified on this side
  // alone.
  RegisterCheckVerifyCodeReq(std::string mobile, std::string passwordCode)
      : EnvelopeReq("/velnor/student/register-check-verify-code", 1,
                    {{"mobile", std::move(mobile)}, {"passwordCode", std::move(passwordCode)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mPasswordCode() const { return TextAt(1); }
};

class RegisterCreateReq : public ContractReq<RegisterCreateRsp> {
 public:
  // Four strings in a row: the compiler won't notice a wrong order, and a swapped username and
  // password would be sent as given. The accessors' indexes 0 to 3 follow this order.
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

// Without an answer record to inspect, a handler for this check has just the common answer and its
// success or failure to go by.
class RegisterMobileExistsReq : public EnvelopeReq {
 public:
  explicit RegisterMobileExistsReq(std::string mobile)
      : EnvelopeReq("/velnor/student/register-mobile-exists", 1, {{"mobile", std::move(mobile)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
};

class ModifyInfoReq : public ContractReq<ModifyInfoRsp> {
 public:
  // There is no form for changing a single value: the caller supplies all five texts on each call,
  // so it needs to have the current values of those it doesn't mean to change.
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
  // Text here as well as in the open-app answer, where SendOpenApp parses it as a decimal and
  // takes 0 when it is none.
  const std::string& mGuideProgress() const { return TextAt(3); }
  const std::string& mParentMobile() const { return TextAt(4); }
};

// Closes the login chain: SendOpenApp copies this answer's life, card, coin and ability numbers
// into the stored game data.
class OpenAppReq : public ContractReq<OpenAppRsp> {
 public:
  OpenAppReq() : ContractReq("/user/openApp", 0) {}
};

class ShareReq : public EnvelopeReq {
 public:
  // REQShare sends it and looks at nothing in the answer; a success just makes it load the life
  // record again.
  ShareReq() : EnvelopeReq("/user/share", 0) {}
};

class AddDeviceReq : public ContractReq<AddDeviceRsp> {
 public:
  // REQPushClientId is the sender and drops an empty id beforehand, since the constructor itself
  // would accept one.
  explicit AddDeviceReq(std::string deviceCode) : ContractReq("/user/addDevice", 2, {{"deviceCode", std::move(deviceCode)}}) {}
  const std::string& mDeviceCode() const { return TextAt(0); }
};

class AddStudentReq : public ContractReq<AddStudentRsp> {
 public:
  // studentId is text here but an int32_t in the two profile requests, so a caller holding the
  // number converts it for this one.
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
  // Joins two tokens, the WeChat one first. Both are plain strings, so an exchanged pair compiles
  // and reaches the server under the wrong keys.
  BindMobileToWxReq(std::string wxToken, std::string mobileToken)
      : ContractReq("/student/bindMobileToWx", 3,
                    {{"wxToken", std::move(wxToken)}, {"mobileToken", std::move(mobileToken)}}) {}
  const std::string& mWxToken() const { return TextAt(0); }
  const std::string& mMobileToken() const { return TextAt(1); }
};

class BindWechatReq : public ContractReq<BindWechatRsp> {
 public:
  // The order is access_token, unionid, openid. CheckBindCodeReq, WeixinLoginReq and
  // UnWeixinBindReq put openid before unionid, so an argument list copied from one of them would
  // fill the two ids the wrong way round without a compile error.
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
  // Five strings: the mobile number and its code, then the WeChat values with openid ahead of
  // unionid, the reverse of BindWechatReq.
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

// Differs from LoginByMobileReq in path, answer type and the code's key: code here, checkCode
// there.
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

class DelAccountReq : public EnvelopeReq {
 public:
  // Carries no account id or confirmation of its own; the account can be told only from the
  // default fields. Any confirmation by the player has to happen before this is built, as sending
  // it is the whole step.
  DelAccountReq() : EnvelopeReq("/v1/user/delAccount", 1) {}
};

class ForgetCheckVerifyCodeReq : public EnvelopeReq {
 public:
  // Same fields as RegisterCheckVerifyCodeReq, on the password-reset path.
  ForgetCheckVerifyCodeReq(std::string mobile, std::string passwordCode)
      : EnvelopeReq("/velnor/student/forget-check-verify-code", 1,
                    {{"mobile", std::move(mobile)}, {"passwordCode", std::move(passwordCode)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mPasswordCode() const { return TextAt(1); }
};

class ForgetModifyPasswordReq : public EnvelopeReq {
 public:
  // Repeats the mobile number and the code beside the new password, so the caller has to keep both
  // from the earlier steps of the reset.
  ForgetModifyPasswordReq(std::string mobile, std::string passwordCode, std::string newPassword)
      : EnvelopeReq("/velnor/student/forget-modify-password", 1,
                    {{"mobile", std::move(mobile)},
                     {"passwordCode", std::move(passwordCode)},
                     {"newPassword", std::move(newPassword)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mPasswordCode() const { return TextAt(1); }
  const std::string& mNewPassword() const { return TextAt(2); }
};

class ForgetVerifyCodeReq : public EnvelopeReq {
 public:
  ForgetVerifyCodeReq(std::string mobile, std::string sendCnt)
      : EnvelopeReq("/velnor/student/forget-verify-code", 1,
                    {{"mobile", std::move(mobile)}, {"sendCnt", std::move(sendCnt)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mSendCnt() const { return TextAt(1); }
};

class GenerateTokenReq : public ContractReq<GenerateTokenRsp> {
 public:
  // REQGenerateToken keeps the whole answer in the player info as the course purchase token.
  GenerateTokenReq() : ContractReq("/course/generateToken", 2) {}
};

class GetLoginTicketReq : public ContractReq<GetLoginTicketRsp> {
 public:
  GetLoginTicketReq() : ContractReq("/student/getLoginTicket", 3) {}
};

class GetPrivacyReq : public ContractReq<GetPrivacyGRsp> {
 public:
  // The answer class is GetPrivacyGRsp, with an extra G, so handlers must name that type.
  GetPrivacyReq() : ContractReq("/user/getPrivacy", 2) {}
};

class GetReviewPrizeReq : public ContractReq<GetReviewPrizeRsp> {
 public:
  GetReviewPrizeReq() : ContractReq("/user/getReviewPrize", 2) {}
};

// token: the token that the preceding login answer gave.
class GetStudentAndGameInfoReq : public ContractReq<GetStudentAndGameInfoRsp> {
 public:
  // The token is an argument because REQStudentAndGameInfo fetches the record first and stores the
  // player data only from its answer.
  explicit GetStudentAndGameInfoReq(std::string token)
      : ContractReq("/student/getStudentAndGameInfo", 3, {{"token", std::move(token)}}) {}
  const std::string& mToken() const { return TextAt(0); }
};

// token: the WeChat token of the QR-code login.
class GetStudentInfoReq : public ContractReq<GetStudentInfoRsp> {
 public:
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
  // The key is phoneNum, unlike the mobile key of SendMobileCodeReq, and this request has its own
  // answer type.
  explicit GetVerificationCodeReq(std::string phoneNum)
      : ContractReq("/sms/getVerificationCode", 3, {{"phoneNum", std::move(phoneNum)}}) {}
  const std::string& mPhoneNum() const { return TextAt(0); }
};

class IsBindWxReq : public ContractReq<IsBindWxRsp> {
 public:
  IsBindWxReq() : ContractReq("/student/isBindWx", 3) {}
};

class LoginByMobileReq : public ContractReq<LoginByMobileRsp> {
 public:
  LoginByMobileReq(std::string mobile, std::string checkCode)
      : ContractReq("/student/loginByMobile", 3, {{"mobile", std::move(mobile)}, {"checkCode", std::move(checkCode)}}) {}
  const std::string& mMobile() const { return TextAt(0); }
  const std::string& mCheckCode() const { return TextAt(1); }
};

class LoginReq : public ContractReq<LoginRsp> {
 public:
  // Keyed by loginName, whereas StudentNoLoginReq sends studentNo to another path and gets another
  // answer type.
  LoginReq(std::string loginName, std::string password)
      : ContractReq("/velnor/student/login", 1, {{"loginName", std::move(loginName)}, {"password", std::move(password)}}) {}
  const std::string& mLoginName() const { return TextAt(0); }
  const std::string& mPassword() const { return TextAt(1); }
};

class UnWeixinBindReq : public ContractReq<UnWeixinBindRsp> {
 public:
  // Argument order matches WeixinLoginReq, not BindWechatReq: openid is index 1, unionid index 2.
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
  // Not interchangeable with UserProfileReq despite the same single field: path and answer type
  // both differ.
  explicit UserProfile2Req(int32_t studentId) : ContractReq("/coding/userProfile2", 2, {{"studentId", studentId}}) {}
  int32_t mStudentId() const { return IntAt(0); }
};

class UserProfileReq : public ContractReq<UserProfileRsp> {
 public:
  explicit UserProfileReq(int32_t studentId) : ContractReq("/user/userProfile", 2, {{"studentId", studentId}}) {}
  int32_t mStudentId() const { return IntAt(0); }
};

class WeixinLoginReq : public ContractReq<WeixinLoginRsp> {
 public:
  // Needs the three values of a finished WeChat authorization, with openid before unionid.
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
