/*
 * Lifts a panel above the on-screen keyboard while its input field has focus, and puts it back
 * when editing ends. OnStart records the panel's resting position and the height of this object,
 * and OnFrame works out the lift from those and the current keyboard height. The keyboard height
 * is measured on Android only, through Java calls; elsewhere it counts as 0.
 */
#include "ui/DeviceKeyboardAdapt.h"

#include <algorithm>

#include "base/LogManager.h"
#include "engine/device/Application.h"
#include "engine/device/IJavaBridge.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"

namespace Client {

namespace {
// What the panel is lifted beyond the keyboard, in reference units.
constexpr float kLiftMargin = 100;
}  // namespace

// The input field is required, since the component is added to its object. A null attachView is
// accepted, but then there is no panel to move.
DeviceKeyboardAdapt* DeviceKeyboardAdapt::Create(engine::SceneObject* attachView, engine::InputField* inputField) {
  if (!inputField) {
    LogManager::LogError("DeviceKeyboardAdapt.Create: no input field");
    return nullptr;
  }
  auto& adapt = inputField->sceneObject().AddComponent<DeviceKeyboardAdapt>();
  adapt.attachRoot = engine::Ref<engine::SceneObject>(attachView);
  adapt._inputField = engine::Ref<engine::InputField>(inputField);
  return &adapt;
}

void DeviceKeyboardAdapt::OnStart() {
  LogManager::Log("DeviceKeyboardAdapt start: " + sceneObject().name());
  // A component that was not made through Create looks for the field on its own object.
  if (!_inputField) _inputField = engine::Ref<engine::InputField>(GetComponent<engine::InputField>());
  if (_inputField) {
    _inputField->onEndEdit().AddListener([this](const std::string& text) { OnEndEdit(text); }, this);
    _inputField->onValueChanged().AddListener([](const std::string&) {}, this);
  }
  if (attachRoot) {
    _adaptPanelRt = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&attachRoot->transform()));
    if (auto* canvas = attachRoot->GetComponentInParent<engine::Canvas>())
      _canvasRt = engine::Ref<engine::RectTransform>(canvas->rectTransform());
    // Recorded once, before any lift; OnEndEdit returns the panel to this position.
    if (_adaptPanelRt) _adaptPanelOriginPos = _adaptPanelRt->anchoredPosition();
  }
  offsetY = transform().position().y;
}

void DeviceKeyboardAdapt::OnFrame() {
  if (!_adaptPanelRt || !_inputField || !_inputField->isFocused()) return;
  // With a keyboard height of 800 and offsetY 300 the lift is 800 + 100 - 300 = 600; at a canvas
  // scale of 0.5 the panel goes to y 1200. With offsetY 900 the lift is 0 and the panel is left
  // alone.
  float lift = KeyboardHeight() + kLiftMargin - offsetY;
  if (lift <= 0) return;
  float scaleY = _canvasRt ? _canvasRt->localScale().y : 1.0f;
  if (scaleY == 0) scaleY = 1;
  // Sets an absolute position rather than adding to the present one, so repeating it each frame
  // does not pile up.
  _adaptPanelRt->set_anchoredPosition({0, lift / scaleY});
}

float DeviceKeyboardAdapt::KeyboardHeight() {
  const int screenHeight = engine::Screen::height();
  if (screenHeight <= 0) return 0;
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android: {
      const int pixels = AndroidKeyboardPixels();
      LogManager::Log("keyboard height=" + std::to_string(pixels) + " screen height=" + std::to_string(screenHeight));
      // Scales screen pixels to the reference height: 900 pixels of a 2400-pixel screen give 0.375
      // of RESOULUTION_HEIGHT. The cast comes first so that the division is not done in integers.
      return static_cast<float>(pixels) * RESOULUTION_HEIGHT / static_cast<float>(screenHeight);
    }
    case engine::RuntimePlatform::IPhonePlayer:
      // No on-screen keyboard area is known on this platform layer.
      LogManager::Log("keyboard height=0 screen height=" + std::to_string(screenHeight));
      return 0;
    default:
      return 0;
  }
}

int DeviceKeyboardAdapt::AndroidKeyboardPixels() {
  try {
    engine::IJavaBridge& java = engine::JavaBridge::Get();
    auto activity = engine::JavaResult<engine::JavaObject>(java.GetStatic(kPlayerClass, "currentActivity"));
    // Null results are turned into JavaError, so they end in the same handler as failed bridge
    // calls and yield a height of 0.
    if (!activity) throw engine::JavaError("no current activity");
    auto view = engine::JavaResult<engine::JavaObject>(java.Call(activity, "getPlayerView", {}));
    if (!view) throw engine::JavaError("no player view");
    auto frame = engine::JavaResult<engine::JavaObject>(java.Call(view, "getWindowVisibleDisplayFrame", {}));
    if (!frame) throw engine::JavaError("no visible display frame");
    const int visible = engine::JavaResult<int32_t>(java.Call(frame, "height", {}));
    // What the visible frame leaves uncovered counts as keyboard: 2400 - 1500 = 900. A frame
    // taller than the screen gives 0, not a negative height.
    return std::max(0, engine::Screen::height() - visible);
  } catch (const engine::JavaError& e) {
    // OnFrame asks again every frame while the field is focused; the flag keeps a lasting failure
    // from filling the log.
    if (!bridgeFailureLogged_) {
      bridgeFailureLogged_ = true;
      LogManager::LogWarning(std::string("DeviceKeyboardAdapt: keyboard height unknown: ") + e.what());
    }
    return 0;
  }
}

void DeviceKeyboardAdapt::OnEndEdit(const std::string&) {
  if (_adaptPanelRt) _adaptPanelRt->set_anchoredPosition(_adaptPanelOriginPos);
}

void DeviceKeyboardAdapt::OnDestroyed() {
  if (_inputField) {
    // The listeners were added with this as their owner and the end-edit one calls into this
    // object, so they must go before it does.
    _inputField->onEndEdit().RemoveListeners(this);
    _inputField->onValueChanged().RemoveListeners(this);
  }
  SceneBehaviour::OnDestroyed();
}

}  // namespace Client
