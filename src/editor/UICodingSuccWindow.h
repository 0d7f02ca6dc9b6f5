#pragma once
// The result window of a passed level, opened by the coding window after the
// closing story. It reports the run; from the server's answer it stores the
// level's stars, the lives, the life countdown and the coins, plays the stars
// one after another, shows the grades and the ability gain, slides in the
// buttons (next level or finish, restart, share) and then pops up the
// ability level-up reward and the coin reward, one after the other. Its
// content stays hidden until the server has answered; the back key does
// nothing here.
//
// Star routine after the answer (game time): one frame, star 1; with 2 or 3
// stars, 0.8 s, star 2; with 3, 0.8 s, star 3; 0.6 s; the star block slides
// (0.4 s); 0.6 s; the buttons slide in (0.2 s); 0.4 s; the rewards.

#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "net/messages/AdventureMessages.h"
#include "ui/WWindow.h"

namespace Client {

class UICodingSuccWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UICodingSuccWindow";
  static constexpr const char* kTypeName = "Client.UICodingSuccWindow";
  static constexpr double kStarInterval = 0.8;
  static constexpr double kAfterStars = 0.6;
  static constexpr float kStarSlide = 0.4f;
  static constexpr float kStarBlockX = -325.68f;
  static constexpr double kAfterStarSlide = 0.6;
  static constexpr float kButtonSlide = 0.2f;
  static constexpr double kAfterButtons = 0.4;
  // The bar's least visible fill.
  static constexpr float kLeastBar = 0.165f;
  static void RegisterType();

  // The bar towards the next ability level: 0 for no ability, a full bar when
  // there is no next threshold, else the share, at least kLeastBar.
  static float AbilityBar(int abilityValue, int nextAbilityValue);

  // Keeps the two blocks' starting positions.
  void Init() override;
  using WWindow::Show;
  // The level's map id, content hidden, a fade-in, then the report.
  void Show() override;
  // The panels hidden and the blocks back, then the base hide.
  void Hide() override;
  // The base, then all sound stops.
  void OnHide() override;
  bool OnEscPress() override { return false; }

  void NextMap();
  void Finish();
  void ResetTry();
  void ReturnIndex();
  void OnTutorialClick();
  void OnShareClick();

  // Template fields.
  engine::Ref<engine::SceneObject> viewSceneObject;
  engine::Ref<engine::SceneObject> nextBtn;
  engine::Ref<engine::SceneObject> nextFinishBtn;
  engine::Ref<engine::SceneObject> reStartBtn;
  engine::Ref<engine::SceneObject> shareBtn;
  engine::Ref<engine::SceneObject> star1;
  engine::Ref<engine::SceneObject> star2;
  engine::Ref<engine::SceneObject> star3;
  engine::Ref<engine::SceneObject> bestPanel;
  engine::Ref<engine::SceneObject> poorPanel;
  engine::Ref<engine::Transform> attributeData;
  engine::Ref<engine::SceneObject> gradeGo;
  engine::Ref<engine::Image> codeGrade;
  engine::Ref<engine::Image> timeGrade;
  engine::Ref<engine::Image> sourceGrade;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> rrowText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> sscoreText;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Text> AddText;
  engine::Ref<engine::Text> tipsText;
  engine::Ref<engine::Transform> animTransform;
  engine::Ref<engine::Transform> windTransform;
  engine::Ref<engine::Image> abilityImages;
  engine::Ref<engine::Slider> abilitySlider;
  engine::Ref<engine::Text> abilityText;
  engine::Ref<engine::Text> abilityDesText;
  engine::Ref<engine::Text> abilityLevelTex;

  engine::Vec3 animPos{};
  engine::Vec3 windPos{};
  int m_mapId = 1;
  std::shared_ptr<AddThroughRsp> m_rspData;
  bool ISUpLevel = false;

 private:
  void OnAnswer(const AddThroughRsp& answer);
  void GiveUp();
  void ShowSucc();
  void UpdateUI(const std::shared_ptr<AddThroughRsp>& answer);
  engine::Routine StarRoutine(int stars);
  void ShowStar(const engine::Ref<engine::SceneObject>& star, const char* animation);
  void MoveWind();
  void ShowAbilityUpLevel();
  void ShowRewardCoin();
  void AutoNextLevel();
};

}  // namespace Client
