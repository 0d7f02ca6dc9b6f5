#pragma once
// Turns a mesh renderer's parts into a camera pass's lit mesh triangles.
//
// Vertices are placed by the part's transform (a skinned part's node, else the
// renderer's object), projected through the camera as Camera::WorldToScreenPoint
// does, and lit by one directional light from the upper left, in front of the
// scene, plus an ambient share; a triangle with a corner before the near plane
// or past the far plane is left out (not cut).

#include "engine/base/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Renderer;

// The direction towards the scene's light, and the share of light every face gets.
inline constexpr Vec3 kMeshLightDirection{-0.35f, 0.55f, -0.76f};
inline constexpr float kMeshAmbient = 0.45f;

// Adds the renderer's mesh draws to the pass at its current place among the quads.
void AddMeshDraws(DrawPass& pass, const Camera& camera, const Renderer& renderer);

}  // namespace engine
