#pragma once
// A window that keeps what it was shown with. Tests put it at a path whose
// window comes with a later feature (or whose own window they do not need):
// the path's template is looked up at a plain test template instead.
//
//   auto* w = StandInAt<RecordingWindow>(path);  // in the test
//   EndStandIns();                               // in its TearDown

#include <any>
#include <set>
#include <string>
#include <vector>

#include "resource/ResourceLookup.h"
#include "ui/UIManager.h"
#include "ui/WWindow.h"

namespace Client::test {

class RecordingWindow : public WWindow {
 public:
  using WWindow::Show;
  void Show(std::any param) override {
    params.push_back(param);
    WWindow::Show(std::move(param));
  }
  std::vector<std::any> params;
};

inline detail::ResourceLookupFn g_storeLookup = nullptr;
// The paths at which tests put a recording window.
inline std::set<std::string>& RecordedPaths() {
  static std::set<std::string> paths;
  return paths;
}
inline engine::Asset* TestTemplateLookup(const std::string& path, std::type_index kind) {
  const std::string looked = RecordedPaths().count(path) ? "Kelmarks/UI/Test/UITestNoWindow" : path;
  return g_storeLookup ? g_storeLookup(looked, kind) : engine::Resources::Load(looked, kind);
}

// A window of class W at the path, its template looked up at the plain test
// one; the first call puts the test lookup in front of the one in place.
template <class W = RecordingWindow>
W* StandInAt(const char* path) {
  if (detail::ResourceLookupSlot() != &TestTemplateLookup) {
    g_storeLookup = detail::ResourceLookupSlot();
    detail::ResourceLookupSlot() = &TestTemplateLookup;
  }
  RecordedPaths().insert(path);
  return UIManager::Singleton().AddWindow<W>(path, true);
}
// Puts back the lookup that stood before the first stand-in and forgets the paths.
inline void EndStandIns() {
  if (detail::ResourceLookupSlot() == &TestTemplateLookup) detail::ResourceLookupSlot() = g_storeLookup;
  RecordedPaths().clear();
}

}  // namespace Client::test
