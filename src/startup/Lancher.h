#pragma once
// The start component of a stand-alone build that runs a script package: it
// brings the package of "Mirvex" up to date from the content server
// (MethodUpdate.h), loads it into the script host, switches the script-host
// component on and loads the scene "Start". Four failed attempts in a row
// are silent; the fifth shows the retry panel. A version file that asks for a
// new application shows the compulsory-update panel instead.
//
// Scene objects: "LancherCanvas" with "mUIWindowRoot/LoadingPanel",
// ".../ForceUpdatePanel" and ".../HotUpdatePanel" (found by path at run
// time), and the inactive script-host object named by m_ScriptHost.

#include <string>

#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "startup/MethodUpdate.h"

class Lancher : public engine::SceneBehaviour {
 public:
  enum class UpdateStatus { Notyet = 0, Updating = 1, Updated = 2, UpdateFailed = 3 };
  static constexpr const char* mMethodName = "Mirvex";
  static constexpr int mMaxRetryCount = 5;

  void OnCreate() override;
  void OnFrame() override;

  bool IsNeedUpdate(const std::string& strServerVersion);
  void OnUpdateSuccessed(const std::string& serverVersion);
  void OnUpdateFailed(UpdateFaildType type, const std::string& param);
  void OnForceUpdate(const std::string& url, const std::string& text);
  void ReTry();

  UpdateStatus status() const { return mUpdateStatus; }
  int retryCount() const { return mReryCount; }
  // The retry panel's message of a failure type.
  static std::string FailureText(UpdateFaildType type);

  engine::Ref<engine::SceneObject> m_ScriptHost;

 private:
  void UpdateMethod();
  engine::SceneObject* Panel(const char* name) const;

  int mReryCount = 0;
  UpdateStatus mUpdateStatus = UpdateStatus::Notyet;
  engine::Ref<engine::SceneObject> mCanvas;
};

// Switches the script-host component's object on (its component then creates
// the package's application object). Nothing when there is none.
void StartScriptHost(const engine::Ref<engine::SceneObject>& host);
