#pragma once
// The starting program between the map and the embedded coding window. The
// window keeps the panels that the editor cleared until a program fills them
// again: an empty starting program is handed over as an empty "main", so that
// the blocks the designer drops land in "main", and the program taken back
// leaves out the panels that no function filled (they have no name). A
// program without a statement is no starting program: the map keeps "[]".

#include "puzzle/map/MapData.h"

namespace Client::MapEditor::MEProgram {

// The program to hand to the window for the map's "commandInit" (a copy).
Game::Map::CmdSerializeDataList ForWindow(const Game::Map::CmdSerializeDataList& commandInit);

// The map's "commandInit" for the program that the window serialised.
Game::Map::CmdSerializeDataList FromWindow(const Game::Map::CmdSerializeDataList& serialized);

}  // namespace Client::MapEditor::MEProgram
