// Downloads against a small HTTP server inside the test process (127.0.0.1 only):
// answers arrive on the main thread between frames, limits hold, owners that are
// gone get nothing, the cache spares the network, and a runtime torn down
// mid-transfer stops cleanly.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/net/download_cache.h"
#include "engine/net/downloader.h"
#include "support/test_http_server.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace fw {
namespace {

using testing::TestServer;

// Starts transfers through the runtime's Downloader against a TestServer and checks what the
// callbacks receive. A test sets up paths on the server, calls Get and then steps frames, since an
// answer is handed over while the runtime steps. The fixture owns the server, a temporary
// directory for the cache and the Runtime, which is held by pointer so that a test can end one and
// start another. Waiting is done by stepping until a condition holds, with a time bound, so a lost
// answer fails a test instead of hanging it.
class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);  // a proxy from the environment never sees loopback tests
    std::string pattern = (fs::temp_directory_path() / "fareway-download-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable string, and dir_ may only be
    // taken from it afterwards. A fatal failure here keeps the test body from running.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    runtime_ = std::make_unique<Runtime>();
  }

  void TearDown() override {
    // The runtime goes before the directory is deleted, so nothing it owns can still be using the
    // cache files.
    runtime_.reset();
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing, so leftovers do not
    // fail a test.
    fs::remove_all(dir_, ec);
  }

  Downloader& Net() { return runtime_->Get<Downloader>(); }

  // Frames until pred holds; false if it never did within a generous bound.
  bool RunUntil(const std::function<bool()>& pred) {
    // The bound is real time on a steady clock, so a change of the system time cannot shorten or
    // stretch it.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The condition is tested before the first step, so one that already holds costs no frame.
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      runtime_->Step(1.0 / 60.0);
      // The pause leaves the worker and the server time to run. Game time advances 1/60 s per
      // round whatever the pause really took.
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }

  // Fetches url and runs frames until its answer comes.
  DownloadResult Fetch(const std::string& url, size_t maxBytes = Downloader::kNoSizeLimit, double timeout = 10) {
    // The optional tells "no answer yet" apart from an answer with an empty body.
    std::optional<DownloadResult> got;
    // An empty ObjectId names no owner, so the callback does not hang on the life of any object.
    Net().Get(url, ObjectId{}, maxBytes, timeout, [&got](DownloadResult r) { got = std::move(r); });
    EXPECT_TRUE(RunUntil([&] { return got.has_value(); })) << url;
    // EXPECT does not stop the function, so after a timeout the caller gets a default result and
    // goes on to its own checks.
    return got.value_or(DownloadResult{});
  }

  std::vector<fs::path> CacheFiles() const {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code a cache directory that does not exist gives an empty list rather than an
    // exception.
    for (const auto& e : fs::directory_iterator(dir_ / "cache", ec)) files.push_back(e.path());
    return files;
  }

  TestServer server_;
  fs::path dir_;
  std::unique_ptr<Runtime> runtime_;
};

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Finds a port that refuses connections: the kernel picks a free one on bind, and closing the
// socket without ever listening leaves nobody behind it.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroing leaves sin_port at 0, which asks bind for any free port. The chosen number is not
  // written back, hence the getsockname call below.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

