#pragma once
// Owns the stored records in memory: loads them once at start-up, hands them
// out by record class, and writes changed records from a queue at the next
// main-loop Tick (each record once, in the order first queued). Clear at
// shutdown writes what is still queued before it drops the memory-only
// records, so nothing queued is lost at quit. Main thread.

#include <deque>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "config/data/DataBase.h"
#include "config/data/GameSetting.h"
#include "config/data/PlayerData.h"
#include "config/data/PrefsSystem.h"
#include "config/data/ServerRecords.h"

namespace Client {

class DataManager : public TRecord<DataManager> {
 public:
  // Once per run: loads "playerSetting" and "GameSetting"; later calls do nothing.
  void Init();
  // Writes the queued records.
  void Tick(int64_t deltaTimeInMillisecond);
  // At shutdown: writes the queue, then removes the memory-only records.
  void Clear();

  // The record of class T, or a new unkept one when there is none.
  template <class T>
  std::shared_ptr<T> GetData() {
    auto it = m_Datas.find(typeid(T));
    if (it != m_Datas.end() && it->second) return std::static_pointer_cast<T>(it->second);
    return std::make_shared<T>();
  }
  // false: queues T for the next Tick; true: writes T's record now.
  template <class T>
  void SaveData(bool bImmediately) {
    if (!bImmediately) {
      SaveData(std::type_index(typeid(T)));
      return;
    }
    auto it = m_Datas.find(typeid(T));
    if (it == m_Datas.end() || !it->second || it->second->RecordType() == Record_Type::none) return;
    Save(RecordTypeName(it->second->RecordType()), it->second->Format());
  }

  std::shared_ptr<PlayerData> playerData() { return GetData<PlayerSetting>()->playerData; }
  std::shared_ptr<GameSetting> gameSetting() { return GetData<GameSetting>(); }
  // Copies a login answer into the player record and queues it (loading the
  // stored records first when Init has not run yet).
  void SetPlayerData(const WeixinLoginData& data, PLAYERLOGINTYPE logintype);

  // Takes T off the save queue: a record dropped from memory is not written
  // over the stored one by a save queued before the drop.
  template <class T>
  void DropQueuedSave() {
    DropQueuedSave(std::type_index(typeid(T)));
  }

  size_t QueuedCount() const { return saveQueue.size(); }
  ~DataManager() = default;

 private:
  friend class TSingleton<DataManager>;
  friend struct DataManagerTestPeer;
  DataManager() = default;

  void LoadData();
  template <class T>
  std::shared_ptr<T> Deserialize(const std::string& param) {
    auto record = std::make_shared<T>();
    record->Deserialize(std::any(param));
    SetData<T>(record, false);
    return record;
  }
  template <class T>
  void SetData(std::shared_ptr<T> data, bool bSave) {
    bool queue = data && data->RecordType() != Record_Type::none && bSave;
    m_Datas[typeid(T)] = std::move(data);
    if (queue) SaveData(std::type_index(typeid(T)));
  }
  void SaveData(std::type_index type);
  void DropQueuedSave(std::type_index type);

  std::unordered_map<std::type_index, std::shared_ptr<DataBase>> m_Datas;
  std::deque<std::type_index> saveQueue;
  bool m_Inited = false;
};

}  // namespace Client
