#pragma once
// What a component is to the layout system (an element, a group, a controller
// of its own size, an ignorer, a listener to size changes, a behaviour that can
// be switched off), worked out once for each component type and kept. The
// layout passes ask this of every component of every rect in every pass, and a
// failed cross cast walks the whole class graph: asked of the type instead, it
// is one look-up. The interface pointer is the component's address moved by an
// offset that is fixed for each type, found by a cast on the first component of
// that type. Main thread only, as all scene state.

#include <cstddef>
#include <type_traits>

#include "engine/scene/Component.h"

namespace engine {

class ILayoutElement;
class ILayoutController;
class ILayoutGroup;
class ILayoutSelfController;
class ILayoutIgnorer;
class IRectDimensionsListener;
class RectTransform;
class SceneBehaviour;
class Transform;

class LayoutRoles {
 public:
  static const LayoutRoles& Of(const Component& c);

  ILayoutElement* element(Component& c) const { return At<ILayoutElement>(c, element_); }
  ILayoutController* controller(Component& c) const { return At<ILayoutController>(c, controller_); }
  ILayoutGroup* group(Component& c) const { return At<ILayoutGroup>(c, group_); }
  ILayoutSelfController* selfController(Component& c) const { return At<ILayoutSelfController>(c, self_); }
  const ILayoutIgnorer* ignorer(const Component& c) const { return At<const ILayoutIgnorer>(c, ignorer_); }
  IRectDimensionsListener* listener(Component& c) const { return At<IRectDimensionsListener>(c, listener_); }

  bool isElement() const { return element_.has; }
  bool isController() const { return controller_.has; }
  bool isGroup() const { return group_.has; }
  bool isSelfController() const { return self_.has; }

  // Whether the component takes part now: a behaviour while active and
  // enabled, any other component while its object is active.
  bool Enabled(const Component& c) const;

  // The component as a SceneBehaviour, or null.
  const SceneBehaviour* behaviour(const Component& c) const;

 private:
  struct Cast {
    bool has = false;
    std::ptrdiff_t offset = 0;
  };
  template <class I, class C>
  static I* At(C& c, Cast cast) {
    if (!cast.has) return nullptr;
    auto* bytes = reinterpret_cast<std::conditional_t<std::is_const_v<C>, const char, char>*>(&c);
    return reinterpret_cast<I*>(bytes + cast.offset);
  }
  template <class I>
  static Cast CastOf(Component& sample);
  friend struct LayoutRolesTable;

  Cast element_, controller_, group_, self_, ignorer_, listener_;
  bool behaviour_ = false;
};

// The transform as a RectTransform, or null (a plain transform, or none).
RectTransform* AsRect(Transform* t);
const RectTransform* AsRect(const Transform* t);

}  // namespace engine
