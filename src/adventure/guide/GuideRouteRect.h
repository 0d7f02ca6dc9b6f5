#pragma once
// Drives the material of its object's image for a route highlight: the size
// of the containing canvas once, at start ("_CanvasSize"), and the route's
// cell rectangles ("_Origin", with the number of lists set so far in
// "_OriginSize").

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {
class Material;
}

namespace Client {

class GuideRouteRect : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.GuideRouteRect";

  void OnStart() override;
  // Nothing before a material was found.
  void SetOriginArray(const std::vector<engine::Vec4>& origins);

  engine::Material* mat() const { return m_Mat.get(); }
  int OriginSize = 0;

 private:
  engine::Ref<engine::Material> m_Mat;
};

}  // namespace Client
