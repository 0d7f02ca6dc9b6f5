#include "ui/WindowRoot.h"

namespace Client {

void WindowRoot::OnCreate() { s_Current = this; }

void WindowRoot::OnDestroyed() {
  if (s_Current.get() == this) s_Current = nullptr;
}

}  // namespace Client
