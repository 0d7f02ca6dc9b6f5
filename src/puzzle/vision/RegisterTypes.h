#pragma once
// Registers the views, the scenery components and the tuning records with the
// type registry, so that actor templates and data assets can name them. Safe
// to call again.

namespace Client::Game::Vision {

void RegisterTypes();

}  // namespace Client::Game::Vision
