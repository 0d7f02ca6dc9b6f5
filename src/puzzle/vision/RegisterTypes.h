#pragma once
// Registers the views, the scenery components and the tuning records with the
// type registry, so that actor templates and data assets can name them. The
// engine components the templates use (animator, renderers, skeletons) are
// registered too when the engine has not registered them itself. Safe to call again.

namespace Client::Game::Vision {

void RegisterTypes();

}  // namespace Client::Game::Vision
