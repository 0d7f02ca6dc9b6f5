#pragma once
// The start component of the client as a module inside a native host: it
// waits for the host's "ForceInit" message naming the script package, asks the
// host for the content base ("GetResourceUrl"), updates the package as the
// launcher does (without the compulsory-update stop), loads it, switches the
// script-host component on and loads the scene "Start". When the server
// fails it falls back to the device's last good copy where one fits; when
// the module cannot start it tells the host (OnGameInitFailed).
//
// A method name the host sends must be 1 to 64 of A-Z, a-z, 0-9, '_', '-':
// anything else is refused with a log line and the module stays ready for
// another "ForceInit".

#include <string>

#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "startup/MethodUpdate.h"

class GamePrepare : public engine::SceneBehaviour {
 public:
  void OnCreate() override;
  void OnDestroyed() override;

  // A host message (JSON text).
  void ClientCallBack(const std::string& param);
  bool NeedUpdate(const std::string& strServerVersion);
  bool localHasFile(int type, std::string& version);
  void OnUpdateSuccessed(const std::string& serverVersion);
  void OnUpdateFailed(UpdateFaildType type, const std::string& param);

  bool isUpdating() const { return mIsUpdateing; }
  const std::string& methodName() const { return mStrMethodName; }

  engine::Ref<engine::SceneObject> m_ScriptHost;

 private:
  void UpdateMethod();
  void ReportFailure(UpdateFaildType type, const std::string& param);
  std::string ClientVersion() const;

  std::string mStrMethodName;
  bool mIsUpdateing = false;
};
