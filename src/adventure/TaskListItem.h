#pragma once
// One life task row: its name and hint, the lives it gives, its progress and
// the one button its type and state call for (exchange, share, claim, review,
// bind), read from the life answer of the game data.

#include <memory>
#include <string>

#include "adventure/LifeConfigData.h"
#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "ui/WObject.h"

namespace Client {

class LifeInfoPanel;

class TaskListItem : public WObject {
 public:
  static constexpr const char* kCardExchangePanel = "Kelmarks/UI/Main/UICardExchangePanel";
  static constexpr const char* kInvitePanel = "Kelmarks/UI/Main/InvitePanel";

  void SetItemData(std::shared_ptr<TaskItemData> itemData, int itemIndex, LifeInfoPanel* hpInfoView);
  void UpdateUI();

  void OnBuyClick();
  void OnBindClick();
  void OnShareClick();
  void OnGetClick();
  void OnEvaluationClick();
  void OnGetEvaluationRewardClick();
  void OnExchangeClick() {}
  void OnBindingGetClick() {}
  void REQGetShare();

  const std::string& StringJoint(int numerator, int denominator);
  const std::string& StringJointAndX(int n);
  const std::string& StringJointAndMoney(int n);
  // Changes the object's active flag only when it differs; a null object is ignored.
  static void SetActive(engine::SceneObject* object, bool active);
  template <class T>
  static void SetActive(const engine::Ref<T>& object, bool active) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) SetActive(object.get(), active);
    else SetActive(object ? &object->sceneObject() : nullptr, active);
  }
  using WObject::SetActive;

  const std::shared_ptr<TaskItemData>& itemData() const { return m_itemData; }

  engine::Ref<engine::Text> m_taskName;
  engine::Ref<engine::Text> m_progress;
  engine::Ref<engine::Text> m_rewardHeart;
  engine::Ref<engine::Text> m_haveedText;
  engine::Ref<engine::Text> m_noText;
  engine::Ref<engine::Text> m_taskDes;
  engine::Ref<engine::SceneObject> m_isProgress;
  engine::Ref<engine::SceneObject> m_Btn0;
  engine::Ref<engine::SceneObject> m_Btn1;
  engine::Ref<engine::SceneObject> m_Btn2;
  engine::Ref<engine::SceneObject> m_Btn3;
  engine::Ref<engine::SceneObject> m_Btn4;
  engine::Ref<engine::SceneObject> m_Btn5;
  engine::Ref<engine::SceneObject> m_BtnShre;
  engine::Ref<engine::SceneObject> m_BtnEvaluation;
  engine::Ref<engine::SceneObject> m_BtnGetEvaluationReward;
  engine::Ref<engine::SceneObject> m_oneHeart;
  engine::Ref<engine::SceneObject> m_moreHeart;

 private:
  TASKTYPE m_taskType = TASKTYPE::BUY;
  std::shared_ptr<TaskItemData> m_itemData;
  engine::Ref<LifeInfoPanel> m_hpInfoView;
  std::string str;
};

}  // namespace Client
