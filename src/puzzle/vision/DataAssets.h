#pragma once
// Tuning records: the speeds and random timings of the player views and of the
// moving non-player kinds, shipped as data assets under "DataAsset/<name>"
// ({"type": "Client.Game.DataAsset.<name>", "dataList": [records...]}). A
// reader loads its asset by name, looks up the record of its key and copies the
// record's values over its own defaults; without the asset or the record the
// defaults stay.

#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace Client::Game::DataAsset {

class BaseDataAsset {
 public:
  virtual ~BaseDataAsset() = default;
  int id = 0;
};

class RandTimeDataAsset : public BaseDataAsset {
 public:
  int randTimeMin = 0;
  int randTimeMax = 0;
};

class NpcDeckBuilderData : public RandTimeDataAsset {
 public:
  float spd = 0.02f;
};

class NpcPenguinData : public RandTimeDataAsset {};

class NpcSnowballData : public RandTimeDataAsset {
 public:
  int deadDelay = 2;
  float spd = 0.5f;
  std::vector<std::string> secondLinks{"Kelmarks/LevelMap/3/Texture/fullpit1", "Kelmarks/LevelMap/3/Texture/fullpit2"};
};

class NpcSnowMonsterData : public RandTimeDataAsset {
 public:
  bool isRandBlood = false;
  int randBloodMin = 1;
  int randBloodMax = 9;
  int qustionCount = 3;
};

class NpcSpiderData : public NpcSnowMonsterData {};

class VisionPlayerData : public BaseDataAsset {
 public:
  float moveSpeed = 0.7f;
  float rotateSpeed = 0.3f;
  float pushSpeed = 2.0f;
  float pressDelayTime = 0.43f;
  float moveStep = 0.3f;
  float angleAxis = -15.0f;
};

// An asset: the list of its records and the lookup by id.
template <class TRecord>
class TDataAsset : public engine::Object {
 public:
  using Record = TRecord;
  std::vector<TRecord> dataList;

  // The first record whose id equals the key; none when the list is empty or
  // holds no such record.
  const TRecord* GetData(int id) const {
    for (const auto& record : dataList)
      if (record.id == id) return &record;
    return nullptr;
  }
};

class VisionPlayerDataAsset : public TDataAsset<VisionPlayerData> {
 public:
  static constexpr const char* NAME = "VisionPlayerDataAsset";
};
class NpcDeckBuilderDataAsset : public TDataAsset<NpcDeckBuilderData> {
 public:
  static constexpr const char* NAME = "NpcDeckBuilderDataAsset";
};
class NpcPenguinDataAsset : public TDataAsset<NpcPenguinData> {
 public:
  static constexpr const char* NAME = "NpcPenguinDataAsset";
};
class NpcSnowballDataAsset : public TDataAsset<NpcSnowballData> {
 public:
  static constexpr const char* NAME = "NpcSnowballDataAsset";
};
class NpcSnowMonsterDataAsset : public TDataAsset<NpcSnowMonsterData> {
 public:
  static constexpr const char* NAME = "NpcSnowMonsterDataAsset";
  static constexpr int DEFAULT_ID = 20701;
};
class NpcSpiderDataAsset : public TDataAsset<NpcSpiderData> {
 public:
  static constexpr const char* NAME = "NpcSpiderDataAsset";
  static constexpr int DEFAULT_ID = 20801;
};

// The record of `id` in the asset "DataAsset/<TAsset::NAME>"; none when the
// asset is missing, is not a TAsset, or holds no such record. Read afresh on
// every call (each reader reads once, when it is initialised).
template <class TAsset>
const typename TAsset::Record* LoadRecord(int id);

// Registers the records and assets with the type registry (the asset loader
// makes them from their "type" name).
void RegisterTypes();

}  // namespace Client::Game::DataAsset
