#pragma once
// The player's profile-side answers: ability rank, profile (with the
// achievement texts built from it), invite log, course purchase, share
// pictures and update files of the open-app answer, and the head (avatar)
// sprites of the run by the StringHashCode of their URL, which it owns.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/data/ServerRecords.h"
#include "engine/assets/AssetKinds.h"

namespace Client {

class GamePlayerInfoData {
 public:
  std::shared_ptr<MyAlibityRankRsp> myAlibityRankRsp() const { return m_myAlibityRankRes; }
  void set_myAlibityRankRsp(std::shared_ptr<MyAlibityRankRsp> v) { m_myAlibityRankRes = std::move(v); }
  std::shared_ptr<UserProfile2Rsp> userProfileRsp() const { return m_userProfileRsp; }
  // Also rebuilds AchievementDesList.
  void set_userProfileRsp(std::shared_ptr<UserProfile2Rsp> v);
  std::shared_ptr<InviteLogRsp> inviteRsp() const { return m_inviteRsp; }
  void set_inviteRsp(std::shared_ptr<InviteLogRsp> v) { m_inviteRsp = std::move(v); }
  std::shared_ptr<BuyCourseRsp> buyCourseRsp() const { return m_buyCourseRsp; }
  void set_buyCourseRsp(std::shared_ptr<BuyCourseRsp> v) { m_buyCourseRsp = std::move(v); }
  std::shared_ptr<GenerateTokenRsp> BuyCourseTokenRsp() const { return m_buyCourseTokenRsp; }
  void set_BuyCourseTokenRsp(std::shared_ptr<GenerateTokenRsp> v) { m_buyCourseTokenRsp = std::move(v); }
  const std::shared_ptr<RecordList<ShareImageData>>& ShareImageDataList() const { return m_ShareImageDatas; }
  const std::shared_ptr<RecordList<UpdateFileData>>& UpdateFileDataList() const { return m_UpdateFileDatas; }
  const std::string& applePayType() const { return m_ApplePayType; }
  void set_applePayType(const std::string& v) { m_ApplePayType = v; }
  const std::map<int32_t, std::unique_ptr<engine::Sprite>>& CachaHeadImg() const { return m_cachaHeadImg; }

  // The sprite stored under the key, or null.
  engine::Sprite* GetHeadImage(int32_t key) const;
  // Keeps the sprite unless the key is present (the first sprite stays); a
  // null sprite stores nothing.
  void SetHeadImage(int32_t key, std::unique_ptr<engine::Sprite> sprite);
  bool IsHaveSave(int32_t key) const;
  // Forgets every head sprite (a new run of the process-wide holders, tests).
  void ClearHeadImages() { m_cachaHeadImg.clear(); }

  void UpdateMyAlibityData(int32_t alibity);
  void UpdateMyAlibityLevel();
  // Entries of the invite log whose friend has not helped yet.
  int32_t GetCanHelpCount() const;

  // A JSON array text replaces the list; an empty text (or one that does not
  // read, which is logged) keeps it.
  void PauseJsonUpdateFileDataList(const std::string& jsonStr);
  void PauseJsonShareImageDataList(const std::string& jsonStr);
  std::shared_ptr<UpdateFileData> GetUpdateFileDataByType(const std::string& fileType) const;
  std::shared_ptr<ShareImageData> GetShareImageDataByType(const std::string& ImgType) const;
  // "ability/next ability" of the profile; empty without a profile.
  std::string GetAbilityDse() const;

  std::vector<std::string> AchievementDesList;

 private:
  void InitAchievementDes();

  std::shared_ptr<MyAlibityRankRsp> m_myAlibityRankRes;
  std::shared_ptr<UserProfile2Rsp> m_userProfileRsp;
  std::shared_ptr<InviteLogRsp> m_inviteRsp;
  std::shared_ptr<BuyCourseRsp> m_buyCourseRsp;
  std::shared_ptr<GenerateTokenRsp> m_buyCourseTokenRsp;
  std::shared_ptr<RecordList<ShareImageData>> m_ShareImageDatas;
  std::shared_ptr<RecordList<UpdateFileData>> m_UpdateFileDatas;
  std::string m_ApplePayType;
  std::map<int32_t, std::unique_ptr<engine::Sprite>> m_cachaHeadImg;
};

}  // namespace Client
