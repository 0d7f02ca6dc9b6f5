#pragma once

namespace Client::Account {

// The account windows' type names, fields and button operations, and the road the
// request catalogue's login and binding answers take through this library.
void RegisterTypes();
// Those two alone: a host that registers the types late (TypeGroups::Defer) installs
// the road at once, since the login's answers need it before any window is looked up.
void InstallRoad();
void RegisterTypesOnly();  // once until the registry is cleared

}  // namespace Client::Account
