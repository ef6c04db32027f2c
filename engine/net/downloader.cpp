/*
 * Fetches addresses on one libcurl thread and brings each answer back to whoever asked. Get files
 * the callback in pending_ under a fresh id and queues a Job; the worker answers it from the disk
 * cache or by a transfer, stores a good answer, and posts the result to the runtime, where Deliver
 * matches the id to the callback. Jobs, cancellations and the stop flag cross threads under the
 * worker's mutex, while callbacks stay in pending_. An id no longer in pending_ is a dropped
 * request, so a late answer to it is ignored.
 */
#include "engine/net/downloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "engine/scene/runtime.h"
#include "engine/net/download_cache.h"

namespace fw {

namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxParallel = 6;  // pictures of one ad arrive together; stay polite to the host
constexpr int kIdlePollMs = 1000;

bool IsHttpUrl(std::string_view url) {
  auto startsWith = [url](std::string_view prefix) {
    return url.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  return startsWith("http://") || startsWith("https://");
}

std::string RefusedScheme(std::string_view url) {
  return fmt::format("only http and https downloads are allowed: {}", url);
}

std::string Seconds(double s) { return fmt::format("{:g}", s); }

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Runs every transfer on one thread with libcurl's multi interface; the main
// thread only queues jobs and cancellations and wakes it.
class Downloader::Worker {
 public:
  // Carries its own copy of all the worker needs, so the worker never reads the Downloader's
  // fields and a later SetCacheDir affects new requests only.
  struct Job {
    uint64_t id;
    std::string url;
    size_t maxBytes;
    double timeoutSeconds;
    std::filesystem::path cacheDir;
  };
  using Deliver = std::function<void(uint64_t, DownloadResult)>;

  Worker(Log& log, Deliver deliver) : log_(log), deliver_(std::move(deliver)), multi_(curl_multi_init()) {
    curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxParallel);
    // Started last, when the members Run uses are ready.
    thread_ = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    curl_multi_wakeup(multi_);
    // The handles below belong to the worker thread, so they may be touched only after the join.
    thread_.join();
    for (auto& [easy, transfer] : transfers_) {
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi_);
  }

  void Add(Job job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    // A wakeup sent while the worker is not polling is kept and ends its next poll at once, so a
    // job queued just before the poll does not wait.
    curl_multi_wakeup(multi_);
  }

  void Cancel(uint64_t id) {
    {
      std::lock_guard lock(mutex_);
      cancels_.push_back(id);
    }
    curl_multi_wakeup(multi_);
  }

 private:
  // Held by unique_ptr so its address stays put: libcurl keeps pointers to it and to its error
  // buffer.
  struct Transfer {
    Job job;
    std::vector<uint8_t> body;
    bool overLimit = false;
    char error[CURL_ERROR_SIZE] = {};
  };

  static size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The body never exceeds maxBytes, so the subtraction cannot wrap, whereas adding n to the
    // size could. With a limit of 1000 and 900 held, a block of 200 is over the 100 left.
    if (n > t->job.maxBytes - t->body.size()) {
      t->overLimit = true;
      return 0;  // aborts the transfer
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
  }

  void Run() {
    for (;;) {
      std::deque<Job> jobs;
      std::vector<uint64_t> cancels;
      {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        // Swapped out so that the lock is not held during cache reads and transfers.
        jobs.swap(jobs_);
        cancels.swap(cancels_);
      }
      // Jobs go before cancellations, so a request queued and cancelled in the same round is found
      // by Drop.
      for (Job& job : jobs) Begin(std::move(job));
      for (uint64_t id : cancels) Drop(id);

      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        // Both values are copied into the call, as msg is no longer valid once Finish removes the
        // handle.
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
      }
      // Sleeps until there is network activity, a wakeup or the timeout.
      curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
    }
  }

