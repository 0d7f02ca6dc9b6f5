// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// The described assets of the data folder (shipped, or unpacked from a
// downloaded bundle): a texture, sprite, clip, data asset, material, skeleton
// or animator controller file, or a ".json" file loaded without a kind. The
// first byte picks the kind, the rest is the file. A file loads or is refused
// with a log line; a skeleton or controller that loads drives a component for
// a frame, and its text read directly gives clips or a machine, or nothing.

#include <string>

#include "support/FuzzHost.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonClips.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Resources.h"
#include "engine/device/Folders.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr const char* kPath = "fuzz/asset";

struct Kind {
  const char* extension;
  std::type_index type;
};

const Kind kKinds[] = {
    {".tex.json", typeid(engine::Texture2D)},      {".sprite.json", typeid(engine::Sprite)},
    {".clip.json", typeid(engine::AudioClip)},     {".asset.json", typeid(engine::DataAsset)},
    {".mat.json", typeid(engine::Material)},       {".skel.json", typeid(engine::SkeletonData)},
    {".controller.json", typeid(engine::AnimatorController)}, {".json", typeid(engine::Asset)},
};

// The data folder of this process, with a small texture that sprites and materials may name ("fuzz/tex").
const std::filesystem::path& DataFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path d = fuzz::ScratchDir() / "data";
    fuzz::WriteScratch("data/Resources/fuzz/tex.tex.json", R"({"size": [2, 2], "color": "#FF0000"})");
    engine::Folders::set_dataPath(d.string());
    return d;
  }();
  return folder;
}

void Drive(engine::TestHost& host, engine::Asset* asset) {
  auto* skeleton = dynamic_cast<engine::SkeletonData*>(asset);
  auto* controller = dynamic_cast<engine::AnimatorController*>(asset);
  if (!skeleton && !controller) return;
  engine::SceneObject& object = engine::SceneObject::Create("FuzzAnimated");
  if (skeleton) {
    auto& component = object.AddComponent<engine::SkeletonAnimation>();
    component.set_skeletonDataAsset(engine::Ref<engine::SkeletonData>(skeleton));
  }
  if (controller) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.set_controllerAsset(engine::Ref<engine::AnimatorController>(controller));
    animator.SetTrigger("reset");
    animator.SetInteger("status", 1);
  }
  host.Step(1);
  engine::Destroy(object);
  host.Step(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::TestHost& host = fuzz::Host();
  if (size == 0) return 0;
  const std::filesystem::path& folder = DataFolder();
  const Kind& kind = kKinds[data[0] % std::size(kKinds)];
  const std::string text = fuzz::Text(data + 1, size - 1);
  const std::filesystem::path file = folder / "Resources" / (std::string(kPath) + kind.extension);
  fuzz::WriteScratch(std::filesystem::relative(file, fuzz::ScratchDir()).string(), text);

  engine::Asset* asset = kind.type == typeid(engine::Asset) ? engine::Resources::Load(kPath)
                                                             : engine::Resources::Load(kPath, kind.type);
  Drive(host, asset);
  if (kind.type == typeid(engine::SkeletonData)) (void)engine::SkeletonClips::FromJson(text, kPath);
  if (kind.type == typeid(engine::AnimatorController)) (void)engine::AnimatorStateMachine::FromJson(text, kPath);

  engine::Resources::Clear();
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return 0;
}
