#pragma once
// A player's profile: name, head picture, gender mark, programming ability
// (icon, name, value against the next level), the works level with its
// progress and ten achievement figures. The profile is asked for at every
// showing and fills the window when it arrives. The own profile has the edit
// button, which opens the profile editor.

#include <optional>
#include <vector>

#include "account/PlayerInfoParam.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/WWindow.h"

namespace Client {

// One achievement line: the figure (under the child "TextDes") and its label.
class AchievementDesItem : public WObject {
 public:
  void Init() override;
  void SetAbulityText(const std::string& ability, int index);

  engine::Ref<engine::Text> abilityText;
  engine::Ref<engine::Text> abilityDesText;
};

class UIPlayerInfoPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/PlayerInfo/UIPlayerInfoPanel";
  static constexpr const char* kEditorPath = "Kelmarks/UI/Main/PlayerInfo/UIInfoEditorPanel";
  static constexpr const char* kNoticePath = "Kelmarks/UI/Main/DIYClass/DIYNoticePanel";
  static constexpr float kMinAbilityFill = 0.165f;

  // The ability slider's value: 0 for no ability, else value / next, at least 0.165.
  static float AbilityFill(int abilityValue, int nextAbilityValue);

  void Init() override;
  using WWindow::Show;
  void Show(std::any param) override;
  void OnDestroyed() override;
  void REQUserProfile();
  void InitAchievementDes();
  void InitPlayerUI();
  void ToBack() override;
  void OnChangedTog1(bool on);
  void OnChangedTog2(bool on);
  void OnEditorClick();
  void OnAbilityClick();
  void OnTipsClick();
  void OnBindBtnClick() {}

  engine::Ref<engine::Image> rawImage;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> abilityText;
  engine::Ref<engine::Text> abilityDesText;
  engine::Ref<engine::Text> abilityLevelTex;
  std::vector<engine::Ref<engine::Image>> sixImages;
  engine::Ref<engine::SceneObject> dataGroup;
  std::vector<engine::Ref<AchievementDesItem>> dataDes;
  engine::Ref<engine::Image> abilityImages;
  engine::Ref<engine::Slider> abilitySlider;
  engine::Ref<engine::SceneObject> editorBtn;
  engine::Ref<engine::SceneObject> abilityPanelGo;
  engine::Ref<engine::SceneObject> dataPanelGo;
  engine::Ref<engine::Toggle> toggle1;
  engine::Ref<engine::Toggle> toggle2;
  engine::Ref<engine::Text> worksText;
  engine::Ref<engine::Text> worksLevelText;
  engine::Ref<engine::Slider> worksSlider;
  engine::Ref<engine::SceneObject> toogle1_1;
  engine::Ref<engine::SceneObject> toogle1_2;
  engine::Ref<engine::SceneObject> toogle2_1;
  engine::Ref<engine::SceneObject> toogle2_2;
  engine::Ref<engine::Image> levelBg;
  int mStudentId = 0;
  std::optional<PlayerInfoParam> mInfoParam;

 private:
  void OnIntMessage(const std::string& key, const int& value);
  void OnIconMessage(const std::string& key, const std::string& value);
  void ShowGender(int sex);
};

}  // namespace Client
