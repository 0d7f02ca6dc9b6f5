#include "puzzle/run/LevelRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string_view>
#include <sstream>

#include "app/ClientTypes.h"
#include "app/CodingScene.h"
#include "base/LogManager.h"
#include "base/UJson.h"
#include "config/Global.h"
#include "core/SceneType.h"
#include "core/SingletonComponentBase.h"
#include "core/TimerManager.h"
#include "core/messaging/MessageBusManager.h"
#include "core/utils/FileUtils.h"
#include "engine/assets/AssetKinds.h"
#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/code/SentenceFunc.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapMgrCamera.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"
#include "resource/RAssetWrappers.h"
#include "startup/SingleManager.h"

namespace Client::Game {

namespace {

using Code::ErrorCode;
using Map::MapData;
using Map::MapMgr;

std::optional<std::string> ReadText(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return FileUtils::ReadAllText(file);
}

// The section and level of a level's resource path, the whole text
// "Kelmarks/LevelMap/<section>/Level/map<level>" with 1 to 6 digits each.
// (Read by hand: compiling a regular expression cost a level run a tenth of its time.)
std::optional<std::pair<int, int>> LevelNumbers(std::string_view path) {
  auto literal = [&path](std::string_view text) {
    if (path.substr(0, text.size()) != text) return false;
    path.remove_prefix(text.size());
    return true;
  };
  auto number = [&path](int& value) {
    size_t digits = 0;
    while (digits < path.size() && digits < 7 && path[digits] >= '0' && path[digits] <= '9') ++digits;
    if (digits < 1 || digits > 6) return false;
    value = std::stoi(std::string(path.substr(0, digits)));
    path.remove_prefix(digits);
    return true;
  };
  int section = 0, level = 0;
  if (literal("Kelmarks/LevelMap/") && number(section) && literal("/Level/map") && number(level) && path.empty())
    return std::pair<int, int>{section, level};
  return std::nullopt;
}

// The map text from a file, or else from the resources; the level numbers of a
// level's resource path go to the map manager.
std::optional<std::string> MapText(const std::string& map, std::string& error) {
  if (auto text = ReadText(map)) return text;
  if (const auto numbers = LevelNumbers(map)) {
    MapMgr::Singleton().set_section(numbers->first);
    MapMgr::Singleton().set_level(numbers->second);
  }
  engine::TextAsset* asset = RTextAssets::Load(map);
  if (!asset) {
    error = "no map file or map resource \"" + map + "\"";
    return std::nullopt;
  }
  return asset->text();
}

// A map whose values have the wrong kind (a number field holding "x" or
// [1,2]) is refused: the client would read -1 or leave the object out.
bool WellTyped(const MapData& data, const std::string& map, std::string& error) {
  const std::string& at = !data.parseErrorKey().empty() ? data.parseErrorKey()
                          : data.droppedKeys().empty()  ? std::string()
                                                        : data.droppedKeys().front();
  if (at.empty()) return true;
  error = "the map \"" + map + "\" has a value of the wrong kind at \"" + at + "\"";
  return false;
}

bool LoadMap(const std::string& map, std::string& error) {
  auto text = MapText(map, error);
  if (!text) return false;
  if (text->empty()) {
    error = "the map \"" + map + "\" is empty";
    return false;
  }
  Framework::JsonNode node;
  try {
    node = Framework::UJson::ToObject(*text);
  } catch (const std::exception& e) {
    error = "the map \"" + map + "\" is not JSON: " + e.what();
    return false;
  }
  if (!node.is_object()) {
    error = "the map \"" + map + "\" is not a JSON object";
    return false;
  }
  auto data = std::make_shared<MapData>();
  data->Parse(Framework::UJson::AsNode(node), map);
  if (!WellTyped(*data, map, error)) return false;
  auto side = [](int v) { return v >= 1 && v <= MapMgr::MAX_MAP_SIDE; };
  if (!side(data->width) || !side(data->height)) {
    error = "the map \"" + map + "\" has no playable size (" + std::to_string(data->width) + "x" +
            std::to_string(data->height) + ")";
    return false;
  }
  auto& mgr = MapMgr::Singleton();
  // The objects the load leaves out are logged with the file and the key, as a level's load logs them.
  if (!mgr.CheckMap(*data, map)) {
    error = "the map \"" + map + "\" was refused";
    return false;
  }
  mgr.set_mapData(data);
  // One step per frame, as the coding scene loads a level.
  auto& host = engine::Engine::Get();
  mgr.LoadMapBg();
  host.RunFrame();
  mgr.InitMapGrid();
  host.RunFrame();
  mgr.LoadMapObjects();
  host.RunFrame();
  mgr.OnMapLoadEnd();
  host.RunFrame();
  return true;
}

// A level's resource path ("Kelmarks/LevelMap/<section>/Level/map<level>") that is
// not also a file: the level loads as the Coding scene loads it, with its packages.
std::optional<std::pair<int, int>> LevelOf(const std::string& map) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(map, ec)) return std::nullopt;
  return LevelNumbers(map);
}

