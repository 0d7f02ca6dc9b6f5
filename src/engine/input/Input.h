#pragma once
// The input state of the current frame: keys, mouse buttons and position, the
// scroll wheel, touches with phases, and typed characters. Read anywhere on the
// main thread; written once per frame by Poll at the engine's input stage.

#include <memory>
#include <string>
#include <vector>

#include "engine/input/IInputSource.h"

namespace engine {

class Engine;

class Input {
 public:
  // Installs a source and the per-frame poll on an engine; gives the hook id.
  static int Install(Engine& engine, std::shared_ptr<IInputSource> source);
  static void Uninstall(Engine& engine, int hookId);
  static void SetSource(std::shared_ptr<IInputSource> source);
  static IInputSource* source();
  // Reads the source into this frame's state (edges against the last frame).
  static void Poll();
  // Forgets all state (no key held, no touch).
  static void Reset();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // pressed this frame
  static bool GetKeyUp(KeyCode key);    // released this frame
  static bool anyKey();
  static bool anyKeyDown();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();
  static bool mousePresent();
  static Vec2 mouseScrollDelta();
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchSupported() { return true; }
  static bool multiTouchEnabled();
  static void set_multiTouchEnabled(bool on);
  static const std::string& inputString();
  // The input block: while off, every query reads as idle.
  static bool enabled();
  static void set_enabled(bool on);
};

}  // namespace engine
