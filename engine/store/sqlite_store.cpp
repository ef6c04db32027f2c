// The store's SQLite backend.
//
// One table of (key, type, value) rows. The file is opened in WAL mode with
// synchronous=FULL: a Save that returned true has reached the disk, and a crash in the
// middle of a save leaves the previous state. A file that is not our database is never
// repaired, truncated or overwritten: it is renamed aside so the player's data can still
// be looked at, and the game starts from a fresh store. A file that cannot be opened at
// all (permissions, a lock, I/O) is left where it is and the game runs without saving.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours, so another program's database at our path is set aside
// rather than written into.
constexpr int32_t kApplicationId = 0x46575354;  // "FWST"
constexpr int32_t kSchemaVersion = 1;
// Long enough to ride out a backup tool holding the file for a moment, short enough
// not to stall a frame for long.
constexpr int kBusyTimeoutMs = 500;
// Ends the line of a failed save: the values stay in memory (Store keeps its changes).
constexpr const char* kKeptForNextSave = "; the game keeps the values and writes them with the next save";

// Type codes in the `type` column; they equal StoreType and are part of the file
// format, so they never change.
constexpr int64_t kTypeInt = 0;
constexpr int64_t kTypeFloat = 1;
constexpr int64_t kTypeString = 2;
static_assert(static_cast<int64_t>(StoreType::Int) == kTypeInt);
static_assert(static_cast<int64_t>(StoreType::Float) == kTypeFloat);
static_assert(static_cast<int64_t>(StoreType::String) == kTypeString);

constexpr const char* kCreateSchema =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

std::string Quoted(const fs::path& path) {
  // Appended piece by piece: `"\"" + s + "\""` trips a false -Wrestrict in GCC 12 at -O3.
  std::string quoted;
  quoted.reserve(path.native().size() + 2);
  quoted.append(1, '"').append(path.native()).append(1, '"');
  return quoted;
}

// What stopped a file from being used.
enum class Failure {
  None,
  BadFile,    // the file is not our database: set it aside and start fresh
  CannotUse,  // the file or folder cannot be opened or written: keep values in memory
};

struct OpenError {
  Failure failure = Failure::None;
  std::string reason;
};

// Errors about the bytes of the file mean it is not a database we can use; anything
// else (permissions, locks, a full disk, I/O) is about the surroundings and is no
// reason to move the player's file.
Failure Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Failure::BadFile;
    default:
      return Failure::CannotUse;
  }
}