TEST_F(DownloadTest, AnswersAndFailuresArriveOnTheMainThread) {
  // Exactly 1000 characters, to sit on the 1000-byte limit used below: /exact just fits, /big is
  // one byte over and /stream is twice as long.
  const std::string kilobyte(1000, 'k');
  server_.Set("/pic", TestServer::Answer(200, "PNG bytes"));
  server_.Set("/exact", TestServer::Answer(200, kilobyte));
  server_.Set("/big", TestServer::Answer(200, kilobyte + "!"));
  server_.Set("/stream", TestServer::Answer(200, kilobyte + kilobyte, false));
  // The delay is in milliseconds, so the answer would come after 3 s, ten times the 0.3 s this
  // case allows.
  server_.Set("/slow", TestServer::Answer(200, "late", true, 3000));
  server_.Set("/hop", TestServer::Answer(302, "", true, 0, "Location: /pic\r\n"));
  server_.Set("/escape", TestServer::Answer(302, "", true, 0, "Location: file:///etc/hostname\r\n"));
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/pic";

  struct Case {
    std::string url;
    size_t maxBytes;
    double timeout;
    // Stays 0 when no HTTP status was obtained, as on a timeout or a refused scheme. An answer
    // that is too large still reports its 200, and the refused redirect its 302.
    long status;
    std::string body;
    std::string error;  // empty: success; else the whole error text, or its start with a trailing '*'
  };
  const std::vector<Case> cases = {
      {server_.Url("/pic"), 100, 5, 200, "PNG bytes", ""},
      {server_.Url("/exact"), 1000, 5, 200, kilobyte, ""},
      {server_.Url("/hop"), 100, 5, 200, "PNG bytes", ""},
      {server_.Url("/nothing"), 100, 5, 404, "not here", "HTTP 404: " + server_.Url("/nothing")},
      {server_.Url("/big"), 1000, 5, 200, "", "answer larger than 1000 bytes: " + server_.Url("/big")},
      {server_.Url("/stream"), 1000, 5, 200, "", "answer larger than 1000 bytes: " + server_.Url("/stream")},
      {server_.Url("/slow"), 100, 0.3, 0, "", "no complete answer within 0.3 s: " + server_.Url("/slow")},
      {server_.Url("/escape"), 100, 5, 302, "",
       "only http and https downloads are allowed: " + server_.Url("/escape")},
      {"file:///etc/hostname", 100, 5, 0, "", "only http and https downloads are allowed: file:///etc/hostname"},
      {"ftp://127.0.0.1/pic", 100, 5, 0, "", "only http and https downloads are allowed: ftp://127.0.0.1/pic"},
      {closed, 100, 5, 0, "", "*"},
  };

  // All at once: they run side by side on the worker.
  const auto mainThread = std::this_thread::get_id();
  // Sized before any request starts, so each callback can write to its own index without the
  // vectors moving.
  std::vector<std::optional<DownloadResult>> got(cases.size());
  std::vector<bool> onMainThread(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    Net().Get(cases[i].url, ObjectId{}, cases[i].maxBytes, cases[i].timeout,
              [&got, &onMainThread, i, mainThread](DownloadResult r) {
                got[i] = std::move(r);
                onMainThread[i] = std::this_thread::get_id() == mainThread;
              });
  }
  // Requests with a forbidden scheme count too: they are refused through the callback on a later
  // frame, not inside Get, so all 11 cases are pending here.
  EXPECT_EQ(Net().Pending(), cases.size());
  for (const auto& g : got) EXPECT_FALSE(g.has_value());  // never answered inside Get
  ASSERT_TRUE(RunUntil([&] { return Net().Pending() == 0; }));

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.url);
    ASSERT_TRUE(got[i].has_value());
    const DownloadResult& r = *got[i];
    EXPECT_TRUE(onMainThread[i]);
    EXPECT_FALSE(r.fromCache);
    // The empty case must be tested first, because back() on an empty string is undefined.
    if (c.error.empty()) {
      EXPECT_TRUE(r.Ok()) << r.error;
    } else if (c.error.back() == '*') {
      EXPECT_FALSE(r.Ok());
      // Why a connection failed is worded differently from system to system, so only the URL is
      // looked for in the text.
      EXPECT_NE(r.error.find(c.url), std::string::npos) << r.error;
    } else {
      EXPECT_EQ(r.error, c.error);
    }
    EXPECT_EQ(r.status, c.status);
    if (c.error != "*") {
      EXPECT_EQ(r.body, Bytes(c.body));
    }
  }
}

