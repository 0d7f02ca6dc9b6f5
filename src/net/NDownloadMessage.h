#pragma once
// Download jobs of the download workers (offered to the script package): the
// URL, the full local file path, whether the last download of the job
// succeeded, and the callbacks to run when it has ended. A picture job also
// names the display targets that get the picture. Two jobs for the same URL
// and local path started while one is in flight are merged: the job in flight
// takes over the other's callbacks and serves it too.
//
//   auto job = NDownloadTextureMessage::Create();
//   job->Init(rawImage, url, folder, [](std::shared_ptr<NDownloadTextureMessage> j) { if (j->succ) ...; });
//   NLoader::DownLoadTexture(job);
//
// Jobs are made with Create (callbacks hold them weakly); main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/base/Object.h"

namespace engine {
class Texture2D;
class RawImage;
class Renderer;
class Material;
}  // namespace engine

namespace Client::Framework {

class NDownloadMessage : public std::enable_shared_from_this<NDownloadMessage> {
 public:
  // One callback entry: the action and the job it is given (held weakly).
  template <class T>
  struct ActionMessage {
    std::function<void(std::shared_ptr<T>)> action;
    std::weak_ptr<T> message;
    void Invoke() const {
      if (action) action(message.lock());
    }
    void Reset() {
      action = nullptr;
      message.reset();
    }
  };

  virtual ~NDownloadMessage() = default;

  std::string url;
  std::string localUrl;
  bool succ = false;

  virtual void Reset();
  virtual void InvokeAction() = 0;
  // Takes over the other job's entries when it is of the same kind.
  virtual void OnEqualsUrl(NDownloadMessage& other) = 0;
  // The other job is present and has this job's non-empty URL and local path.
  bool EqualsUrl(const NDownloadMessage* other) const;

  // localUrl = the folder joined with the URL's file name, with its extension.
  NDownloadMessage& Init(const std::string& url, const std::string& folder);
  // localUrl = the folder joined with the file name without extension, then the suffix.
  NDownloadMessage& Init(const std::string& url, const std::string& folder, const std::string& nameSuffix);

  // The local path names a file (its name is not empty, "." or "..").
  bool LocalPathNamesFile() const;

 protected:
  NDownloadMessage() = default;
};

class NDownloadFileMessage : public NDownloadMessage {
 public:
  using Action = std::function<void(std::shared_ptr<NDownloadFileMessage>)>;
  using Entry = ActionMessage<NDownloadFileMessage>;

  static std::shared_ptr<NDownloadFileMessage> Create();

  inline static ObjectPool<Entry> messageAction{nullptr, [](Entry& e) { e.Reset(); }};
  float process = 0;  // fraction downloaded (streamed jobs)
  bool useStreaming = false;
  std::vector<std::shared_ptr<Entry>> actions;
  // The longest file a job takes.
  inline static size_t maxBytes = 256u << 20;

  NDownloadFileMessage& Init(const std::string& url, const std::string& folder, Action action);
  NDownloadFileMessage& Init(const std::string& url, const std::string& folder, bool useStream, Action action);
  NDownloadFileMessage& Init(const std::string& url, const std::string& folder, const std::string& nameSuffix,
                             Action action);
  void AddAction(Action action, const std::shared_ptr<NDownloadFileMessage>& message);
  void AddAction(Action action);

  void Reset() override;
  void InvokeAction() override;
  void OnEqualsUrl(NDownloadMessage& other) override;

 private:
  NDownloadFileMessage() = default;
  std::shared_ptr<NDownloadFileMessage> self();
};

class NDownloadTextureMessage : public NDownloadMessage {
 public:
  using Action = std::function<void(std::shared_ptr<NDownloadTextureMessage>)>;
  using Entry = ActionMessage<NDownloadTextureMessage>;

  static std::shared_ptr<NDownloadTextureMessage> Create();

  inline static ObjectPool<Entry> messageAction{nullptr, [](Entry& e) { e.Reset(); }};
  // The display targets. A texture target is a reference the job replaces by
  // the downloaded texture (read back from the job).
  bool hasTargetTexture = false;
  std::shared_ptr<engine::Texture2D> targetTexture;
  engine::Ref<engine::RawImage> targetRawImage;
  engine::Ref<engine::Renderer> renderer;
  engine::Ref<engine::Material> material;
  // The texture that receives the picture.
  std::shared_ptr<engine::Texture2D> texture;
  std::vector<std::shared_ptr<Entry>> actions;

  NDownloadTextureMessage& Init(const std::string& url, const std::string& folder, Action action);
  NDownloadTextureMessage& Init(engine::RawImage* target, const std::string& url, const std::string& folder,
                                Action action);
  NDownloadTextureMessage& Init(std::shared_ptr<engine::Texture2D> target, const std::string& url,
                                const std::string& folder, Action action);
  NDownloadTextureMessage& Init(engine::Renderer* target, const std::string& url, const std::string& folder,
                                Action action);
  NDownloadTextureMessage& Init(engine::Material* target, const std::string& url, const std::string& folder,
                                Action action);
  void AddAction(Action action, const std::shared_ptr<NDownloadTextureMessage>& message);
  void AddAction(Action action);

  void Reset() override;
  void InvokeAction() override;
  void OnEqualsUrl(NDownloadMessage& other) override;

  // Puts the texture on this job's targets and on the merged jobs' (which
  // count one more use of the cached texture); true when a target of this job was set.
  bool SetTexture();
  // The other jobs merged into this one.
  std::vector<std::shared_ptr<NDownloadTextureMessage>> MergedJobs() const;

 private:
  NDownloadTextureMessage() = default;
  std::shared_ptr<NDownloadTextureMessage> self();
};

}  // namespace Client::Framework
