// The persisted store over a real SQLite file: what a player's save goes through.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace fs = std::filesystem;
using fw::Store;
using fw::StoreValue;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Built by appending: `"\"" + s + "\""` trips a false -Wrestrict in GCC 12 at -O3.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file behind the store's back, as another tool (or a bug) would.
// With keepLog the write-ahead log is left beside the file, as after a crash.
void RawSql(const fs::path& file, const std::string& sql, bool keepLog = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fareway-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "save.db";
    log_.AddSink(sink_);
  }

  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  std::unique_ptr<Store> Open() { return fw::OpenSqliteStore(file_, log_); }

  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& line : sink_->Lines()) {
      if (line.level == fw::LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
  }

  fs::path dir_;
  fs::path file_;
  fw::Log log_;
  std::shared_ptr<fw::MemoryLogSink> sink_ = std::make_shared<fw::MemoryLogSink>();
};

bool SameBits(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

TEST_F(SqliteStoreTest, EveryTypeRoundTripsExactlyThroughTheFile) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::string, StoreValue>> cases = {
      {"int.zero", int32_t{0}},
      {"int.min", std::numeric_limits<int32_t>::min()},
      {"int.max", std::numeric_limits<int32_t>::max()},
      {"float.one", 1.0f},  // same number as int 1: the type must survive, not only the value
      {"int.one", int32_t{1}},
      {"float.negzero", -0.0f},
      {"float.nan", std::bit_cast<float>(uint32_t{0x7fc12345})},  // payload kept
      {"float.inf", -std::numeric_limits<float>::infinity()},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.max", FLT_MAX},
      {"float.third", 1.0f / 3.0f},
      {"string.empty", ""s},
      {"string.unicode", "出租车 🚕"s},
      {"string.nul", "a\0b"s},
      {"string.sql", "'); DROP TABLE entries; --"s},
      {"key with 'quotes' \"and\" ;", "v"s},
      {""s, int32_t{7}},
  };
  {
    auto store = Open();
    for (const auto& [key, value] : cases) store->Set(key, value);
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_EQ(store->Entries().size(), cases.size());
  for (const auto& [key, value] : cases) {
    auto read = store->Get(key);
    ASSERT_TRUE(read.has_value()) << key;
    EXPECT_TRUE(SameBits(*read, value)) << key;
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SqliteStoreTest, ReadingAnotherTypeAfterReopenGivesTheDefault) {
  {
    auto store = Open();
    store->SetInt("coins", 5);
    store->SetFloat("volume", 0.5f);
    store->SetString("car", "taxi");
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_EQ(store->GetFloat("coins", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("coins", "none"), "none");
  EXPECT_EQ(store->GetInt("volume", -1), -1);
  EXPECT_EQ(store->GetString("volume", "none"), "none");
  EXPECT_EQ(store->GetInt("car", -1), -1);
  EXPECT_EQ(store->GetFloat("car", 2.5f), 2.5f);
}

TEST_F(SqliteStoreTest, DeletionsReachTheFile) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Save());
    store->DeleteKey("b");
    store->SetInt("c", 30);
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c"), 30);
    store->DeleteAll();
    store->SetString("d", "after wipe");
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = Open();
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->GetString("d"), "after wipe");
    store->DeleteAll();
    ASSERT_TRUE(store->Save());
  }
  EXPECT_TRUE(Open()->Entries().empty());
}

TEST_F(SqliteStoreTest, UnsavedChangesAreNotOnDiskAfterReopen) {
  {
    auto store = Open();
    store->SetInt("coins", 100);
    store->SetString("car", "taxi");
    ASSERT_TRUE(store->Save());
    store->SetInt("coins", 999);
    store->SetInt("gems", 5);
    store->DeleteKey("car");
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 100);
  EXPECT_EQ(store->GetString("car"), "taxi");
  EXPECT_FALSE(store->HasKey("gems"));
}

TEST_F(SqliteStoreTest, CreatesMissingFolders) {
  file_ = dir_ / "profiles" / "player one" / "save.db";
  {
    auto store = Open();
    store->SetInt("level", 3);
    ASSERT_TRUE(store->Save());
  }
  EXPECT_TRUE(fs::is_regular_file(file_));
  EXPECT_EQ(Open()->GetInt("level"), 3);
  EXPECT_TRUE(Errors().empty());
}

