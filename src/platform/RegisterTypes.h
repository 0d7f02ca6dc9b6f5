#pragma once

namespace Client::Bridges {

// Registers the platform bridges' components under their persistent names
// ("ClientMessageDisPatcher"). Safe to call again.
void RegisterTypes();

}  // namespace Client::Bridges