TEST_F(DownloadTest, AnOwnerDestroyedBeforeTheAnswerGetsNoCallback) {
  server_.Set("/slow", TestServer::Answer(200, "late", true, 300));
  server_.Set("/fast", TestServer::Answer(200, "quick"));
  GameObject* cancelled = GameObject::Create("AdView");
  GameObject* answered = GameObject::Create("IconView");
  GameObject* alive = GameObject::Create("Panel");
  std::vector<std::string> calls;
  // The name is copied into the inner lambda, as the outer call's parameter is gone by the time
  // the answer comes.
  auto record = [&calls](std::string who) { return [&calls, who](DownloadResult) { calls.push_back(who); }; };

  Net().Get(server_.Url("/slow"), Ref<GameObject>(cancelled), 100, 5, record("cancelled"));
  // Same URL as the cancelled request, so dropping one transfer must leave the other running.
  Net().Get(server_.Url("/slow"), Ref<GameObject>(alive), 100, 5, record("alive"));

  // Gone while its transfer runs: dropped at the end of that frame.
  Destroy(cancelled);
  runtime_->Step(1.0 / 60.0);
  // Two were started and one was dropped. The 300 ms delay keeps the remaining one unanswered
  // during this single frame.
  EXPECT_EQ(Net().Pending(), 1u);

  // Gone after its answer was queued for the main thread: dropped on delivery.
  Net().Get(server_.Url("/fast"), Ref<GameObject>(answered), 100, 5, record("answered"));
  ASSERT_TRUE(RunUntil([&] { return server_.Hits("/fast") == 1; }));
  // Sleeping without stepping lets the answer reach the queue while nothing on the main thread can
  // deliver it.
  std::this_thread::sleep_for(100ms);
  // DestroyImmediate removes the owner without a frame in between; a deferred Destroy would need a
  // step, which could deliver the answer first.
  runtime_->DestroyImmediate(answered);

  ASSERT_TRUE(RunUntil([&] { return Net().Pending() == 0; }));
  EXPECT_EQ(calls, std::vector<std::string>{"alive"});

  // An owner already gone asks nothing.
  Ref<GameObject> gone(alive);
  runtime_->DestroyImmediate(alive);
  Net().Get(server_.Url("/fast"), gone, 100, 5, record("gone"));
  EXPECT_EQ(Net().Pending(), 0u);
  runtime_->RunFrames(3);
  EXPECT_EQ(calls, std::vector<std::string>{"alive"});
}

TEST_F(DownloadTest, CacheServesRepeatsWithoutTheNetworkAcrossLaunches) {
  server_.Set("/pic", TestServer::Answer(200, "PNG bytes"));
  Net().SetCacheDir(dir_ / "cache");

  DownloadResult first = Fetch(server_.Url("/pic"));
  ASSERT_TRUE(first.Ok()) << first.error;
  EXPECT_FALSE(first.fromCache);
  DownloadResult again = Fetch(server_.Url("/pic"));
  EXPECT_TRUE(again.fromCache);
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body, Bytes("PNG bytes"));
  // Two fetches but one request at the server, so the second was answered from the cache file.
  EXPECT_EQ(server_.Hits("/pic"), 1);

  // Failures are not kept.
  EXPECT_EQ(Fetch(server_.Url("/nothing")).status, 404);
  EXPECT_EQ(Fetch(server_.Url("/nothing")).status, 404);
  EXPECT_EQ(server_.Hits("/nothing"), 2);
  const auto files = CacheFiles();
  ASSERT_EQ(files.size(), 1u);  // no temporary file left behind either
  EXPECT_EQ(files[0], DownloadCache(dir_ / "cache").FileFor(server_.Url("/pic")));

  // The next launch finds it too.
  runtime_.reset();
  runtime_ = std::make_unique<Runtime>();
  // The cache directory belongs to the Downloader of one runtime, so it has to be set again.
  Net().SetCacheDir(dir_ / "cache");
  EXPECT_TRUE(Fetch(server_.Url("/pic")).fromCache);
  EXPECT_EQ(server_.Hits("/pic"), 1);

  // A damaged entry is fetched again and replaced.
  std::ofstream(files[0], std::ios::binary | std::ios::trunc) << "fareway-dow";
  // The temporary stream above closes at the end of its statement, so the cut-off 11 bytes are in
  // the file before this fetch looks at it.
  DownloadResult refetched = Fetch(server_.Url("/pic"));
  EXPECT_FALSE(refetched.fromCache);
  EXPECT_EQ(refetched.body, Bytes("PNG bytes"));
  EXPECT_EQ(server_.Hits("/pic"), 2);
  EXPECT_TRUE(Fetch(server_.Url("/pic")).fromCache);
}

TEST_F(DownloadTest, RuntimeDestroyedMidDownloadStopsCleanlyWithoutACallback) {
  server_.Set("/forever", TestServer::Answer(200, "never", true, 60000));
  bool called = false;
  Net().Get(server_.Url("/forever"), ObjectId{}, 100, 0, [&called](DownloadResult) { called = true; });
  // Waiting for the hit makes sure the transfer is really under way, not just queued, when the
  // runtime goes.
  ASSERT_TRUE(RunUntil([&] { return server_.Hits("/forever") == 1; }));
  runtime_.reset();  // must not wait for the server's minute
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace fw