  void Begin(Job job) {
    if (!job.cacheDir.empty()) {
      if (auto body = DownloadCache(job.cacheDir).Read(job.url, job.maxBytes)) {
        // The cache keeps no status, so a hit is reported as 200.
        deliver_(job.id, DownloadResult{200, std::move(*body), {}, true});
        return;
      }
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
      deliver_(job.id, DownloadResult{0, {}, fmt::format("cannot start a transfer: {}", job.url), false});
      return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    Transfer* t = transfer.get();
    curl_easy_setopt(easy, CURLOPT_URL, t->job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // the limit counts decoded bytes
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Fareway");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    // libcurl's limit is a signed number, so kNoSizeLimit does not fit and sets none. This option
    // can refuse an answer by its announced length; OnData counts what really arrives.
    if (t->job.maxBytes < static_cast<size_t>(std::numeric_limits<curl_off_t>::max()))
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->job.maxBytes));
    if (t->job.timeoutSeconds > 0) {
      // Rounded up because libcurl takes 0 as no limit: 0.0004 s becomes 1 ms. The cap keeps the
      // value within a 32-bit long.
      const double ms = std::ceil(t->job.timeoutSeconds * 1000);
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min(ms, 1e9)));
    }
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      // transfer still owns the job here, so t is valid until the return.
      deliver_(t->job.id, DownloadResult{0, {}, fmt::format("cannot start a transfer: {}", t->job.url), false});
      return;
    }
    transfers_.emplace(easy, std::move(transfer));
  }

  // An id that is not found has already finished or was answered without a transfer, and nothing
  // happens. No result is delivered for a dropped one.
  void Drop(uint64_t id) {
    for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
      if (it->second->job.id != id) continue;
      curl_multi_remove_handle(multi_, it->first);
      curl_easy_cleanup(it->first);
      transfers_.erase(it);
      return;
    }
  }

  void Finish(CURL* easy, CURLcode code) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    // Taken out of the map but kept alive to the end, since the messages below use its job and
    // error buffer.
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    DownloadResult result;
    // Must be read before the handle is cleaned up.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);

    const Job& job = t->job;
    if (code == CURLE_OK) {
      result.body = std::move(t->body);
      // A status such as 404 is a completed transfer for libcurl, so it is made an error here
      // while the body is kept.
      if (result.status < 200 || result.status >= 300) result.error = fmt::format("HTTP {}: {}", result.status, job.url);
    } else if (t->overLimit || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = fmt::format("answer larger than {} bytes: {}", job.maxBytes, job.url);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      result.error = fmt::format("no complete answer within {} s: {}", Seconds(job.timeoutSeconds), job.url);
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
      result.error = RefusedScheme(job.url);
    } else {
      result.error = fmt::format("{}: {}", t->error[0] ? t->error : curl_easy_strerror(code), job.url);
    }
    // Only a 2xx answer is stored. A failed write is logged and the answer is still delivered as
    // good.
    if (result.Ok() && !job.cacheDir.empty()) {
      if (std::string e = DownloadCache(job.cacheDir).Write(job.url, result.body); !e.empty())
        log_.Error("Download cache: " + e);
    }
    deliver_(job.id, std::move(result));
  }

  Log& log_;
  Deliver deliver_;
  CURLM* multi_;
  // Guards jobs_, cancels_ and stop_.
  std::mutex mutex_;
  std::deque<Job> jobs_;
  std::vector<uint64_t> cancels_;
  bool stop_ = false;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;  // worker thread only
  std::thread thread_;
};

Downloader::Downloader(Runtime& runtime) : runtime_(runtime) {
  InitCurlOnce();
  Runtime* rt = &runtime_;
  // The answer rides the runtime's own queue, so it can only run while this
  // runtime, and so this service, is alive.
  worker_ = std::make_unique<Worker>(runtime_.GetLog(), [rt](uint64_t id, DownloadResult result) {
    // Called on the worker thread; the posted part looks the service up when it runs instead of
    // holding a pointer to it.
    rt->Post([rt, id, result = std::move(result)]() mutable {
      if (Downloader* self = rt->Find<Downloader>()) self->Deliver(id, std::move(result));
    });
  });
}

Downloader::~Downloader() {
  // The worker goes first, so no thread is left to post answers while the requests are cleared.
  worker_.reset();  // cancels and joins; answers it posted meanwhile never run
  pending_.clear();
}

void Downloader::Get(std::string url, ObjectId owner, size_t maxBytes, double timeoutSeconds, Callback done) {
  if (!owner.IsNull() && !FindObject(owner)) return;
  const uint64_t id = ++nextId_;
  // Filed before the job is queued, so that the answer finds its request.
  pending_.emplace(id, Request{owner, std::move(done)});
  if (!IsHttpUrl(url)) {
    Runtime* rt = &runtime_;
    // Posted rather than called, so a refused address answers later like any other.
    rt->Post([rt, id, error = RefusedScheme(url)]() mutable {
      if (Downloader* self = rt->Find<Downloader>()) self->Deliver(id, DownloadResult{0, {}, std::move(error), false});
    });
    return;
  }
  worker_->Add({id, std::move(url), maxBytes, timeoutSeconds, cacheDir_});
}

void Downloader::Deliver(uint64_t id, DownloadResult result) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  // Moved out and erased before the callback runs, because the callback may call Get and change
  // pending_.
  Request request = std::move(it->second);
  pending_.erase(it);
  // Checked again, as the owner may have gone since the last EndFrame.
  if (!request.owner.IsNull() && !FindObject(request.owner)) return;
  if (request.done) request.done(std::move(result));
}

void Downloader::EndFrame() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!it->second.owner.IsNull() && !FindObject(it->second.owner)) {
      // Cancel only queues the id, so an answer may already be on its way; erasing the entry is
      // what silences it.
      worker_->Cancel(it->first);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace fw
