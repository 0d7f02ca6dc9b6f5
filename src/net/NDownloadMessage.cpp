#include "net/NDownloadMessage.h"

#include <algorithm>

#include "core/utils/PathUtils.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "resource/ResourceManager.h"

namespace Client::Framework {

namespace {
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  // Without this return a text of blanks would call substr with npos as its start, which throws.
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// An empty folder gives the bare name, since "/name" would point at the root. "pics" and "pics/"
// both give "pics/a.png" for the name "a.png".
std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "/" + name;
}
}  // namespace

void NDownloadMessage::Reset() {
  url.clear();
  localUrl.clear();
  succ = false;
}

// Jobs with an empty local path never match, even for the same URL. The comparison is by exact
// text, so "pics/a.png" and "pics\a.png" count as different files.
bool NDownloadMessage::EqualsUrl(const NDownloadMessage* other) const {
  return other && !other->url.empty() && !other->localUrl.empty() && other->url == url && other->localUrl == localUrl;
}

NDownloadMessage& NDownloadMessage::Init(const std::string& u, const std::string& folder) {
  url = u;
  localUrl = Join(Trim(folder), Trim(PathUtils::GetFileNameFormURL(u, true)));
  succ = false;
  return *this;
}

NDownloadMessage& NDownloadMessage::Init(const std::string& u, const std::string& folder, const std::string& nameSuffix) {
  url = u;
  // The suffix has to bring its own extension: folder "pics", name "head" and suffix "_s.png" give
  // "pics/head_s.png".
  localUrl = Join(Trim(folder), PathUtils::GetFileNameFormURL(u, false) + nameSuffix);
  succ = false;
  return *this;
}

// Join produces a path ending in a separator when the file name is empty: "pics" and "" give
// "pics/", which is refused here.
bool NDownloadMessage::LocalPathNamesFile() const {
  if (localUrl.empty() || localUrl.back() == '/' || localUrl.back() == '\\') return false;
  size_t slash = localUrl.find_last_of("/\\");
  std::string name = slash == std::string::npos ? localUrl : localUrl.substr(slash + 1);
  return !name.empty() && name != "." && name != "..";
}

// File jobs.

std::shared_ptr<NDownloadFileMessage> NDownloadFileMessage::Create() {
  // The constructor is private, so make_shared cannot be used. The job must be owned by a
  // shared_ptr before Init runs, because Init calls self(), and shared_from_this throws on an
  // object without an owner.
  auto job = std::shared_ptr<NDownloadFileMessage>(new NDownloadFileMessage());
  job->Reset();
  return job;
}

std::shared_ptr<NDownloadFileMessage> NDownloadFileMessage::self() {
  return std::static_pointer_cast<NDownloadFileMessage>(shared_from_this());
}

NDownloadFileMessage& NDownloadFileMessage::Init(const std::string& u, const std::string& folder, Action action) {
  NDownloadMessage::Init(u, folder);
  // Adds to the callbacks already held instead of replacing them; a job used again needs Reset
  // first, or its earlier callbacks run too.
  AddAction(std::move(action));
  useStreaming = false;
  process = 0;
  return *this;
}

NDownloadFileMessage& NDownloadFileMessage::Init(const std::string& u, const std::string& folder, bool useStream,
                                                 Action action) {
  Init(u, folder, std::move(action));
  // Set after the call above, which turns streaming off.
  useStreaming = useStream;
  return *this;
}

NDownloadFileMessage& NDownloadFileMessage::Init(const std::string& u, const std::string& folder,
                                                 const std::string& nameSuffix, Action action) {
  NDownloadMessage::Init(u, folder, nameSuffix);
  AddAction(std::move(action));
  useStreaming = false;
  process = 0;
  return *this;
}

// The entry is stored in this job but its action is called with the given message, which may be
// another job. The link is weak: once that job is gone, the action receives a null pointer.
void NDownloadFileMessage::AddAction(Action action, const std::shared_ptr<NDownloadFileMessage>& message) {
  auto entry = messageAction.Get();
  entry->action = std::move(action);
  entry->message = message;
  actions.push_back(std::move(entry));
}

void NDownloadFileMessage::AddAction(Action action) { AddAction(std::move(action), self()); }

void NDownloadFileMessage::Reset() {
  NDownloadMessage::Reset();
  process = 0;
  for (auto& e : actions) messageAction.Release(e);
  actions.clear();
}

void NDownloadFileMessage::InvokeAction() {
  auto entries = actions;  // an action may reset its job
  for (auto& e : entries) e->Invoke();
}

void NDownloadFileMessage::OnEqualsUrl(NDownloadMessage& other) {
  auto* file = dynamic_cast<NDownloadFileMessage*>(&other);
  // Merging a job with itself would append to the very list being walked and invalidate the loop.
  if (!file || file == this) return;
  for (auto& e : file->actions) actions.push_back(std::move(e));
  // The moves leave null pointers behind, which InvokeAction on the other job would dereference.
  // The moved entries stand behind this job's own, so its own callbacks run first.
  file->actions.clear();
}

