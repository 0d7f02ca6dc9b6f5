/*
 * Builds an animator's state machine from JSON, whether given as text, read from a file or already
 * parsed in an asset. All three ways end in MachineOf, which is tolerant: values of the wrong kind
 * fall back to defaults, unusable entries are dropped, and only a root that is not an object gives
 * null. FromAsset then fills in what the asset lists beside its JSON. The order in the file is
 * kept, since it decides the fallback default state and the priority of transitions.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/base/FileRead.h"
#include "engine/scene/Log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The match is exact and case-sensitive; any other word gives Int.
AnimatorParameterType ParamType(const std::string& s) {
  if (s == "float") return AnimatorParameterType::Float;
  if (s == "bool") return AnimatorParameterType::Bool;
  if (s == "trigger") return AnimatorParameterType::Trigger;
  return AnimatorParameterType::Int;
}

AnimatorConditionMode Mode(const std::string& s) {
  if (s == "Equals") return AnimatorConditionMode::Equals;
  if (s == "NotEqual") return AnimatorConditionMode::NotEqual;
  if (s == "Greater") return AnimatorConditionMode::Greater;
  if (s == "Less") return AnimatorConditionMode::Less;
  if (s == "IfNot") return AnimatorConditionMode::IfNot;
  // An absent or unknown mode becomes If, which holds for any non-zero value.
  return AnimatorConditionMode::If;
}

float Number(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (it->is_number()) return it->get<float>();
  // Booleans become 1 or 0, the form in which Animator stores them, so a condition may say
  // "value": true. A number written as a string gives the fallback.
  if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
  return fallback;
}

// A value of another kind than the key's is read as absent: the file is authored
// or downloaded, and one odd value must not cost the whole machine.
std::string Text(const Json& j, const char* key, const std::string& fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Flag(const Json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// The machine of a parsed description (a discarded parse is reported as no object).
std::shared_ptr<AnimatorStateMachine> MachineOf(const Json& j, const std::string& source) {
  // The discarded check covers text that failed to parse, as FromJson parses without exceptions.
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("animator state machine " + source + ": not a JSON object");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorStateMachine>();
  c->name = source;
  if (auto it = j.find("parameters"); it != j.end() && it->is_object())
    for (auto& [name, type] : it->items()) {
      AnimatorParameter p;
      p.name = name;
      // Takes both "speed": "float" and "speed": { "type": "float", "default": 1.5 }. With any
      // other kind of value the parameter is still declared, as an Int of 0.
      if (type.is_string()) {
        p.type = ParamType(type.get<std::string>());
      } else if (type.is_object()) {
        p.type = ParamType(Text(type, "type", "int"));
        p.defaultValue = Number(type, "default", 0.0f);
      }
      c->parameters.push_back(std::move(p));
    }
  // ordered_json iterates in file order, so the first state written is the first in the vector;
  // the plain json type would sort the names and change the fallback default state.
  if (auto it = j.find("states"); it != j.end() && it->is_object()) {
    for (auto& [name, s] : it->items()) {
      AnimatorState st;
      st.name = name;
      // A value that is not an object still declares the state, with a length of one second and
      // looping.
      if (s.is_object()) {
        st.length = Number(s, "length", 1.0f);
        st.loop = Flag(s, "loop", true);
      }
      c->states.push_back(std::move(st));
    }
  } else if (it != j.end() && it->is_array()) {
    for (auto& s : *it) {
      AnimatorState st;
      if (s.is_string()) {
        st.name = s.get<std::string>();
      } else if (s.is_object() && s.contains("name") && s["name"].is_string()) {
        st.name = s["name"].get<std::string>();
        st.length = Number(s, "length", 1.0f);
        st.loop = Flag(s, "loop", true);
      } else {
        // In the array form an element without a usable name is dropped, while in the object form
        // the key is the name.
        continue;
      }
      c->states.push_back(std::move(st));
    }
  }
  if (auto it = j.find("transitions"); it != j.end() && it->is_array())
    for (auto& t : *it) {
      if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
        Log::Error("animator state machine " + source + ": a transition without a target state is skipped");
        continue;
      }
      AnimatorTransition tr;
      // A transition without "from" can leave every state.
      tr.from = Text(t, "from", "Any");
      tr.to = t["to"].get<std::string>();
      // Without conditions the list stays empty, and Animator::Tick takes such a transition as
      // soon as its source state matches.
      if (auto ci = t.find("conditions"); ci != t.end() && ci->is_array())
        for (auto& cond : *ci) {
          if (!cond.is_object() || !cond.contains("param") || !cond["param"].is_string()) continue;
          AnimatorCondition ac;
          ac.param = cond["param"].get<std::string>();
          ac.mode = Mode(Text(cond, "mode", "If"));
          ac.value = Number(cond, "value", 0.0f);
          tr.conditions.push_back(std::move(ac));
        }
      c->transitions.push_back(std::move(tr));
    }
  // Falls back to the first state, or to an empty name when there are none. A name given in the
  // file is not checked against the states.
  c->defaultState = Text(j, "defaultState", c->states.empty() ? std::string() : c->states.front().name);
  return c;
}

}  // namespace

// The pointer leads into the vector, so it is good only until states is changed or the machine is
// destroyed. Of two states with the same name the first is found.
const AnimatorState* AnimatorStateMachine::FindState(std::string_view n) const {
  for (const auto& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorStateMachine::FindParameter(std::string_view n) const {
  for (const auto& p : parameters)
    if (p.name == n) return &p;
  return nullptr;
}

std::shared_ptr<AnimatorStateMachine> AnimatorStateMachine::FromJson(std::string_view text, const std::string& source) {
  // With no callback and exceptions off, bad text gives a discarded value, which MachineOf logs
  // and turns into null.
  return MachineOf(Json::parse(text, nullptr, false), source);
}

std::shared_ptr<AnimatorStateMachine> AnimatorStateMachine::FromAsset(const AnimatorController& asset) {
  auto m = MachineOf(asset.data, asset.resourcePath());
  if (!m) return nullptr;
  // What the JSON declares wins: the asset's lists only add missing names. If the JSON has
  // "status" as a float, an int "status" listed in the asset changes neither its type nor its
  // default.
  for (const auto& [name, value] : asset.intParameters)
    if (!m->FindParameter(name)) m->parameters.push_back({name, AnimatorParameterType::Int, static_cast<float>(value)});
  for (const auto& name : asset.triggers)
    if (!m->FindParameter(name)) m->parameters.push_back({name, AnimatorParameterType::Trigger, 0.0f});
  for (const auto& name : asset.states)
    if (!m->FindState(name)) m->states.push_back({name, 1.0f, true});
  // Here the asset wins: its default state, when not empty, replaces the one MachineOf chose.
  if (!asset.defaultState.empty()) m->defaultState = asset.defaultState;
  return m;
}

std::shared_ptr<AnimatorStateMachine> AnimatorStateMachine::LoadFile(const std::string& path) {
  const auto text = ReadFileText(path);
  if (!text) {
    Log::Error("animator state machine " + path + ": file not found");
    return nullptr;
  }
  // The path serves as the source, so it becomes the machine's name and appears in its error
  // messages.
  return FromJson(*text, path);
}

}  // namespace engine
