/*
 * Downloads a file through a temporary file and hands the bytes to a callback. HttpDownLoad fills
 * a Download record and Send issues its request; the answer's batches arrive in OnResponse, go to
 * disk in WriteBatch and end in Finish or Fail, after which Forget drops the record. Two shared
 * tables matter: Active() keeps the records alive, while mDownLoading merely finds a request by
 * URL. A record can change its request midway, so callbacks compare the request they come from
 * with the current one.
 */
#include "startup/DownLoadManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/LogMask.h"
#include "base/LogUtils.h"
#include "core/utils/Digest.h"
#include "core/utils/LaunchPathUtils.h"
#include "startup/DownloaderManagerLog.h"

using Client::Framework::HttpKitMethod;
using Client::Framework::HttpKitRequest;
using Client::Framework::HttpKitRequestState;
using Client::Framework::HttpKitResponse;
using Client::Framework::LogMask;

namespace fs = std::filesystem;

// State of one download across all its batches, and across a second request if the first is
// answered at a wrong offset.
struct DownLoadManager::Download {
  std::string url;
  std::string tmp, downloaded, tottle;
  std::string md5;
  // Keeps the three files after a failure and turns on the writing of the side files.
  bool resume = false;
  CompleteCallback onComplete;
  FailedCallback onFiled;
  ProgressCallback onProgress;
  PreDownLoadInfo info;
  bool hasPre = false;       // the request in flight asks for the rest of the file
  bool headChecked = false;  // the answer's status and range were looked at
  bool restarted = false;    // a fresh request replaced one answered at a wrong offset
  // Set before the final callback runs; later answers, progress and failures see it and do
  // nothing, so a download reports its end once.
  bool ended = false;
  std::shared_ptr<HttpKitRequest> request;
};

