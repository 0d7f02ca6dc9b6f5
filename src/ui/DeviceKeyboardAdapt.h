#pragma once
// Lifts a panel above the soft keyboard while an input field is being edited,
// and puts it back when the edit ends.
//
// The keyboard height on Android is the screen height minus the height of the
// visible display frame of the player view, read through the Java bridge:
//   <kPlayerClass>.currentActivity (static field) -> activity
//   activity.getPlayerView()                      -> view
//   view.getWindowVisibleDisplayFrame()           -> the frame (a Rect)
//   frame.height()                                -> int
// A bridge that cannot answer counts as no keyboard (logged once). Other
// platforms have no keyboard area to read here and count as no keyboard too.

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace Client {

class DeviceKeyboardAdapt : public engine::SceneBehaviour {
 public:
  // The engine's Android player class, whose static "currentActivity" is the running activity.
  static constexpr const char* kPlayerClass = "com.tavrel.engine.EnginePlayer";

  // Adds one to the field's object, lifting attachView. Null without a field.
  static DeviceKeyboardAdapt* Create(engine::SceneObject* attachView, engine::InputField* inputField);

  // The keyboard height in reference units (RESOULUTION_HEIGHT high screen).
  float KeyboardHeight();

  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

  engine::Ref<engine::SceneObject> attachRoot;
  engine::Vec2 _adaptPanelOriginPos;
  engine::Ref<engine::RectTransform> _adaptPanelRt;
  engine::Ref<engine::RectTransform> _canvasRt;
  float offsetY = 0;
  float RESOULUTION_HEIGHT = 750;
  engine::Ref<engine::InputField> _inputField;

 private:
  int AndroidKeyboardPixels();
  void OnEndEdit(const std::string& text);

  bool bridgeFailureLogged_ = false;
};

}  // namespace Client
