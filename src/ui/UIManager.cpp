/*
 * Opens, closes and stacks windows by their blueprint path. ShowWindow finds or builds a window,
 * shows it and pushes it: m_CurActiveWindow lists what is shown, and m_CurrentQueue is the back
 * history of paths, with parameters kept beside it. The window's hide and to-back actions return
 * to OnWindowClosed and OnWindowToBack, which take it off the lists or reopen the previous path.
 * The lists hold Refs that become empty when a window is destroyed, so they are pruned before use.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "base/LogManager.h"
#include "core/utils/PathUtils.h"
#include "engine/scene/Engine.h"
#include "resource/RBlueprint.h"
#include "ui/WindowRoot.h"

namespace Client {

namespace {
// Removes the first entry of the window; true when there was one.
bool RemoveFirst(std::vector<engine::Ref<WWindow>>& list, const WWindow* window) {
  // PushWindow adds an entry at every show, so a window can be listed more than once; this takes
  // off the oldest entry only.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& r) { return r.get() == window; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

std::vector<WWindow*> Live(const std::vector<engine::Ref<WWindow>>& list) {
  std::vector<WWindow*> out;
  for (auto& r : list)
    if (r) out.push_back(r.get());
  return out;
}
}  // namespace

WWindow* UIManager::ShowWindow(const std::string& path) { return ShowWindow(path, std::any()); }

WWindow* UIManager::ShowWindow(const std::string& path, std::any param) {
  UIManager& self = Singleton();
  WWindow* window = self.GetWindow(path);
  // GetWindow also gives null for a window that was destroyed but is still in the map; AddWindow
  // then overwrites that entry.
  if (!window) window = self.AddWindow(path, true);
  if (window) ShowFound(window, path, std::move(param));
  LogManager::Log("ShowWindow path=" + path);
  return window;
}

void UIManager::ShowFound(WWindow* window, const std::string& path, std::any param) {
  engine::Ref<WWindow> ref(window);
  window->Show(param);
  if (!ref) return;  // the show itself destroyed the window
  Singleton().PushWindow(path, window, param);
  window->cachedTransform()->SetAsLastSibling();
}

engine::SceneObject* UIManager::MakeWindowObject(const std::string& path) {
  engine::Blueprint* blueprint = RBlueprint::Load(path);
  engine::SceneObject* obj = blueprint ? RBlueprint::Instantiate(blueprint, m_gRootTrans.get()) : nullptr;
  if (!obj) {
    LogManager::Log("window blueprint is not found! path=" + path);
    return nullptr;
  }
  obj->set_name(PathUtils::GetBlueprintName(path));
  return obj;
}

WWindow* UIManager::AddWindow(const std::string& path, bool addToList) {
  engine::SceneObject* obj = MakeWindowObject(path);
  if (!obj) return nullptr;
  WWindow* window = obj->GetComponent<WWindow>();
  if (!window) {
    LogManager::Log("WWindow is not found! path=" + path);
    return nullptr;
  }
  return FinishWindow(window, path, addToList);
}

WWindow* UIManager::FinishWindow(WWindow* window, const std::string& path, bool addToList) {
  // A new window starts inactive; ShowFound is what calls its Show.
  window->SetActive(false);
  if (addToList) m_AllWindows[path] = engine::Ref<WWindow>(window);
  window->onHideAction().Add(Delegate<WWindow*>(this, &UIManager::OnWindowClosed));
  window->onToBackAction().Add(Delegate<WWindow*>(this, &UIManager::OnWindowToBack));
  // Must equal the map key, because OnWindowClosed and PopWindow look the window up by it.
  window->path = path;
  return window;
}

void UIManager::HideWindow(const std::string& path) {
  if (WWindow* window = Singleton().GetWindow(path)) window->Hide();
}

WWindow* UIManager::GetWindow(const std::string& path) const {
  auto it = m_AllWindows.find(path);
  return it == m_AllWindows.end() ? nullptr : it->second.get();
}

bool UIManager::GetWindowActive(const std::string& path) const {
  WWindow* window = GetWindow(path);
  return window && window->sceneObject().activeSelf() && window->sceneObject().activeInHierarchy();
}

void UIManager::DeleteWindow(const std::string& path) {
  auto it = m_AllWindows.find(path);
  if (it == m_AllWindows.end()) return;
  // The shown lists are left alone here; their Refs become empty and PruneShown drops them later.
  if (WWindow* window = it->second.get()) engine::Destroy(window->sceneObject());
  m_AllWindows.erase(it);
}

void UIManager::FocusToWindowTop(WWindow* window) {
  if (!window) return;
  WindowRoot* root = WindowRoot::Current();
  if (!root || !root->windowTop) return;
  window->cachedTransform()->SetParent(root->windowTop.get(), true);
}

void UIManager::FocusToWindowTop(const std::string& path) { FocusToWindowTop(Singleton().GetWindow(path)); }

void UIManager::PushWindow(const std::string& path, WWindow* window, const std::any& param) {
  m_CurActiveWindow.emplace_back(window);
  // Windows with other back options are listed as shown but never enter the back history.
  if (window->m_BackOption == BackOption::NeedBack || window->m_BackOption == BackOption::NeedBackRoot) {
    // A path appears at most once after this. With the queue A, B, C, pushing B finds it with rend
    // - it = 2, so keep is 1: C and B are removed with their parameters, B is added again and the
    // queue is A, B.
    auto it = std::find(m_CurrentQueue.rbegin(), m_CurrentQueue.rend(), path);
    if (it != m_CurrentQueue.rend()) {
      // Unwind down to and including the path's highest entry.
      const size_t keep = static_cast<size_t>(m_CurrentQueue.rend() - it) - 1;
      while (m_CurrentQueue.size() > keep) {
        RemoveParam(m_CurrentQueue.back());
        m_CurrentQueue.pop_back();
      }
    }
    m_CurrentQueue.push_back(path);
    SaveParam(path, param);
  }
  if (window->m_DontClean) m_CantBackWindow.emplace_back(window);
}

void UIManager::OnWindowToBack(WWindow* window) {
  // A NeedBackRoot window enters the history but reopens nothing when it goes back.
  if (window && window->m_BackOption == BackOption::NeedBack) PopWindow(window);
}

void UIManager::PopWindow(WWindow* window) {
  if (m_CurrentQueue.empty()) return;
  // With the queue A, B, C, going back from B removes C and B and shows A. A window whose path is
  // not queued removes nothing, and the current top is shown again.
  if (std::find(m_CurrentQueue.begin(), m_CurrentQueue.end(), window->path) != m_CurrentQueue.end()) {
    while (!m_CurrentQueue.empty()) {
      const std::string top = m_CurrentQueue.back();
      m_CurrentQueue.pop_back();
      if (GetWindow(top) == window || top == window->path) break;
    }
  }
  if (m_CurrentQueue.empty()) return;
  // A copy, because PushWindow removes and re-adds this very entry during ShowWindow and a
  // reference would dangle.
  const std::string top = m_CurrentQueue.back();
  ShowWindow(top, GetParam(top));
  RemoveParam(top);
}

void UIManager::OnWindowClosed(WWindow* window) {
  if (!window) return;
  RemoveFirst(m_CurActiveWindow, window);
  RemoveFirst(m_CantBackWindow, window);
  if (window->immediateDestroy()) {
    auto it = m_AllWindows.find(window->path);
    // The path may belong to another window by now, so the entry goes only if it still points to
    // this one.
    if (it != m_AllWindows.end() && it->second.get() == window) m_AllWindows.erase(it);
    engine::Destroy(window->sceneObject());
  }
}

void UIManager::PruneShown() {
  std::erase_if(m_CurActiveWindow, [](auto& r) { return !r; });
  std::erase_if(m_CantBackWindow, [](auto& r) { return !r; });
}

void UIManager::OnEscPress() {
  // Without this, the last entry could be an empty Ref and the pointer taken from it null.
  PruneShown();
  if (m_CurActiveWindow.empty()) return;
  WWindow* window = m_CurActiveWindow.back().get();
  // A DontBack window on top swallows the key press; the windows below it are not asked.
  if (window->m_BackOption == BackOption::DontBack) return;
  // A window that returns false has dealt with the key itself.
  if (window->OnEscPress()) window->ToBack();
}

void UIManager::CleanCurSceneWindow() {
  // Drops at most one NeedBackRoot path from the top; the history beneath it stays.
  if (!m_CurrentQueue.empty()) {
    WWindow* top = GetWindow(m_CurrentQueue.back());
    if (top && top->m_BackOption == BackOption::NeedBackRoot) m_CurrentQueue.pop_back();
  }
  // Paths are collected first because erasing from the map inside the loop would invalidate its
  // iterator.
  std::vector<std::string> gone;
  for (auto& [path, ref] : m_AllWindows) {
    WWindow* window = ref.get();
    if (!window) {
      gone.push_back(path);
      continue;
    }
    // These windows keep their map entry and their place in the shown lists.
    if (window->m_DontClean) continue;
    engine::Destroy(window->sceneObject());
    RemoveFirst(m_CurActiveWindow, window);
    gone.push_back(path);
  }
  for (auto& path : gone) m_AllWindows.erase(path);
  PruneShown();
}

// Only forgets the windows and the root; it destroys no window object.
void UIManager::Clear() {
  m_gRootTrans.reset();
  m_AllWindows.clear();
  m_CurrentQueue.clear();
  m_CurActiveWindow.clear();
  m_CantBackWindow.clear();
  m_WindowParam.clear();
}

std::vector<WWindow*> UIManager::shownWindows() const { return Live(m_CurActiveWindow); }

std::vector<WWindow*> UIManager::cantBackWindows() const { return Live(m_CantBackWindow); }

std::any UIManager::GetParam(const std::string& path) const {
  // A path without a saved parameter gives an empty any, the same as ShowWindow called with the
  // path alone.
  auto it = m_WindowParam.find(path);
  return it == m_WindowParam.end() ? std::any() : it->second;
}

}  // namespace Client
