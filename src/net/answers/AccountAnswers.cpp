#include "net/answers/AccountAnswers.h"

namespace Client {

// ---- records ----

void WeixinLoginData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "token", token);
  MJson::Parse(jd, "mobile", mobile);
  MJson::Parse(jd, "userName", userName);
  MJson::Parse(jd, "headPhoto", headPhoto);
  MJson::Parse(jd, "userId", userId);
  MJson::Parse(jd, "lifeCount", lifeCount);
  MJson::Parse(jd, "learningCard", learningCard);
  MJson::Parse(jd, "inviteCode", inviteCode);
  MJson::Parse(jd, "parentMobile", parentMobile);
  MJson::Parse(jd, "masterWeixin", masterWeixin);
  MJson::Parse(jd, "studentId", studentId);
  MJson::Parse(jd, "nickname", nickname);
  MJson::Parse(jd, "sex", sex);
  MJson::Parse(jd, "age", age);
  MJson::Parse(jd, "isBuy", isBuy);
  MJson::Parse(jd, "groupId", groupId);
  MJson::Parse(jd, "isSummerGroup", isSummerGroup);
  MJson::Parse(jd, "isExperience", isExperience);
  MJson::Parse(jd, "isEdit", isEdit);
  MJson::Parse(jd, "coreMobile", coreMobile);
  MJson::Parse(jd, "abilityLevel", abilityLevel);
  MJson::Parse(jd, "teacherQrCode", teacherQrCode);
  MJson::Parse(jd, "studentNo", studentNo);
  MJson::Parse(jd, "isBind", isBind);
  MJson::Parse(jd, "isInCollage", isInCollage);
}

void LoginUserData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "studentID", studentID);
  MJson::Parse(jd, "gradeId", gradeId);
  MJson::Parse(jd, "userID", userID);
  MJson::Parse(jd, "userName", userName);
  MJson::Parse(jd, "loginName", loginName);
  MJson::Parse(jd, "birthday", birthday);
  MJson::Parse(jd, "schoolID", schoolID);
  MJson::Parse(jd, "school", school);
  MJson::Parse(jd, "sex", sex);
  MJson::Parse(jd, "integral", integral);
  MJson::Parse(jd, "isSound", isSound);
  MJson::Parse(jd, "headPhoto", headPhoto);
  MJson::Parse(jd, "addTime", addTime);
  MJson::Parse(jd, "token", token);
}

void RegisterVerfyData::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "mobileCode", mobileCode); }

void TicketData::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "ticket", ticket); }

void ShareImageData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "type", type);
  MJson::Parse(jd, "url", url);
}

void SwitchInfoData::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "codeMatchSwitch", codeMatchSwitch); }

void UserInfoData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "studentId", studentId);
  MJson::Parse(jd, "studentName", studentName);
  MJson::Parse(jd, "headPhoto", headPhoto);
  MJson::Parse(jd, "score", score);
  MJson::Parse(jd, "isPurchase", isPurchase);
  MJson::Parse(jd, "isBindWeChat", isBindWeChat);
  MJson::Parse(jd, "designation", designation);
  MJson::Parse(jd, "abilityLevel", abilityLevel);
  MJson::Parse(jd, "workCount", workCount);
  MJson::Parse(jd, "totalPraiseCount", totalPraiseCount);
  MJson::Parse(jd, "totalPraiseScore", totalPraiseScore);
  MJson::Parse(jd, "nextLevelScore", nextLevelScore);
  MJson::Parse(jd, "upgradeProgress", upgradeProgress);
}

void WxUserInfoData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "studentId", studentId);
  MJson::Parse(jd, "mobile", mobile);
  MJson::Parse(jd, "learningCard", learningCard);
  MJson::Parse(jd, "coin", coin);
  MJson::Parse(jd, "throughCount", throughCount);
  MJson::Parse(jd, "freeWorkCount", freeWorkCount);
  MJson::Parse(jd, "homeworkCount", homeworkCount);
}

