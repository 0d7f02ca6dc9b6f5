#pragma once

namespace Client::Bridges {

// Registers the platform bridges' components under their persistent names
// ("ClientMessageDisPatcher", the share kit, the device and
// media components with their Android variants, the push agent). Safe to call again.
void RegisterTypes();

}  // namespace Client::Bridges
