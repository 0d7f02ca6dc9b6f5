#pragma once

namespace Client::Works {

// Registers the message box and its rows under their full names
// ("Client.UIMessageNoticePanel", ...). Safe to call again.
void RegisterMessageTypes();

}  // namespace Client::Works
