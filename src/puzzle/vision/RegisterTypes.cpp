/*
 * Fills the type registry with the view and scenery classes, then with the tuning records. Each
 * entry ties a full type name to a C++ class, its base and the fields that data may set. The name
 * strings are what data refers to, so renaming a class in C++ must leave them as they are.
 */
#include "puzzle/vision/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "puzzle/vision/DataAssets.h"
#include "puzzle/vision/Scenery.h"
#include "puzzle/vision/VisionNpcMonster.h"
#include "puzzle/vision/VisionPlayer.h"
#include "puzzle/vision/VisionPlayerVariants.h"

namespace Client::Game::Vision {

namespace {

// Taking the members through T registers the same six tuning fields under each variant's own name
// as well as under VisionPlayer.
template <class T, class Base>
void AddPlayerView(const char* name) {
  engine::TypeRegistry::Get()
      .Add<T, Base>(name)
      .Field("moveSpeed", &T::moveSpeed)
      .Field("rotateSpeed", &T::rotateSpeed)
      .Field("pushSpeed", &T::pushSpeed)
      .Field("pressDelayTime", &T::pressDelayTime)
      .Field("m_MoveStep", &T::m_MoveStep)
      .Field("m_AngleAxis", &T::m_AngleAxis);
}

}  // namespace

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  AddPlayerView<VisionPlayer, engine::SceneBehaviour>("Client.Game.Vision.VisionPlayer");
  AddPlayerView<VisionPlayerBooker, VisionPlayer>("Client.Game.Vision.VisionPlayerBooker");
  AddPlayerView<VisionPlayerBrid, VisionPlayer>("Client.Game.Vision.VisionPlayerBrid");
  AddPlayerView<VisionPlayerMushroom, VisionPlayer>("Client.Game.Vision.VisionPlayerMushroom");
  AddPlayerView<VisionPlayerHomeBooker, VisionPlayer>("Client.Game.Vision.VisionPlayerHomeBooker");

  r.Add<VisionNpcMonster, engine::SceneBehaviour>("Client.Game.Vision.VisionNpcMonster");
  r.Add<VisionNpcDeck, engine::SceneBehaviour>("Client.Game.Vision.VisionNpcDeck");
  // This name and the next two follow the classes' namespaces: two lie outside Vision, and
  // CommonPlaySkeltonAnim lies in none.
  r.Add<SharkSwim, engine::SceneBehaviour>("Client.Game.SharkSwim")
      .Field("sharkSize", &SharkSwim::sharkSize)
      .Field("SPD_X", &SharkSwim::SPD_X);
  r.Add<SkeletonRandomStart, engine::SceneBehaviour>("Client.Game.SkeletonRandomStart");
  r.Add<CommonPlaySkeltonAnim, engine::SceneBehaviour>("CommonPlaySkeltonAnim")
      .Field("PlayList", &CommonPlaySkeltonAnim::PlayList);

  // The qualifier matters: a plain RegisterTypes() here would call this function again without
  // end.
  DataAsset::RegisterTypes();
}

}  // namespace Client::Game::Vision
