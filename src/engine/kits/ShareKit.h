#pragma once
// The sharing kit: contents shared to one platform, the kit's platform menu,
// whether a platform's client app is installed, and the parameters of the next
// WeChat mini-program launch. `ShareKit` is the scene component (on the object
// "ShareKit" of the scenes that share) through which the client reaches the
// installed backend; the kit's answers come back, on the main thread, to the
// one result handler of every live `ShareKit` component.
//
// Without a backend installed (this machine has no sharing kit) every share
// and menu logs "no share kit" and is never answered, and no platform counts
// as installed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

// The kit's platform numbers (the client uses these four; the kit has more).
enum class SharePlatformType : int { QZone = 6, WeChat = 22, WeChatMoments = 23, QQ = 24 };
enum class ShareContentType : int { Auto = 0, Image = 2, Webpage = 4, OpenMiniProgram = 12 };
enum class ShareResponseState : int { Begin = 0, Success = 1, Fail = 2, Cancel = 3 };

struct ShareKitContent {
  std::string text;
  std::string imageUrl;
  std::string imagePath;  // a local file
  std::string title;
  std::string titleUrl;
  std::string url;
  ShareContentType type = ShareContentType::Auto;
  std::vector<std::string> hidePlatforms;  // platform numbers as decimal texts
};

// What the next mini-program launch opens.
struct ShareMiniProgram {
  std::string userName;  // the mini program's id
  std::string path;      // its page path
  int miniProgramType = 0;
};

using ShareResultTable = std::map<std::string, std::string>;
using ShareResultHandler =
    std::function<void(int reqID, ShareResponseState state, SharePlatformType platform, const ShareResultTable& result)>;

class IShareKit {
 public:
  virtual ~IShareKit() = default;
  virtual void ShareContent(int reqID, SharePlatformType platform, const ShareKitContent& content) = 0;
  virtual void ShowPlatformList(int reqID, const std::vector<SharePlatformType>& platforms,
                                const ShareKitContent& content, Vec2 popoverPoint) = 0;
  virtual bool IsClientValid(SharePlatformType platform) = 0;
  virtual void SetMiniProgram(const ShareMiniProgram& miniProgram) = 0;
};

class ShareKit : public SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "ShareKit";
  static constexpr const char* kObjectName = "ShareKit";

  // The installed backend (the silent default without one); nullptr restores the default.
  static IShareKit& Backend();
  static void Install(std::shared_ptr<IShareKit> kit);

  // A kit's answer: delivered on the main thread, in a later frame, to the
  // handler of every live ShareKit component. Any thread.
  static void Report(int reqID, ShareResponseState state, SharePlatformType platform, ShareResultTable result);

  // Each share or menu gets its own request id, given back and reported with its answer.
  int ShareContent(SharePlatformType platform, const ShareKitContent& content);
  int ShowPlatformList(const std::vector<SharePlatformType>& platforms, const ShareKitContent& content,
                       Vec2 popoverPoint);
  bool IsClientValid(SharePlatformType platform);
  void SetMiniProgram(const ShareMiniProgram& miniProgram);

  // Set by the share windows; the kit's answers go here.
  ShareResultHandler shareHandler;

 private:
  int NextReqID();
};

}  // namespace engine