namespace {

// Downloads in flight, owned here: the requests' callbacks hold them weakly.
std::vector<std::shared_ptr<void>>& Active() {
  // Held as void because the Download type is private to DownLoadManager and cannot be named in
  // this free function.
  static std::vector<std::shared_ptr<void>> active;
  return active;
}

std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

// A decimal integer of at most 18 digits (after trimming); empty gives 0.
int64_t ReadInteger(const std::string& text) {
  // The limit of 18 digits keeps stoll from overflowing, since the largest int64_t has 19. A minus
  // sign is accepted, so callers must check the range themselves.
  std::string t = Trim(text);
  if (t.empty()) return 0;
  bool negative = t[0] == '-';
  std::string digits = negative ? t.substr(1) : t;
  if (digits.empty() || digits.size() > 18 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw std::invalid_argument("not a number: " + t);
  int64_t v = std::stoll(digits);
  return negative ? -v : v;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing before the test makes a write error, such as a full disk, show up here and not get
  // lost in the destructor.
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + path);
}

void Remove(const std::string& path) {
  // The error code form does not throw, so deleting a file that is not there is no failure.
  std::error_code ec;
  fs::remove(path, ec);
}

void RemoveAll(const std::string& tmp, const std::string& downloaded, const std::string& tottle) {
  // The records go before the data: if this is cut short, the temporary file left over has no
  // recorded length and PreparePreDownLoad discards it.
  Remove(downloaded);
  Remove(tottle);
  Remove(tmp);
}

// The first byte of a 206 answer: "bytes a-b/t" gives a; -1 when unreadable.
int64_t RangeStart(const HttpKitResponse& response) {
  std::string range;
  for (auto& [k, v] : response.headers) {
    std::string key = k;
    // Header names have no fixed letter case in HTTP, so they are lowered before comparing.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    if (key == "content-range") range = v;
  }
  if (range.rfind("bytes ", 0) != 0) return -1;
  size_t dash = range.find('-', 6);
  if (dash == std::string::npos) return -1;
  try {
    return ReadInteger(range.substr(6, dash - 6));
  } catch (const std::exception&) {
    return -1;
  }
}

std::string HeaderOf(const HttpKitResponse& response, const std::string& name) {
  for (auto& [k, v] : response.headers) {
    if (k.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < k.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(k[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return v;
  }
  return {};
}

}  // namespace

DownLoadManager& DownLoadManager::Singleton() {
  static DownLoadManager instance;
  return instance;
}

std::string DownLoadManager::TempFileOf(const std::string& url) {
  const std::string name = PathUtils::GetFileNameFormURL(url, true);
  // "." and ".." would name a directory, and a NUL would cut the path short in system calls.
  if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) return {};
  return PathUtils::CombinePath(PathUtils::TempPath(), name);
}

bool DownLoadManager::PreparePreDownLoad(const std::string& tmpFilePath, const std::string& downLoadedPath,
                                         const std::string& tottlePath, const std::string& fileMD5,
                                         PreDownLoadInfo& info) {
  info.Clear();
  std::error_code ec;
  if (fs::exists(tmpFilePath, ec)) {
    try {
      // Missing side files are created empty and so read as 0, which fails the test below and
      // leads to a fresh start without an exception.
      if (!fs::exists(tottlePath, ec)) WriteText(tottlePath, "");
      std::istringstream tottle(ReadText(tottlePath));
      std::string md5Line, lengthLine;
      std::getline(tottle, md5Line);
      std::getline(tottle, lengthLine);
      if (Upper(Trim(md5Line)) == Upper(fileMD5)) {
        const int64_t total = ReadInteger(lengthLine);
        if (!fs::exists(downLoadedPath, ec)) WriteText(downLoadedPath, "");
        const int64_t done = ReadInteger(ReadText(downLoadedPath));
        const int64_t onDisk = static_cast<int64_t>(fs::file_size(tmpFilePath));
        // With 600 recorded of 1000, the temporary file must hold at least 600 bytes. It may hold
        // more, when a run stopped between writing data and recording it; fewer would leave a gap.
        // The upper limit also makes the int32_t casts exact.
        if (total > 0 && total <= kMaxLength && done > 0 && done <= total && done <= onDisk) {
          info.tottleValue = static_cast<int32_t>(total);
          // preValue advances with each batch; preBeginValue stays put as the base for progress
          // reports.
          info.preValue = info.preBeginValue = static_cast<int32_t>(done);
          return true;
        }
      }
    } catch (const std::exception& e) {
      LogUtils::LogWarning(std::string("DownLoadManager: side files not usable, starting again: ") + e.what());
    }
  }
  RemoveAll(tmpFilePath, downLoadedPath, tottlePath);
  info.Clear();
  return false;
}

std::shared_ptr<HttpKitRequest> DownLoadManager::HttpDownLoad(const std::string& url, CompleteCallback onComplete,
                                                              FailedCallback onFiled,
                                                              ProgressCallback onDownloadProgress,
                                                              const std::string& fileMD5, bool bResume) {
  auto d = std::make_shared<Download>();
  d->url = url;
  d->md5 = fileMD5;
  d->resume = bResume;
  d->onComplete = std::move(onComplete);
  d->onFiled = std::move(onFiled);
  d->onProgress = std::move(onDownloadProgress);
  d->tmp = TempFileOf(url);
  if (d->tmp.empty()) {
    // The record is not in Active() yet, so no Forget is needed; Fail skips the deletion because
    // the paths are still empty.
    Fail(d, "the URL names no file: " + LogMask::Mask(url, LogMask::Kind::Request));
    return nullptr;
  }
  d->downloaded = d->tmp + kDownloadedSuffix;
  d->tottle = d->tmp + kTottleSuffix;
  if (!bResume) RemoveAll(d->tmp, d->downloaded, d->tottle);
  d->info.Clear();
  if (bResume) d->hasPre = PreparePreDownLoad(d->tmp, d->downloaded, d->tottle, fileMD5, d->info);
  DownloaderManagerLog::LogDownloadStarted(url);
  // Must come before Send, whose callbacks hold the record weakly: without this owner it would
  // vanish when the function returns.
  Active().push_back(d);
  Send(d, !d->hasPre);
  // emplace leaves an existing entry for the same URL as it is.
  mDownLoading.emplace(url, d->request);
  return d->request;
}

void DownLoadManager::Send(const std::shared_ptr<Download>& d, bool fresh) {
  // The record owns the request and the request owns its callbacks; a strong pointer in them would
  // close a circle that is never freed.
  std::weak_ptr<Download> weak = d;
  auto request = HttpKitRequest::Create(d->url, HttpKitMethod::Get,
                                        [this, weak](HttpKitRequest& r, HttpKitResponse* res) {
                                          if (auto dl = weak.lock()) OnResponse(dl, r, res);
                                        });
  request->set_UseStreaming(true);
  request->set_StreamFragmentSize(kFragmentBytes);
  request->set_MaxAnswerBytes(static_cast<size_t>(kMaxLength));
  request->set_OnDownloadProgress([weak](HttpKitRequest& r, int64_t downloaded, int64_t length) {
    auto dl = weak.lock();
    if (!dl || dl->ended || !dl->onProgress || &r != dl->request.get()) return;
    // A continued answer counts from its own first byte: with 600 bytes there before, 100 received
    // are reported as 700 of the whole length.
    if (dl->hasPre) dl->onProgress(dl->info.preBeginValue + downloaded, dl->info.tottleValue);
    else dl->onProgress(downloaded, length);
  });
  if (!fresh) request->SetHeader("Range", "bytes=" + std::to_string(d->info.preValue) + "-");
  // Set for the request now going out, since a restart turns a continued download into a fresh
  // one.
  d->hasPre = !fresh;
  d->request = request;
  request->Send();
}

void DownLoadManager::OnResponse(const std::shared_ptr<Download>& d, HttpKitRequest& request,
                                 HttpKitResponse* response) {
  if (d->ended || &request != d->request.get()) return;  // a replaced request
  const bool final = request.state() != HttpKitRequestState::Processing;
  if (!response || !response->isSuccess()) {
    Fail(d, response ? "status " + std::to_string(response->statusCode)
                     : "no answer: " + LogMask::Mask(request.exceptionMessage(), LogMask::Kind::Answer));
    Forget(d);
    return;
  }
  try {
    // False means that WriteBatch has already called Forget, or that a new request has taken over
    // and the record must stay in Active().
    if (!WriteBatch(d, *response)) return;
    if (final && response->IsStreamingFinished) Finish(d);
  } catch (const std::exception& e) {
    LogUtils::LogException(e);
    d->request->Abort();
    // An exception thrown by onComplete also lands here; ended is set by then, so Fail returns at
    // once and onFiled is not called as well.
    Fail(d, std::string("file error: ") + e.what());
  }
  if (final || d->ended) Forget(d);
}

bool DownLoadManager::WriteBatch(const std::shared_ptr<Download>& d, HttpKitResponse& response) {
  if (!d->headChecked) {
    // Status and range belong to the whole answer, so they are examined with its first batch and
    // not again.
    d->headChecked = true;
    const int64_t expectedStart = d->hasPre ? d->info.preValue : 0;
    if (response.statusCode == 206 && RangeStart(response) != expectedStart) {
      auto old = d->request;
      // One restart is allowed; a second wrong offset ends the download, so a server that keeps
      // answering this way cannot cause an endless loop.
      if (d->restarted) {
        old->Abort();
        Fail(d, "the answer's range does not start at byte " + std::to_string(expectedStart));
        Forget(d);
        return false;
      }
      LogUtils::LogWarning("DownLoadManager: the answer's range does not start at byte " +
                           std::to_string(expectedStart) + "; starting again from byte 0");
      d->restarted = true;
      // The new request brings its own status and headers, which need the same examination.
      d->headChecked = false;
      RemoveAll(d->tmp, d->downloaded, d->tottle);
      d->info.Clear();
      // The new request is in place, here and in the table, before the old one is aborted; any
      // callback from that abort then fails the identity check in OnResponse and does not end the
      // download.
      Send(d, true);
      auto entry = mDownLoading.find(d->url);
      if (entry != mDownLoading.end() && entry->second == old) entry->second = d->request;
      old->Abort();
      return false;
    }
    if (d->hasPre && response.statusCode != 206) {
      // The whole file came back: it is written again from byte 0.
      LogUtils::LogWarning("DownLoadManager: the server sent the whole file; starting again from byte 0");
      RemoveAll(d->tmp, d->downloaded, d->tottle);
      d->info.Clear();
      d->hasPre = false;
    }
    const std::string length = HeaderOf(response, "content-length");
    int64_t total = -1;
    try {
      if (!length.empty()) total = ReadInteger(length);
    } catch (const std::exception&) {
      total = -1;
    }
    // For a continued answer content-length covers just the rest, so the bytes already there are
    // taken off the limit. An unknown length, -1, passes here and is caught by the check on the
    // written size.
    if (total > kMaxLength - (d->hasPre ? d->info.preValue : 0)) {
      d->request->Abort();
      Fail(d, "longer than 2 GiB - 1 bytes");
      Forget(d);
      return false;
    }
  }

  std::vector<std::vector<uint8_t>> fragments = response.GetStreamedFragments();
  std::error_code ec;
  fs::create_directories(fs::path(d->tmp).parent_path(), ec);
  // Opening for both reading and writing does not create a file, so a missing one is made first.
  if (!fs::exists(d->tmp, ec)) std::ofstream(d->tmp, std::ios::binary).flush();
  std::fstream file(d->tmp, std::ios::in | std::ios::out | std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + d->tmp);
  if (d->resume) {
    // Written once, by an answer that starts at byte 0. A continued download finds the file
    // present and leaves it, as its content-length (400 when 600 of 1000 are there) is not the
    // whole length.
    if (!fs::exists(d->tottle, ec)) {
      const std::string length = HeaderOf(response, "content-length");
      WriteText(d->tottle, d->md5 + "\n" + length);
      int64_t total = -1;
      try {
        total = length.empty() ? -1 : ReadInteger(length);
      } catch (const std::exception&) {
        total = -1;
      }
      d->info.tottleValue = static_cast<int32_t>(std::clamp<int64_t>(total, -1, kMaxLength));
    }
    // Writing starts at the recorded length, not at the file's end, so unrecorded bytes from an
    // earlier run are overwritten and not kept twice.
    file.seekp(d->info.preValue);
  } else {
    file.seekp(0, std::ios::end);
  }
  for (const auto& f : fragments) file.write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
  file.flush();
  if (!file) throw std::runtime_error("cannot write " + d->tmp);
  const int64_t written = static_cast<int64_t>(file.tellp());
  file.close();
  // Cuts off what an earlier run left past the new position: with 700 on disk, 600 recorded and 50
  // arriving, the file shrinks to 650. Otherwise Finish could read old bytes at the end.
  if (d->resume && static_cast<int64_t>(fs::file_size(d->tmp)) != written) fs::resize_file(d->tmp, static_cast<uintmax_t>(written));
  if (written > kMaxLength) {
    d->request->Abort();
    Fail(d, "longer than 2 GiB - 1 bytes");
    Forget(d);
    return false;
  }
  if (d->resume) {
    // The file's length as the continuation point (bytes past it are written again).
    WriteText(d->downloaded, std::to_string(written));
    d->info.preValue = static_cast<int32_t>(written);
  }
  return true;
}

void DownLoadManager::Finish(const std::shared_ptr<Download>& d) {
  std::vector<uint8_t> bytes;
  {
    std::ifstream in(d->tmp, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + d->tmp);
    bytes.resize(static_cast<size_t>(fs::file_size(d->tmp)));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<size_t>(in.gcount()) != bytes.size()) throw std::runtime_error("cannot read " + d->tmp);
  }
  if (!d->md5.empty()) {
    const std::string actual = Client::Digest::ToHex(Client::Digest::Md5(bytes), true);
    if (actual != Upper(Trim(d->md5))) {
      // Deleted explicitly because Fail keeps the files of a resumable download, and continuing
      // from wrong content would fail the same way again.
      RemoveAll(d->tmp, d->downloaded, d->tottle);
      Fail(d, "MD5 " + actual + " is not the expected " + d->md5);
      return;
    }
  }
  RemoveAll(d->tmp, d->downloaded, d->tottle);
  d->ended = true;
  if (d->onComplete) {
    DownloaderManagerLog::LogDownloadComplete(d->url);
    // The vector is local to this call, so a receiver that needs the bytes later has to copy them.
    d->onComplete(d->url, bytes);
  }
}

void DownLoadManager::Fail(const std::shared_ptr<Download>& d, const std::string& why) {
  if (d->ended) return;
  d->ended = true;
  LogUtils::LogWarning("DownLoadManager: download failed (" + why + "): " + LogMask::Mask(d->url, LogMask::Kind::Request));
  // A resumable download keeps its files here, so a later call can go on from the recorded length.
  if (!d->resume && !d->tmp.empty()) RemoveAll(d->tmp, d->downloaded, d->tottle);
  DownloaderManagerLog::LogDownloadFail(d->url);
  if (d->onFiled) d->onFiled(d->url);
}

void DownLoadManager::Forget(const std::shared_ptr<Download>& d) {
  auto entry = mDownLoading.find(d->url);
  // The entry may belong to another download of the same URL, so it is removed only if it holds
  // this record's request.
  if (entry != mDownLoading.end() && entry->second == d->request) mDownLoading.erase(entry);
  auto& active = Active();
  active.erase(std::remove(active.begin(), active.end(), std::static_pointer_cast<void>(d)), active.end());
}

bool DownLoadManager::AbortDownLoad(const std::string& url) {
  auto entry = mDownLoading.find(url);
  if (entry == mDownLoading.end()) return false;
  auto request = entry->second;
  // Removed before the abort, so code run from the abort's callbacks no longer finds this URL in
  // the table. The local copy keeps the request alive meanwhile.
  mDownLoading.erase(entry);
  if (request) request->Abort();
  return true;
}

// The records stay in Active(), so running downloads go on to their callbacks, but AbortDownLoad
// and IsDownloading no longer find them.
void DownLoadManager::Clear() { mDownLoading.clear(); }
