#include "core/utils/TSingleton.h"

namespace Client::detail {

namespace {

// The made instances, the last made first. Constant-initialised, so that it is
// there for an instance made while other files' statics are constructed; its
// destructor runs when the process ends.
class SingletonEnds {
 public:
  constexpr SingletonEnds() = default;
  SingletonEnds(const SingletonEnds&) = delete;
  SingletonEnds& operator=(const SingletonEnds&) = delete;
  // Each one is taken off the list before it goes: a destructor that makes
  // another instance puts it first, and it goes next.
  ~SingletonEnds() {
    while (SingletonEnd* end = Pop()) end->destroy();
  }

  void Push(SingletonEnd& end) {
    std::lock_guard lock(mutex_);
    end.next = head_;
    head_ = &end;
  }

 private:
  SingletonEnd* Pop() {
    std::lock_guard lock(mutex_);
    SingletonEnd* end = head_;
    if (end) head_ = end->next;
    return end;
  }

  std::mutex mutex_;
  SingletonEnd* head_ = nullptr;
};

constinit SingletonEnds ends;

}  // namespace

void DestroyAtExit(SingletonEnd& end) { ends.Push(end); }

}  // namespace Client::detail
