#pragma once
// The result window of a run that did not reach the target. The coding window
// opens it with the run's ErrorCode. It reports the failed run (the server
// takes a life), shows why the run failed and the lives left, and offers the
// level list, repair (back to the program, while a life is left) and the
// tutorial. Its content stays hidden until the server has answered; the back
// key does nothing here.

#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class AddThroughReq;
class AddThroughRsp;

class UICodingFailWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UICodingFailWindow";
  static constexpr const char* kTypeName = "Client.UICodingFailWindow";
  // Seconds after the answer before the lives change, and before the heart beats.
  static constexpr double kLivesDelay = 1.0;
  static constexpr double kHeartDelay = 0.5;
  static void RegisterType();

  // The reason text id of a result code: 201 to 208 for the failures, 209 for
  // anything else (the target reached included).
  static int ReasonTextId(int errorCode);

  // Subscribes the lives ("update_lifeCount").
  void Init() override;
  using WWindow::Show;
  // Content hidden, a fade-in, the lives now, then the report.
  void Show() override;
  // The answer's lives apply (once the answer has come), then the base, then all sound stops.
  void OnHide() override;
  bool OnEscPress() override { return false; }
  void OnDestroyed() override;

  // Back to the level list.
  void OnSelectLevel();
  // Back to the program while a life is left; without one, the life record and its panel.
  void OnRepair();
  // The tutorial in a mini program, once the configuration has been asked for.
  void OnTutorailClick();

  bool answered() const { return m_Answered; }

  // Template fields.
  engine::Ref<engine::SceneObject> viewSceneObject;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::SkeletonGraphic> lifeSkeletonView;
  engine::Ref<engine::Text> textLifeCount;
  int endLifeCount = 0;

 private:
  void OnLifeCountMessage(const std::string& key, const int& lives);
  void OnAnswer(const AddThroughRsp& answer);
  void ReqShow();
  void GiveUp();
  void ApplyLives();
  engine::Routine LivesRoutine();
  engine::Routine HeartRoutine();
  int ErrorCodeParam() const;

  bool m_Answered = false;
  int m_MapId = 0;
};

}  // namespace Client
