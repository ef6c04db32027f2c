// Content bundles: the zip reader refuses hostile archives before anything is handed
// over, and the Bundles service fetches (server or file), unpacks into its versioned
// cache folder, mounts after the built-in resources, and serves a later launch from
// that folder without the network.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/bundle/bundles.h"
#include "engine/bundle/zip_reader.h"
#include "engine/core/log.h"
#include "engine/net/download_cache.h"
#include "engine/net/downloader.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "support/test_http_server.h"
#include "support/zip_writer.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace fw {
namespace {

using testing::TestServer;
using testing::Zip;
using testing::ZipItem;

std::span<const uint8_t> ZipBytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Every file ReadZip hands over, or its error.
struct ZipFilesRead {
  std::string error;
  std::vector<std::pair<std::string, std::string>> files;
};
ZipFilesRead ReadZipFiles(const std::string& archive, ZipLimits limits = {}) {
  ZipFilesRead out;
  out.error = ReadZip(ZipBytesOf(archive), limits, [&out](const std::string& name, std::span<const uint8_t> data) {
    out.files.emplace_back(name, std::string(data.begin(), data.end()));
    return std::string();
  });
  return out;
}

TEST(ZipReaderTest, HandsOverEveryFileInOrderAndSkipsFolders) {
  const ZipFilesRead read = ReadZipFiles(Zip({{"Scenes/", ""}, {"Scenes/A.json", "{\"objects\": []}"}, {"Bundles/x/p.png", "PNG"},
                                 {"empty.txt", ""}}));
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.files, (std::vector<std::pair<std::string, std::string>>{
                            {"Scenes/A.json", "{\"objects\": []}"}, {"Bundles/x/p.png", "PNG"}, {"empty.txt", ""}}));
}

TEST(ZipReaderTest, RefusesTheWholeArchiveForOneHostileEntryAndNamesIt) {
  struct Case {
    ZipItem item;
    std::string error;
  };
  const Case cases[] = {
      {{"../escape.json", "x"}, "entry '../escape.json' refused: a \"..\" step"},
      {{"Scenes/../../escape.json", "x"}, "entry 'Scenes/../../escape.json' refused: a \"..\" step"},
      {{"Scenes/..", "x"}, "entry 'Scenes/..' refused: a \"..\" step"},
      {{"/etc/cron.d/job", "x"}, "entry '/etc/cron.d/job' refused: an absolute path"},
      {{"C:/Windows/x", "x"}, "entry 'C:/Windows/x' refused: an absolute path"},
      {{"Scenes\\A.json", "x"}, "entry 'Scenes\\A.json' refused: a backslash in the name"},
      {{"Bundles/link", "/etc/passwd", 0120777}, "entry 'Bundles/link' refused: a link"},
      {{"Scenes/Good.json", "again"}, "entry 'Scenes/Good.json' refused: the name comes twice"},
  };
  for (const Case& c : cases) {
    // A good entry first: nothing of it may be handed over before the check.
    const ZipFilesRead read = ReadZipFiles(Zip({{"Scenes/Good.json", "{}"}, c.item}));
    EXPECT_EQ(read.error, c.error) << c.item.name;
    EXPECT_TRUE(read.files.empty()) << c.item.name;
  }
  // Names ending in dots are names like any other.
  EXPECT_EQ(ZipNameProblem("Bundles/..x/y..."), "");
}

