#pragma once
// Blueprints read from their scanned text (ScannedJson.h), as template files are
// loaded: the same tree, values and messages as ReadBlueprint over the parsed
// document (Blueprint.h), with JSON values made only for the fields.

#include <memory>
#include <string>

#include "engine/assets/Blueprint.h"
#include "engine/assets/ScannedJson.h"

namespace engine {

std::unique_ptr<Blueprint> ReadBlueprint(const ScannedJson& doc, const std::string& file);

}  // namespace engine
