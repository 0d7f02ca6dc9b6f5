/*
 * Builds a skeleton's ordered list of animation names and durations from JSON text, a file or a
 * loaded asset. These routes all end in Add, which keeps names unique.
 */
#include "engine/anim/SkeletonClips.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/AssetKinds.h"
#include "engine/scene/Log.h"

namespace engine {

// A name already present takes the new duration but keeps its place in the order.
void SkeletonClips::Add(std::string name, float duration) {
  for (auto& [n, d] : animations_)
    if (n == name) {
      d = duration;
      return;
    }
  animations_.emplace_back(std::move(name), duration);
}

float SkeletonClips::Duration(std::string_view name) const {
  for (const auto& [n, d] : animations_)
    if (n == name) return d;
  return -1.0f;
}

std::shared_ptr<SkeletonClips> SkeletonClips::FromJson(std::string_view text, const std::string& source) {
  // The ordered type keeps the keys in file order, and the false argument makes a syntax error
  // give a discarded value, tested below, instead of an exception.
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("animations") || !j["animations"].is_object()) {
    Log::Error("skeleton " + source + ": no \"animations\" object");
    return nullptr;
  }
  auto clips = std::make_shared<SkeletonClips>();
  for (auto& [name, value] : j["animations"].items()) {
    float d = 0.0f;
    if (value.is_number())
      d = value.get<float>();
    else if (value.is_object() && value.contains("duration") && value["duration"].is_number())
      d = value["duration"].get<float>();
    else
      Log::Warning("skeleton " + source + ": animation \"" + name + "\" has no duration; 0 is used");
    // Negative durations are stored as 0, because Duration uses a negative result to mean an
    // unknown name: with -2 stored, Has would deny that the animation exists.
    clips->Add(name, d < 0 ? 0.0f : d);
  }
  return clips;
}

std::shared_ptr<SkeletonClips> SkeletonClips::FromAsset(const SkeletonData& asset) {
  auto clips = std::make_shared<SkeletonClips>();
  // Authored order first, so that the first clip is the skeleton's first animation; names set in code follow.
  for (const auto& name : asset.animationOrder) {
    // A name in the order list that has no duration in the map is skipped.
    auto it = asset.animations.find(name);
    if (it != asset.animations.end()) clips->Add(name, it->second < 0 ? 0.0f : it->second);
  }
  for (const auto& [name, d] : asset.animations)
    if (std::find(asset.animationOrder.begin(), asset.animationOrder.end(), name) == asset.animationOrder.end())
      clips->Add(name, d < 0 ? 0.0f : d);
  return clips;
}

std::shared_ptr<SkeletonClips> SkeletonClips::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("skeleton " + path + ": file not found");
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return FromJson(ss.str(), path);
}

}  // namespace engine
