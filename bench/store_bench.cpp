// What a Save costs the game, next to the cheapest commit SQLite can do at the same
// durability. Both are bound by fsync, so they run on wall time.
//
// The files go to the temp folder (TMPDIR): point it at the real disk, a tmpfs makes
// fsync free and the figures meaningless.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "fareway-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A profile-sized store: about as many keys as the game keeps.
void FillLikeAProfile(fw::Store& store) {
  for (int i = 0; i < 20; ++i) store.SetInt("car" + std::to_string(i) + "_owned", i % 2);
  for (int i = 0; i < 15; ++i) store.SetFloat("level" + std::to_string(i) + "_best", 10.0f + i);
  for (int i = 0; i < 15; ++i) store.SetString("mission" + std::to_string(i), "done");
}

void BM_StoreSaveOneChange(benchmark::State& state) {
  TempFolder folder;
  if (folder.Path().empty()) return state.SkipWithError("no temp folder");
  fw::Log log;
  auto store = fw::OpenSqliteStore(folder.Path() / "save.db", log);
  FillLikeAProfile(*store);
  if (!store->Save()) return state.SkipWithError("first save failed");

  int32_t coins = 0;
  for (auto _ : state) {
    store->SetInt("coins", ++coins);
    if (!store->Save()) return state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_StoreSaveOneChange)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The floor: one prepared upsert in BEGIN/COMMIT, WAL + synchronous=FULL, nothing else.
void BM_BareSqliteOneRowCommit(benchmark::State& state) {
  TempFolder folder;
  if (folder.Path().empty()) return state.SkipWithError("no temp folder");
  sqlite3* db = nullptr;
  if (sqlite3_open((folder.Path() / "bare.db").c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return state.SkipWithError("open failed");
  }
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
               " WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
  sqlite3_prepare_v3(db,
                     "INSERT INTO entries(key, type, value) VALUES(?1, 0, ?2)"
                     " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
  if (!begin || !upsert || !commit) state.SkipWithError("prepare failed");

  int64_t coins = 0;
  for (auto _ : state) {
    if (!begin) break;
    sqlite3_step(begin);
    sqlite3_reset(begin);
    sqlite3_bind_text(upsert, 1, "coins", -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert, 2, ++coins);
    bool ok = sqlite3_step(upsert) == SQLITE_DONE;
    sqlite3_reset(upsert);
    ok = sqlite3_step(commit) == SQLITE_DONE && ok;
    sqlite3_reset(commit);
    if (!ok) {
      state.SkipWithError("commit failed");
      break;
    }
  }
  sqlite3_finalize(begin);
  sqlite3_finalize(upsert);
  sqlite3_finalize(commit);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteOneRowCommit)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
