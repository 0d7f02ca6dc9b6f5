/*
 * Builds share contents and hands them to the scene's share kit. The share operations fill a
 * content and pass it to Send for one platform or to ShowMenu for the picker, and both get the
 * component from Kit() first. Kit() caches that component in a file-level reference, so the scene
 * search runs again only while the reference is empty. Mini program launches talk to the kit
 * directly, because they must set the program on it before sharing.
 */
#include "platform/ShareManeger.h"

#include "config/GameConfig.h"
#include "base/LogManager.h"
#include "engine/base/Object.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"

namespace Client {

namespace {

engine::Ref<engine::ShareKit> s_Kit;

// Works on its own copy, so the caller's content keeps its platform list. Used for the two menu
// operations; contents sent to one platform carry no hidden list.
engine::ShareKitContent Hidden(engine::ShareKitContent content) {
  content.hidePlatforms = ShareManeger::HiddenPlatforms();
  return content;
}

}  // namespace

const std::vector<std::string>& ShareManeger::HiddenPlatforms() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const std::vector<std::string> hidden = {"1",  "2",  "5",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
                                                  "15", "16", "17", "18", "19", "20", "21", "25", "26", "27", "30",
                                                  "34", "35", "36", "37", "38", "39", "40", "41", "42", "43", "44",
                                                  "45", "46", "48", "50", "51", "52", "53", "54"};
  return hidden;
}

const std::vector<engine::SharePlatformType>& ShareManeger::MenuPlatforms() {
  using P = engine::SharePlatformType;
  static const std::vector<P> menu = {P::WeChat, P::WeChatMoments, P::QQ, P::QZone};
  return menu;
}

engine::ShareKit* ShareManeger::Kit() {
  if (!s_Kit) {
    engine::SceneObject* object = engine::SceneObject::Find(engine::ShareKit::kObjectName);
    if (!object) {
      LogManager::LogError("ShareManeger: no scene object \"ShareKit\" in this scene");
      return nullptr;
    }
    // When the component is missing, s_Kit stays empty and the next operation searches again, so a
    // kit added later is still found.
    s_Kit = object->GetComponent<engine::ShareKit>();
    if (!s_Kit) {
      LogManager::LogError("ShareManeger: the scene object \"ShareKit\" has no share kit");
      return nullptr;
    }
  }
  return s_Kit.get();
}

// Expects a kit platform number, which is cast unchanged. True means the content was handed to the
// kit, not that the share succeeded; the outcome arrives later through the kit's handler.
bool ShareManeger::Send(int platform, const engine::ShareKitContent& content, const char* operation) {
  engine::ShareKit* kit = Kit();
  if (!kit) {
    LogManager::LogWarning(std::string("ShareManeger: ") + operation + " not sent");
    return false;
  }
  kit->ShareContent(static_cast<engine::SharePlatformType>(platform), content);
  return true;
}

void ShareManeger::ShowMenu(const engine::ShareKitContent& content, const char* operation) {
  engine::ShareKit* kit = Kit();
  if (!kit) {
    LogManager::LogWarning(std::string("ShareManeger: ") + operation + " not shown");
    return;
  }
  // The menu opens at the fixed point (730, 400), whatever the screen size.
  kit->ShowPlatformList(MenuPlatforms(), content, engine::Vec2{kPopoverX, kPopoverY});
}

void ShareManeger::ShareWebpage(engine::SharePlatformType platform, const char* operation, const std::string& message,
                                const std::string& imageUrl, const std::string& url, const std::string& title) {
  engine::ShareKitContent content;
  content.text = message;
  content.imageUrl = imageUrl;
  content.url = url;
  content.title = title;
  content.type = engine::ShareContentType::Webpage;
  // The platform goes to int and back inside Send without changing its value. The operation name
  // serves both the warning when no kit is found and the debug line after a successful hand-over.
  if (Send(static_cast<int>(platform), content, operation)) engine::Log::Debug(operation);
}

void ShareManeger::ShareWechat(const std::string& message, const std::string& imageUrl, const std::string& url,
                               const std::string& title) {
  ShareWebpage(engine::SharePlatformType::WeChat, "ShareWechat", message, imageUrl, url, title);
}

void ShareManeger::ShareWechatMoment(const std::string& message, const std::string& imageUrl, const std::string& url,
                                     const std::string& title) {
  ShareWebpage(engine::SharePlatformType::WeChatMoments, "ShareWechatMoment", message, imageUrl, url, title);
}

void ShareManeger::ShareQQ(const std::string& message, const std::string& imageUrl, const std::string& url,
                           const std::string& title) {
  ShareWebpage(engine::SharePlatformType::QQ, "ShareQQ", message, imageUrl, url, title);
}