// A valid store file with enough rows to span many pages, closed cleanly (no WAL left).
std::string MakeBigStoreFile(const fs::path& file, fw::Log& log) {
  {
    auto store = fw::OpenSqliteStore(file, log);
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
    store->Save();
  }
  return ReadBytes(file);
}

struct BadFileCase {
  const char* name;
  void (*make)(const fs::path& file, fw::Log& log);
};

const BadFileCase kBadFiles[] = {
    {"garbage",
     [](const fs::path& file, fw::Log&) {
       std::string bytes;
       for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
       WriteBytes(file, bytes);
     }},
    {"text", [](const fs::path& file, fw::Log&) { WriteBytes(file, "coins=100\n"); }},
    {"truncated",
     [](const fs::path& file, fw::Log& log) {
       std::string bytes = MakeBigStoreFile(file, log);
       WriteBytes(file, bytes.substr(0, bytes.size() / 2));
     }},
    {"cut inside the header",
     [](const fs::path& file, fw::Log& log) { WriteBytes(file, MakeBigStoreFile(file, log).substr(0, 60)); }},
    {"another program's database",
     [](const fs::path& file, fw::Log&) {
       RawSql(file, "CREATE TABLE players(name TEXT); INSERT INTO players VALUES('x');");
     }},
    {"another program's database with its log",
     [](const fs::path& file, fw::Log&) {
       RawSql(file, "PRAGMA journal_mode=WAL; CREATE TABLE players(name TEXT); INSERT INTO players VALUES('x');",
              /*keepLog=*/true);
     }},
    {"our marker but no table",
     [](const fs::path& file, fw::Log&) {
       RawSql(file, "CREATE TABLE other(x); PRAGMA application_id=1180128084; PRAGMA user_version=1;");
     }},
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadStoreFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadStoreFileTest, IsMovedAsideUntouchedAndAFreshStoreIsUsed) {
  fw::Log quiet;  // making the file is not what is tested
  GetParam().make(file_, quiet);
  const std::string original = ReadBytes(file_);
  const bool hasLog = fs::exists(dir_ / "save.db-wal");
  const std::string originalLog = ReadBytes(dir_ / "save.db-wal");
  const fs::path aside = dir_ / "save.db.corrupt-1";

  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("coins", 42);
    ASSERT_TRUE(store->Save());
  }
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_TRUE(ReadBytes(aside) == original) << "the file set aside was changed";
  if (hasLog) {
    EXPECT_TRUE(ReadBytes(dir_ / "save.db.corrupt-1-wal") == originalLog) << "its log was not kept";
  }
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(Quoted(file_.string())), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(Quoted(aside.string())), std::string::npos) << errors[0];

  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 42);
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(ReadBytes(aside) == original) << "the file set aside was changed";
}

INSTANTIATE_TEST_SUITE_P(Files, BadStoreFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(SqliteStoreTest, MovingAsideNeverOverwritesEarlierCopies) {
  WriteBytes(dir_ / "save.db.corrupt-1", "first bad file");
  WriteBytes(dir_ / "save.db.corrupt-2-wal", "a stray log");
  WriteBytes(file_, "second bad file, with a log beside it");
  WriteBytes(dir_ / "save.db-wal", "its log");

  auto store = Open();
  store->SetInt("coins", 1);
  ASSERT_TRUE(store->Save());

  EXPECT_EQ(ReadBytes(dir_ / "save.db.corrupt-1"), "first bad file");
  EXPECT_EQ(ReadBytes(dir_ / "save.db.corrupt-2-wal"), "a stray log");
  EXPECT_EQ(ReadBytes(dir_ / "save.db.corrupt-3"), "second bad file, with a log beside it");
  EXPECT_EQ(ReadBytes(dir_ / "save.db.corrupt-3-wal"), "its log");
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("save.db.corrupt-3\""), std::string::npos) << Errors()[0];
}

