#include "startup/ScriptHostApp.h"

#include "base/LogUtils.h"
#include "engine/scene/SceneObject.h"
#include "startup/MethodManager.h"
#include "startup/SingleManager.h"

namespace {
engine::Ref<ScriptHostApp>& Current() {
  static engine::Ref<ScriptHostApp> current;
  return current;
}
}  // namespace

ScriptHostApp* ScriptHostApp::Singleton() { return Current().get(); }

ScriptHostApp::~ScriptHostApp() {
  // A newer component may have taken the place in OnCreate, so only the own entry is cleared.
  if (Current().get() == this) Current().reset();
}

void ScriptHostApp::OnCreate() {
  sceneObject().MarkSurvivesSceneLoad();
  // Set before the domain check, so Singleton() finds this component even when no script object
  // can be made.
  Current() = engine::Ref<ScriptHostApp>(this);
  MethodManager* methods = SingleManager::Singleton().GetMethodManager();
  if (!methods || !methods->Domain() || !methods->Domain()->alive()) {
    LogUtils::LogError("Client App Init Error! method is null!");
    return;
  }
  hotFixClass = HotFixAbsClassAdapter::Create(*methods->Domain(), kAppClass);
  if (!hotFixClass) return;
  HotFixedObject obj;
  obj.hotFixedClassName = kAppClass;
  HotFixedObject::HotFixedData data;
  data.o = engine::Ref<engine::SceneObject>(&sceneObject());
  data.compoent = engine::Ref<engine::Component>(this);
  obj.datas.push_back(data);
  hotFixClass->Instantiate(obj);
  hotFixClass->OnCreate();
}

void ScriptHostApp::OnStart() {
  if (hotFixClass) hotFixClass->OnStart();
}

void ScriptHostApp::OnFrame() {
  if (hotFixClass) hotFixClass->OnFrame();
  SingleManager& registry = SingleManager::Singleton();
  if (TimerManager* timers = registry.GetTimeManager()) timers->Update();
  registry.UpdateSocketClient();
}

void ScriptHostApp::OnLateFrame() {
  if (hotFixClass) hotFixClass->OnLateFrame();
}

void ScriptHostApp::OnDestroyed() {
  if (Current().get() == this) Current().reset();
  // The script object hears of the end before the socket client is destroyed.
  if (hotFixClass) hotFixClass->OnDestroyed();
  SingleManager::Singleton().DestroySocketClient();
}

void BaseBehaviour::Init() {
  // An existing script object turns a second call into nothing, so HotFixClass() may run Init
  // ahead of OnCreate.
  if (sceneObjectList.hotFixedClassName.empty() || hotFixClass) return;
  MethodManager* methods = MethodManager::Singleton();
  if (!methods || !methods->Domain() || !methods->Domain()->alive()) {
    LogUtils::LogError("BaseBehaviour Init Error! no script package is loaded for " +
                       sceneObjectList.hotFixedClassName);
    return;
  }
  hotFixClass = HotFixAbsClassAdapter::Create(*methods->Domain(), sceneObjectList.hotFixedClassName);
  if (!hotFixClass) return;
  HotFixedObject::HotFixedData own;
  own.objname = sceneObject().name();
  own.o = engine::Ref<engine::SceneObject>(&sceneObject());
  own.compoent = engine::Ref<engine::Component>(this);
  // The component's own entry goes first: with two configured entries the script gets three, its
  // own at index 0. The stored record changes only after Create has succeeded, so a retry after a
  // failure does not add the entry twice.
  std::vector<HotFixedObject::HotFixedData> datas{own};
  datas.insert(datas.end(), sceneObjectList.datas.begin(), sceneObjectList.datas.end());
  sceneObjectList.datas = std::move(datas);
  hotFixClass->Instantiate(sceneObjectList);
  hotFixClass->OnCreate();
}

HotFixAbsClass* BaseBehaviour::HotFixClass() {
  // While no package is loaded, each request for a named class tries again and logs the error
  // again, and the caller gets null.
  if (!hotFixClass) Init();
  return hotFixClass.get();
}

void BaseBehaviour::OnStart() {
  if (hotFixClass) hotFixClass->OnStart();
}
void BaseBehaviour::OnFrame() {
  if (hotFixClass) hotFixClass->OnFrame();
}
void BaseBehaviour::OnLateFrame() {
  if (hotFixClass) hotFixClass->OnLateFrame();
}
void BaseBehaviour::OnPhysicsStep() {
  if (hotFixClass) hotFixClass->OnPhysicsStep();
}
void BaseBehaviour::OnDestroyed() {
  if (hotFixClass) hotFixClass->OnDestroyed();
}
