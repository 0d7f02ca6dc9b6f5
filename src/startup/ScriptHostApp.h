#pragma once
// The components that bring script classes to life.
//
// ScriptHostApp (one per run, kept across scene loads) creates the package's
// application class "SharedLibary.ClientApp" and hands it the life-cycle
// calls; each frame it also advances the launch layer's timers and socket
// client. The game's application object advances the same timers in its main
// loop, so a scene holding both advances them twice a frame (kept as the
// client has always done; see the README).
//
// BaseBehaviour creates the script class named in its binding record.
// Without a loaded package both run without a script object.

#include <memory>

#include "engine/scene/SceneBehaviour.h"
#include "startup/HotFixAbsClass.h"

class ScriptHostApp : public engine::SceneBehaviour {
 public:
  static constexpr const char* kAppClass = "SharedLibary.ClientApp";
  static ScriptHostApp* Singleton();
  ~ScriptHostApp() override;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

  std::unique_ptr<HotFixAbsClass> hotFixClass;
};

class BaseBehaviour : public engine::SceneBehaviour {
 public:
  void OnCreate() override { Init(); }
  void Init();
  HotFixAbsClass* HotFixClass();
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;

  HotFixedObject sceneObjectList;
  std::unique_ptr<HotFixAbsClass> hotFixClass;
};

// Empty components of the editor's run scenes.
class EditorRunScript : public engine::SceneBehaviour {};
class MirvexEditorRun : public EditorRunScript {};
