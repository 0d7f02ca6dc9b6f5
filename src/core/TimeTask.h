#pragma once
// A millisecond timed task of TimeTaskManager: due at NextTick on the
// manager's tick, then again every Interval milliseconds (once when the
// interval is below 1).

#include <cstdint>
#include <functional>
#include <utility>

namespace Client {

class AbstractTimeTask {
 public:
  virtual ~AbstractTimeTask() = default;

  virtual const std::function<void()>& Action() const = 0;
  virtual void set_Action(std::function<void()> action) = 0;
  virtual void DoAction() = 0;

  uint32_t TimeId() const { return m_uiTimeId; }
  void set_TimeId(uint32_t v) { m_uiTimeId = v; }
  int32_t Interval() const { return m_iInterval; }
  void set_Interval(int32_t v) { m_iInterval = v; }
  uint64_t NextTick() const { return m_ulNextTick; }
  void set_NextTick(uint64_t v) { m_ulNextTick = v; }

 private:
  uint32_t m_uiTimeId = 0;
  int32_t m_iInterval = 0;
  uint64_t m_ulNextTick = 0;
};

class TimeTask final : public AbstractTimeTask {
 public:
  const std::function<void()>& Action() const override { return m_action; }
  void set_Action(std::function<void()> action) override { m_action = std::move(action); }
  // Calls the action; a task without one fails (std::bad_function_call).
  void DoAction() override { m_action(); }

 private:
  std::function<void()> m_action;
};

}  // namespace Client
