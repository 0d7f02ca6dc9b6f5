#pragma once
// The persistent type names of the course windows, their cells and the video
// player's components, and the road the request catalogue's course answers take
// through this library.

namespace Client::Course {

void RegisterTypes();
// Those two alone: a host that registers the types late (TypeGroups::Defer) installs
// the road at once, since the holiday lesson and the reminders of a login need it
// before any course window is looked up.
void InstallRoad();
void RegisterTypesOnly();  // once until the registry is cleared

}  // namespace Client::Course
