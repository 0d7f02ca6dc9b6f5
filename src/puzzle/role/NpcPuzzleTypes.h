#pragma once
// Registers the puzzle NPC kinds of this folder by the class names the actor
// table's "className" column uses: electric nets and their triggers, pushable
// objects, snowballs, penguins, snow monsters, spiders, decks and deck
// builders. The app and the level runner call it beside RegisterTypes().

namespace Client::Game::Role {

void RegisterPuzzleNpcTypes();

}  // namespace Client::Game::Role
