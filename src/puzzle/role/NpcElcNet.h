#pragma once
// Electric nets and their trigger cell. A net blocks its cell and shows its
// points; a player waiting on the trigger cell of the same group takes one
// point off every net of the group per second of waiting. A net at 1 blinks;
// at 0 it vanishes and stops blocking. A level reset brings everything back.

#include <memory>
#include <string>
#include <vector>

#include "core/TimeLine.h"
#include "engine/anim/Tween.h"
#include "engine/base/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/role/Npc.h"
#include "puzzle/role/NpcLife.h"

namespace Client::Game::Role {

class NpcEclNetTrigger : public Npc {
 public:
  NpcEclNetTrigger() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::Trigger; }

  // "be_trigger" (the wait's length): the countdown; "trigger_succ": hides the trigger.
  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  // A countdown of `time` seconds of game time: the group hears
  // "elc_be_countdowm" once a second with the seconds elapsed (1 to time).
  void OnWaitAction(int time);
  void DoWait(TimeLine& timeLine);
  void OnTrggerSucc();
  void Restore() override;
  void Destroy() override;

  const std::shared_ptr<TimeLine>& timeLine() const { return m_TimeLine; }

 private:
  void StopCountdowns();

  std::shared_ptr<TimeLine> m_TimeLine;
  // Every countdown still registered (a second wait may start before the first ends).
  std::vector<std::shared_ptr<TimeLine>> m_Running;
  NpcLife m_Life;
};

class NpcElcNet : public Npc {
 public:
  static constexpr const char* DELAY_IMAGE_PATH = "Kelmarks/LevelMap/5/Texture/delay";
  static constexpr const char* HP_CHILD = "HP";

  NpcElcNet() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::BeTrigger; }

  void Init() override;
  // "elc_be_countdowm": one point off.
  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  void Restore() override;

  void InitBloodView();
  void ResetBloodView();
  void CountDown();
  // Blinks the number and the net without end.
  void WillDead();
  void Dead();
  void ResetFade();

  int blood() const { return m_Blood; }
  engine::SpriteRenderer* hp() const { return m_Hp.get(); }
  engine::SpriteRenderer* mainRenderer() const { return m_Main.get(); }
  bool isBlinking() const { return m_HpFade.IsActive() || m_MainFade.IsActive(); }

 private:
  int m_Blood = 0;
  engine::Ref<engine::SpriteRenderer> m_Hp;
  engine::Ref<engine::SpriteRenderer> m_Main;
  engine::TweenHandle m_HpFade;
  engine::TweenHandle m_MainFade;
};

}  // namespace Client::Game::Role