bool LoadLevelAsTheCodingScene(engine::HeadlessHost& host, int section, int level, const std::string& map,
                               std::string& error) {
  // The level text is checked first, so that a map the manager would refuse is reported.
  std::string checkError;
  auto text = MapText(map, checkError);
  if (!text) {
    error = checkError;
    return false;
  }
  bool done = false;
  CodingScene::LoadObject(section, level, [&done] { done = true; });
  if (!host.RunUntil([&] { return done; }, 60.0)) {
    error = "the level " + std::to_string(section) + "-" + std::to_string(level) + " did not finish loading";
    return false;
  }
  const auto data = MapMgr::Singleton().mapData();
  if (!data) {
    error = "the map \"" + map + "\" was refused";
    return false;
  }
  return WellTyped(*data, map, error);
}

// The coding scene's camera (its objects as the scene file builds them), so that
// the run's frames show the level as the client does. Without it the run goes
// on undrawn (logged).
void LoadCodingScene(engine::HeadlessHost& host) {
  Map::MapMgrCamera::ClearCameraControl();
  if (!host.LoadScene(SceneTypeName(SceneType::Coding)))
    LogManager::LogError("level run: the coding scene could not be loaded; its frames show nothing");
}

// Places the camera as the coding window does when a level starts: on the
// primary player, fitted to the map. The run shows no block panel, so the map
// has the whole screen.
void PlaceCamera() {
  Map::CodingCameraControl* control = Map::MapMgrCamera::mapCameraControl();
  const auto data = MapMgr::Singleton().mapData();
  if (!control || !data) return;
  engine::Transform* follow = nullptr;
  if (const Role::Player* primary = Role::PlayerMgr::Singleton().primary())
    if (engine::SceneObject* view = primary->viewObject()) follow = &view->transform();
  control->InitCamera(0.0f, follow, {static_cast<float>(data->width), static_cast<float>(data->height)});
  control->set_isBegin(false);
}

// One frame as the main loop runs it: the engine's frame, then the frame timers.
void Frame(engine::HeadlessHost& host) {
  host.Step();
  if (TimerManager* timers = TimerManager::Singleton()) timers->Update();
}

// Leaves the process-wide managers as a new level expects them.
void ClearLevel() {
  ExecutionMgr::Singleton().Clear();
  Map::MapHelper::Clear();
}

}  // namespace

LevelRunResult RunLevel(const LevelRunOptions& options) {
  LevelRunResult result;
  engine::HeadlessHostOptions hostOptions;
  hostOptions.dataDir = engine::Folders::dataPath();
  hostOptions.echoLog = options.log;
  hostOptions.developmentBuild = engine::Application::isDebugBuild();
  hostOptions.persistPrefs = false;  // a level run stores nothing
  hostOptions.http = false;          // and asks no server
  engine::HeadlessHost host(std::move(hostOptions));
  // The error lines of the load and the run are the reasons a designer needs.
  struct Listening {
    int id;
    ~Listening() { engine::Log::RemoveListener(id); }
  } listening{engine::Log::AddListener([&result](const engine::LogEntry& e) {
    if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception || e.type == engine::LogType::Assert)
      result.problems.push_back(e.message);
  })};
  // Each run has a fresh engine: the scene-object managers of an earlier run are gone.
  SingletonComponentBase::ResetAllSingletons();
  RegisterClientTypes();
  ClearLevel();
  SingleManager::Singleton().Init("");  // the frame timers of the level's NPCs
  TimerManager::Clear();
  // The shared random generator: a given seed makes the NPCs' random choices repeatable;
  // without one each run draws its own, and reports it.
  result.seed = options.seed ? *options.seed : std::random_device{}();
  Global::Srand.Seed(result.seed);

  auto programText = ReadText(options.program);
  if (!programText) {
    result.error = "no program file \"" + options.program + "\"";
    return result;
  }
  LoadCodingScene(host);
  const auto level = LevelOf(options.map);
  bool loaded = false;
  {
    Framework::UJson::StrictNumbers strict;  // a map's number fields hold numbers
    loaded = level ? LoadLevelAsTheCodingScene(host, level->first, level->second, options.map, result.error)
                   : LoadMap(options.map, result.error);
  }
  if (!loaded) {
    ClearLevel();
    return result;
  }
  // Read after the level is loaded: the statements find their players by id.
  std::string why;
  auto funcs = Code::CodeSerialize::Deserialize(*programText, &why);
  if (funcs.empty()) {
    result.error = "the program file \"" + options.program + "\" " + why;
    ClearLevel();
    return result;
  }

  auto& mgr = ExecutionMgr::Singleton();
  auto gameOver = Messaging::Bus::MessageBusManager::Subscribe<ErrorCode>(ExecutionMgr::GAME_OVER_KEY);
  mgr.ClearCode();
  for (const auto& f : funcs) mgr.AddFunc(f);
  result.lineCount = mgr.lineCount();
  if (result.lineCount <= 0) {
    result.error = "the program file \"" + options.program + "\" has no line";
    ClearLevel();
    return result;
  }

  host.SetTimeScale(options.speed);
  Frame(host);  // the new speed holds from this frame on
  Map::MapHelper::Prepare();
  PlaceCamera();
  mgr.Execute();
  if (auto* control = Map::MapMgrCamera::mapCameraControl()) control->set_isBegin(true);  // follows the run
  result.ok = true;
  const double gameStart = engine::Time::timeAsDouble();
  const double realStart = engine::Time::unscaledTimeAsDouble();
  while (true) {
    Frame(host);
    mgr.UpdateExecute();
    ++result.frames;
    if (options.onFrame) options.onFrame(result.frames);
    while (gameOver->HasMessages()) {
      result.code = gameOver->GetNextMessage().MessageObject;
      result.gameOver = true;
    }
    if (result.gameOver || engine::Time::timeAsDouble() - gameStart >= options.timeout) break;
  }
  if (!result.gameOver) result.code = ErrorCode::Executing;
  result.gameTime = engine::Time::timeAsDouble() - gameStart;
  result.realTime = engine::Time::unscaledTimeAsDouble() - realStart;
  if (!options.screenshot.empty()) result.screenshotSaved = host.SaveFrame(options.screenshot);
  Map::MapHelper::Over();
  ClearLevel();
  Map::MapMgrCamera::ClearCameraControl();
  TimerManager::Clear();
  host.Step();
  return result;
}

