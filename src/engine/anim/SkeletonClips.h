#pragma once
// The animations of a skeleton, by name with their durations, in file order,
// read from a ".skel.json" file: { "animations": { "rest": 1.0, "walk": 0.8 } }.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SkeletonData;

class SkeletonClips {
 public:
  void Add(std::string name, float duration);
  // Seconds of the animation; negative when the skeleton has no animation of that name.
  float Duration(std::string_view name) const;
  bool Has(std::string_view name) const { return Duration(name) >= 0; }
  const std::vector<std::pair<std::string, float>>& animations() const { return animations_; }

  // Null (and an error logged naming `source`) for a text without animations.
  static std::shared_ptr<SkeletonClips> FromJson(std::string_view text, const std::string& source = {});
  static std::shared_ptr<SkeletonClips> LoadFile(const std::string& path);
  // From the loaded skeleton asset.
  static std::shared_ptr<SkeletonClips> FromAsset(const SkeletonData& asset);

 private:
  std::vector<std::pair<std::string, float>> animations_;
};

}  // namespace engine