// Picture jobs.

std::shared_ptr<NDownloadTextureMessage> NDownloadTextureMessage::Create() {
  auto job = std::shared_ptr<NDownloadTextureMessage>(new NDownloadTextureMessage());
  job->Reset();
  return job;
}

std::shared_ptr<NDownloadTextureMessage> NDownloadTextureMessage::self() {
  return std::static_pointer_cast<NDownloadTextureMessage>(shared_from_this());
}

NDownloadTextureMessage& NDownloadTextureMessage::Init(const std::string& u, const std::string& folder, Action action) {
  NDownloadMessage::Init(u, folder);
  AddAction(std::move(action));
  return *this;
}

NDownloadTextureMessage& NDownloadTextureMessage::Init(engine::RawImage* target, const std::string& u,
                                                       const std::string& folder, Action action) {
  // The target forms of Init do not clear each other's targets. Those set since the last Reset are
  // all served by SetTexture.
  targetRawImage = engine::Ref<engine::RawImage>(target);
  return Init(u, folder, std::move(action));
}

NDownloadTextureMessage& NDownloadTextureMessage::Init(std::shared_ptr<engine::Texture2D> target, const std::string& u,
                                                       const std::string& folder, Action action) {
  // A null texture may be passed as the target, so the flag, not the pointer, records that one was
  // asked for.
  hasTargetTexture = true;
  targetTexture = std::move(target);
  return Init(u, folder, std::move(action));
}

NDownloadTextureMessage& NDownloadTextureMessage::Init(engine::Renderer* target, const std::string& u,
                                                       const std::string& folder, Action action) {
  renderer = engine::Ref<engine::Renderer>(target);
  return Init(u, folder, std::move(action));
}

NDownloadTextureMessage& NDownloadTextureMessage::Init(engine::Material* target, const std::string& u,
                                                       const std::string& folder, Action action) {
  material = engine::Ref<engine::Material>(target);
  return Init(u, folder, std::move(action));
}

void NDownloadTextureMessage::AddAction(Action action, const std::shared_ptr<NDownloadTextureMessage>& message) {
  auto entry = messageAction.Get();
  entry->action = std::move(action);
  entry->message = message;
  actions.push_back(std::move(entry));
}

void NDownloadTextureMessage::AddAction(Action action) { AddAction(std::move(action), self()); }

void NDownloadTextureMessage::Reset() {
  NDownloadMessage::Reset();
  for (auto& e : actions) messageAction.Release(e);
  actions.clear();
  hasTargetTexture = false;
  targetTexture.reset();
  targetRawImage.reset();
  renderer.reset();
  material.reset();
  // A fresh empty picture (0 by 0, no mipmaps).
  texture = std::make_shared<engine::Texture2D>(0, 0);
}

void NDownloadTextureMessage::InvokeAction() {
  // The loop runs over a copy because an action may change the list; entries added meanwhile wait
  // for the next call.
  auto entries = actions;
  for (auto& e : entries) e->Invoke();
}

void NDownloadTextureMessage::OnEqualsUrl(NDownloadMessage& other) {
  auto* picture = dynamic_cast<NDownloadTextureMessage*>(&other);
  if (!picture || picture == this) return;
  for (auto& e : picture->actions) actions.push_back(std::move(e));
  picture->actions.clear();
}

std::vector<std::shared_ptr<NDownloadTextureMessage>> NDownloadTextureMessage::MergedJobs() const {
  std::vector<std::shared_ptr<NDownloadTextureMessage>> jobs;
  for (auto& e : actions) {
    auto job = e->message.lock();
    // A job with several callbacks is listed once: entries of this job, B, B and C give B and C.
    // Init adds an entry even for an empty action, so a merged job without a callback is still
    // found here as long as someone keeps it alive.
    if (job && job.get() != this && std::find(jobs.begin(), jobs.end(), job) == jobs.end()) jobs.push_back(job);
  }
  return jobs;
}

bool NDownloadTextureMessage::SetTexture() {
  bool set = false;
  if (hasTargetTexture) {
    targetTexture = texture;
    set = true;
  }
  if (auto* raw = targetRawImage.get()) {
    raw->set_texture(texture.get());
    set = true;
  }
  if (auto* r = renderer.get()) {
    // A live renderer counts as a served target even when it has no material to take the texture.
    if (engine::Material* m = r->material()) m->set_mainTexture(texture.get());
    set = true;
  }
  if (auto* m = material.get()) {
    m->set_mainTexture(texture.get());
    set = true;
  }
  for (auto& job : MergedJobs()) {
    job->texture = texture;
    // A merged job has given its entries away, so its own SetTexture finds no further jobs and the
    // recursion ends there.
    job->SetTexture();
    ResourceManager::Get<engine::Texture2D>(job->localUrl);
  }
  return set;
}

}  // namespace Client::Framework