OpenError ErrorFrom(sqlite3* db, int rc) {
  return {Classify(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

StmtPtr Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  return StmtPtr(stmt);
}

// Runs one statement that may return a single row of interest; fills `text` or
// `number` with its first column.
int RunOnce(sqlite3* db, const char* sql, std::string* text = nullptr, int64_t* number = nullptr) {
  int rc = SQLITE_OK;
  StmtPtr stmt = Prepare(db, sql, rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    if (text) {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
      *text = p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0))) : "";
    }
    if (number) *number = sqlite3_column_int64(stmt.get(), 0);
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt.get());
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// fsync of a folder makes a file created, renamed or removed in it survive power loss.
void SyncFolder(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Creates the missing folders one by one so each new entry can be synced into its
// parent: a save must not vanish with the folder that holds it.
std::error_code CreateFolders(const fs::path& dir) {
  std::error_code ec;
  if (dir.empty() || fs::is_directory(dir, ec)) return {};
  if (dir.has_parent_path() && dir.parent_path() != dir) {
    if (auto parentError = CreateFolders(dir.parent_path())) return parentError;
  }
  if (!fs::create_directory(dir, ec) && ec) return ec;
  SyncFolder(dir.parent_path());
  return {};
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  // The file system cannot do it atomically; only this game writes in its folder.
#endif
  if (fs::exists(to, ec) || ec) {
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  fs::rename(from, to, ec);
  return !ec;
}

// The files SQLite keeps beside a database; they belong to it and move with it, and a
// stale one must not be replayed into the fresh store.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

struct MovedAside {
  fs::path newName;
  std::string trouble;  // companions that could not be moved, if any
};

// Moves `file` (and its companions) to `<file>.corrupt-<N>`, N the first number for
// which none of those names exists.
std::optional<MovedAside> MoveAside(const fs::path& file, std::error_code& ec) {
  for (int n = 1; n < 10000; ++n) {
    fs::path target = WithSuffix(file, ".corrupt-" + std::to_string(n));
    bool taken = fs::exists(target, ec);
    for (const char* companion : kCompanions) taken = taken || fs::exists(WithSuffix(target, companion), ec);
    if (ec) return std::nullopt;
    if (taken) continue;
    if (!RenameNoReplace(file, target, ec)) {
      if (ec == std::errc::file_exists) {
        ec.clear();
        continue;  // someone took the name in between
      }
      return std::nullopt;
    }
    MovedAside moved{target, {}};
    for (const char* companion : kCompanions) {
      fs::path from = WithSuffix(file, companion);
      std::error_code companionError;
      if (!fs::exists(from, companionError)) continue;
      if (!RenameNoReplace(from, WithSuffix(target, companion), companionError)) {
        moved.trouble += std::string("; could not move its ") + companion + " file (" +
                         companionError.message() + ")";
      }
    }
    SyncFolder(file.parent_path());
    return moved;
  }
  ec = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

// Saves report their failures to the log of the runtime that is current when they
// run: the backend outlives whoever opened it, so it keeps no log of its own.
class SqliteBackend final : public StoreBackend {
 public:
  explicit SqliteBackend(fs::path file) : file_(std::move(file)) {}

  // Opens and checks the file and reads every entry; on failure the backend is unusable
  // and the error says whether the file itself is at fault.
  OpenError Open() {
    if (OpenError e = CheckHeader(); e.failure != Failure::None) return e;

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) return {Failure::CannotUse, ErrorFrom(raw, rc).reason};
    sqlite3_busy_timeout(db(), kBusyTimeoutMs);

    // Nothing may write to the file before it is known to be ours: switching the journal
    // mode rewrites the header, and closing a connection folds a leftover log into
    // the file.
    sqlite3_db_config(db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int64_t objects = 0;
    if ((rc = RunOnce(db(), "SELECT count(*) FROM sqlite_schema", nullptr, &objects)) != SQLITE_OK) {
      return ErrorFrom(db(), rc);
    }
    if (objects != 0) {
      if (OpenError e = CheckExisting(); e.failure != Failure::None) return e;
      // A table that does not fit the statements is not our layout.
      if (OpenError e = PrepareStatements(Failure::BadFile); e.failure != Failure::None) return e;
      if (OpenError e = ReadEntries(); e.failure != Failure::None) return e;
    }
    if (sqlite3_db_readonly(db(), "main") == 1) return {Failure::CannotUse, "the file is read-only"};

    std::string mode;
    if ((rc = RunOnce(db(), "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return ErrorFrom(db(), rc);
    if (mode != "wal") return {Failure::CannotUse, "the file system does not allow WAL mode (got \"" + mode + "\")"};
    if ((rc = RunOnce(db(), "PRAGMA synchronous=FULL")) != SQLITE_OK) return ErrorFrom(db(), rc);
    if (objects == 0) {
      if (OpenError e = CreateSchema(); e.failure != Failure::None) return e;
      if (OpenError e = PrepareStatements(Failure::CannotUse); e.failure != Failure::None) return e;
    }
    sqlite3_db_config(db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
  }

  // Rows that could not be read, one line each; logged once the file is known to be good.
  const std::vector<std::string>& SkippedRows() const { return skipped_; }

  std::map<std::string, StoreValue> LoadAll() override { return std::move(entries_); }

  bool Commit(const StoreChanges& changes) override {
    if (changes.Empty()) return true;
    // A locked file has been waited for (kBusyTimeoutMs) by the time this fails.
    if (!Step(begin_.get())) {
      LogError("store: cannot start a save in " + Quoted(file_) + " (" + lastError_ + ")" + kKeptForNextSave);
      return false;
    }
    std::string failure;  // what failed, with the key when there is one
    if (changes.wipe && !Step(wipe_.get())) failure = "clearing all keys";
    for (auto it = changes.deletions.begin(); failure.empty() && it != changes.deletions.end(); ++it) {
      BindKey(delete_.get(), *it);
      if (!Step(delete_.get())) failure = "deleting key \"" + *it + "\"";
    }
    for (auto it = changes.upserts.begin(); failure.empty() && it != changes.upserts.end(); ++it) {
      BindKey(upsert_.get(), it->first);
      BindValue(upsert_.get(), it->second);
      if (!Step(upsert_.get())) failure = "saving key \"" + it->first + "\"";
    }
    if (failure.empty() && !Step(commit_.get())) failure = "committing the save";
    if (failure.empty()) return true;

    std::string message = lastError_;
    // Some errors (a full disk, I/O) already rolled the transaction back.
    if (!sqlite3_get_autocommit(db())) Step(rollback_.get());
    LogError("store: " + failure + " in " + Quoted(file_) + " failed (" + message +
             "); nothing from this save was written" + kKeptForNextSave);
    return false;
  }

 private:
  sqlite3* db() const { return db_.get(); }

  // Looks at the file before SQLite does: on a file too short to be a database SQLite
  // would delete the log beside it as stale, and that log may hold the player's data.
  OpenError CheckHeader() const {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return {};
    if (!fs::is_regular_file(file_, ec)) return {Failure::CannotUse, "it is not a regular file"};
    int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    // A file we may not read (permissions) is still the player's: never set it aside.
    if (fd < 0) return {Failure::CannotUse, std::strerror(errno)};
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    static constexpr size_t kHeaderSize = 100;
    char header[kHeaderSize];
    size_t got = 0;
    ssize_t n = 0;
    while (got < kHeaderSize && (n = ::read(fd, header + got, kHeaderSize - got)) > 0) got += static_cast<size_t>(n);
    int err = n < 0 ? errno : 0;
    ::close(fd);
    if (err) return {Failure::CannotUse, std::strerror(err)};
    if (got == 0) return {};  // an empty file is a new database
    if (got < kHeaderSize || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
      return {Failure::BadFile, "it is not an SQLite database"};
    }
    return {};
  }

  OpenError CheckExisting() {
    int64_t appId = 0, version = 0;
    int rc = RunOnce(db(), "PRAGMA application_id", nullptr, &appId);
    if (rc == SQLITE_OK) rc = RunOnce(db(), "PRAGMA user_version", nullptr, &version);
    if (rc != SQLITE_OK) return ErrorFrom(db(), rc);
    if (appId != kApplicationId) return {Failure::BadFile, "it is not a store file (another program's database)"};
    if (version != kSchemaVersion) return {Failure::BadFile, "unknown store format version " + std::to_string(version)};
    std::string check;
    if ((rc = RunOnce(db(), "PRAGMA quick_check", &check)) != SQLITE_OK) return ErrorFrom(db(), rc);
    if (check != "ok") {
      std::replace(check.begin(), check.end(), '\n', ' ');  // one log line
      return {Failure::BadFile, "integrity check failed: " + check};
    }
    return {};
  }

  OpenError CreateSchema() {
    int rc = RunOnce(db(), "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = RunOnce(db(), kCreateSchema);
    if (rc == SQLITE_OK) rc = RunOnce(db(), ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
    if (rc == SQLITE_OK) rc = RunOnce(db(), ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    if (rc == SQLITE_OK) rc = RunOnce(db(), "COMMIT");
    if (rc == SQLITE_OK) return {};
    OpenError e{Failure::CannotUse, sqlite3_errmsg(db())};  // a fresh file failing to take a table is no fault of its bytes
    if (!sqlite3_get_autocommit(db())) RunOnce(db(), "ROLLBACK");
    return e;
  }

  OpenError PrepareStatements(Failure onSchemaError) {
    struct Item {
      StmtPtr& stmt;
      const char* sql;
    };
    const Item items[] = {
        {select_, "SELECT key, type, value FROM entries"},
        {upsert_,
         "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3)"
         " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {delete_, "DELETE FROM entries WHERE key = ?1"},
        {wipe_, "DELETE FROM entries"},
        {begin_, "BEGIN IMMEDIATE"},  // take the write lock up front: no upgrade deadlock
        {commit_, "COMMIT"},
        {rollback_, "ROLLBACK"},
    };
    for (const Item& item : items) {
      int rc = SQLITE_OK;
      item.stmt = Prepare(db(), item.sql, rc);
      if ((rc & 0xff) == SQLITE_ERROR) return {onSchemaError, sqlite3_errmsg(db())};
      if (rc != SQLITE_OK) return ErrorFrom(db(), rc);
    }
    return {};
  }

  OpenError ReadEntries() {
    sqlite3_stmt* s = select_.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
      std::string problem;
      if (auto value = ReadValue(s, problem)) {
        entries_.emplace(std::move(key), std::move(*value));
      } else {
        skipped_.push_back("store: skipped key \"" + key + "\" in " + Quoted(file_) + ": " + problem);
      }
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) return ErrorFrom(db(), rc);
    return {};
  }

  static std::optional<StoreValue> ReadValue(sqlite3_stmt* s, std::string& problem) {
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
      problem = "the type code is not a number";
      return std::nullopt;
    }
    const int64_t type = sqlite3_column_int64(s, 1);
    const int column = sqlite3_column_type(s, 2);  // before any conversion of the value
    switch (type) {
      case kTypeInt: {
        if (column != SQLITE_INTEGER) break;
        int64_t v = sqlite3_column_int64(s, 2);
        if (v < INT32_MIN || v > INT32_MAX) {
          problem = "int value " + std::to_string(v) + " out of range";
          return std::nullopt;
        }
        return StoreValue(static_cast<int32_t>(v));
      }
      case kTypeFloat: {
        if (column != SQLITE_INTEGER) break;
        int64_t bits = sqlite3_column_int64(s, 2);
        if (bits < 0 || bits > UINT32_MAX) {
          problem = "float bits " + std::to_string(bits) + " out of range";
          return std::nullopt;
        }
        return StoreValue(std::bit_cast<float>(static_cast<uint32_t>(bits)));
      }
      case kTypeString: {
        if (column != SQLITE_TEXT && column != SQLITE_BLOB) break;
        const auto* p = static_cast<const char*>(sqlite3_column_blob(s, 2));
        return StoreValue(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, 2))));
      }
      default:
        problem = "unknown type code " + std::to_string(type);
        return std::nullopt;
    }
    problem = "the value is not a " + std::string(StoreTypeName(static_cast<StoreType>(type)));
    return std::nullopt;
  }

  static void BindKey(sqlite3_stmt* s, const std::string& key) {
    sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  // Floats are kept as their bit pattern: SQLite turns a NaN into NULL and may fold
  // -0.0, and the game must read back exactly what it wrote.
  static void BindValue(sqlite3_stmt* s, const StoreValue& value) {
    sqlite3_bind_int64(s, 2, static_cast<int64_t>(TypeOf(value)));
    if (const auto* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int64(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_int64(s, 3, std::bit_cast<uint32_t>(*f));
    } else {
      const auto& str = std::get<std::string>(value);
      sqlite3_bind_text64(s, 3, str.data(), str.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }

  // Steps a prepared statement to its end and makes it ready for the next use; on
  // failure the connection's message is kept in lastError_ (a reset may replace it).
  bool Step(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    while (rc == SQLITE_ROW) rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);  // the bound keys and strings belong to the caller
    return rc == SQLITE_DONE;
  }

  fs::path file_;
  DbPtr db_;  // declared before the statements: they are finalized first
  StmtPtr select_, upsert_, delete_, wipe_, begin_, commit_, rollback_;
  std::map<std::string, StoreValue> entries_;
  std::vector<std::string> skipped_;
  std::string lastError_;
};

std::unique_ptr<Store> MemoryOnly() { return std::make_unique<Store>(); }

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file, Log& log) {
  const std::string unsaved = "; progress will not be saved this session";
  if (std::error_code ec = CreateFolders(file.parent_path())) {
    log.Error("store: cannot create folder " + Quoted(file.parent_path()) + " for " + Quoted(file) + " (" +
              ec.message() + ")" + unsaved);
    return MemoryOnly();
  }

  auto backend = std::make_unique<SqliteBackend>(file);
  OpenError error = backend->Open();
  if (error.failure == Failure::BadFile) {
    backend.reset();  // close the file before moving it
    std::error_code ec;
    std::optional<MovedAside> moved = MoveAside(file, ec);
    if (!moved) {
      log.Error("store: " + Quoted(file) + " is not a readable store (" + error.reason +
                ") and could not be moved aside (" + ec.message() + ")" + unsaved);
      return MemoryOnly();
    }
    log.Error("store: " + Quoted(file) + " is not a readable store (" + error.reason + "); moved it to " +
              Quoted(moved->newName) + " and started a fresh store" + moved->trouble);
    backend = std::make_unique<SqliteBackend>(file);
    error = backend->Open();
  }
  if (error.failure != Failure::None) {
    log.Error("store: cannot open " + Quoted(file) + " (" + error.reason + ")" + unsaved);
    return MemoryOnly();
  }
  for (const std::string& line : backend->SkippedRows()) log.Error(line);
  return std::make_unique<Store>(std::move(backend));
}

}  // namespace fw
