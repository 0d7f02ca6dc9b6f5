#pragma once
// The states and transitions of an animation controller, read from the JSON
// of a ".controller.json" file (the AnimatorController asset):
//   { "parameters": { "status": "int", "reset": "trigger", "speed": "float", "on": "bool" },
//     "defaultState": "Idle",
//     "states": { "Idle": { "length": 1.0, "loop": true }, "Move": { "length": 0.5 } }
//               (or an array of names or of { "name", "length", "loop" }),
//     "transitions": [ { "from": "Any" | "<state>", "to": "<state>",
//                        "conditions": [ { "param": "status", "mode": "Equals", "value": 1 },
//                                        { "param": "reset", "mode": "If" } ] } ] }
// Condition modes: Equals, NotEqual, Greater, Less (int and float), If, IfNot (bool and trigger).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;

enum class AnimatorParameterType { Int, Float, Bool, Trigger };
enum class AnimatorConditionMode { Equals, NotEqual, Greater, Less, If, IfNot };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Int;
  float defaultValue = 0.0f;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;
  bool loop = true;
};

struct AnimatorCondition {
  std::string param;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float value = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // "Any": from every state
  std::string to;
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorStateMachine {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;

  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;

  // Null (and an error logged naming `source`) for a text that is not a controller.
  static std::shared_ptr<AnimatorStateMachine> FromJson(std::string_view text, const std::string& source = {});
  static std::shared_ptr<AnimatorStateMachine> LoadFile(const std::string& path);
  // From the loaded controller asset.
  static std::shared_ptr<AnimatorStateMachine> FromAsset(const AnimatorController& asset);
};

}  // namespace engine
