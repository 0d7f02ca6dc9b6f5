#pragma once
// A headless host on the scene "Start" (window root, top layer, event system),
// with every type registered, the text tables read and the debug log on.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/LogManager.h"
#include "config/TextConfig.h"
#include "adventure/RegisterTypes.h"
#include "app/LowerLayerWiring.h"
#include "core/SingletonComponentBase.h"
#include "engine/anim/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/RegisterTypes.h"
#include "ui/PromptManager.h"
#include "ui/RegisterTypes.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client::test {

class UiFrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonComponentBase::ResetAllSingletons();
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    host_ = std::make_unique<engine::TestHost>(HostOptions());
    engine::ui::RegisterTypes();
    engine::anim::RegisterTypes();
    engine::render::RegisterTypes();
    Client::ui::RegisterTypes();
    // What the client hands the core: the loading window, the input block, the templates.
    WireLowerLayers();
    // The shipped window templates name the client's window classes (the rule panel, ...).
    Adventure::RegisterTypes();
    TextConfig::Init();
    LogManager::Singleton()->set_IsShowLog(true);
    engine::Time::set_targetFrameRate(45);
    ASSERT_TRUE(host_->LoadScene("Start"));
    host_->Step(2);
    ASSERT_NE(WindowRoot::Current(), nullptr);
    ASSERT_NE(WindowRoot::eventSystemObject(), nullptr);
    ASSERT_TRUE(WindowRoot::Current()->windowTop) << host_->log().Dump();
  }
  void TearDown() override {
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    PromptManager::Singleton().Init();
    host_.reset();
    SingletonComponentBase::ResetAllSingletons();
  }
  // A fixture may run on other data.
  virtual engine::TestHostOptions HostOptions() { return {}; }
  engine::TestHost& host() { return *host_; }
  static std::string Test(const std::string& name) { return "Kelmarks/UI/Test/" + name; }
  static bool InputOn() {
    auto* es = WindowRoot::eventSystemObject();
    return es && es->activeSelf();
  }

  std::unique_ptr<engine::TestHost> host_;
};

}  // namespace Client::test
