// The map files of the editor: saving with its checks, importing, reading and
// the list of saved files.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/LogManager.h"
#include "base/UJson.h"
#include "config/ActorConfig.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"
#include "editor/UICodingWindow.h"
#include "mapeditor/MEConfig.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MEMsgKey.h"
#include "mapeditor/MEProgram.h"
#include "mapeditor/MEUIController.h"
#include "mapeditor/MEUtil.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapWriter.h"

namespace Client::MapEditor {

namespace fs = std::filesystem;
using Game::Map::MapMgr;
using Game::Map::MapWriter;

namespace {

// The part of the path after its last '/', or the whole path.
std::string FileNameOf(const std::string& path) {
  // A path that ends in '/' gives an empty name; "maps/a.json" gives "a.json".
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the last extension counts, in either case: "A.JSON" passes, while "a.json.meta" and the
// "a.json.saving" of an unfinished save don't.
bool IsJsonName(const fs::path& p) {
  std::string ext = p.extension().string();
  // The unsigned char parameter matters: std::tolower is undefined for a negative char, which a
  // non-ASCII byte can be.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".json";
}

// Writes the text beside the target, flushes it and renames it over the
// target, so that the old file stays whole until the new one is complete.
// Empty on success, else the reason.
std::string WriteWhole(const std::string& target, const std::string& text) {
  // The temporary file lies in the target's own folder, so the rename stays within one file
  // system.
  const std::string temp = target + ".saving";
  std::error_code ec;
  {
    // Binary mode keeps the bytes as formatted, without newline translation. The inner scope
    // closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      fs::remove(temp, ec);
      return "cannot open " + temp + " for writing";
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A full disk may show only when the buffer is written out, so the stream is tested after the
    // flush.
    out.flush();
    if (!out) {
      // Closed first, because some platforms refuse to delete a file that is still open.
      out.close();
      fs::remove(temp, ec);
      return "cannot write " + temp;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    // A second error code, so that the cleanup can't overwrite the rename's reason before it goes
    // into the message.
    std::error_code ignored;
    fs::remove(temp, ignored);
    return "cannot replace " + target + ": " + ec.message();
  }
  return {};
}

}  // namespace

// True only if the map has a terminal point with a target set. A missing terminal or target is
// shown to the user; a missing map fails silently.
bool MEDataMgr::CheckTerminalPoint() {
  if (!m_MapData) return false;
  // The editor's own terminal point, or a level's own target kind (the far
  // shore of the raft levels, the snow target, ...): programs and guides name
  // a level's target by its kind, so a map keeps the one it was made with.
  auto isTerminal = [](const std::shared_ptr<MapGridData>& g) {
    if (!g) return false;
    // The editor's own id is accepted without the actor table; any other id needs a table entry of
    // the terminal class.
    if (g->objectId == MEConfig::ID_TERMINAL_POINT) return true;
    const ActorInfo* info = ActorConfig::Singleton().Table().Find(g->objectId);
    return info && info->className == MEConfig::TERMINAL_CLASS;
  };
  std::shared_ptr<MapGridData> terminal;
  for (const auto& g : m_MapData->objects)
    if (isTerminal(g)) {
      terminal = g;
      break;
    }
  // The search goes on even after a match in objects: a terminal found here replaces it, and its
  // target is the one tested below.
  for (const auto& g : m_MapData->objectExs)
    if (isTerminal(g)) {
      terminal = g;
      break;
    }
  if (!terminal) {
    MEUIController::Singleton().ShowMsgBox(MEConfig::MSG_NO_TERMINAL_POINT);
    return false;
  }
  if (terminal->target == -1) {
    MEUIController::Singleton().ShowMsgBox(MEConfig::MSG_TERMINAL_NO_TARGET);
    return false;
  }
  return true;
}

void MEDataMgr::OptimizeMapData() {
  if (!m_MapData) return;
  auto attached = [](const auto& g) { return g && g->friend_ == MEConfig::FRIEND_DELETE_ATTACHED; };
  // Walking from the back keeps the indices still to be visited valid after an erase: with entries
  // 1 and 2 marked, 2 goes first and 1 hasn't moved.
  for (size_t i = m_MapData->objects.size(); i-- > 0;)
    if (attached(m_MapData->objects[i])) m_MapData->objects.erase(m_MapData->objects.begin() + static_cast<long>(i));
  for (size_t i = m_MapData->objectExs.size(); i-- > 0;)
    if (attached(m_MapData->objectExs[i]))
      m_MapData->objectExs.erase(m_MapData->objectExs.begin() + static_cast<long>(i));
}

// The check comes before any change to the map, and its success also guarantees that m_MapData
// isn't null for the lines that dereference it.
bool MEDataMgr::File_SaveAs(const std::string& filePath) {
  if (!CheckTerminalPoint()) return false;
  if (UICodingWindow* window = codingWindow())
    m_MapData->commandInit = MEProgram::FromWindow(window->Serialize());
  else
    LogManager::LogError("File_SaveAs: no coding window; the map keeps its starting program");
  // Must run before the formatting, or the objects marked for deletion would be written to the
  // file.
  OptimizeMapData();
  const std::string text = MapWriter::Format(*m_MapData);
  LogManager::Log("ExportJson >>>" + text);

  const std::string failure = WriteWhole(filePath, text);
  if (!failure.empty()) {
    LogManager::LogError("File_SaveAs err! " + failure);
    MEUIController::Singleton().ShowMsgBox(std::string(MEConfig::MSG_SAVE_FAILED) + failure);
    return false;
  }
  // The path is adopted only after a complete write, so after a failed "save as" File_Save still
  // goes to the earlier file.
  m_FilePath = filePath;
  AddMessage<std::string>(MEMsgKey::ME_SHOW_FILENAME_MAIN, FileNameOf(filePath));
  MEUIController::Singleton().ShowMsgBox(MEConfig::MSG_SAVE_SUCCESS);
  // Removing the companion ".meta" file is best effort: an error stays in ec and the save still
  // counts as done.
  std::error_code ec;
  const std::string meta = filePath + ".meta";
  if (fs::exists(meta, ec)) fs::remove(meta, ec);
  return true;
}

void MEDataMgr::File_Save() {
  // Checked here as well as in File_SaveAs, so that the save dialog doesn't open for a map that
  // would be refused afterwards.
  if (!CheckTerminalPoint()) return;
  if (!m_FilePath.empty()) File_SaveAs(m_FilePath);
  else MEUIController::Singleton().ShowSaveFile();
}

bool MEDataMgr::File_Import(const std::string& filePath) {
  // A failed load returns before the current path and the displayed name are touched.
  if (!LoadMap(filePath)) return false;
  m_FilePath = filePath;
  AddMessage<std::string>(MEMsgKey::ME_SHOW_FILENAME_MAIN, FileNameOf(filePath));
  MEUIController::Singleton().ShowMsgBox(MEConfig::MSG_IMPORT_SUCCESS);
  return true;
}

std::shared_ptr<MapData> MEDataMgr::LoadMapData(const std::string& filePath) {
  std::error_code ec;
  // A missing path, a folder and an empty file all become an empty text, and so end in the same
  // "not found" error.
  const std::string text = fs::is_regular_file(filePath, ec) ? FileUtils::ReadAllText(filePath) : std::string();
  LogManager::Log("Load >>>" + text);
  if (text.empty()) {
    LogManager::LogError("MapLoader.LoadMap err! map data json is not found!");
    return nullptr;
  }
  Framework::JsonNode node;
  try {
    node = Framework::UJson::ToObject(text);
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("MapLoader.LoadMap err! map data to json err! ") + e.what());
    return nullptr;
  }
  // Valid JSON isn't enough: a text such as "[]" parses but is refused here, since a map is read
  // from an object.
  if (!node.is_object()) {
    LogManager::LogError("MapLoader.LoadMap err! map data to json err!");
    return nullptr;
  }
  auto map = std::make_shared<MapData>();
  map->Parse(Framework::UJson::AsNode(node), filePath);
  return map;
}

std::string MEDataMgr::OutputFolder() { return PathUtils::CombinePath({PathUtils::PersistentDataPath(), "_MapEditor/OutPut/"}); }

// Subfolders are searched too, but only bare file names are returned, so two files of the same
// name in different folders appear twice. A missing output folder gives an empty list.
std::vector<std::string> MEDataMgr::GetFileList() const {
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path folder(OutputFolder());
  if (!fs::is_directory(folder, ec)) return names;
  // An entry whose type can't be read is just skipped, because increment sets ec anew before the
  // loop tests it; a failed step of the walk ends the list early.
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && IsJsonName(it->path())) names.push_back(it->path().filename().string());
  }
  return names;
}

std::vector<FileData> MEDataMgr::GetFileDataList() const {
  std::vector<FileData> rows;
  for (auto& name : GetFileList()) rows.push_back(FileData{name, false});
  return rows;
}

// Compares the full name with its extension and exact case: "a" doesn't match "a.json".
bool MEDataMgr::IsContainFile(const std::string& fileName) const {
  const auto names = GetFileList();
  return std::find(names.begin(), names.end(), fileName) != names.end();
}

}  // namespace Client::MapEditor
