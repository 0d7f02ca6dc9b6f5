#pragma once
// The scenes of the client. A value's name is the name of the platform scene
// that is loaded and the middle part of its scene object's class name
// ("Client." + name + "Scene").

#include <string>
#include <vector>

namespace Client {

enum class SceneType : int { Start = 0, Begin = 1, Coding = 2, Login = 3, Splash = 4, Live = 5 };

// "Start", "Begin", ...; a number outside the enumeration gives its decimal digits.
std::string SceneTypeName(SceneType type);

using SceneParam = std::vector<int>;

}  // namespace Client