std::string LevelResultJson(const LevelRunResult& r) {
  char times[96];
  std::snprintf(times, sizeof times, "\"gameTime\":%.4f,\"realTime\":%.4f", r.gameTime, r.realTime);
  std::ostringstream o;
  o << "{\"code\":" << Code::ToInt(r.code) << ",\"name\":\"" << Code::ErrorCodeName(r.code)
    << "\",\"lines\":" << r.lineCount << "," << times << ",\"frames\":" << r.frames
    << ",\"gameOver\":" << (r.gameOver ? "true" : "false") << ",\"seed\":" << r.seed << "}";
  return o.str();
}

namespace {

void Usage() {
  std::cerr << "usage: mirvex level --map <resource path or file> --program <program file> [--speed 1|2] "
               "[--timeout <game seconds>] [--seed N] [--screenshot FILE] [--log]\n";
}

bool ReadNumber(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int RunLevelCommand(const std::vector<std::string>& args, std::ostream& out) {
  LevelRunOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--map" && hasValue) {
      options.map = args[++i];
    } else if (a == "--program" && hasValue) {
      options.program = args[++i];
    } else if (a == "--speed" && hasValue) {
      const std::string& v = args[++i];
      if (v != "1" && v != "2") {
        std::cerr << "mirvex level: --speed takes 1 or 2\n";
        return 2;
      }
      options.speed = v == "2" ? 2.0f : 1.0f;
    } else if (a == "--timeout" && hasValue) {
      double t = 0;
      if (!ReadNumber(args[++i], t) || t <= 0) {
        std::cerr << "mirvex level: --timeout takes a number of game seconds above 0\n";
        return 2;
      }
      options.timeout = t;
    } else if (a == "--seed" && hasValue) {
      double seed = 0;
      if (!ReadNumber(args[++i], seed) || seed < 0 || seed > 4294967295.0 || seed != std::floor(seed)) {
        std::cerr << "mirvex level: --seed takes a whole number from 0 to 4294967295\n";
        return 2;
      }
      options.seed = static_cast<uint32_t>(seed);
    } else if (a == "--screenshot" && hasValue) {
      options.screenshot = args[++i];
    } else if (a == "--log") {
      options.log = true;
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::cerr << "mirvex level: unknown or incomplete argument '" << a << "'\n";
      Usage();
      return 2;
    }
  }
  if (options.map.empty() || options.program.empty()) {
    std::cerr << "mirvex level: --map and --program are needed\n";
    Usage();
    return 2;
  }
  LevelRunResult result = RunLevel(options);
  if (!options.log)
    for (const std::string& line : result.problems) std::cerr << "mirvex level: " << line << "\n";
  if (!result.ok) {
    std::cerr << "mirvex level: " << result.error << "\n";
    return 2;
  }
  out << LevelResultJson(result) << std::endl;
  if (!options.screenshot.empty() && !result.screenshotSaved) {
    std::cerr << "mirvex level: cannot write the screenshot \"" << options.screenshot << "\"\n";
    return 2;
  }
  return result.gameOver ? 0 : 1;
}

}  // namespace Client::Game
