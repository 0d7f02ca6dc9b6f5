/*
 * Checks how a component singleton is found, made, kept and destroyed in a small running engine.
 * Singleton() returns the registered instance, else adopts a component already in the scene, else
 * makes an object, from a template if there is one, and Init registers it. Each test declares its
 * Host first, since that starts the engine and, at the end, clears the static registrations that
 * would otherwise carry over.
 */
#include <gtest/gtest.h>

#include "app/LowerLayerWiring.h"
#include "core/LaunchSingletonComponent.h"
#include "core/SingletonComponent.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/assets/Resources.h"
#include "engine/device/Folders.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "ui/WindowRoot.h"
#include "BuildPaths.h"

namespace {

struct Host {
  Host() {
    engine::Engine::Create();
    engine::Folders::set_dataPath(std::string(MIRVEX_TEST_DIR) + "/data");
    Client::WireLowerLayers();  // the templates and the window root, as the client has them
    // The listener captures this, so a Host must stay where it was built.
    listener = engine::Log::AddListener([this](const engine::LogEntry& e) { log.push_back(e); });
  }
  // The listener goes first, before the log it writes to. The registrations are static and outlast
  // the engine, so without the reset the next test would begin with an instance counted as
  // destroyed.
  ~Host() {
    engine::Log::RemoveListener(listener);
    engine::Engine::Shutdown();
    engine::Resources::Clear();
    engine::Folders::Reset();
    SingletonComponentBase::ResetAllSingletons();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame();
  }
  int listener = 0;
  std::vector<engine::LogEntry> log;
};

class AudioManager : public Client::SingletonComponent<AudioManager> {
 public:
  int inits = 0;
  void Init() override {
    ++inits;
    // The base has to run as well: it makes a second instance destroy its own object.
    SingletonComponent::Init();
  }
};

class TemplatedManager : public Client::SingletonComponent<TemplatedManager> {};

class UiTools : public Client::SingletonComponent<UiTools> {
 public:
  // Set in the constructor, so it is known by the time Singleton() picks a parent for the object.
  UiTools() { useForUI = true; }
};

// The leading :: picks the global template, not the one in Client that the classes above use.
class LaunchShowLogLike : public ::SingletonComponent<LaunchShowLogLike> {};

TEST(SingletonComponentTest, MadeOnFirstUseNamedAfterTheTypeAndKeptAcrossLoads) {
  Host host;
  AudioManager* a = AudioManager::Singleton();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->sceneObject().name(), "AudioManager");
  EXPECT_EQ(a->inits, 1);
  EXPECT_TRUE(a->IsInitialized());
  EXPECT_TRUE(a->sceneObject().survivesSceneLoad());
  EXPECT_EQ(AudioManager::Singleton(), a);
  EXPECT_EQ(a->inits, 1) << "Init runs once";
  engine::Engine::Get().scenes().RegisterScene("Other", [] {});
  engine::Engine::Get().scenes().LoadScene("Other");
  // The load is carried out by the frames that follow; the same pointer afterwards shows that the
  // object lived through it.
  host.Step(2);
  EXPECT_EQ(AudioManager::Singleton(), a);
}

TEST(SingletonComponentTest, SceneWithTwoComponentsKeepsTheFirstAndDestroysTheOther) {
  Host host;
  auto& first = engine::SceneObject::Create("first");
  auto& firstComponent = first.AddComponent<AudioManager>();
  auto& second = engine::SceneObject::Create("second");
  second.AddComponent<AudioManager>();
  // A Ref turns false once its object is destroyed, which a plain pointer could not tell.
  engine::Ref<engine::SceneObject> secondRef(&second);
  EXPECT_EQ(AudioManager::Singleton(), &firstComponent);
  host.Step();
  EXPECT_FALSE(secondRef) << "the other's object is destroyed";
  EXPECT_EQ(AudioManager::Singleton(), &firstComponent);
  EXPECT_EQ(first.name(), "first") << "a found component keeps its object's name";
}