TEST_F(SqliteStoreTest, UnreadableFileIsMovedAside) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  WriteBytes(file_, "locked away");
  fs::permissions(file_, fs::perms::none);
  auto store = Open();
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_TRUE(fs::exists(dir_ / "save.db.corrupt-1"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("save.db.corrupt-1"), std::string::npos) << Errors()[0];
}

TEST_F(SqliteStoreTest, FallsBackToMemoryWhenTheFileCannotBeCreated) {
  struct Case {
    const char* name;
    fs::path file;
  };
  WriteBytes(dir_ / "plain-file", "not a folder");
  fs::create_directory(dir_ / "a-folder");
  const Case cases[] = {
      {"folder is a file", dir_ / "plain-file" / "save.db"},
      {"path is a folder", dir_ / "a-folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_->Clear();
    file_ = c.file;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 3);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("coins"), 3);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(c.file.string()), std::string::npos) << Errors()[0];
  }
  EXPECT_EQ(ReadBytes(dir_ / "plain-file"), "not a folder");
  EXPECT_TRUE(fs::is_empty(dir_ / "a-folder"));
}

TEST_F(SqliteStoreTest, FallsBackToMemoryInAReadOnlyFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  auto store = Open();
  store->SetInt("coins", 3);
  EXPECT_EQ(store->GetInt("coins"), 3);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find(file_.string()), std::string::npos) << Errors()[0];
}

TEST_F(SqliteStoreTest, RowsWithUnknownTypesAreSkippedByName) {
  {
    auto store = Open();
    store->SetInt("good", 1);
    ASSERT_TRUE(store->Save());
  }
  RawSql(file_,
         "INSERT INTO entries VALUES('from the future', 7, 1);"
         "INSERT INTO entries VALUES('not a code', 'int', 1);"
         "INSERT INTO entries VALUES('text in an int', 0, 'abc');"
         "INSERT INTO entries VALUES('too big for an int', 0, 4294967296);"
         "INSERT INTO entries VALUES('float bits too wide', 1, -1);"
         "INSERT INTO entries VALUES('null string', 2, NULL);");
  auto store = Open();
  EXPECT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->GetInt("good"), 1);
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 6u);
  for (const char* key : {"from the future", "not a code", "text in an int", "too big for an int",
                          "float bits too wide", "null string"}) {
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.find(Quoted(key)) != std::string::npos; }),
              1)
        << key;
  }
  EXPECT_FALSE(fs::exists(dir_ / "save.db.corrupt-1"));  // bad rows are no reason to drop the file
}

TEST_F(SqliteStoreTest, AFailedSaveWritesNothingAndNamesTheKey) {
  {
    auto store = Open();
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());
  }
  // Stands in for a disk error that strikes in the middle of a save.
  RawSql(file_,
         "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'refused'"
         " BEGIN SELECT RAISE(ABORT, 'refused by test'); END;");
  {
    auto store = Open();
    store->DeleteAll();
    store->SetInt("a", 1);  // written before the failing key, so it must be rolled back
    store->SetInt("refused", 2);
    store->SetInt("z", 3);
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->HasUnsavedChanges());
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"refused\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("refused by test"), std::string::npos) << errors[0];

    auto onDisk = fw::OpenSqliteStore(file_, log_);
    EXPECT_EQ(onDisk->Entries().size(), 1u);
    EXPECT_EQ(onDisk->GetInt("kept"), 1);

    // Once the fault is gone the same changes go through.
    RawSql(file_, "DROP TRIGGER refuse;");
    EXPECT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("kept"));
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_EQ(store->GetInt("refused"), 2);
  EXPECT_EQ(store->GetInt("z"), 3);
}

TEST_F(SqliteStoreTest, ASavedValueSurvivesTheProcessBeingKilled) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    fw::Log log;
    auto store = fw::OpenSqliteStore(file_, log);
    store->SetInt("coins", 250);
    store->SetString("car", "taxi");
    bool saved = store->Save();
    store->SetInt("coins", 999);  // never saved
    if (saved) kill(getpid(), SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child's save failed";
  // The child never closed the file, so the save is still only in the write-ahead log.
  EXPECT_TRUE(fs::exists(dir_ / "save.db-wal"));

  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 250);
  EXPECT_EQ(store->GetString("car"), "taxi");
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