void WXBindStatusData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "bindStatus", bindStatus);
  MJson::Parse(jd, "token", token);
  MJson::Parse(jd, "wxUserInfo", wxUserInfo);
}

void IsBindWxData::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "isBind", isBind); }

void WXTokenData::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "token", token); }

// ---- answers ----

void AccountAnswerRsp::ReadKeys(const JsonNode* jd) {
  // A new record each time, read from the whole answer; its own guard lets "lifeCount" follow a failure.
  mWeixinLoginData = std::make_shared<WeixinLoginData>();
  mWeixinLoginData->Parse(jd);
  MJson::Parse(jd, "lifeCount", lifeCount);
}

void AccountDataRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void LoginRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void RegisterVerifyCodeRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void SubscribeLoginRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void GetLoginTicketRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void LogoutRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "useless", useless); }

void AddDeviceRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "useless", useless); }

void ConfirmPrivacyRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "nouse", nouse); }

void GetVerificationCodeRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "nouse", nouse); }

void ModifyInfoRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "modifyInfoCoins", modifyInfoCoins); }

void OpenAppRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "lifeCount", lifeCount);
  MJson::Parse(jd, "learningCard", learningCard);
  MJson::Parse(jd, "coin", coin);
  MJson::Parse(jd, "abilityValue", abilityValue);
  MJson::Parse(jd, "nextAbilityValue", nextAbilityValue);
  MJson::Parse(jd, "guideProgress", guideProgress);
  MJson::Parse(jd, "openMapLearningCardNum", openMapLearningCardNum);
  MJson::Parse(jd, "applePayType", applePayType);
  MJson::Parse(jd, "shareImageList", shareImageList);
  MJson::Parse(jd, "updateFileList", updateFileList);
}

void AddStudentRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "inviteCode", inviteCode);
  MJson::Parse(jd, "lifeCount", lifeCount);
}

void BindMobileToWxRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void BindWechatRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void GenerateTokenRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "expiredTime", expiredTime);
  MJson::Parse(jd, "token", token);
}

void GetPrivacyGRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "userPrivate", userPrivate);
  MJson::Parse(jd, "userService", userService);
}

void GetReviewPrizeRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "lifeCount", lifeCount); }

void GetUserInfoRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void IsBindWxRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void UserProfileRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "abilityLevel", abilityLevel);
  MJson::Parse(jd, "abilityName", abilityName);
  MJson::Parse(jd, "avgLosetimes", avgLosetimes);
  MJson::Parse(jd, "avgStar", avgStar);
  MJson::Parse(jd, "avgTimes", avgTimes);
  MJson::Parse(jd, "isSelf", isSelf);
  MJson::Parse(jd, "maxThroughTimes", maxThroughTimes);
  MJson::Parse(jd, "nextAbilityValue", nextAbilityValue);
  MJson::Parse(jd, "throughCount", throughCount);
  MJson::Parse(jd, "throughTimes", throughTimes);
  MJson::Parse(jd, "totalCodeRows", totalCodeRows);
  MJson::Parse(jd, "totalCodeTime", totalCodeTime);
  MJson::Parse(jd, "totalStars", totalStars);
  MJson::Parse(jd, "sex", sex);
  MJson::Parse(jd, "abilityValue", abilityValue);
  MJson::Parse(jd, "modifyInfoCoins", modifyInfoCoins);
  MJson::Parse(jd, "passRate", passRate);
}

void UserProfile2Rsp::ReadKeys(const JsonNode* jd) {
  UserProfileRsp::ReadKeys(jd);
  MJson::Parse(jd, "bindImage", bindImage);
  MJson::Parse(jd, "createAbilityLevel", createAbilityLevel);
  MJson::Parse(jd, "createUpgradeProgress", createUpgradeProgress);
  MJson::Parse(jd, "isBuyBind", isBuyBind);
  MJson::Parse(jd, "totalPraiseCount", totalPraiseCount);
  MJson::Parse(jd, "workCount", workCount);
  MJson::Parse(jd, "isPurchase", isPurchase);
}

}  // namespace Client
