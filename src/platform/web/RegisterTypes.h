#pragma once

namespace Client::Web {

// Registers the web-page components under their persistent names (the
// plug-in web view and its event queue, the web-page windows). Safe to call again.
void RegisterTypes();

}  // namespace Client::Web
