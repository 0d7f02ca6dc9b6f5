#pragma once
// A pool that recycles small objects: Get hands out a released object or makes
// a new one; Release gives one back. Main thread; no lock.

#include <functional>
#include <memory>
#include <vector>

namespace Client::Framework {

namespace detail {
void LogRepeatedRelease();
}

template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  std::shared_ptr<T> Get() {
    std::shared_ptr<T> element;
    if (!m_Stack.empty()) {
      element = std::move(m_Stack.back());
      m_Stack.pop_back();
    } else {
      element = std::make_shared<T>();
      ++countAll;
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return element;
  }

  // Releasing the object that was released last is reported and ignored, so
  // that one object is never handed out twice.
  void Release(const std::shared_ptr<T>& element) {
    if (!element) return;
    if (!m_Stack.empty() && m_Stack.back() == element) {
      detail::LogRepeatedRelease();
      return;
    }
    if (m_ActionOnRelease) m_ActionOnRelease(*element);
    m_Stack.push_back(element);
  }

  int countAll = 0;
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  int countActive() const { return countAll - countInactive(); }

 private:
  std::vector<std::shared_ptr<T>> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
};

}  // namespace Client::Framework
