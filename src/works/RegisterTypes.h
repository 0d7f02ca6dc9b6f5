#pragma once
// Registers the works windows' component types by their persistent names.

namespace Client::Works {

void RegisterWorksTypes();

}  // namespace Client::Works
