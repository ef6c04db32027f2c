// The content-bundle loader, the Base64 picture tool and the prop-picture labels, on
// the real game: the loader's bar steps, its one sequence per start, the cache that
// never comes, and the small image helpers' edges.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundle/bundles.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/image/base64.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "host/base64_tool.h"
#include "host/image_manage.h"
#include "host/load_from_file_example.h"
#include "support/game_harness.h"
#include "support/test_http_server.h"
#include "support/zip_writer.h"

namespace fs = std::filesystem;

namespace fareway {
namespace {

using testing::GameHarness;
using testing::HarnessOptions;

// A data folder and a few bundle files for one test, gone at its end.
struct BundleFolder {
  fs::path dir;
  BundleFolder() {
    std::string pattern = (fs::temp_directory_path() / "fareway-loader-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
  }
  ~BundleFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string Bundle(const std::string& name, const std::string& entry) {
    const fs::path file = dir / name;
    std::ofstream(file, std::ios::binary) << fw::testing::Zip({{entry, "{\"name\": \"x\"}"}});
    return file.string();
  }
};

std::string SampleBundle() { return (fw::DefaultAssetsDir() / "Bundles" / "Sample.zip").string(); }

struct Loader {
  LoadFromFileExample* loader;
  fw::Image* bar;
};

// A loader like the one on the bundles screen, kept across scene loads so the test
// can watch its bar after the bundles' scene opens.
Loader MakeLoader() {
  fw::GameObject* go = fw::GameObject::Create("TestLoader");
  fw::Image* bar = go->AddComponent<fw::Image>();
  bar->imageType = fw::ImageType::Filled;
  bar->SetFillAmount(0);
  LoadFromFileExample* loader = go->AddComponent<LoadFromFileExample>();
  loader->sceneName = "BundleSampleScene";
  loader->LodingImage = bar;
  fw::KeepAcrossLoads(go);
  return {loader, bar};
}

// Frames, with real time between them for the downloads, until pred holds; false
// after 20 s of it.
bool FramesUntil(GameHarness& game, const std::function<bool()>& pred) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    game.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

HarnessOptions ManualWithData(const fs::path& data) {
  HarnessOptions options;
  options.manualHost = true;
  options.dataDir = data;
  return options;
}

TEST(BundlesLoaderTest, EachBundleMovesTheBarAndTheLastFillsItThenTheirSceneOpens) {
  BundleFolder folder;
  GameHarness game{ManualWithData(folder.dir)};
  ASSERT_TRUE(game.BootToMenuAnsweringPictures());
  const Loader made = MakeLoader();
  game.Frames(1);
  ASSERT_EQ(game.SentCount("onAbPath", ""), 1u);
  const std::vector<std::string> paths = {folder.Bundle("one.zip", "Bundles/One/A.json"),
                                          folder.Bundle("two.zip", "Bundles/Two/B.json"), SampleBundle()};
  game.Host("callAbPath", nlohmann::json(paths).dump());

  // The bar as the last bundle's step begins: one step each for the first two.
  float beforeLast = -1;
  for (int i = 0; i < 120 && beforeLast < 0; ++i) {
    game.Frames(1);
    if (game.Logged("3 3 1")) beforeLast = made.bar->FillAmount();
  }
  EXPECT_FLOAT_EQ(beforeLast, 0.05f);
  EXPECT_TRUE(game.WaitForScene("BundleSampleScene", 2));
  game.Wait(1);
  EXPECT_EQ(made.bar->FillAmount(), 1.0f);  // clamped: the last step goes past 1
  for (const char* line : {"加载AB包", "1 3 0.333333", "2 3 0.666667", "3 3 1", "AB包加载完成"})
    EXPECT_EQ(game.LogCount(line), 1u) << line;
  EXPECT_FALSE(game.LoggedError());
  // What the bundles brought is there by name.
  EXPECT_TRUE(game.Find("/BundleCanvas/PosterFrame/Poster"));
  EXPECT_TRUE(game.Runtime().GetResources().Resolve("Bundles/One/A", std::array<std::string_view, 1>{".json"}));
}

TEST(BundlesLoaderTest, OneSequencePerLoaderAndOneLoadPerLocation) {
  BundleFolder folder;
  fw::testing::TestServer server;
  ::setenv("no_proxy", "127.0.0.1,localhost", 1);
  server.Set("/sample.zip", fw::testing::TestServer::Answer(200, [] {
               std::ifstream in(SampleBundle(), std::ios::binary);
               return std::string(std::istreambuf_iterator<char>(in), {});
             }()));
  GameHarness game{ManualWithData(folder.dir)};
  ASSERT_TRUE(game.BootToMenuAnsweringPictures());
  const std::string answer = nlohmann::json({"", server.Url("/sample.zip")}).dump();

  MakeLoader();
  game.Frames(1);
  game.Host("callAbPath", answer);
  game.Host("callAbPath", answer);  // asked once, answered twice
  ASSERT_TRUE(FramesUntil(game, [&] { return game.Logged("AB包加载完成"); }));
  // The empty location took its bar step without a load.
  EXPECT_EQ(game.LogCount("1 2 0.5"), 1u);
  EXPECT_EQ(game.LogCount("2 2 1"), 1u);
  EXPECT_EQ(game.LogCount("AB包加载完成"), 1u);

  // A second loader starts its own sequence on what is already mounted.
  MakeLoader();
  game.Frames(1);
  game.Host("callAbPath", answer);
  ASSERT_TRUE(FramesUntil(game, [&] { return game.LogCount("AB包加载完成") == 2; }));
  EXPECT_EQ(game.LogCount("AB包加载完成"), 2u);
  EXPECT_EQ(server.Hits("/sample.zip"), 1);
  EXPECT_FALSE(game.LoggedError());
}

TEST(BundlesLoaderTest, TheBundlesScreenFromTheHubAndBackBeforeTheHostAnswers) {
  BundleFolder folder;
  HarnessOptions options = ManualWithData(folder.dir);
  options.store = {{"DrevanPackGetState", 1}};
  GameHarness game{options};
  ASSERT_TRUE(game.BootToMenuAnsweringPictures());
  ASSERT_FALSE(game.Click("MainPanel/bundlesBtn"));
  ASSERT_TRUE(game.WaitForScene("BundlesScene", 1));
  game.Wait(1.1);
  EXPECT_TRUE(Shown(game, "BundlesPanel/backBtn"));
  EXPECT_FALSE(Shown(game, "MainPanel"));
  ASSERT_EQ(game.SentCount("onAbPath", ""), 1u);

  // The host answers while the screen slides away: the way home holds.
  ASSERT_FALSE(game.Click("BundlesPanel/backBtn"));
  game.Frames(2);
  ASSERT_TRUE(game.Find("BundlesPanel"));  // still sliding away
  game.Host("callAbPath", nlohmann::json({SampleBundle()}).dump());
  game.Wait(1);
  EXPECT_FALSE(game.Logged("AB包加载完成"));
  EXPECT_EQ(game.Runtime().Scenes().ActiveScene().name, "LoadHomeScene");
  game.Host("callImgArr", "2_NVO_");
  EXPECT_TRUE(game.WaitForScene("MenuScene", 6));
  EXPECT_FALSE(game.LoggedError());
}

TEST(BundlesLoaderTest, ACacheThatNeverComesIsToldOnceAndGivenUp) {
  GameHarness game{HarnessOptions{.manualHost = true}};  // no data folder: no bundle cache
  ASSERT_TRUE(game.BootToMenuAnsweringPictures());
  ASSERT_FALSE(game.Runtime().Get<fw::Bundles>().CacheReady());
  MakeLoader();
  game.Frames(1);
  game.Host("callAbPath", nlohmann::json({SampleBundle()}).dump());
  game.Wait(LoadFromFileExample::kCacheWaitSeconds + 1);
  EXPECT_EQ(game.LogCount("加载失败"), 1u);
  EXPECT_TRUE(game.Logged("AB包加载失败: the bundle cache folder never became ready"));
  EXPECT_FALSE(game.Logged("AB包加载完成"));
  EXPECT_EQ(game.Runtime().Scenes().ActiveScene().name, "MenuScene");
}

TEST(Base64ToolTest, APictureAtItsOwnSizeOrNone) {
  fw::Runtime runtime;
  auto log = std::make_shared<fw::MemoryLogSink>();
  runtime.GetLog().AddSink(log);
  std::ifstream in(fw::DefaultAssetsDir() / "Textures" / "UI" / "Coin.png", std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(png.empty());

  // The caller's size is a guess only: nothing is made from it.
  const auto sprite = Base64Tool::Base64ToSprite(fw::EncodeBase64(png), 1 << 30, 1 << 30);
  ASSERT_TRUE(sprite);
  const auto own = fw::Sprite::Decode({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, "Coin");
  EXPECT_EQ(sprite->Width(), own->Width());
  EXPECT_EQ(sprite->Height(), own->Height());
  EXPECT_EQ(sprite->Pivot(), (fw::Vector2{0.5f, 0.5f}));

  for (const std::string& bad : {std::string("not base64 at all!"), std::string(""), std::string("=")}) {
    log->Clear();
    EXPECT_FALSE(Base64Tool::Base64ToSprite(bad, -1, -1)) << bad;
    EXPECT_TRUE(log->Contains("转换失败!")) << bad;
  }
  // Bytes that are no picture: none, with the loader's own line.
  log->Clear();
  EXPECT_FALSE(Base64Tool::Base64ToSprite(fw::EncodeBase64(std::string("just text")), 10, 10));
  EXPECT_FALSE(log->Contains("转换失败!"));
  EXPECT_FALSE(log->Lines().empty());
}

TEST(ImageManageTest, LabelsAndPicturesStopAtTheShorterListAndMissingFilesLog) {
  fw::Runtime runtime;
  auto log = std::make_shared<fw::MemoryLogSink>();
  runtime.GetLog().AddSink(log);
  fw::GameObject* go = fw::GameObject::Create("Props");
  ImageManage* manage = go->AddComponent<ImageManage>();
  std::vector<fw::Text*> texts;
  std::vector<fw::Image*> images;
  for (int i = 0; i < 3; ++i) {
    texts.push_back(fw::GameObject::Create("T")->AddComponent<fw::Text>());
    images.push_back(fw::GameObject::Create("I")->AddComponent<fw::Image>());
    manage->texts.push_back(texts.back());
    manage->images.push_back(images.back());
  }
  const auto picture = std::make_shared<fw::Sprite>("p", 1, 1, std::vector<uint8_t>(4, 255));
  manage->imageList = {picture, picture};  // two pictures for three images
  runtime.Step(1.0 / 60.0);

  EXPECT_EQ(manage->dirs.size(), 10u);
  EXPECT_EQ(texts[0]->text, "随机汽车");
  EXPECT_EQ(texts[1]->text, "火箭筒");
  EXPECT_EQ(texts[2]->text, "随即飞机");
  EXPECT_EQ(images[0]->sprite, picture);
  EXPECT_EQ(images[1]->sprite, picture);
  EXPECT_EQ(images[2]->sprite, nullptr);

  const fs::path missing = fs::temp_directory_path() / "fareway-no-such-picture.png";
  EXPECT_FALSE(ImageManage::getImageByte(missing.string()));
  EXPECT_TRUE(log->Contains("getImageByte: cannot read " + missing.string()));
  EXPECT_FALSE(ImageManage::getImageByte(fs::temp_directory_path().string()));  // a folder
  const auto coin = ImageManage::getImageByte((fw::DefaultAssetsDir() / "Textures" / "UI" / "Coin.png").string());
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->size(), fs::file_size(fw::DefaultAssetsDir() / "Textures" / "UI" / "Coin.png"));
}

}  // namespace
}  // namespace fareway
