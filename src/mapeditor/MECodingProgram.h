#pragma once
// The program of the embedded coding window as the editor sees it: the last
// starting program handed to the window ("coding_initcmd"). It stands beside
// the coding window on its object until the window gives its own program.

#include "core/messaging/MessageBusManager.h"
#include "engine/scene/SceneBehaviour.h"
#include "mapeditor/ProgramSource.h"

namespace Client::MapEditor {

class MECodingProgram : public engine::SceneBehaviour, public IProgramSource {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.MECodingProgram";

  void OnCreate() override;
  void OnDestroyed() override;

  CmdSerializeDataList Serialize() override;
  void Clear() override;

 private:
  void OnInitCmd(const std::string& key, const CmdSerializeDataList& program);

  Messaging::Bus::MessageBusManager::SubscriptionPtr<CmdSerializeDataList> m_Subscription;
  CmdSerializeDataList m_Program;
};

}  // namespace Client::MapEditor
