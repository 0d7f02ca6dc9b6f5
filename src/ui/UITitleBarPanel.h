#pragma once
// The strip of counters and buttons at the top of the home hub, the chapter map
// and the level list: learning cards, lives with the time until the next life,
// coins, stars, a rule button and a back button. The holding window shows it
// with a TitleBarParam that says which of these to show and which screen it is
// on; the counters follow the growth numbers on the message bus; holding the
// coin, star or card counter shows a short explanation.

#include <any>
#include <optional>
#include <string>

#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "ui/UIButtonExtension.h"
#include "ui/WPanel.h"

namespace Client {

// Bit flags of what the bar shows.
enum class UITITLEBARTYPE : int {
  None = 0,
  LEARNINGCARD = 1,
  LIFECOUNT = 2,
  COIN = 4,
  STAR = 8,
  RULE = 16,
  BACK = 32,
  MAX = 64,  // end marker; shows nothing
};

// The screen that holds the bar.
enum class UIBACKTYPE : int { MAINMAP = 0, LEVELLIST = 1, MAINHUD = 2 };

class TitleBarParam {
 public:
  TitleBarParam() = default;
  TitleBarParam(int needType, UIBACKTYPE fromUI) : NeedType(needType), FromUI(fromUI) {}

  int NeedType = 0;  // UITITLEBARTYPE bits
  UIBACKTYPE FromUI = UIBACKTYPE::MAINMAP;
};

class UITitleBarPanel : public WPanel {
 public:
  static constexpr const char* kTipsPanel = "Kelmarks/UI/Main/PlayerInfo/UITitleBarTipsPanel";
  static constexpr const char* kLifePanel = "Kelmarks/UI/Main/LifeInfoPanel";
  static constexpr const char* kRulePanel = "Kelmarks/UI/Main/RuleTipsPanel";
  static constexpr const char* kCoinTips =
      "<color=#E69800FF>Brinnel币：</color>通过冒险闯关获得，用于购买关卡教程等。关卡教程在闯关中查看";
  static constexpr const char* kStarTips = "<color=#E69800FF>星星：</color>通过冒险闯关获得，用于关卡解锁、能力评分等";
  static constexpr const char* kCardTips =
      "<color=#E69800FF>学习卡：</color>通过节日活动获得，用于兑换生命值与关卡教程";

  void Init() override;
  using WPanel::Show;
  // With a TitleBarParam (a value or a shared pointer); any other parameter leaves the bar without buttons.
  void Show(std::any param) override;
  void Hide() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // Shows the buttons of titleType with their counts.
  void InitUI();
  void OnCoinClick();
  void OnLifeClick();
  void OnCardClick() {}
  void OnStarClick() {}
  void OnRuleClick();
  void OnBackClick();
  void ShowTips(engine::Transform* RootTrans, const std::string& des);
  void HidewTips();

  engine::Ref<UIButtonExtension> starBtn, coinBtn, lifeBtn, cardBtn, ruleBtn, backBtn;
  engine::Ref<engine::Text> lifeCountDown;
  engine::Ref<engine::SceneObject> cardBtnAdd;
  std::optional<TitleBarParam> titleBarParam;
  int titleType = 0;
  engine::Ref<engine::SceneObject> tipsObject;

 private:
  void OnCountChanged(const std::string& key, const int& count);
  void SetCountDownShown(bool shown);
  void ShowButton(UIButtonExtension* button, const std::string* count);
  void AddPressTips(UIButtonExtension* button, const char* text);
};

}  // namespace Client
