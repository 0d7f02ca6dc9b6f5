#pragma once
// Object templates and copies.
//
// A Blueprint holds a detached object tree read from "<resource path>.json":
//   { "blueprint": 1, "root": Object }
//   Object    := { "name", "active"?, "layer"?, "tag"?, "transform"? {pos, rot, scale}
//                  | "rect"? {anchorMin, anchorMax, pivot, pos, size}, "components"?: [Component],
//                  "children"?: [Object | Use] }
//   Use       := { "use": "<blueprint path>", "name"?, "active"?, "rect"?,
//                  "set"?: { "<child path>#<component>": { field: Value } } }
//   Component := { "type": "<registered full name>", "id"?, "enabled"?, "<field>": Value, ... }
// References {"ref": "<object path>[#<component type or id>]"} inside a blueprint
// are relative to its root ("" is the root itself); inside a scene file they
// start with a root's name.
//
// Instantiate copies a tree through the registry's field codecs: references
// into the copied tree point into the copy, template-bound listeners are
// copied and code-added ones are not, and the copy is named "<original>(Clone)".

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Blueprint : public Asset {
 public:
  Blueprint() = default;
  explicit Blueprint(std::unique_ptr<SceneObject> root) : root_(std::move(root)) {}
  ~Blueprint() override;
  SceneObject* root() const { return root_.get(); }

 private:
  std::unique_ptr<SceneObject> root_;
};

// Reads a blueprint document; `file` names it in error messages. Bad parts are
// logged and skipped; the rest is built. Null when there is no root at all.
std::unique_ptr<Blueprint> ReadBlueprint(const Json& doc, const std::string& file);
// Builds the roots of a scene document and attaches them to the running scene.
// False (logged) when the document is not a scene.
bool BuildScene(const Json& doc, const std::string& file);

// A detached copy of a tree (nothing runs on it until it is attached).
std::unique_ptr<SceneObject> CopyTree(const SceneObject& original);

// The template's copy under parent (or as a root), keeping the template's local values.
SceneObject* Instantiate(const Blueprint* blueprint, Transform* parent = nullptr);
// The template's copy at a world position and rotation.
SceneObject* Instantiate(const Blueprint* blueprint, Vec3 position, Quat rotation, Transform* parent = nullptr);
// The template at a resource path (null, logged, when there is none).
SceneObject* Instantiate(const std::string& blueprintPath, Transform* parent = nullptr);
// A copy of a live object. With worldPositionStays the copy keeps the original's
// world position and rotation under its new parent; otherwise its local values.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject* original, Vec3 position, Quat rotation, Transform* parent = nullptr);

}  // namespace engine
