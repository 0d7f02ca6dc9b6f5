#pragma once
// The scene object of the Begin scene (the home hub and what it reaches):
// its object preload loads the login and UI sounds into the dynamic store.

#include "core/SceneInterface.h"
#include "engine/scene/Routine.h"

namespace Client {

class BeginScene : public SceneInterface {
 public:
  void SetParam(const SceneParam& param) override { m_Param = param; }
  SceneParam GetParam() override { return m_Param; }
  void Tick(int64_t) override {}
  void PreLoadObj(Action completeAction) override;
  void PreLoadUI(Action completeAction) override {
    if (completeAction) completeAction();
  }
  void LoadEnd() override {}
  void Clear() override {}

  SceneParam m_Param;

 private:
  void LoadDynamicObject(Action completeAction);
  static engine::Routine LoadObject(Action completeAction);
};

}  // namespace Client
