/*
 * Adds the debug panels to its scene object and, in debug builds, toggles them by repeated
 * two-finger taps. OnCreate leaves them disabled; OnFrame passes each lift seen with two touches
 * to CountTap, which calls SetDebugActive.
 */
#include "config/debug/ClientDebug.h"

#include "config/debug/DebugPointer.h"
#include "config/debug/DebugSetting.h"
#include "config/debug/ShowLog.h"
#include "config/debug/WFPS.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Client {

void ClientDebug::SetDebugActive(bool bActive) {
  // Only switching on is refused outside debug builds, so OnCreate can switch the panels off in
  // any build.
  if (bActive && !engine::Application::isDebugBuild()) return;
  if (auto* panel = sceneObject().GetComponent<DebugSetting>()) panel->set_enabled(bActive);
  if (auto* console = sceneObject().GetComponent<ShowLog>()) console->set_enabled(bActive);
  if (auto* rate = sceneObject().GetComponent<WFPS>()) rate->set_enabled(bActive);
}

void ClientDebug::OnCreate() {
  engine::SceneObject& self = sceneObject();
  if (!self.GetComponent<ShowLog>()) self.AddComponent<ShowLog>();
  if (!self.GetComponent<DebugSetting>()) self.AddComponent<DebugSetting>();
  if (!self.GetComponent<WFPS>()) self.AddComponent<WFPS>();
  m_DebugDisplayState = engine::Application::isDebugBuild();
  SetDebugActive(false);
}

void ClientDebug::OnFrame() {
  if (!engine::Application::isDebugBuild()) return;
  if (engine::Input::touchCount() == 2 && DebugPointer::WentUp()) CountTap(engine::Time::realtimeSinceStartup());
}

void ClientDebug::CountTap(float now) {
  if (clickCount == 0) startTime = now;
  if (clickCount >= 10) {
    m_DebugDisplayState = !m_DebugDisplayState;
    clickCount = 0;
    startTime = 0;
    SetDebugActive(m_DebugDisplayState);
  }
  // Ten taps within 4 seconds of the first bring the count to 10, and the next one toggles;
  // startTime is then 0, so the count restarts. A tap that comes too late resets the count and is
  // not counted itself.
  clickCount = startTime > 0 && now <= startTime + 4 ? clickCount + 1 : 0;
}

}  // namespace Client
