#pragma once
// A headless host with a screen-space canvas (1334 x 750, scale 1), an event
// system on the object tagged "event", and helpers to build rectangles and
// record the events they receive.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

using EventLog = std::vector<std::string>;

// Records every pointer event of its object as "<object>:<event>".
class Recorder : public SceneBehaviour,
                 public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                 public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                 public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler {
 public:
  explicit Recorder(EventLog* log) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Add("initDrag"); }
  void OnBeginDrag(PointerEventData& e) override {
    Add("beginDrag");
    if (onBeginDrag) onBeginDrag(e);
  }
  void OnDrag(PointerEventData& e) override {
    Add("drag");
    if (onDrag) onDrag(e);
  }
  void OnEndDrag(PointerEventData&) override { Add("endDrag"); }
  void OnDrop(PointerEventData&) override { Add("drop"); }
  std::function<void(PointerEventData&)> onBeginDrag, onDrag;

 private:
  void Add(const char* what) { log_->push_back(name() + ":" + what); }
  EventLog* log_;
};

// Collapses runs of the same entry ("a:drag" x 5 -> "a:drag").
inline EventLog Collapse(const EventLog& log) {
  EventLog out;
  for (auto& e : log)
    if (out.empty() || out.back() != e) out.push_back(e);
  return out;
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<TestHost>();
    eventObject_ = &SceneObject::Create("EventSystem");
    eventObject_->set_tag("event");
    eventObject_->AddComponent<EventSystem>();
    canvasObject_ = &SceneObject::Create("Canvas");
    canvasObject_->AddComponent<RectTransform>();
    canvas_ = &canvasObject_->AddComponent<Canvas>();
    canvasObject_->AddComponent<CanvasScaler>();
    canvasObject_->AddComponent<GraphicRaycaster>();
  }
  void TearDown() override { host_.reset(); }

  // A rectangle centred `pos` pixels from its parent's centre.
  static SceneObject& MakeRect(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    SceneObject& o = SceneObject::Create(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAll({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return o;
  }
  // A hit-taking picture with a recorder.
  SceneObject& MakeTarget(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    SceneObject& o = MakeRect(name, parent, pos, size);
    o.AddComponent<Image>();
    o.AddComponent<Recorder>(&log_);
    return o;
  }
  // Screen point of a centre offset from the screen centre.
  static Vec2 Screen(Vec2 offset) { return Vec2(667, 375) + offset; }

  std::unique_ptr<TestHost> host_;
  SceneObject* eventObject_ = nullptr;
  SceneObject* canvasObject_ = nullptr;
  Canvas* canvas_ = nullptr;
  EventLog log_;
};

}  // namespace engine::test
