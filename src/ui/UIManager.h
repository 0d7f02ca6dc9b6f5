#pragma once
// The window manager: makes each window from its template the first time its
// path is shown and keeps it registered under that path, shows windows with an
// optional parameter, keeps the list of shown windows and a back stack of
// paths with the parameters they were shown with, hands the back key to the
// last shown window and destroys a scene's windows when it is left. Main thread.

#include <any>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/utils/TSingleton.h"
#include "engine/base/Object.h"
#include "engine/scene/Transform.h"

namespace Client {

class WWindow;

class UIManager : public TSingleton<UIManager> {
 public:
  enum class BackOption { Normal = 0, NeedBack = 1, DontBack = 2, NeedBackRoot = 3 };

  static WWindow* ShowWindow(const std::string& path);
  static WWindow* ShowWindow(const std::string& path, std::any param);
  // As ShowWindow, but null (nothing shown) when the registered window is not
  // a T; a new window gets a T when its template has none; nothing is logged.
  template <class T>
  static T* ShowWindow(const std::string& path, std::any param = {});

  WWindow* AddWindow(const std::string& path, bool addToList);
  template <class T>
  T* AddWindow(const std::string& path, bool addToList);

  static void HideWindow(const std::string& path);
  WWindow* GetWindow(const std::string& path) const;
  static WWindow* GetWWindow(const std::string& path) { return Singleton().GetWindow(path); }
  bool GetWindowActive(const std::string& path) const;
  void DeleteWindow(const std::string& path);
  static void FocusToWindowTop(WWindow* window);
  static void FocusToWindowTop(const std::string& path);

  // Leaving a scene: destroys every registered window not marked to stay.
  void CleanCurSceneWindow();
  // The back key: asks the last shown window and sends it back when it agrees.
  void OnEscPress();
  void Init() {}

  // Forgets every window, stack entry and parameter (an engine restart, tests).
  void Clear();

  // Read access for the window root, tools and tests.
  engine::Transform* rootTransform() const { return m_gRootTrans.get(); }
  void set_rootTransform(engine::Transform* t) { m_gRootTrans = engine::Ref<engine::Transform>(t); }
  const std::deque<std::string>& backStack() const { return m_CurrentQueue; }
  std::vector<WWindow*> shownWindows() const;
  std::vector<WWindow*> cantBackWindows() const;
  bool HasParam(const std::string& path) const { return m_WindowParam.count(path) != 0; }
  std::any GetParam(const std::string& path) const;

 private:
  friend class TSingleton<UIManager>;
  UIManager() = default;

  engine::SceneObject* MakeWindowObject(const std::string& path);
  WWindow* FinishWindow(WWindow* window, const std::string& path, bool addToList);
  void PushWindow(const std::string& path, WWindow* window, const std::any& param);
  void PopWindow(WWindow* window);
  void SaveParam(const std::string& path, const std::any& param) { m_WindowParam[path] = param; }
  void RemoveParam(const std::string& path) { m_WindowParam.erase(path); }
  void OnWindowClosed(WWindow* window);
  void OnWindowToBack(WWindow* window);
  void PruneShown();
  static void ShowFound(WWindow* window, const std::string& path, std::any param);

  engine::Ref<engine::Transform> m_gRootTrans;
  std::unordered_map<std::string, engine::Ref<WWindow>> m_AllWindows;
  std::deque<std::string> m_CurrentQueue;  // back() is the top
  std::vector<engine::Ref<WWindow>> m_CurActiveWindow;
  std::vector<engine::Ref<WWindow>> m_CantBackWindow;
  std::unordered_map<std::string, std::any> m_WindowParam;
};

}  // namespace Client

#include "ui/WWindow.h"

namespace Client {

template <class T>
T* UIManager::AddWindow(const std::string& path, bool addToList) {
  engine::SceneObject* obj = MakeWindowObject(path);
  if (!obj) return nullptr;
  T* window = obj->GetComponent<T>();
  if (!window) window = &obj->AddComponent<T>();
  FinishWindow(window, path, addToList);
  return window;
}

template <class T>
T* UIManager::ShowWindow(const std::string& path, std::any param) {
  UIManager& self = Singleton();
  WWindow* registered = self.GetWindow(path);
  T* window = nullptr;
  if (registered) {
    window = dynamic_cast<T*>(registered);
    if (!window) return nullptr;
  } else {
    window = self.AddWindow<T>(path, true);
  }
  if (window) ShowFound(window, path, std::move(param));
  return window;
}

}  // namespace Client
