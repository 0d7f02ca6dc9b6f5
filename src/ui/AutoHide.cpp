/*
 * Counts down from Init on game time; OnFrame clears the started flag before acting, so the end
 * comes at most once per Init.
 */
#include "ui/AutoHide.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Client {

void AutoHide::Init(float seconds, Callback callback) {
  _time = seconds;
  _callBack = std::move(callback);
  _isStart = true;
}

void AutoHide::OnFrame() {
  if (!_isStart) return;
  _time -= engine::Time::deltaTime();
  if (_time > 0) return;
  _isStart = false;
  if (_callBack) _callBack(&sceneObject());
  else sceneObject().SetActive(false);
}

}  // namespace Client
