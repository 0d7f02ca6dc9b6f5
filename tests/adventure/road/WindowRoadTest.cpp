// The child's road in the real window on the tests' private X server, played
// with the mouse and the keyboard only: every click, drag and typed character
// is an SDL event pushed into the window's queue at the place where the
// object is shown. First start, agreement, student-number login, the prize
// and sign-in pop-ups, the hub, the adventure entry, the chapter map, level
// 1-1 with its story and guide, a block dragged into the program, the run,
// the success and reward windows, the level list it leads back to and the
// chapter map that list's back button brings again. Each step
// leaves a screenshot in the test's output folder and is judged by what a
// person would look for: the window is there and its words can be read.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "account/AccountWindowsRoad.h"
#include "account/rewards/UIUserPrizePanel.h"
#include "account/rewards/UIWeekSignInPanel.h"
#include "account/UIUserLoginWindow.h"
#include "adventure/guide/UIGuideWindow.h"
#include "adventure/LifeInfoPanel.h"
#include "adventure/MainSkeletonItem.h"
#include "adventure/RewardPanel.h"
#include "adventure/story/UIStoryAnimWindow.h"
#include "adventure/UILevelListPanel.h"
#include "adventure/UILevelsStartPanel.h"
#include "adventure/UIMainHudWindow.h"
#include "adventure/UIMainMapPanel.h"
#include "adventure/UIMapTipWindow.h"
#include "apps/LevelPicture.h"
#include "config/data/GameData.h"
#include "core/LoaderManager.h"
#include "editor/UICmdSelectPanel.h"
#include "editor/UICmdTypePanel.h"
#include "editor/UICodingSuccWindow.h"
#include "editor/UICodingWindow.h"
#include "editor/UIExpression.h"
#include "engine/assets/Texture2D.h"
#include "engine/device/Folders.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"
#include "engine/window/WindowSession.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/role/PlayerMgr.h"
#include "resource/standin/Contrast.h"
#include "RoadFixture.h"
#include "support/VirtualDisplay.h"
#include "ui/UIButtonExtension.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kStudent = "202600001";
constexpr const char* kPassword = "mirvex2026";
const std::string kRoot = "UIWindowRoot/";
const std::string kGuideLayer = kRoot + "UIGuideWindow/TargetParent/";

// The first object of that name at or under `o`, depth first.
engine::SceneObject* Named(engine::SceneObject& o, const std::string& name) {
  if (o.name() == name) return &o;
  for (int i = 0; i < o.transform().childCount(); ++i)
    if (auto* found = Named(o.transform().GetChild(i)->sceneObject(), name)) return found;
  return nullptr;
}

engine::RectTransform* RectOf(engine::SceneObject* o) {
  return o ? dynamic_cast<engine::RectTransform*>(&o->transform()) : nullptr;
}

// A window's picture, row 0 at the bottom as the screen's points.
struct Shot {
  std::unique_ptr<engine::Texture2D> pixels = std::make_unique<engine::Texture2D>();
  std::string name;

  // Pixels of a screen rectangle that stand out from its most common colour
  // by the contrast text needs: the strokes of a label drawn on it.
  int InkIn(engine::Rect r, engine::Color* ground = nullptr) const {
    const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
    const int x1 = std::min(pixels->width(), static_cast<int>(r.xMax())), y1 = std::min(pixels->height(), static_cast<int>(r.yMax()));
    std::map<uint32_t, int> counts;
    auto key = [](engine::Color c) {
      return (static_cast<uint32_t>(c.r * 31) << 10) | (static_cast<uint32_t>(c.g * 31) << 5) | static_cast<uint32_t>(c.b * 31);
    };
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ++counts[key(pixels->GetPixel(x, y))];
    if (counts.empty()) return 0;
    const uint32_t mode = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    engine::Color bg;
    for (int y = y0; y < y1 && bg.a == 1 && bg.r == 0 && bg.g == 0 && bg.b == 0; ++y)
      for (int x = x0; x < x1; ++x)
        if (key(pixels->GetPixel(x, y)) == mode) {
          bg = pixels->GetPixel(x, y);
          break;
        }
    if (ground) *ground = bg;
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += StandIn::ContrastRatio(pixels->GetPixel(x, y), bg) >= StandIn::kReadableContrast;
    return ink;
  }
};

