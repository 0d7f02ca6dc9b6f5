#pragma once
// The client's one way into the sharing kit: web pages, pictures and texts to
// WeChat, WeChat Moments, QQ and QZone, the kit's menu of those four, the
// installed checks of WeChat and QQ, and the launch of WeChat mini programs.
// Static; main thread.
//
// The kit is the `engine::ShareKit` component of the scene object "ShareKit",
// looked up before an operation while none is held (a destroyed one counts as
// none). Without that object or component an operation is logged and sends
// nothing, and the installed checks answer false. Share results go to the
// kit's handler, which the share windows set; they are not looked at here.

#include <string>
#include <vector>

#include "engine/kits/ShareKit.h"

namespace Client {

class ShareManeger {
 public:
  ShareManeger() = delete;

  enum class MiniProgram : int { OLD = 0, NEW = 1 };  // the pay and the works mini program

  // The platforms the menus hide, in the kit's order, and the menu's own four.
  static const std::vector<std::string>& HiddenPlatforms();
  static const std::vector<engine::SharePlatformType>& MenuPlatforms();
  static constexpr float kPopoverX = 730;
  static constexpr float kPopoverY = 400;
  static constexpr const char* kImageShareText = "零基础趣味自学编程";

  // A web page to one of the four platforms.
  static void ShareWechat(const std::string& message, const std::string& imageUrl, const std::string& url,
                          const std::string& title);
  static void ShareWechatMoment(const std::string& message, const std::string& imageUrl, const std::string& url,
                                const std::string& title);
  static void ShareQQ(const std::string& message, const std::string& imageUrl, const std::string& url,
                      const std::string& title);
  static void ShareQZone(const std::string& message, const std::string& imageUrl, const std::string& url,
                         const std::string& title);

  // The kit's menu of the four platforms for a web page or a picture.
  static void SharePlatforms(const std::string& message, const std::string& imageUrl, const std::string& url,
                             const std::string& title, const std::string& path);
  static void SharePlatformsImage(const std::string& title, const std::string& url, const std::string& path);

  // To one platform (a kit platform number).
  static void ShareImageByPlatform(int type, const std::string& title, const std::string& url, const std::string& path);
  static void ShareTxetByPlatform(int type, const std::string& title, const std::string& message,
                                  const std::string& url);
  // A web page carrying imageurl when path is empty, else the picture file at path.
  static void ShareByPlatform(int type, const std::string& title, const std::string& message, const std::string& url,
                              const std::string& imageurl, const std::string& path);

  // Whether a kit took the launch.
  static bool OpenMiniProgram(const std::string& userName, const std::string& path, int miniProgramType);
  static bool OpenMiniProgram(MiniProgram miniProgram);

  static bool HasInstalled_WX();
  static bool HasInstalled_QQ();
  static void RollbackParam() {}

  // The kit component, or null (logged) when the scene has none.
  static engine::ShareKit* Kit();

 private:
  static void ShareWebpage(engine::SharePlatformType platform, const char* operation, const std::string& message,
                           const std::string& imageUrl, const std::string& url, const std::string& title);
  static bool Send(int platform, const engine::ShareKitContent& content, const char* operation);
  static void ShowMenu(const engine::ShareKitContent& content, const char* operation);
  static bool HasInstalled(engine::SharePlatformType platform);
};

}  // namespace Client
