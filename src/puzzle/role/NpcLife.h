#pragma once
// A liveness token for the callbacks an NPC hands to timers, tweens and views:
// a guarded callback does nothing once its NPC is gone, so a timer line or a
// tween that outlives the NPC (a level unload mid-roll) never reaches freed
// memory.

#include <memory>
#include <utility>

namespace Client::Game::Role {

class NpcLife {
 public:
  // fn, run only while the owner of this token exists (any arguments are passed on).
  template <class F>
  auto Guard(F fn) const {
    return [life = std::weak_ptr<const char>(m_Token), fn = std::move(fn)](auto&&... args) mutable {
      if (!life.expired()) fn(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<const char> m_Token = std::make_shared<const char>('\0');
};

}  // namespace Client::Game::Role