class WindowRoadTest : public RoadFixture {
 protected:
  void SetUp() override {
    auto& display = mirvex::test::VirtualDisplay::Get();
    if (!display.ready()) GTEST_SKIP() << display.reason();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* out = std::getenv("MIRVEX_TEST_OUTPUT");
    shots_ = fs::path(out ? out : MIRVEX_ROAD_OUTPUT_DIR) / "window-road";
    fs::remove_all(shots_);
    fs::create_directories(shots_);
    folder_ = engine::Folders::MakeTempDirectory("mirvex-window-road");
    Open(folder_, Prompts::Seeded);
    // The prize and the week sign-in stand over the hub after the login; the
    // holiday lesson and class reminders are left out of this road.
    peer().db().Query("DELETE FROM holiday");
    peer().db().Query("DELETE FROM remind");
    engine::WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    window_ = std::make_shared<engine::Window>(wo);
    engine::WindowSessionOptions so;
    so.fixedStep = true;
    so.pace = false;
    so.sound = false;
    session_ = std::make_unique<engine::WindowSession>(host().engine(), window_, so);
    // The X server's own events of the new window (focus, the pointer coming in) are let through first.
    SDL_WarpMouseGlobal(1910, 1070);
    for (int i = 0, quiet = 0; i < 200 && quiet < 5; ++i) {
      SDL_Delay(10);
      SDL_PumpEvents();
      quiet = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ? 0 : quiet + 1;
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
  }
  void TearDown() override {
    session_.reset();
    window_.reset();
    RoadFixture::TearDown();
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }

  // ---- frames ----
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session_->Frame();
  }
  // Frames through the window, each with a short real sleep (the peer answers in real time).
  bool Pump(const std::function<bool()>& pred, double realSeconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      session_->Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 45)); }

  // ---- the mouse and the keyboard, as SDL events at window points ----
  static int WinX(Vec2 p) { return static_cast<int>(p.x); }
  static int WinY(Vec2 p) { return kHeight - 1 - static_cast<int>(p.y); }
  void Push(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Motion(Vec2 at, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_->id();
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    e.motion.x = WinX(at);
    e.motion.y = WinY(at);
    Push(e);
  }
  void Button(bool down, Vec2 at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_->id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = WinX(at);
    e.button.y = WinY(at);
    Push(e);
  }
  void Click(Vec2 at) {
    Motion(at, false);
    Button(true, at);
    Frames(2);
    Button(false, at);
    Frames(3);
  }
  // A click at the middle of a shown object; false when it is not shown.
  bool ClickOn(engine::SceneObject* o) {
    auto* rect = RectOf(o);
    if (!rect || !o->activeInHierarchy()) return false;
    Click(engine::RectUtil::CenterOnScreen(*rect));
    return true;
  }
  bool ClickOn(const std::string& path) { return ClickOn(host().Find(path)); }
  void Drag(Vec2 from, Vec2 to) {
    Motion(from, false);
    Button(true, from);
    Frames(4);
    for (int i = 1; i <= 20; ++i) {
      Motion(from + (to - from) * (static_cast<float>(i) / 20), true);
      Frames(1);
    }
    Frames(3);
    Button(false, to);
    Frames(4);
  }
  void Key(SDL_Keycode key) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.windowID = window_->id();
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      Push(e);
      Frames(2);
    }
  }
  void Type(const std::string& text) {
    for (char c : text) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      e.text.windowID = window_->id();
      e.text.text[0] = c;
      Push(e);
      Frames(1);
    }
  }

  // ---- what a person sees ----
  Shot Take(const std::string& name) {
    Shot s;
    s.name = name;
    Frames(1);
    const fs::path file = shots_ / (name + ".png");
    EXPECT_TRUE(session_->SaveWindowPixels(file)) << name;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(s.pixels->LoadImage(bytes)) << name;
    EXPECT_EQ(s.pixels->width(), kWidth);
    return s;
  }
  // The object is shown and its label can be read in the picture: enough of
  // its pixels stand out from its own colour by the contrast text needs.
  void ExpectReadable(const Shot& shot, const std::string& path) { ExpectReadable(shot, host().Find(path), path); }
  void ExpectReadable(const Shot& shot, engine::SceneObject* o, const std::string& path) {
    ASSERT_TRUE(o && o->activeInHierarchy()) << shot.name << ": " << path << " is not shown";
    const engine::Rect r = engine::RectUtil::ScreenRectOf(*RectOf(o));
    engine::Color ground;
    const int ink = shot.InkIn(r, &ground);
    const float area = std::max(1.0f, r.width * r.height);
    EXPECT_GE(ink, std::max(12, static_cast<int>(area * 0.01f)))
        << shot.name << ": " << path << " shows no readable label on " << ground.ToHtmlRGBA() << " (" << ink << " of "
        << area << " pixels)";
  }
  void ExpectReadable(const Shot& shot, std::initializer_list<std::string> paths) {
    for (const auto& p : paths) ExpectReadable(shot, p);
  }

  // Where the level's camera shows the player, and how many pixels a square of the map takes there.
  struct Spot {
    Vec2 at;
    float cell = 0;
  };
  static Spot PlayerOnScreen() {
    engine::Camera* camera = engine::Camera::main();
    Game::Role::Player* player = Game::Role::PlayerMgr::Singleton().primary();
    if (!camera || !player || !player->viewObject()) return {};
    const engine::Vec3 p = player->viewObject()->transform().position();
    const engine::Vec3 s = camera->WorldToScreenPoint(p), right = camera->WorldToScreenPoint(p + engine::Vec3{1, 0, 0});
    return {{s.x, s.y}, std::hypot(right.x - s.x, right.y - s.y)};
  }

  UIGuideWindow* Guide() { return Window<UIGuideWindow>(UIGuideWindow::kPath); }
  int GuideStep() {
    UIGuideWindow* g = Guide();
    return g && Shown(UIGuideWindow::kPath) && g->currentStep() ? g->currentStep()->id : 0;
  }
  bool WaitStep(int id) { return Pump([&] { return GuideStep() == id; }, 20); }
  UICodingWindow* Coding() { return Window<UICodingWindow>(UICodingWindow::kPath); }
  engine::SceneObject* PaletteItem(int commandId) {
    UICodingWindow* w = Coding();
    UICmdSelectPanel* list = w && w->cmdTypePanel ? w->cmdTypePanel->selectPanel.get() : nullptr;
    if (!list) return nullptr;
    for (engine::SceneObject* item : list->items())
      if (auto* view = item->GetComponent<UIExpression>(); view && view->id() == commandId) return item;
    return nullptr;
  }

  std::shared_ptr<engine::Window> window_;
  std::unique_ptr<engine::WindowSession> session_;
  fs::path shots_, folder_;
};