TEST(ZipReaderTest, CapsAndDamageStopTheReading) {
  const std::string three = Zip({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  EXPECT_EQ(ReadZipFiles(three, {.maxEntries = 2}).error, "3 entries, more than the 2 allowed");
  EXPECT_EQ(ReadZipFiles(three, {.maxEntries = 3}).error, "");

  const std::string eleven = Zip({{"a", "12345"}, {"b", "123456"}});
  EXPECT_EQ(ReadZipFiles(eleven, {.maxUnpackedBytes = 10}).error, "entry 'b': the files unpack to more than 10 bytes");
  EXPECT_EQ(ReadZipFiles(eleven, {.maxUnpackedBytes = 11}).error, "");

  // A size that lies: the bytes do not match the archive's own checksum.
  const ZipFilesRead lying = ReadZipFiles(Zip({{"a", std::string(100, 'x'), 0100644, 4}}));
  EXPECT_NE(lying.error.find("entry 'a' is damaged"), std::string::npos) << lying.error;
  EXPECT_TRUE(lying.files.empty());

  for (const std::string& junk : {std::string(), std::string("PK\x03\x04 junk"), std::string(1000, 'z')})
    EXPECT_EQ(ReadZipFiles(junk).error.rfind("not a zip archive: ", 0), 0u) << ReadZipFiles(junk).error;
}

// Runtimes over one set of folders: a built-in resource folder, the bundle cache,
// the download cache. Each "launch" is a fresh runtime on the same folders.
class BundlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    std::string pattern = (fs::temp_directory_path() / "fareway-bundles-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "builtin" / "Sounds");
    std::ofstream(dir_ / "builtin" / "Sounds" / "Button.wav") << "built-in";
    Launch();
  }

  void TearDown() override {
    runtime_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Launch() {
    runtime_.reset();
    RuntimeOptions options;
    options.assetsDir = dir_ / "builtin";
    runtime_ = std::make_unique<Runtime>(std::move(options));
    log_ = std::make_shared<MemoryLogSink>();
    runtime_->GetLog().AddSink(log_);
    runtime_->Get<Downloader>().SetCacheDir(dir_ / "cache");
    Service().SetCacheDir(dir_ / "bundles");
  }

  Bundles& Service() { return runtime_->Get<Bundles>(); }

  bool RunUntil(const std::function<bool()>& pred) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      runtime_->Step(1.0 / 60.0);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // Loads location and runs frames until the answer; the error ("" on success).
  std::string Load(const std::string& location) {
    std::optional<std::string> got;
    Service().Load(location, 1, ObjectId{}, [&got](const std::string& e) { got = e; });
    EXPECT_FALSE(got) << "answered inside Load";
    EXPECT_TRUE(RunUntil([&] { return got.has_value(); })) << location;
    return got.value_or("(no answer)");
  }

  fs::path WriteFile(const std::string& name, const std::string& bytes) {
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  std::optional<fs::path> Resolved(const std::string& path, std::string_view ext) {
    const std::array<std::string_view, 1> exts{ext};
    return runtime_->GetResources().Resolve(path, exts);
  }

  size_t FilesIn(const fs::path& folder) {
    std::error_code ec;
    size_t n = 0;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) ++n;
    return n;
  }

  TestServer server_;
  fs::path dir_;
  std::unique_ptr<Runtime> runtime_;
  std::shared_ptr<MemoryLogSink> log_;
};

TEST_F(BundlesTest, MountsAfterTheBuiltInFolderAndALaterLaunchNeedsNoRequest) {
  server_.Set("/props.zip", TestServer::Answer(200, Zip({{"Scenes/Props.json", "{\"objects\": []}"},
                                                         {"Sounds/Button.wav", "from the bundle"}})));
  const std::string url = server_.Url("/props.zip");
  EXPECT_EQ(Load(url), "");
  EXPECT_TRUE(Service().IsMounted(url, 1));
  const fs::path folder = dir_ / "bundles" / Bundles::KeyOf(url, 1);
  EXPECT_EQ(Resolved("Scenes/Props", ".json"), folder / "Scenes" / "Props.json");
  // The game's own sound stays; the clash is an error line.
  EXPECT_EQ(Resolved("Sounds/Button", ".wav"), dir_ / "builtin" / "Sounds" / "Button.wav");
  EXPECT_TRUE(log_->Contains("Bundle " + url + ": Sounds/Button.wav is already a resource; the one there stays"));
  // The unpacked folder is the cache: no archive kept beside it, no temporary left.
  EXPECT_FALSE(fs::exists(DownloadCache(dir_ / "cache").FileFor(url)));
  EXPECT_EQ(FilesIn(dir_ / "bundles"), 1u);

  // Asked again in the same launch: the same bundle, no second request.
  EXPECT_EQ(Load(url), "");
  Launch();
  EXPECT_EQ(Load(url), "");
  EXPECT_EQ(Resolved("Scenes/Props", ".json"), folder / "Scenes" / "Props.json");
  EXPECT_EQ(server_.Hits("/props.zip"), 1);

  // Another version is another bundle.
  EXPECT_EQ(Service().KeyOf(url, 2) == Service().KeyOf(url, 1), false);
}

TEST_F(BundlesTest, ADamagedCacheIsFetchedOnceMore) {
  const std::string good = Zip({{"Scenes/Props.json", "{\"objects\": []}"}});
  server_.Set("/props.zip", TestServer::Answer(200, good));
  const std::string url = server_.Url("/props.zip");
  ASSERT_EQ(Load(url), "");
  const fs::path folder = dir_ / "bundles" / Bundles::KeyOf(url, 1);

  // A file of the unpacked folder cut short (a crash, a full disk): fetched again.
  Launch();
  std::ofstream(folder / "Scenes" / "Props.json", std::ios::trunc) << "{";
  EXPECT_EQ(Load(url), "");
  EXPECT_EQ(server_.Hits("/props.zip"), 2);
  EXPECT_TRUE(log_->Contains("Bundle " + url + ": the cached copy is incomplete; fetching it again"));

  // A half-unpacked folder without its file list counts as missing too.
  Launch();
  fs::remove(folder / Bundles::kFileList);
  EXPECT_EQ(Load(url), "");
  EXPECT_EQ(server_.Hits("/props.zip"), 3);

  // The download cache's copy of the archive went bad: once more from the network...
  const std::string other = server_.Url("/other.zip");
  server_.Set("/other.zip", TestServer::Answer(200, good));
  Launch();
  ASSERT_EQ(DownloadCache(dir_ / "cache").Write(other, ZipBytesOf("PK junk")), "");
  EXPECT_EQ(Load(other), "");
  EXPECT_EQ(server_.Hits("/other.zip"), 1);
  // ...but only once: a server that keeps sending junk fails the load.
  const std::string junk = server_.Url("/junk.zip");
  server_.Set("/junk.zip", TestServer::Answer(200, "PK junk"));
  Launch();
  ASSERT_EQ(DownloadCache(dir_ / "cache").Write(junk, ZipBytesOf("PK junk")), "");
  EXPECT_EQ(Load(junk).rfind("Bundle " + junk + " refused: not a zip archive", 0), 0u);
  EXPECT_EQ(server_.Hits("/junk.zip"), 1);
}

TEST_F(BundlesTest, RefusedBundlesLeaveNothingBehind) {
  server_.Set("/dotdot.zip", TestServer::Answer(200, Zip({{"Scenes/Fine.json", "{}"}, {"../escape.json", "{}"}})));
  server_.Set("/big.zip", TestServer::Answer(200, std::string(2000, 'z')));
  BundleLimits limits;
  limits.maxArchiveBytes = 1000;
  Service().SetLimits(limits);
  const fs::path okFile = WriteFile("ok.zip", Zip({{"Scenes/FromFile.json", "{}"}}));
  const fs::path bigFile = WriteFile("big.zip", std::string(1001, 'z'));

  struct Case {
    std::string location;
    std::string error;
  };
  const std::vector<Case> cases = {
      {server_.Url("/dotdot.zip"),
       "Bundle " + server_.Url("/dotdot.zip") + " refused: entry '../escape.json' refused: a \"..\" step"},
      {server_.Url("/missing.zip"), "Bundle download failed: HTTP 404: " + server_.Url("/missing.zip")},
      {server_.Url("/big.zip"), "Bundle download failed: answer larger than 1000 bytes: " + server_.Url("/big.zip")},
      {bigFile.string(), "Bundle refused: bundle file larger than 1000 bytes: " + bigFile.string()},
      {dir_.string(), "Bundle refused: the bundle location is not a regular file: " + dir_.string()},
      {(dir_ / "none.zip").string(), "Bundle refused: no bundle file at " + (dir_ / "none.zip").string()},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.location), c.error);
  EXPECT_FALSE(Resolved("Scenes/Fine", ".json"));
  EXPECT_FALSE(fs::exists(dir_ / "escape.json"));
  EXPECT_FALSE(fs::exists(dir_ / "bundles" / "escape.json"));
  EXPECT_EQ(FilesIn(dir_ / "bundles"), 0u);  // no folder, no temporary

  // A file location, plain or file://, under the cap.
  EXPECT_EQ(Load("file://" + okFile.string()), "");
  EXPECT_TRUE(Resolved("Scenes/FromFile", ".json"));
}

TEST_F(BundlesTest, OneLoadPerLocationHoweverManyAsk) {
  server_.Set("/props.zip", TestServer::Answer(200, Zip({{"Scenes/Props.json", "{}"}}), true, 200));
  const std::string url = server_.Url("/props.zip");
  int answers = 0;
  for (int i = 0; i < 3; ++i) Service().Load(url, 1, ObjectId{}, [&answers](const std::string& e) {
      EXPECT_EQ(e, "");
      ++answers;
    });
  EXPECT_EQ(Service().Pending(), 1u);
  ASSERT_TRUE(RunUntil([&] { return answers == 3; }));
  EXPECT_EQ(server_.Hits("/props.zip"), 1);

  // Without a cache folder nothing loads.
  Service().SetCacheDir({});
  EXPECT_FALSE(Service().CacheReady());
  EXPECT_EQ(Load(server_.Url("/other.zip")), "Bundle " + server_.Url("/other.zip") + ": there is no bundle cache folder");
}

}  // namespace
}  // namespace fw
