// The game's saves on a real file: what the player sees when a save fails.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

using testing::GameHarness;
using testing::HarnessOptions;

// The error lines logged so far.
std::vector<std::string> ErrorLines(const GameHarness& game) {
  std::vector<std::string> lines;
  for (const Json& e : game.Events())
    if (e.value("ev", "") == "log" && e.value("level", "") == "error") lines.push_back(e.value("text", ""));
  return lines;
}

// Another program holds the save file's write lock while the game sets up a first
// launch's profile: each save fails with one line and the game plays on. Once the
// lock is gone, the next save (starting a level) writes everything they missed.
TEST(SavingTest, AFailedSaveIsOneErrorLineAndTheNextSaveWritesWhatItMissed) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fareway-saving-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  const std::filesystem::path file = dir / "fareway.db";
  {
    GameHarness game{HarnessOptions{.store = {{"DrevanPackGetState", 1}}, .dataDir = dir}};
    game.Boot();
    ASSERT_TRUE(std::filesystem::exists(file));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(game.WaitForScene("MenuScene"));
    game.Wait(0.6);
    EXPECT_TRUE(game.Store().HasUnsavedChanges()) << "the first launch's profile is not saved";
    const auto whileLocked = ErrorLines(game);
    EXPECT_FALSE(whileLocked.empty());
    for (const std::string& line : whileLocked) {
      EXPECT_TRUE(line.starts_with("store: ") && line.find("locked") != std::string::npos &&
                  line.find("next save") != std::string::npos)
          << line;
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(game.Click("MainPanel/playOneBtn"), std::nullopt);
    ASSERT_TRUE(game.WaitForScene("GarageScene"));
    game.Wait(0.5);
    ASSERT_EQ(game.Click("GaragePanel/startBtn"), std::nullopt);
    game.Wait(1);
    ASSERT_EQ(game.Click("LevelPanel/levelButtons.0"), std::nullopt);
    ASSERT_TRUE(game.WaitForScene("GameScene"));
    EXPECT_FALSE(game.Store().HasUnsavedChanges());
    EXPECT_EQ(ErrorLines(game), whileLocked);

    fw::Log quiet;
    auto onDisk = fw::OpenSqliteStore(file, quiet);
    EXPECT_EQ(onDisk->GetInt("FirstTestValue"), 1);
    EXPECT_EQ(onDisk->Entries(), game.Store().Entries());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fareway
