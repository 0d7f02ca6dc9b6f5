#pragma once
// Script classes as compiled code sees them.
//
// HotFixedObject is the binding record of a script-hosted component: the full
// name of its script class and the scene objects, components and texts handed
// to the script. HotFixAbsClass is the base of script classes: Instantiate,
// then the life-cycle operations. HotFixAbsClassAdapter::Adaptor is one script
// instance behind that base: it looks each life-cycle method up once, calls it
// protected through the domain and does nothing while the same operation is
// already running on it (a script override that calls its base). It holds its
// domain weakly: after the package is cleared or replaced it does nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/kits/script/ScriptFunction.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventTrigger.h"

class HotFixedObject {
 public:
  struct HotFixedData {
    std::string objname;
    engine::Ref<engine::SceneObject> o;
    engine::Ref<engine::Component> compoent;
  };
  struct HotFixedValue {
    std::string strKey;
    std::string strValue;
  };
  std::string hotFixedClassName;
  std::vector<HotFixedData> datas;
  std::vector<HotFixedValue> values;
};

// The record as a script sees it: {hotFixedClassName, datas = {{objname, o,
// compoent}, ...}, values = {{strKey, strValue}, ...}}.
void PushValue(lua_State* L, const HotFixedObject& object);

class HotFixAbsClass {
 public:
  virtual ~HotFixAbsClass() = default;
  virtual void Instantiate(const HotFixedObject& obj) = 0;
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnDestroyed() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual std::string ToString() const { return "HotFixAbsClass"; }

  // Adds a listener for the event kind to the object's event trigger (added
  // when missing); each kind has at most one entry, each call one listener.
  static void ListenerEvent(engine::SceneObject* go, engine::EventTriggerType eventType,
                            std::function<void(engine::BaseEventData&)> callback);
};

class HotFixAbsClassAdapter {
 public:
  class Adaptor : public HotFixAbsClass {
   public:
    explicit Adaptor(engine::script::ScriptObject instance) : instance_(std::move(instance)) {}
    void Instantiate(const HotFixedObject& obj) override;
    void OnCreate() override { Call(kCreate, "OnCreate"); }
    void OnStart() override { Call(kStart, "OnStart"); }
    void OnFrame() override { Call(kFrame, "OnFrame"); }
    void OnDestroyed() override { Call(kDestroyed, "OnDestroyed"); }
    void OnLateFrame() override { Call(kLateFrame, "OnLateFrame"); }
    void OnPhysicsStep() override { Call(kPhysicsStep, "OnPhysicsStep"); }
    std::string ToString() const override { return instance_.ToString(); }
    const engine::script::ScriptObject& instance() const { return instance_; }

   private:
    enum Slot { kCreate, kStart, kFrame, kDestroyed, kLateFrame, kPhysicsStep, kSlots };
    void Call(Slot slot, const char* name);
    engine::script::ScriptObject instance_;
    engine::script::ScriptRef methods_[kSlots];
    bool invoking_[kSlots] = {};
  };

  // A new instance of the script class as a HotFixAbsClass; null when the
  // domain has no such class.
  static std::unique_ptr<HotFixAbsClass> Create(engine::script::ScriptDomain& domain, const std::string& className);
};
