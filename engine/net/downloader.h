// HTTP(S) GETs for pictures and bundles, off the main thread. One worker thread
// runs every transfer; answers come back on the main thread between frames (with
// the other posted work, before the frame's first update), and only while the
// object that asked is still alive. A request never answers inside Get itself.
//
//   Runtime::Current().Get<Downloader>().Get(url, Ref<NativeAd>(this), 4 << 20, 10,
//       [ad = Ref<NativeAd>(this)](DownloadResult r) { if (r.Ok()) ad->Show(r.body); });
//
// Successful answers are kept in the cache folder, when one is set, and later
// requests for the same address read them from there instead of the network.
// Destroying the runtime mid-download cancels the transfers and joins the worker;
// no callback runs after that.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/service.h"

namespace fw {

class Runtime;

struct DownloadResult {
  long status = 0;             // HTTP status; 0 when no answer arrived
  std::vector<uint8_t> body;   // complete answers only (an error page too)
  std::string error;           // empty on success; else what failed, then the address
  bool fromCache = false;
  bool Ok() const { return error.empty(); }
};

class Downloader final : public Service {
 public:
  using Callback = std::function<void(DownloadResult)>;
  static constexpr size_t kNoSizeLimit = std::numeric_limits<size_t>::max();

  explicit Downloader(Runtime& runtime);
  ~Downloader() override;

  // Main thread only. Answers larger than maxBytes are cut off and fail; so do
  // transfers that take longer than timeoutSeconds in all (0: no limit). Only
  // http and https addresses are fetched, redirects included. A null owner asks
  // for itself; an owner already gone asks nothing.
  void Get(std::string url, ObjectId owner, size_t maxBytes, double timeoutSeconds, Callback done);
  template <class T>
  void Get(std::string url, const Ref<T>& owner, size_t maxBytes, double timeoutSeconds, Callback done) {
    Get(std::move(url), owner.Id(), maxBytes, timeoutSeconds, std::move(done));
  }

  // The front end points this at the data folder's "cache"; empty: no cache.
  void SetCacheDir(std::filesystem::path dir) { cacheDir_ = std::move(dir); }
  const std::filesystem::path& CacheDir() const { return cacheDir_; }

  // Requests whose answer is neither delivered nor dropped yet.
  size_t Pending() const { return pending_.size(); }

  // Transfers of owners destroyed this frame stop here.
  void EndFrame() override;

 private:
  class Worker;  // the thread and its transfers
  struct Request {
    ObjectId owner;
    Callback done;
  };
  void Deliver(uint64_t id, DownloadResult result);

  Runtime& runtime_;
  std::filesystem::path cacheDir_;
  std::unordered_map<uint64_t, Request> pending_;
  uint64_t nextId_ = 0;
  std::unique_ptr<Worker> worker_;
};

}  // namespace fw
