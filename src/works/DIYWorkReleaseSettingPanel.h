#pragma once
// Publishes one of the child's works: fetches its current record, shows its
// name, description, cover, category and keyboard type, lets the child type a
// new name and description, choose the two kinds and pick a cover from the
// album, and on release sends the update with show state 1. A new cover is
// encoded as JPEG, uploaded to cloud storage under a key made here with a
// token from the server, and the update carries its public address.
//
// Each opening fetches its work again and fills the placeholders and toggles
// from the record; until it comes the form shows what it showed before, and a
// record with an empty name or description or a kind of -1 leaves the earlier
// value in place. The previous work's record itself is dropped at an opening,
// so a release waits for this work's; answers of an earlier opening are
// dropped too. A release sends what the child typed (empty for an untouched
// field), the kinds of the toggles that are on (else the values of the
// previous release from this window, 0 at first) and no cover address unless
// a new cover was uploaded. Each press of the release button starts a road of
// its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIWindowType.h"
#include "ui/WWindow.h"
#include "ui/WorkReleaseSetting.h"

namespace Client::Works {

class DIYWorkReleaseSettingPanel : public WWindow {
 public:
  static constexpr const char* kPath = UIWindowType::UI_DIY_WORK_RELESASE_SETTING_PANEL;
  static constexpr const char* kItemRoot = "Animation/Scroll View/Viewport/Content/ItemPanel";

  void Init() override;
  using WPanel::Show;
  void Show() override;
  void Hide() override;
  void ToBack() override;
  void OnDestroyed() override;

  void REQWorkInfo(int32_t workid);
  void InitUIData();
  void OnReleaseBtnClick();
  void OnAddBtnClick();
  void REQGetQiniuUpToken(std::vector<uint8_t> imageData);
  void REQModify();
  void SetToggleImage(engine::Toggle* toggle, bool isOn);

  // Whole seconds from 2001-01-01 00:00:00 UTC to the instant (milliseconds since 1970 UTC).
  static double ConvertToAppleTimeStamp(int64_t utcMillis);
  // "work_<seconds>_<workId>_<random>.jpg".
  static std::string UploadKey(double appleSeconds, int32_t workId, int32_t random);

  const std::shared_ptr<HomeworkData>& currentData() const { return mCurrenData; }
  const std::optional<std::vector<uint8_t>>& imageData() const { return m_imageData; }
  const std::shared_ptr<WorkReleaseSetting>& setting() const { return mData; }

 private:
  // A new opening: earlier answers no longer count.
  void BeginOpening() { ++m_opening; }
  bool IsCurrent(uint64_t opening) const { return opening == m_opening; }
  // The name of the group's last toggle that is on, as an integer; none when
  // no toggle is on or the name is not a number.
  static std::optional<int32_t> ActiveValue(engine::Transform* group);
  void SwitchOn(const std::string& groupPath, int32_t value);
  void OnPicked(std::shared_ptr<engine::Texture2D> picture);

  engine::Ref<UIButtonExtension> closeBtn, cancelBtn, releaseBtn, addButtonEx;
  engine::Ref<engine::InputField> nameInputField, desInputField;
  engine::Ref<engine::Text> namePlaceholder, desPlaceholder, addHint, pickedHint;
  engine::Ref<engine::Image> pickedImage;
  engine::Ref<engine::RawImage> defaultImage;
  engine::Ref<engine::Transform> itemRoot, toggleGroupType, toggleGroupKeyboard;

  std::shared_ptr<HomeworkData> mCurrenData;
  std::optional<std::vector<uint8_t>> m_imageData;
  std::shared_ptr<engine::Texture2D> m_pickedTexture;
  std::string url;
  std::shared_ptr<WorkReleaseSetting> mData;
  int32_t workId = 0;
  int32_t showState = 0;
  int32_t keyboardType = 0;
  int32_t worksCategory = 0;
  std::string operationBrief, comment, worksBrief, workName, worksImage;

  uint64_t m_opening = 0;
};

}  // namespace Client::Works
