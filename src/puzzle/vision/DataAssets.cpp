/*
 * Finds one tuning record by asset name and id, and describes the record and asset classes to the
 * type registry. The two halves depend on each other: an asset must have been built from its
 * registered name before the lookup can see it as its C++ type and search its list. The registered
 * names come from one prefix, so the classes here stay in step with the "type" strings of the
 * data.
 */
#include "puzzle/vision/DataAssets.h"

#include "engine/assets/AssetKinds.h"
#include "engine/base/TypeRegistry.h"
#include "resource/RAssetWrappers.h"

namespace Client::Game::DataAsset {

template <class TAsset>
const typename TAsset::Record* LoadRecord(int id) {
  // A missing asset and an asset of another class end alike, with null. The pointer returned on
  // success points into the asset's own dataList, so a reader should copy the values and not keep
  // it.
  engine::DataAsset* asset = Client::RDataAsset::Load(TAsset::NAME);
  if (!asset) return nullptr;
  const auto* typed = asset->As<TAsset>();
  if (!typed) return nullptr;
  return typed->GetData(id);
}

// The template's body is visible in this file alone, so each asset type that other files look up
// needs its instantiation here; without it the program does not link.
template const VisionPlayerData* LoadRecord<VisionPlayerDataAsset>(int);
template const NpcDeckBuilderData* LoadRecord<NpcDeckBuilderDataAsset>(int);
template const NpcPenguinData* LoadRecord<NpcPenguinDataAsset>(int);
template const NpcSnowballData* LoadRecord<NpcSnowballDataAsset>(int);
template const NpcSnowMonsterData* LoadRecord<NpcSnowMonsterDataAsset>(int);
template const NpcSpiderData* LoadRecord<NpcSpiderDataAsset>(int);

namespace {
constexpr const char* kNs = "Client.Game.DataAsset.";

// Name("NpcSpiderData") gives "Client.Game.DataAsset.NpcSpiderData".
std::string Name(const char* cls) { return std::string(kNs) + cls; }

template <class TAsset>
void AddAsset() {
  engine::TypeRegistry::Get().Add<TAsset>(Name(TAsset::NAME)).Field("dataList", &TAsset::dataList);
}
}  // namespace

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  // Bases come before the classes that name them, and a derived record lists its own additions
  // only: NpcDeckBuilderData adds spd to the id and the two random times above it.
  r.Record<BaseDataAsset>(Name("BaseDataAsset")).Field("id", &BaseDataAsset::id);
  r.Add<RandTimeDataAsset, BaseDataAsset>(Name("RandTimeDataAsset"))
      .Field("randTimeMin", &RandTimeDataAsset::randTimeMin)
      .Field("randTimeMax", &RandTimeDataAsset::randTimeMax);
  r.Add<NpcDeckBuilderData, RandTimeDataAsset>(Name("NpcDeckBuilderData")).Field("spd", &NpcDeckBuilderData::spd);
  r.Add<NpcPenguinData, RandTimeDataAsset>(Name("NpcPenguinData"));
  r.Add<NpcSnowballData, RandTimeDataAsset>(Name("NpcSnowballData"))
      .Field("deadDelay", &NpcSnowballData::deadDelay)
      .Field("spd", &NpcSnowballData::spd)
      .Field("secondLinks", &NpcSnowballData::secondLinks);
  r.Add<NpcSnowMonsterData, RandTimeDataAsset>(Name("NpcSnowMonsterData"))
      .Field("isRandBlood", &NpcSnowMonsterData::isRandBlood)
      .Field("randBloodMin", &NpcSnowMonsterData::randBloodMin)
      .Field("randBloodMax", &NpcSnowMonsterData::randBloodMax)
      .Field("qustionCount", &NpcSnowMonsterData::qustionCount);
  r.Add<NpcSpiderData, NpcSnowMonsterData>(Name("NpcSpiderData"));
  r.Add<VisionPlayerData, BaseDataAsset>(Name("VisionPlayerData"))
      .Field("moveSpeed", &VisionPlayerData::moveSpeed)
      .Field("rotateSpeed", &VisionPlayerData::rotateSpeed)
      .Field("pushSpeed", &VisionPlayerData::pushSpeed)
      .Field("pressDelayTime", &VisionPlayerData::pressDelayTime)
      .Field("moveStep", &VisionPlayerData::moveStep)
      .Field("angleAxis", &VisionPlayerData::angleAxis);
  AddAsset<VisionPlayerDataAsset>();
  AddAsset<NpcDeckBuilderDataAsset>();
  AddAsset<NpcPenguinDataAsset>();
  AddAsset<NpcSnowballDataAsset>();
  AddAsset<NpcSnowMonsterDataAsset>();
  AddAsset<NpcSpiderDataAsset>();
}

}  // namespace Client::Game::DataAsset
