#pragma once
// The base of the windows that send a text-message code: the send button, the
// countdown shown in its place after a successful send and the seconds left.
//
// After a send the label reads 60, 59 ... 1, one step a second, and the send
// button returns 60 s after the send. A new countdown first stops one still
// running from an earlier opening, so that no two count side by side.

#include <cstdint>
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class SmsCodeWindow : public WWindow {
 public:
  // The send button back, the countdown hidden.
  void ShowSendButton();
  // After a successful send to mobile: the countdown from 60 and toast 1008.
  void StartCoolDown(const std::string& mobile);
  // One countdown step.
  void CoodDown();
  void StopCoolDown();
  bool CoolDownRunning() const { return m_Running; }

  engine::Ref<engine::SceneObject> sendBtn;
  engine::Ref<engine::SceneObject> coolDownObj;
  engine::Ref<engine::Text> coolDownTime;
  int32_t coolDownLastTime = 60;

 protected:
  static constexpr const char* kCoolDownInvoke = "cooldown";
  void ShowLastTime();

 private:
  bool m_Running = false;
};

}  // namespace Client
