// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Texts from the native host and the app's Android side: host messages through
// the dispatcher, pick, upload and save answers, SMS codes, push client ids and
// reports, the parts of host call texts, and the install path check. Each is
// read or refused cleanly; the properties below must hold for any input.

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/FuzzHost.h"
#include "engine/scene/SceneObject.h"
#include "platform/ClientMessageDisPatcher.h"
#include "platform/Device.h"
#include "platform/DeviceAndroid.h"
#include "platform/MediaLibrary.h"
#include "platform/MediaLibraryAndroid.h"
#include "platform/NativeCallAdapters.h"
#include "platform/PushServiceAgent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  using namespace Client::NativePlugin;
  const std::string text = fuzz::Text(data, size);

  // A host message: passed on unchanged to every listener.
  static ClientMessageDisPatcher* dispatcher = [] {
    auto& object = engine::SceneObject::Create("ClientMessageDisPatcher");
    return &object.AddComponent<ClientMessageDisPatcher>();
  }();
  std::string seen;
  dispatcher->ClientCallBackAction().clear();
  dispatcher->ClientCallBackAction().push_back([&seen](const std::string& m) { seen = m; });
  dispatcher->ClientCallBack(text);
  if (seen != text) std::abort();

  // A pick answer: a kept path is never empty and holds no ";".
  const MediaLibrary::PickResult pick = MediaLibraryAndroid::ParsePickAnswer(text);
  if (pick.reason != ePickImageFinishReason::FAILED && (pick.path.empty() || pick.path.find(';') != std::string::npos))
    std::abort();
  if (pick.reason == ePickImageFinishReason::FAILED && !pick.path.empty()) std::abort();

  // Upload and save answers: true only for "true" in some letter case.
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (MediaLibrary::ReadBoolean(text) != (lower == "true")) std::abort();

  // A push client id is taken only when short and printable.
  if (Client::PushServiceAgent::IsUsableClientId(text)) {
    if (text.empty() || text.size() > Client::PushServiceAgent::kMaxClientIdLength) std::abort();
    for (char c : text)
      if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) std::abort();
  }

  // A call text: a key or value holding a separator is refused, any other goes as it stands.
  {
    const auto pair = fuzz::Split(text, 2);
    auto holds = [](const std::string& s) { return s.find("&&") != std::string::npos || s.find("==") != std::string::npos; };
    const bool refused = holds(pair[0]) || holds(pair[1]);
    try {
      const std::string call = DefaultNativeCallAdapter::BuildCallText("F", "m", {pair[0], pair[1]});
      if (refused || call != "client://method/F?methodName==m&&" + pair[0] + "==" + pair[1]) std::abort();
    } catch (const std::invalid_argument&) {
      if (!refused) std::abort();
    }
  }

  // An install path: the folder and the name as the input gives them.
  const auto parts = fuzz::Split(text, 2);
  if (DeviceAndroid::IsInstallablePackage(parts[0], parts[1])) {
    for (const auto& part : std::filesystem::path(parts[0]))
      if (part == "..") std::abort();
    if (parts[1].find('/') != std::string::npos || parts[1].size() <= 4 ||
        parts[1].compare(parts[1].size() - 4, 4, ".apk") != 0)
      std::abort();
  }
  return 0;
}
