#pragma once
// A headless host on the scene "Start" with the block editor's types: a block
// area (362 x 650) with a function panel, the free layer over the whole
// screen, the command tables and, when asked, a level map with its players.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/CmdConfig.h"
#include "base/LogManager.h"
#include "config/TextConfig.h"
#include "core/SingletonComponentBase.h"
#include "editor/CodeDeserialize.h"
#include "editor/RegisterTypes.h"
#include "editor/UICodingWindow.h"
#include "editor/UIEditFuncPanel.h"
#include "engine/anim/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/RegisterTypes.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/MapHelper.h"
#include "ui/PromptManager.h"
#include "ui/RegisterTypes.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client::test {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The host's options (a test against the peer asks for real HTTP).
  virtual engine::TestHostOptions HostOptions() const { return {}; }

  engine::TestHost& host() { return *host_; }
  // A new panel in the block area with the free layer.
  UIEditFuncPanel* NewPanel();
  // Loads a level map through the map manager (its players register).
  bool LoadMap(const std::string& resourcePath);
  // The same from a map's JSON text.
  bool LoadMapText(const std::string& json, const std::string& resourcePath);
  // The function records of a program text.
  static CodeDeserialize::Records Records(const std::string& programText);
  static std::string ReadFile(const std::string& path);
  // The statement views of a panel, in order.
  static std::vector<UICodeState*> Statements(UIEditFuncPanel& panel);
  // Saves the panels into the execution manager as a run start does; the program text.
  static std::string SaveProgram(const std::vector<UIEditFuncPanel*>& panels);

  std::unique_ptr<engine::TestHost> host_;
  engine::RectTransform* blockArea_ = nullptr;
  engine::RectTransform* freeLayer_ = nullptr;
};

}  // namespace Client::test
