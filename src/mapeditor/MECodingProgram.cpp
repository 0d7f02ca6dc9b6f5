/*
 * Listens for starting programs between OnCreate and OnDestroyed and stores a clone of each,
 * replacing the one before. Serialize hands out another clone, so the stored program is not given
 * away itself.
 */
#include "mapeditor/MECodingProgram.h"

#include "core/messaging/BusKeys.h"
#include "mapeditor/MEUtil.h"

namespace Client::MapEditor {

namespace Keys = Messaging::Bus::Keys;
using Messaging::Bus::MessageBusManager;

void MECodingProgram::OnCreate() {
  m_Subscription = MessageBusManager::Subscribe<CmdSerializeDataList>(Keys::coding_initcmd);
  m_Subscription->OnMessageReceived.Add(Delegate<const std::string&, const CmdSerializeDataList&>(
      this, &MECodingProgram::OnInitCmd));
}

void MECodingProgram::OnDestroyed() {
  // The handler is bound to this object, so the subscription must end before the object does.
  if (m_Subscription) MessageBusManager::Unsubscribe<CmdSerializeDataList>(m_Subscription, Keys::coding_initcmd);
  m_Subscription.reset();
}

void MECodingProgram::OnInitCmd(const std::string&, const CmdSerializeDataList& program) {
  m_Program = MEUtil::Clone(program);
}

CmdSerializeDataList MECodingProgram::Serialize() { return MEUtil::Clone(m_Program); }

void MECodingProgram::Clear() { m_Program.clear(); }

}  // namespace Client::MapEditor
