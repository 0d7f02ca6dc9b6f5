#pragma once
// Registers the adventure components with the type registry.

namespace Client::Adventure {

void RegisterTypes();

}  // namespace Client::Adventure
