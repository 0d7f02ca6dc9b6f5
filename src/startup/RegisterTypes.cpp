/*
 * Enters the start-up's components and records in the engine's type registry, giving each a text
 * name and, where needed, its fields and callable methods. RegisterTypes adds the types of the
 * Client namespace itself, then passes the same registry on for the launch layer's types, whose
 * names have no prefix. The names are plain strings, so renaming a C++ class or member does not
 * change them, and whatever looks a type up by name depends on their exact spelling.
 */
#include "startup/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "startup/ClientInit.h"
#include "startup/GamePrepare.h"
#include "startup/Lancher.h"
#include "startup/LaunchShowLog.h"
#include "startup/ScriptHostApp.h"
#include "startup/VersionUpdateView.h"

namespace Client::startup {

namespace {

// The launch layer's components and records (global names).
void RegisterLaunchTypes(engine::TypeRegistry& r) {
  // Plain records have no base class and go through Record, while components go through Add
  // together with the class they derive from.
  r.Record<HotFixedObject::HotFixedData>("HotFixedObject.HotFixedData")
      .Field("objname", &HotFixedObject::HotFixedData::objname)
      .Field("o", &HotFixedObject::HotFixedData::o)
      .Field("compoent", &HotFixedObject::HotFixedData::compoent);
  r.Record<HotFixedObject::HotFixedValue>("HotFixedObject.HotFixedValue")
      .Field("strKey", &HotFixedObject::HotFixedValue::strKey)
      .Field("strValue", &HotFixedObject::HotFixedValue::strValue);
  r.Record<HotFixedObject>("HotFixedObject")
      .Field("hotFixedClassName", &HotFixedObject::hotFixedClassName)
      .Field("datas", &HotFixedObject::datas)
      .Field("values", &HotFixedObject::values);
  r.Add<ScriptHostApp, engine::SceneBehaviour>("ScriptHostApp");
  r.Add<BaseBehaviour, engine::SceneBehaviour>("BaseBehaviour").Field("sceneObjectList", &BaseBehaviour::sceneObjectList);
  r.Add<EditorRunScript, engine::SceneBehaviour>("EditorRunScript");
  // Its base is EditorRunScript, which the line above has already registered.
  r.Add<MirvexEditorRun, EditorRunScript>("MirvexEditorRun");
  r.Add<LaunchShowLog, engine::SceneBehaviour>("LaunchShowLog");
  r.Add<Lancher, engine::SceneBehaviour>("Lancher").Field("m_ScriptHost", &Lancher::m_ScriptHost);
  r.Add<GamePrepare, engine::SceneBehaviour>("GamePrepare")
      .Field("m_ScriptHost", &GamePrepare::m_ScriptHost)
      .Method("ClientCallBack", std::function<void(GamePrepare&, const engine::Json&)>(
                                    [](GamePrepare& g, const engine::Json& arg) {
                                      // The registry passes Json, but ClientCallBack takes text,
                                      // so this adapter unpacks a string and ignores an argument
                                      // of any other kind.
                                      if (arg.is_string()) g.ClientCallBack(arg.get<std::string>());
                                    }));
}

}  // namespace

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<ClientInit, engine::SceneBehaviour>("Client.ClientInit");
  r.Add<VersionUpdateView, WWindow>("Client.VersionUpdateView")
      .Field("parents", &VersionUpdateView::parents)
      .Field("m_text", &VersionUpdateView::m_text)
      .Method("OnOkClick", &VersionUpdateView::OnOkClick)
      .Method("OnNoClick", &VersionUpdateView::OnNoClick);
  RegisterLaunchTypes(r);
}

}  // namespace Client::startup
