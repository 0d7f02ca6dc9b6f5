#pragma once

namespace Client::Works {

// Registers the works community's windows, panels and cards under their full
// names ("Client.DIYWorksCollectionWindow", ...). Safe to call again.
void RegisterCommunityTypes();

}  // namespace Client::Works
