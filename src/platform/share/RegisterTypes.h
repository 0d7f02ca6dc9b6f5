#pragma once

namespace Client::Share {

// Registers the share windows under their persistent names (the platform
// chooser, the picture composer and the screenshot card). Safe to call again.
void RegisterTypes();

}  // namespace Client::Share