TEST(SingletonComponentTest, SecondComponentInitDestroysItsOwnObject) {
  Host host;
  AudioManager* registered = AudioManager::Singleton();
  auto& extra = engine::SceneObject::Create("extra");
  auto& late = extra.AddComponent<AudioManager>();
  engine::Ref<engine::SceneObject> extraRef(&extra);
  // Called by hand with another instance registered: the late one gives way and the registered one
  // stays.
  late.Init();
  host.Step();
  EXPECT_FALSE(extraRef);
  EXPECT_EQ(AudioManager::Singleton(), registered);
}

TEST(SingletonComponentTest, ForceDestroyMakesAFreshOneWithoutWarning) {
  Host host;
  AudioManager* old = AudioManager::Singleton();
  engine::Ref<AudioManager> oldRef(old);
  old->ForceDestroy();
  // The replacement is there before any frame has run. The old object lasts until the step below,
  // so the two addresses are sure to differ.
  AudioManager* fresh = AudioManager::Singleton();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(fresh->inits, 1);
  host.Step();
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(AudioManager::Singleton(), fresh);
  for (auto& e : host.log) EXPECT_EQ(e.message.find("already destroyed"), std::string::npos);
}

TEST(SingletonComponentTest, DestroyedOtherwiseGivesNullWithTheWarning) {
  Host host;
  AudioManager* a = AudioManager::Singleton();
  // Destroyed without ForceDestroy(), the singleton is not made again, so callers can get null
  // from here on.
  engine::DestroyImmediate(a->sceneObject());
  EXPECT_EQ(AudioManager::Singleton(), nullptr);
  ASSERT_FALSE(host.log.empty());
  EXPECT_EQ(host.log.back().type, engine::LogType::Warning);
  EXPECT_NE(host.log.back().message.find("[SingletonPattern] "), std::string::npos);
  EXPECT_NE(host.log.back().message.find("AudioManager instance is already destroyed."), std::string::npos);
}

TEST(SingletonComponentTest, TemplateIsUsedWhenThereIsOne) {
  Host host;
  TemplatedManager* t = TemplatedManager::Singleton();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->sceneObject().name(), "TemplatedManager");
  // An object made without the template would have no such child.
  EXPECT_NE(t->transform().Find("Speaker"), nullptr) << "made from Kelmarks/Singleton/TemplatedManager";
}

TEST(SingletonComponentTest, UseForUIPutsTheObjectUnderTheWindowRoot) {
  Host host;
  auto& rootObj = engine::SceneObject::Create("UIRoot");
  // The window root must exist before the first use of UiTools, which is when the parent is
  // chosen.
  auto& root = rootObj.AddComponent<Client::WindowRoot>();
  EXPECT_EQ(Client::WindowRoot::Current(), &root);
  UiTools* tools = UiTools::Singleton();
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->transform().parent(), &rootObj.transform());
}

TEST(SingletonComponentTest, LaunchCopyNeverUsesATemplate) {
  Host host;
  LaunchShowLogLike* c = LaunchShowLogLike::Singleton();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->sceneObject().name(), "LaunchShowLogLike");
  EXPECT_EQ(c->transform().childCount(), 0);
  EXPECT_TRUE(c->sceneObject().survivesSceneLoad());
}

TEST(SingletonComponentTest, AddMessagePosts) {
  Host host;
  auto sub = Client::Messaging::Bus::MessageBusManager::Subscribe<float>("loading_progress");
  // The subscription comes first and shares key and type with the post. The message is in its
  // queue at once, with no frame run.
  AudioManager::AddMessage<float>("loading_progress", 0.5f);
  ASSERT_TRUE(sub->HasMessages());
  EXPECT_FLOAT_EQ(sub->GetNextMessage().MessageObject, 0.5f);
}

}  // namespace