TEST_F(WindowRoadTest, AChildPlaysTheFirstLevelWithTheMouseAndTheKeyboard) {
  // First start: the begin window with its login roads.
  ASSERT_TRUE(host().LoadScene("Init"));
  ASSERT_TRUE(Pump([&] { return Shown(UIBeginGamePanel::kPath); }, 40)) << host().log().Dump();
  Seconds(1);
  const std::string begin = kRoot + "UIBeginGameWindow/";
  {
    const Shot s = Take("01-begin");
    ExpectReadable(s, {begin + "loginGroup/loginBtn", begin + "loginGroup/accountBtn", begin + "loginGroup/wxLoginBtn"});
  }

  // The student-number login asks for the agreement first.
  ASSERT_TRUE(ClickOn(begin + "loginGroup/accountBtn"));
  ASSERT_TRUE(Pump([&] { return Shown(UIUserProtocolPanel::kPath); }, 10)) << host().log().Dump();
  const std::string protocol = kRoot + "UIUserProtocolWindow/panel/";
  ASSERT_TRUE(Pump([&] {
    auto* p = Window<UIUserProtocolPanel>(UIUserProtocolPanel::kPath);
    return p && p->mContent && !p->mContent->text().empty();
  }));
  Seconds(0.5);
  {
    const Shot s = Take("02-agreement");
    ExpectReadable(s, {protocol + "agreeBtn", protocol + "serviceTab", protocol + "privateTab"});
  }
  ASSERT_TRUE(ClickOn(protocol + "agreeBtn"));
  ASSERT_TRUE(Pump([&] { return !Shown(UIUserProtocolPanel::kPath); }, 10));
  Seconds(0.5);

  // The student number and password typed into their fields, then the login.
  ASSERT_TRUE(ClickOn(begin + "loginGroup/accountBtn"));
  ASSERT_TRUE(Pump([&] { return Shown(UIUserAccountLoginWindow::kPath); }, 10)) << host().log().Dump();
  Seconds(0.5);
  const std::string login = kRoot + "UIUserAccountLoginWindow/";
  ASSERT_TRUE(ClickOn(login + "accountName"));
  Type(kStudent);
  ASSERT_TRUE(ClickOn(login + "password"));
  Type(kPassword);
  Frames(2);
  {
    const Shot s = Take("03-student-login");
    ExpectReadable(s, {login + "okBtn", login + "accountName", login + "title"});
  }
  ASSERT_TRUE(ClickOn(login + "okBtn"));
  ASSERT_TRUE(Pump([&] { return ActiveScene() == "Begin" && Shown(AccountWindowsRoad::kMainHudWindow); }, 40))
      << host().log().Dump();

  // The prize (two gifts, each claimed at its button), the week sign-in and the
  // reward its claim brings stand over the hub, one after another.
  bool prizeSeen = false, weekSeen = false;
  int shotsTaken = 0;
  for (int answered = 0; answered < 8; ++answered) {
    const auto any = [] {
      return Shown(UIUserPrizePanel::kPath) || Shown(UIWeekSignInPanel::kPath) || Shown(RewardPanel::kPath);
    };
    if (!Pump(any, prizeSeen && weekSeen ? 3 : 20)) break;
    Seconds(1);
    const std::string tag = "5-popup" + std::to_string(++shotsTaken);
    if (Shown(RewardPanel::kPath)) {
      const Shot s = Take("0" + tag + "-sign-in-reward");
      ExpectReadable(s, {kRoot + "RewardPanel/Panel/Title", kRoot + "RewardPanel/Panel/Hint"});
      ASSERT_TRUE(ClickOn(kRoot + "RewardPanel/Mask"));
      ASSERT_TRUE(Pump([&] { return !Shown(RewardPanel::kPath); }, 10));
    } else if (Shown(UIUserPrizePanel::kPath)) {
      prizeSeen = true;
      const std::string prize = kRoot + "UIUserPrizePanel/Panel/";
      const Shot s = Take("0" + tag + "-prize");
      ExpectReadable(s, {prize + "GetBtn", prize + "Title"});
      const std::string title = host().TextOf(prize + "Title");
      ASSERT_TRUE(ClickOn(prize + "GetBtn"));
      ASSERT_TRUE(Pump([&] { return !Shown(UIUserPrizePanel::kPath) || host().TextOf(prize + "Title") != title; }, 10));
    } else {
      weekSeen = true;
      const std::string sign = kRoot + "UIWeekSignInPanel/Panel/";
      const Shot s = Take("0" + tag + "-week-sign-in");
      ExpectReadable(s, {sign + "GetBtn", sign + "Title", sign + "Days/Day1/Day", sign + "Days/Day1/Reward0/Icon"});
      // Each reward stands inside its day's column.
      for (int day = 1; day <= 7; ++day) {
        const std::string d = sign + "Days/Day" + std::to_string(day);
        const engine::Rect column = engine::RectUtil::ScreenRectOf(*RectOf(host().Find(d)));
        for (const char* slot : {"/Reward0", "/Reward1"}) {
          engine::SceneObject* reward = host().Find(d + slot);
          if (!reward || !reward->activeInHierarchy()) continue;
          const engine::Rect r = engine::RectUtil::ScreenRectOf(*RectOf(reward));
          EXPECT_TRUE(r.x >= column.x - 1 && r.xMax() <= column.xMax() + 1) << d << slot;
        }
      }
      ASSERT_TRUE(ClickOn(sign + "GetBtn"));
      ASSERT_TRUE(Pump([&] { return !Shown(UIWeekSignInPanel::kPath); }, 10));
    }
  }
  EXPECT_TRUE(prizeSeen);
  EXPECT_TRUE(weekSeen);
  ASSERT_TRUE(Settle());

  // The hub: every entry says what it is, and so do the buttons around it.
  auto* hub = Window<UIMainHudWindow>(UIMainHudWindow::kPath);
  ASSERT_NE(hub, nullptr);
  Seconds(2);
  const std::string hubPath = kRoot + "UIMainHudWindow/";
  {
    const Shot s = Take("06-hub");
    ExpectReadable(s, {hubPath + "RTopGroup/MsgBtn", hubPath + "RTopGroup/SettingBtn"});
    MainSkeletonItem* shown = hub->ShownEntry(hub->currentSelected());
    ASSERT_TRUE(shown);
    engine::SceneObject* title = Named(shown->sceneObject(), "title");
    ASSERT_TRUE(title);
    const int ink = s.InkIn(engine::RectUtil::ScreenRectOf(*RectOf(title)));
    EXPECT_GT(ink, 30) << "the entry in the middle shows no readable name";
    // The player's bar (head, name, level, counters) stands clear of the entry in the middle.
    const engine::Rect card = engine::RectUtil::ScreenRectOf(*RectOf(&shown->sceneObject()));
    for (const char* part : {"ImageTemp", "Name", "AbilityBtn", "Numbers/CardBtn", "Numbers/LifeBtn", "Numbers/CoinBtn"}) {
      engine::SceneObject* o = host().Find(hubPath + "LTopGroup/" + part);
      if (!o || !o->activeInHierarchy()) continue;
      const engine::Rect r = engine::RectUtil::ScreenRectOf(*RectOf(o));
      const bool apart = r.xMax() <= card.x + 1 || r.x >= card.xMax() - 1 || r.yMax() <= card.y + 1 || r.y >= card.yMax() - 1;
      EXPECT_TRUE(apart) << part << " lies over the entry in the middle";
    }
  }
  // The lives window from the hub's life counter: its buttons lie inside it
  // and can be read; the back key closes it.
  ASSERT_TRUE(ClickOn(hubPath + "LTopGroup/Numbers/LifeBtn"));
  ASSERT_TRUE(Pump([&] { return Shown(LifeInfoPanel::kPath); }, 20)) << host().log().Dump();
  ASSERT_TRUE(Settle());
  Seconds(1);
  {
    const Shot s = Take("06b-lives");
    const std::string lives = kRoot + "LifeInfoPanel/Panel";
    ExpectReadable(s, lives + "/Title");
    engine::SceneObject* panel = host().Find(lives);
    ASSERT_TRUE(panel);
    const engine::Rect box = engine::RectUtil::ScreenRectOf(*RectOf(panel));
    // The window's own button (share or take) stands whole: inside the window,
    // its colour over most of it (nothing drawn across it), its label readable.
    int buttons = 0;
    for (const char* name : {"/GetBtn", "/ShareBtn"}) {
      engine::SceneObject* o = host().Find(lives + name);
      if (!o || !o->activeInHierarchy()) continue;
      ++buttons;
      const engine::Rect r = engine::RectUtil::ScreenRectOf(*RectOf(o));
      EXPECT_TRUE(r.x >= box.x - 1 && r.xMax() <= box.xMax() + 1 && r.y >= box.y - 1 && r.yMax() <= box.yMax() + 1)
          << name << " stands out of the lives window";
      engine::Color fill;
      EXPECT_GE(s.InkIn(r, &fill), 12) << name << " shows no readable label";
      int same = 0, all = 0;
      for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; ++y)
        for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.xMax()) - 1; ++x, ++all) {
          const engine::Color c = s.pixels->GetPixel(x, y);
          same += std::abs(c.r - fill.r) < 0.02f && std::abs(c.g - fill.g) < 0.02f && std::abs(c.b - fill.b) < 0.02f;
        }
      EXPECT_GT(same, all * 6 / 10) << name << " is drawn over: its colour covers " << same << " of " << all << " pixels";
    }
    EXPECT_GE(buttons, 1);
  }
  Key(SDLK_ESCAPE);
  ASSERT_TRUE(Pump([&] { return !Shown(LifeInfoPanel::kPath); }, 10));
  Seconds(1);

  // The adventure entry: the first click brings it to the middle, the second opens it.
  constexpr int kAdventure = 2;
  for (int click = 0; click < 2; ++click) {
    MainSkeletonItem* entry = hub->ShownEntry(kAdventure);
    ASSERT_TRUE(entry && entry->button());
    ASSERT_TRUE(ClickOn(&entry->button()->sceneObject()));
    Seconds(2);
  }
  ASSERT_TRUE(Pump([&] { return Shown(UIMainMapPanel::kPath) && !Shown(UIMainHudWindow::kPath); }, 40))
      << host().log().Dump();
  ASSERT_TRUE(Pump([&] { return hub->alive() == false || hub->intro() == nullptr; }, 40));
  ASSERT_TRUE(Settle());
  Seconds(1);

  // The chapter map: the chapters say which they are.
  const std::string map = kRoot + "UIMainMapWindow/";
  {
    const Shot s = Take("07-chapter-map");
    ExpectReadable(s, {map + "Sections/Section1/Open", map + "Sections/Section2", map + "UITitleBarPanel/backBtn"});
  }
  ASSERT_TRUE(ClickOn(map + "Sections/Section1/Open"));
  ASSERT_TRUE(Pump([&] { return Shown(UILevelListPanel::kPath); }, 30)) << host().log().Dump();
  ASSERT_TRUE(Pump([&] { return Shown(UILevelsStartPanel::kPath); }, 20)) << host().log().Dump();
  ASSERT_TRUE(Settle());
  Seconds(1.5);
  const std::string start = kRoot + "UILevelsStartPanel/";
  {
    const Shot s = Take("08-level-start");
    ExpectReadable(s, {start + "StartBtn", start + "CloseBtn", start + "Details/Title", start + "Details/CoinLabel",
                       start + "Details/PassNumLabel"});
  }
  ASSERT_TRUE(ClickOn(start + "StartBtn"));

  // Level 1-1: its story, then its tips, each clicked on once shown whole.
  bool storySeen = false, tipShot = false;
  ASSERT_TRUE(Pump(
      [&] {
        if (Shown(UIStoryAnimWindow::kPath) && !storySeen) {
          storySeen = true;
          Take("09-story");
        }
        auto* tip = Window<UIMapTipWindow>(UIMapTipWindow::kPath);
        if (tip && Shown(UIMapTipWindow::kPath) && tip->textAnimFinished()) {
          if (!tipShot) {
            tipShot = true;
            ExpectReadable(Take("10-level-tip"), kRoot + "UIMapTipWindow/Bubble/Text");
          }
          Click(Vec2{kWidth / 2.0f, kHeight / 2.0f});
        }
        return Coding() && Coding()->isGameStart() && !LoaderManager::Singleton()->IsLoading();
      },
      120))
      << host().log().Dump();
  EXPECT_TRUE(storySeen);

  // The guide: its explanation, the actions tab, the move block dragged into the program.
  ASSERT_TRUE(WaitStep(101)) << host().log().Dump();
  {
    const Shot s = Take("11-guide");
    // The guide dims the window around what it points at; its own words read.
    engine::SceneObject* guide = host().Find(kRoot + "UIGuideWindow");
    ASSERT_TRUE(guide);
    int readable = 0;
    for (auto* text : guide->GetComponentsInChildren<engine::Text>(false)) {
      if (text->text().empty()) continue;
      const engine::Rect r = engine::RectUtil::ScreenRectOf(*RectOf(&text->sceneObject()));
      readable += s.InkIn(r) >= std::max(12, static_cast<int>(r.width * r.height * 0.01f));
    }
    EXPECT_GE(readable, 1) << "the guide's words cannot be read";
    // What it points at stays as bright as it was: its words read.
    ASSERT_TRUE(Guide()->tmpTarget());
    int words = 0;
    for (auto* text : Guide()->tmpTarget()->sceneObject().GetComponentsInChildren<engine::Text>(false)) {
      if (text->text().empty()) continue;
      ++words;
      ExpectReadable(s, &text->sceneObject(), "the highlighted \"" + text->text() + "\"");
    }
    EXPECT_GE(words, 1);
  }
  Click(Vec2{60, 60});
  ASSERT_TRUE(WaitStep(102)) << host().log().Dump();
  ASSERT_TRUE(ClickOn(kGuideLayer + "CmdTypeContent"));
  ASSERT_TRUE(WaitStep(103)) << host().log().Dump();
  Seconds(0.5);
  engine::SceneObject* move = PaletteItem(101);
  ASSERT_NE(move, nullptr);
  engine::SceneObject* empty = host().Find(kRoot + std::string(UIGuideWindow::kCmdEmptyPath));
  ASSERT_NE(empty, nullptr);
  {
    const Shot s = Take("12-palette");
    ExpectReadable(s, kRoot + std::string(UIGuideWindow::kCmdEmptyPath));
  }
  Drag(engine::RectUtil::CenterOnScreen(*RectOf(move)), engine::RectUtil::CenterOnScreen(*RectOf(empty)));
  ASSERT_TRUE(WaitStep(104)) << host().log().Dump();
  Take("13-block-in-program");
  ASSERT_TRUE(ClickOn(kGuideLayer + "DropNumber"));
  ASSERT_TRUE(WaitStep(105)) << host().log().Dump();
  Take("14-count");
  ASSERT_TRUE(ClickOn(kGuideLayer + "Item_4"));
  ASSERT_TRUE(WaitStep(106)) << host().log().Dump();

  // Run.
  ASSERT_TRUE(ClickOn(kGuideLayer + "StartToggle"));
  Frames(2);
  // The level running: two frames a second apart show the map drawn whole, in
  // several colours, and the player moved between them.
  {
    Seconds(0.5);
    const Shot a = Take("15-run");
    const Spot was = PlayerOnScreen();
    Seconds(1);
    const Shot b = Take("16-run-a-second-later");
    const Spot is = PlayerOnScreen();
    EXPECT_EQ(mirvex::test::LevelPictureFaults(*a.pixels), "") << a.name;
    EXPECT_EQ(mirvex::test::LevelPictureFaults(*b.pixels), "") << b.name;
    // The player's square of the map changed where the player stood and
    // where the player stands now: the child sees their character walk.
    ASSERT_GT(was.cell, 8.0f) << "the player is not on the screen";
    EXPECT_GT(std::abs(is.at.x - was.at.x) + std::abs(is.at.y - was.at.y), was.cell * 0.5f)
        << "the player did not move a half square in a second";
    for (const Spot& spot : {was, is}) {
      const engine::Rect around{spot.at.x - spot.cell * 0.6f, spot.at.y - spot.cell * 0.6f, spot.cell * 1.2f, spot.cell * 1.2f};
      const size_t changed = mirvex::test::DifferentPixels(*a.pixels, *b.pixels, around);
      EXPECT_GT(changed * 10, static_cast<size_t>(around.width * around.height))
          << "only " << changed << " pixels changed around the player at " << spot.at.x << "," << spot.at.y;
    }
  }
  ASSERT_TRUE(Pump([] { return Game::ExecutionMgr::Singleton().isGameOver(); }, 90)) << host().log().Dump();
  EXPECT_EQ(Game::ExecutionMgr::Singleton().errCode(), Game::Code::ErrorCode::ArriveTarget);

  // The success window, then the reward.
  ASSERT_TRUE(Pump([&] { return Shown(UICodingSuccWindow::kPath) && !Shown(UIStoryAnimWindow::kPath); }, 60))
      << host().log().Dump();
  ASSERT_TRUE(Pump([&] { return Shown(RewardPanel::kPath); }, 30)) << host().log().Dump();
  Seconds(1.5);
  {
    const Shot s = Take("17-reward");
    ExpectReadable(s, {kRoot + "RewardPanel/Panel/Title"});
  }
  ASSERT_TRUE(ClickOn(kRoot + "RewardPanel/Mask"));
  ASSERT_TRUE(Pump([&] { return !Shown(RewardPanel::kPath); }, 10));
  auto* succ = Window<UICodingSuccWindow>(UICodingSuccWindow::kPath);
  ASSERT_TRUE(Pump([&] { return succ->nextBtn && succ->nextBtn->activeInHierarchy(); }, 20));
  Seconds(0.5);
  const std::string success = kRoot + "UICodingSuccWindow/View/Buttons/";
  {
    const Shot s = Take("18-success");
    ExpectReadable(s, {success + "NextBtn"});
    // Every shown button stands on its own, its word readable.
    std::vector<std::pair<std::string, engine::Rect>> shown;
    for (const char* name : {"TutorialBtn", "ShareBtn", "RestartBtn", "NextBtn", "FinishBtn", "ReturnBtn"}) {
      engine::SceneObject* o = host().Find(success + name);
      if (!o || !o->activeInHierarchy()) continue;
      ExpectReadable(s, success + name);
      shown.emplace_back(name, engine::RectUtil::ScreenRectOf(*RectOf(o)));
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const engine::Rect &a = shown[i].second, &b = shown[j].second;
        EXPECT_TRUE(a.xMax() <= b.x + 1 || b.xMax() <= a.x + 1 || a.yMax() <= b.y + 1 || b.yMax() <= a.y + 1)
            << shown[i].first << " and " << shown[j].first << " lie over each other";
      }
  }

  // Next: the level list, with the next level offered.
  ASSERT_TRUE(ClickOn(success + "NextBtn"));
  ASSERT_TRUE(Pump([&] { return ActiveScene() == "Begin" && Shown(UILevelListPanel::kPath); }, 60))
      << host().log().Dump();
  ASSERT_TRUE(Settle());
  Seconds(1.5);
  // Level 2 opens (its lock shown opening), and then its start panel by itself.
  const std::string list = kRoot + "UILevelListWindow/";
  engine::SceneObject* listWindow = host().Find(kRoot + "UILevelListWindow");
  ASSERT_TRUE(listWindow);
  {
    const Shot s = Take("19-level-opening");
    engine::SceneObject* second = Named(*listWindow, "LevelBtn(2)");
    ASSERT_TRUE(second);
    ExpectReadable(s, Named(*second, "Number"), "LevelBtn(2)/Number");
  }
  ASSERT_TRUE(Pump([&] { return Shown(UILevelsStartPanel::kPath); }, 20)) << host().log().Dump();
  ASSERT_TRUE(Settle());
  Seconds(1);
  {
    const Shot s = Take("19b-next-level");
    ExpectReadable(s, {start + "StartBtn"});
  }
  ASSERT_TRUE(ClickOn(start + "CloseBtn"));
  ASSERT_TRUE(Pump([&] { return !Shown(UILevelsStartPanel::kPath); }, 10));
  Seconds(1);
  {
    const Shot s = Take("20-level-list");
    ExpectReadable(s, {list + "UITitleBarPanel/backBtn"});
    // Each level's number reads on its button: the passed one, the open one, a locked one.
    for (const char* button : {"LevelBtn(1)", "LevelBtn(2)", "LevelBtn(3)"}) {
      engine::SceneObject* b = Named(*listWindow, button);
      ASSERT_TRUE(b) << button;
      ExpectReadable(s, Named(*b, "Number"), std::string(button) + "/Number");
      ExpectReadable(s, Named(*b, "Bg"), std::string(button) + "/Bg");
    }
  }
  // The first level is passed with three stars, and the level list holds them.
  EXPECT_EQ(GameData::mapData().GetLevelData(1, 1)->Star, 3);

  // Back: the chapter map again (made anew in this scene), its first chapter
  // counting the three stars won.
  ASSERT_TRUE(ClickOn(list + "UITitleBarPanel/backBtn"));
  ASSERT_TRUE(Pump([&] { return Shown(UIMainMapPanel::kPath) && !Shown(UILevelListPanel::kPath); }, 30))
      << host().log().Dump();
  ASSERT_TRUE(Settle());
  Seconds(1);
  {
    const Shot s = Take("21-chapter-map-again");
    ExpectReadable(s, {map + "Sections/Section1/Open", map + "Sections/Section1/Stars", map + "Sections/Section2",
                       map + "UITitleBarPanel/backBtn"});
    EXPECT_EQ(host().TextOf(map + "Sections/Section1/Stars"), "3/24");
  }
}

}  // namespace
}  // namespace Client::test
