#pragma once
// The editor scene on a headless host, with helpers that place elements and
// read what the editor posted and showed, and the game's own run of a map file.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "config/ActorConfig.h"
#include "core/SingletonComponentBase.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/assets/Resources.h"
#include "engine/device/Folders.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterTypes.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MEMsgKey.h"
#include "mapeditor/MEUIController.h"
#include "mapeditor/MapElement.h"
#include "mapeditor/MapView.h"
#include "mapeditor/RegisterTypes.h"
#include "mapeditor/ui/BasePanel.h"
#include "mapeditor/ui/MECodeMask.h"
#include "mapeditor/ui/MidPanel.h"
#include "mapeditor/ui/RegisterPanelTypes.h"
#include "BuildPaths.h"

namespace mapeditor_test {

using namespace Client::MapEditor;
namespace fs = std::filesystem;

inline engine::TestHostOptions HostOptions() {
  engine::TestHostOptions o;
  o.dataDir = MIRVEX_DATA_DIR;
  return o;
}

struct LevelRun {
  std::string code;
  std::string lines;
};

// "mirvex level" on a map file and a program: its code name and line count.
inline LevelRun MirvexLevel(const fs::path& map, const fs::path& program) {
  const std::string command = std::string(MIRVEX_BINARY_DIR) + "/apps/mirvex/mirvex level --seed 1 --map '" +
                              map.string() + "' --program '" + program.string() + "' 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) out += buf.data();
    pclose(pipe);
  }
  std::smatch m;
  LevelRun r;
  if (std::regex_search(out, m, std::regex(R"re("name":"([A-Za-z]+)","lines":(\d+))re"))) {
    r.code = m[1];
    r.lines = m[2];
  }
  return r;
}

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() : host_(HostOptions()) {}

  void SetUp() override {
    engine::assets::RegisterTypes();
    engine::render::RegisterTypes();
    RegisterTypes();
    UI::RegisterTypes();
    ::SingletonComponentBase::ResetAllSingletons();
    engine::Resources::Clear();
    MEDataMgr::Singleton().ClearMap();
    MEUIController::Singleton().ClearRecords();
    mask_ = Client::Messaging::Bus::MessageBusManager::Subscribe<bool>(MEMsgKey::ME_SHOW_CODEMASK);
    fileName_ = Client::Messaging::Bus::MessageBusManager::Subscribe<std::string>(MEMsgKey::ME_SHOW_FILENAME_MAIN);
    ASSERT_TRUE(host_.LoadScene("_MapEditorScene"));
    host_.Step(2);
  }

  void TearDown() override {
    MEDataMgr::Singleton().ClearMap();
    host_.Step();
  }

  MEDataMgr& mgr() { return MEDataMgr::Singleton(); }
  MEUIController& ui() { return MEUIController::Singleton(); }
  engine::TestHost& host() { return host_; }

  // A new map of that size built as the new-map panel's OK builds it.
  void NewMap(int width, int height) {
    mgr().mapData()->width = width;
    mgr().mapData()->height = height;
    mgr().InitMap();
    // The new-map panel that opened at the start closes as its OK closes it.
    if (engine::SceneObject* panel = engine::SceneObject::Find("Canvas/MidUIRoot/InitMapPanel"))
      if (auto* p = panel->GetComponent<UI::BasePanel>()) p->HidePanel();
    host_.Step();
  }

  // Takes the mask off the coding window for good (it shows while the map has
  // no player), for tests that use the pointer on the map beneath it.
  void DetachCodeMask() {
    if (engine::SceneObject* mask = engine::SceneObject::Find("Canvas/MidUIRoot/MECodeMask"))
      if (auto* p = mask->GetComponent<UI::BasePanel>()) p->HidePanel();
    if (engine::SceneObject* mid = engine::SceneObject::Find("Canvas/MidUIRoot"))
      if (auto* p = mid->GetComponent<UI::MidPanel>()) p->m_CodeMask = {};
    host_.Step();
  }

  const ActorInfo* Kind(int id) { return Client::ActorConfig::Singleton().Table().Find(id); }

  // A palette click on the kind.
  MapElement* Click(int id) { return mgr().CreateMapElement(Kind(id), nullptr, nullptr); }

  MapElement* ElementOf(int id) const {
    for (MapElement* e : MEDataMgr::Singleton().elements())
      if (e->actorInfo() && e->actorInfo()->id == id) return e;
    return nullptr;
  }
  int CountOf(int id) const {
    int n = 0;
    for (MapElement* e : MEDataMgr::Singleton().elements())
      if (e->actorInfo() && e->actorInfo()->id == id) ++n;
    return n;
  }

  // The screen point of a world point under the main camera.
  engine::Vec2 ScreenOf(engine::Vec3 world) const {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }

  // The world point of a point of the map (the map container's local space:
  // one unit a cell, cell (x, y) from x to x + 1 and y to y + 1).
  engine::Vec3 OnMap(engine::Vec3 local) const {
    engine::SceneObject* container = engine::SceneObject::Find("MapContainer");
    return container ? container->transform().TransformPoint(local) : local;
  }
  // The part of the screen left to the map, between the palette, the bar and the coding window.
  engine::Rect MapViewOnScreen() const {
    engine::SceneObject* view = engine::SceneObject::Find(MapView::kPath);
    auto* rect = view ? dynamic_cast<engine::RectTransform*>(&view->transform()) : nullptr;
    return rect ? engine::RectUtil::ScreenRectOf(*rect) : engine::Rect();
  }

  // The last value posted on the code-mask key, or none.
  std::optional<bool> LastMask() {
    std::optional<bool> v;
    while (mask_->HasMessages()) v = mask_->GetNextMessage().MessageObject;
    return v;
  }
  std::optional<std::string> LastFileName() {
    std::optional<std::string> v;
    while (fileName_->HasMessages()) v = fileName_->GetNextMessage().MessageObject;
    return v;
  }

  // A fresh folder under the host's writable folder.
  fs::path Folder(const std::string& name) {
    fs::path p = host_.persistentDir() / name;
    fs::create_directories(p);
    return p;
  }

 private:
  engine::TestHost host_;
  Client::Messaging::Bus::MessageBusManager::SubscriptionPtr<bool> mask_;
  Client::Messaging::Bus::MessageBusManager::SubscriptionPtr<std::string> fileName_;
};

}  // namespace mapeditor_test
