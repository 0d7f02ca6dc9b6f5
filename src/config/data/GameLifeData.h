#pragma once
// The life answer and the per-second countdown of the next life, run on the
// timed tasks: each second the countdown drops by one and "update_lifeCountDown"
// is posted; at a whole hour (or when it has run out) the life information is
// asked for again (LifeInfoRequest) and the countdown stops until the answer
// starts a new one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/data/ServerRecords.h"

namespace Client {

class GameLifeData {
 public:
  // The life answer; an empty one is made and kept when none is stored.
  std::shared_ptr<LifeRsp> MylifeResData();
  // Stores the answer and copies its lives and learning cards into the counters.
  void set_MylifeResData(std::shared_ptr<LifeRsp> value);
  void StartLifeCountDown();
  uint32_t currentTimeId() const { return m_currenTimeId; }

  // What asks the server for the life information again (the request layer's
  // REQLifeTaskInfo(true), which the application's wiring installs); without
  // it the countdown only stops.
  static void set_LifeInfoRequest(std::function<void()> request) { s_LifeInfoRequest = std::move(request); }

 protected:
  template <class K>
  static void AddMessage(const std::string& messageKey, const K& message);

 private:
  void CountDownStep(uint32_t taskId);

  std::shared_ptr<LifeRsp> m_lifeRes;
  uint32_t m_currenTimeId = 0;
  inline static std::function<void()> s_LifeInfoRequest;
};

}  // namespace Client
