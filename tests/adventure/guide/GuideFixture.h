#pragma once
// A level in the coding window with a guide table of the test's own rows and
// a plain button under the window root that steps can be about.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "CodingWindowFixture.h"
#include "adventure/guide/GuideConfig.h"
#include "adventure/guide/UIGuideWindow.h"
#include "engine/device/Folders.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIButtonExtension.h"
#include "ui/WindowRoot.h"

namespace Client::test {

// One guide row: the attributes given, the text attributes empty unless given.
inline std::string GuideRow(int id, int key, int next, int gtype, std::map<std::string, std::string> attributes = {}) {
  for (const char* text : {"targetname", "dragtarget", "content"}) attributes.emplace(text, "");
  std::string row = "<row id=\"" + std::to_string(id) + "\" level=\"" + std::to_string(key) + "\" nextid=\"" +
                    std::to_string(next) + "\" gtype=\"" + std::to_string(gtype) + "\"";
  if (!attributes.count("dragtype")) attributes["dragtype"] = "-1";
  for (const auto& [k, v] : attributes) row += " " + k + "=\"" + v + "\"";
  return row + "/>";
}

class GuideTest : public CodingWindowTest {
 protected:
  static constexpr const char* kButton = "GuideTestButton";
  static constexpr const char* kGuide = "UIWindowRoot/UIGuideWindow";

  void SetUp() override {
    keepGuide_ = true;
    CodingWindowTest::SetUp();
    dir_ = engine::Folders::MakeTempDirectory("mirvex-guide");
    pauses_ = Messaging::Bus::MessageBusManager::Subscribe<int>("coding_timer_pause");
    resumes_ = Messaging::Bus::MessageBusManager::Subscribe<int>("coding_timer_reusme");
  }
  void TearDown() override {
    GuideConfig::Singleton().Reset();
    CodingWindowTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void SetGuide(const std::string& rows) {
    std::ofstream(dir_ / "guide.xml") << "<guide>" << rows << "</guide>";
    GuideConfig::Singleton().Load((dir_ / "guide.xml").string());
  }
  UIGuideWindow* Guide() const { return dynamic_cast<UIGuideWindow*>(UIManager::GetWWindow(UIGuideWindow::kPath)); }
  bool GuideShown() const { return UIManager::Singleton().GetWindowActive(UIGuideWindow::kPath); }
  // A 200 x 60 button near the top left of the window root, counting its clicks.
  UIButtonExtension* AddButton() {
    auto& o = engine::SceneObject::Create(kButton, UIManager::Singleton().rootTransform());
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAll({0, 1}, {0, 1}, {0.5f, 0.5f}, {200, -100}, {200, 60});
    o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<UIButtonExtension>();
    button.canMoreTouchTime = 0;
    button.onClick().AddListener([this] { ++clicks_; });
    return &button;
  }
  // Enters level 1-1 with the rows as its guide (key 1), a test button, and the guide started over on it.
  UIGuideWindow* Start(const std::string& rows) {
    SetGuide(rows);
    if (!EnterLevel(1, 1)) return nullptr;
    AddButton();
    UIGuideWindow* guide = Guide();
    if (!guide) return nullptr;
    guide->Restore();
    host().Step(2);
    return guide;
  }
  static int Drain(const std::shared_ptr<Messaging::Bus::MessageSubscription<int>>& s) {
    int n = 0;
    while (s->HasMessages()) {
      s->GetNextMessage();
      ++n;
    }
    return n;
  }
  // A tap on the backdrop, away from the test button.
  void TapBackdrop() { host().Tap(engine::Vec2{60, 60}); }

  std::filesystem::path dir_;
  int clicks_ = 0;
  std::shared_ptr<Messaging::Bus::MessageSubscription<int>> pauses_;
  std::shared_ptr<Messaging::Bus::MessageSubscription<int>> resumes_;
};

}  // namespace Client::test