void ShareManeger::ShareQZone(const std::string& message, const std::string& imageUrl, const std::string& url,
                              const std::string& title) {
  ShareWebpage(engine::SharePlatformType::QZone, "ShareQZone", message, imageUrl, url, title);
}

// The order here is message, imageUrl, url, title, while the ByPlatform methods begin with the
// title. All are strings, so the compiler does not notice swapped arguments.
void ShareManeger::SharePlatforms(const std::string& message, const std::string& imageUrl, const std::string& url,
                                  const std::string& title, const std::string& path) {
  engine::ShareKitContent content;
  content.imageUrl = imageUrl;
  content.title = title;
  content.titleUrl = url;
  content.text = message;
  content.url = url;
  content.type = engine::ShareContentType::Webpage;
  // An empty path leaves imagePath untouched. The type stays Webpage even when a path is given,
  // unlike in ShareByPlatform, where a path turns the share into a picture.
  if (!path.empty()) content.imagePath = path;
  ShowMenu(Hidden(content), "SharePlatforms");
}

void ShareManeger::SharePlatformsImage(const std::string& title, const std::string& url, const std::string& path) {
  engine::ShareKitContent content;
  content.title = title;
  content.titleUrl = url;
  content.url = url;
  content.type = engine::ShareContentType::Image;
  // This operation takes no message, so the title serves as the text too.
  content.text = title;
  if (!path.empty()) content.imagePath = path;
  ShowMenu(Hidden(content), "SharePlatformsImage");
}

void ShareManeger::ShareImageByPlatform(int type, const std::string& title, const std::string& url,
                                        const std::string& path) {
  engine::ShareKitContent content;
  content.title = title;
  content.titleUrl = url;
  content.url = url;
  content.type = engine::ShareContentType::Image;
  // The text is the fixed slogan; the caller's wording appears in the title alone.
  content.text = kImageShareText;
  if (!path.empty()) content.imagePath = path;
  Send(type, content, "ShareImageByPlatform");
}

void ShareManeger::ShareTxetByPlatform(int type, const std::string& title, const std::string& message,
                                       const std::string& url) {
  engine::ShareKitContent content;
  content.title = title;
  content.titleUrl = url;
  content.text = message;
  content.url = url;
  // The caller passes no picture, so the page gets the thumbnail from the share settings, read
  // anew on each call.
  content.imageUrl = GameConfig::Singleton().Share().thumbnail;
  content.type = engine::ShareContentType::Webpage;
  Send(type, content, "ShareTxetByPlatform");
}

void ShareManeger::ShareByPlatform(int type, const std::string& title, const std::string& message,
                                   const std::string& url, const std::string& imageurl, const std::string& path) {
  engine::ShareKitContent content;
  content.title = title;
  content.titleUrl = url;
  content.text = message;
  content.url = url;
  // The path decides the kind of share and wins over imageurl. With path "a.jpg" and imageurl
  // "b.png" the content is an Image with imagePath "a.jpg", and "b.png" is ignored; with an empty
  // path it is a Webpage showing "b.png".
  if (path.empty()) {
    content.type = engine::ShareContentType::Webpage;
    content.imageUrl = imageurl;
  } else {
    content.type = engine::ShareContentType::Image;
    content.imagePath = path;
  }
  Send(type, content, "ShareByPlatform");
}

bool ShareManeger::OpenMiniProgram(const std::string& userName, const std::string& path, int miniProgramType) {
  engine::ShareKit* kit = Kit();
  if (!kit) {
    LogManager::LogWarning("ShareManeger: mini program " + userName + " not opened");
    return false;
  }
  // Must come before ShareContent: the content below holds just its type, so the kit learns which
  // program and page to open from this call.
  kit->SetMiniProgram({userName, path, miniProgramType});
  engine::ShareKitContent content;
  content.type = engine::ShareContentType::OpenMiniProgram;
  kit->ShareContent(engine::SharePlatformType::WeChat, content);
  return true;
}

bool ShareManeger::OpenMiniProgram(MiniProgram miniProgram) {
  const GameConfig::ShareSettings& s = GameConfig::Singleton().Share();
  // NEW opens the works program; any other value, OLD included, falls through to the pay program.
  // Both pass 0 as the program type.
  if (miniProgram == MiniProgram::NEW) return OpenMiniProgram(s.worksMiniProgram, s.worksPath, 0);
  return OpenMiniProgram(s.payMiniProgram, s.payPath, 0);
}

bool ShareManeger::HasInstalled(engine::SharePlatformType platform) {
  engine::ShareKit* kit = Kit();
  // Without a kit the answer is false, so callers see a missing kit and a missing app alike.
  return kit && kit->IsClientValid(platform);
}

bool ShareManeger::HasInstalled_WX() { return HasInstalled(engine::SharePlatformType::WeChat); }
bool ShareManeger::HasInstalled_QQ() { return HasInstalled(engine::SharePlatformType::QQ); }

}  // namespace Client
