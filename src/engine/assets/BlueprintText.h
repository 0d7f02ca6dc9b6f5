#pragma once
// Blueprints and scenes read from their scanned text (ScannedJson.h), as their
// files are loaded: the same trees, values and messages as ReadBlueprint and
// BuildScene over the parsed document (Blueprint.h), with JSON values made only
// for the fields.

#include <memory>
#include <string>

#include "engine/assets/Blueprint.h"
#include "engine/assets/ScannedJson.h"

namespace engine {

std::unique_ptr<Blueprint> ReadBlueprint(const ScannedJson& doc, const std::string& file);
bool BuildScene(const ScannedJson& doc, const std::string& file);

}  // namespace engine
