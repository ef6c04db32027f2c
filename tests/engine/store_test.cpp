// The persisted store over a real SQLite file: what a player's save goes through.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"

namespace fs = std::filesystem;
using fw::Store;
using fw::StoreValue;

namespace {

std::string ReadBytes(const fs::path& path) {
  // A file that is missing or cannot be opened reads as an empty string rather than failing, so
  // callers may ask for a log that does not exist.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Built by appending: `"\"" + s + "\""` trips a false -Wrestrict in GCC 12 at -O3.
std::string Quoted(std::string_view text) {
  // The closing quote matters when searching error lines: "…/save.db" in quotes does not match the
  // longer path "…/save.db.corrupt-1".
  std::string quoted;
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // Truncating drops the old content, so writing back the first half of a file really leaves it
  // half as long.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file behind the store's back, as another tool (or a bug) would.
// With keepLog the write-ahead log is left beside the file, as after a crash.
void RawSql(const fs::path& file, const std::string& sql, bool keepLog = false) {
  // A failed ASSERT returns only from this function; the calling test goes on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // SQLite normally copies the log into the main file and deletes it when the last connection
  // closes. This setting skips that step.
  if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free releases the text. The result is asserted only after the close,
  // because a failed ASSERT returns at once and would leave the connection open.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The system's SQLite file layer with a switch that makes every write fail as a full
// disk does. While it lives it is the default, so the store opens its files through it.
class FullDiskSwitch {
 public:
  // Starts from a copy of the default layer and replaces only its name, file size, data pointer
  // and open function; the other calls go straight to the system's code. It must be constructed
  // before the store opens its files, because a connection keeps the layer it was opened with.
  FullDiskSwitch() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "fareway-full-disk-test";
    // SQLite allocates this many bytes per open file. The block holds a ShimFile followed directly
    // by the real layer's own file structure.
    vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    // SQLite keeps the address of vfs_, so this object must not move or be copied while it is
    // registered.
    sqlite3_vfs_register(&vfs_, /*makeDflt=*/1);
  }
  // Connections opened through this layer must be closed by now, since their files still point to
  // this object.
  ~FullDiskSwitch() { sqlite3_vfs_unregister(&vfs_); }
  FullDiskSwitch(const FullDiskSwitch&) = delete;
  FullDiskSwitch& operator=(const FullDiskSwitch&) = delete;

  // Takes effect at once for files already open, because Write looks at the flag on each call.
  void SetFull(bool full) { full_ = full; }

 private:
  // The part SQLite handles as its sqlite3_file, extended with the way to the real file and to the
  // switch.
  struct ShimFile {
    sqlite3_file file;  // first, as SQLite sees it
    sqlite3_file* real;
    FullDiskSwitch* owner;
  };

  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
  // Atomic, so a write on another thread may read it while the test changes it.
  std::atomic<bool> full_{false};

  // The cast works because file is the first member, so both pointers have the same address.
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }
  static const sqlite3_io_methods* Of(sqlite3_file* f) { return Real(f)->pMethods; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<FullDiskSwitch*>(vfs->pAppData);
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose after an open only if pMethods is set, so it starts as null and a failed
    // open leaves nothing to close.
    shim->file.pMethods = nullptr;
    // The address just past the shim, inside the space that szOsFile reserved.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->owner = self;
    int rc = self->base_->xOpen(self->base_, name, shim->real, flags, outFlags);
    // Depends on the real file's table and not on rc: a real open may fail and still set its
    // methods, and then SQLite must be able to close it through the shim.
    if (shim->real->pMethods) shim->file.pMethods = &kMethods;
    return rc;
  }

  static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    // Refused before the real file is touched, so what is already on disk stays as it was. Reads,
    // locks and syncs still pass through.
    if (reinterpret_cast<ShimFile*>(f)->owner->full_) return SQLITE_FULL;
    return Of(f)->xWrite(Real(f), p, n, at);
  }

  // The entries are matched by position, so their order must follow sqlite3_io_methods. Version 3
  // of that table includes the shared-memory calls, which the write-ahead log uses, and the two
  // fetch calls. Apart from Write, an entry only forwards to the real file.
  static constexpr sqlite3_io_methods kMethods = {
      3,
      [](sqlite3_file* f) { return Of(f)->xClose(Real(f)); },
      [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Of(f)->xRead(Real(f), p, n, at); },
      &Write,
      [](sqlite3_file* f, sqlite3_int64 size) { return Of(f)->xTruncate(Real(f), size); },
      [](sqlite3_file* f, int flags) { return Of(f)->xSync(Real(f), flags); },
      [](sqlite3_file* f, sqlite3_int64* size) { return Of(f)->xFileSize(Real(f), size); },
      [](sqlite3_file* f, int level) { return Of(f)->xLock(Real(f), level); },
      [](sqlite3_file* f, int level) { return Of(f)->xUnlock(Real(f), level); },
      [](sqlite3_file* f, int* out) { return Of(f)->xCheckReservedLock(Real(f), out); },
      [](sqlite3_file* f, int op, void* arg) { return Of(f)->xFileControl(Real(f), op, arg); },
      [](sqlite3_file* f) { return Of(f)->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Of(f)->xDeviceCharacteristics(Real(f)); },
      [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Of(f)->xShmMap(Real(f), region, size, extend, out);
      },
      [](sqlite3_file* f, int offset, int n, int flags) { return Of(f)->xShmLock(Real(f), offset, n, flags); },
      [](sqlite3_file* f) { Of(f)->xShmBarrier(Real(f)); },
      [](sqlite3_file* f, int deleteFlag) { return Of(f)->xShmUnmap(Real(f), deleteFlag); },
      [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Of(f)->xFetch(Real(f), at, n, out); },
      [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Of(f)->xUnfetch(Real(f), at, p); },
  };
};

// Runs `body` in a child process that, when this one is root, has given up root's
// right to read and write any file; hands back the error lines it logged, or fails the
// test when the child could not drop the right or `body` returned false.
std::vector<std::string> ErrorsOfAnUnprivilegedRun(const std::function<bool(fw::Log&)>& body) {
  // The child's memory is separate, so its log and its test failures would not reach this process.
  // The error lines come back through this pipe and success through the exit status.
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    constexpr uid_t kNobody = 65534;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. When it does not start as root, the first test is false and the rest is skipped.
    // Status 3 means that the right could not be dropped.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    fw::Log log;
    auto sink = std::make_shared<fw::MemoryLogSink>();
    log.AddSink(sink);
    const bool ok = body(log);
    std::string lines;
    // The line break ends a record for the parent, so a message that held one itself would arrive
    // as two errors.
    for (const auto& line : sink->Lines())
      if (line.level == fw::LogLevel::Error) lines += line.text + "\n";
    ssize_t written = write(pipeEnds[1], lines.data(), lines.size());
    // Leaves at once without running destructors or exit handlers, so the child neither reaches
    // the fixture's TearDown nor goes on with the remaining tests. A short write counts as failure
    // too.
    _exit(ok && written == static_cast<ssize_t>(lines.size()) ? 0 : 1);
  }
  // While the parent holds this end open, read never reports the end of the data and the loop
  // below would hang.
  close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  // Drains the pipe before waiting. A child with more output than the pipe holds blocks in write
  // until someone reads, so calling waitpid first could wait for ever.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed, status " << status;
  std::vector<std::string> errors;
  // Cuts at the line breaks and drops them: "a\nb\n" gives "a" and "b".
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    errors.push_back(text.substr(start, end - start));
  return errors;
}

// Gives each test a fresh folder, a runtime whose log is captured, and the path file_ that Open
// uses. Opening again after a store is destroyed shows what reached the disk.
class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the XXXXXX, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "fareway-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "save.db";
    log_.AddSink(sink_);
  }

  void TearDown() override {
    std::error_code ec;
    // A test may have taken away write access to the folder, and its contents could then not be
    // deleted. The error_code overloads keep cleanup from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  // Reads file_ at the time of the call, so a test can point it elsewhere first.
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
  fw::Runtime runtime_;  // a failed save tells the current runtime's log
  // Refers into runtime_, which must therefore be declared before it.
  fw::Log& log_ = runtime_.GetLog();
  std::shared_ptr<fw::MemoryLogSink> sink_ = std::make_shared<fw::MemoryLogSink>();
};

// Equality alone is not enough for floats: NaN differs from itself, and -0.0 equals 0.0. Comparing
// the bits accepts the first and tells the second apart.
bool SameBits(const StoreValue& a, const StoreValue& b) {
  // Different types never match, so 1.0f and int 1 are unequal here. It also ensures that b holds
  // a float when std::get reads it below.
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
    // This store is destroyed at the end of the block, so the one opened next has only the file to
    // read from.
    auto store = Open();
    for (const auto& [key, value] : cases) store->Set(key, value);
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  // Catches keys that were merged or lost on the way, including the empty key.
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
  // The stored int 5 is not converted to 5.0; asking for another type acts as if the key were
  // absent and gives the caller's default.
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
    // The first save already put b and c in the file, so the second must remove one row and
    // replace another, not just add new ones.
    store->DeleteKey("b");
    store->SetInt("c", 30);
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c"), 30);
    // Wiping and setting a key before the same save: the wipe must reach the old rows but not take
    // d with it.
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
    // A changed value, a new key and a deletion, none of them saved. Destroying the store does not
    // save them, so the file keeps its earlier state.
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
  // Neither of the two folders exists yet, and one has a space in its name.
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
    // 400 values of 100 characters are at least 40000 bytes, so cutting the file in half loses
    // whole pages and not just spare room.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
    store->Save();
  }
  // Read after the block has closed the store, when the main file alone holds the data.
  return ReadBytes(file);
}

// A way to produce a file the store must refuse. make is a plain function pointer, so its lambdas
// cannot capture anything.
struct BadFileCase {
  const char* name;
  void (*make)(const fs::path& file, fw::Log& log);
};

// The cases differ in how far a reader gets: no database at all, a database cut short, a sound one
// that belongs to another program, and one with the store's marker but no table. The cut at 60
// bytes falls inside SQLite's 100-byte header. The garbage bytes come from a formula, so they are
// the same in each run.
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

// GoogleTest finds this overload by the argument's type and prints the name instead of the
// struct's raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadStoreFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadStoreFileTest, IsMovedAsideUntouchedAndAFreshStoreIsUsed) {
  fw::Log quiet;  // making the file is not what is tested
  GetParam().make(file_, quiet);
  // Both files are read before Open, as the comparison needs their content from before the store
  // touched them.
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
  // Compared with == inside EXPECT_TRUE, so a mismatch does not print the binary content.
  EXPECT_TRUE(ReadBytes(aside) == original) << "the file set aside was changed";
  if (hasLog) {
    EXPECT_TRUE(ReadBytes(dir_ / "save.db.corrupt-1-wal") == originalLog) << "its log was not kept";
  }
  auto errors = Errors();
  // One line for the whole event, naming both the original path and the place the file was moved
  // to.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(Quoted(file_.string())), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(Quoted(aside.string())), std::string::npos) << errors[0];

  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 42);
  // The replacement is a valid store, so opening it again moves nothing and adds no error to the
  // first one.
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(ReadBytes(aside) == original) << "the file set aside was changed";
}

INSTANTIATE_TEST_SUITE_P(Files, BadStoreFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) {
                           std::string name;
                           // Test names may not hold spaces or quotes: "another program's
                           // database" becomes "another_program_s_database". The cast is needed
                           // because isalnum is undefined for negative char values.
                           for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(SqliteStoreTest, MovingAsideNeverOverwritesEarlierCopies) {
  // Number 1 is taken by a file and number 2 only by a log, so the next free number is 3. Using 2
  // would place the file beside a log that belongs to other data.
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
  // The closing quote in the search text rules out a longer number such as 30.
  EXPECT_NE(Errors()[0].find("save.db.corrupt-3\""), std::string::npos) << Errors()[0];
}

// The file is the player's even when this session may not read it: it stays where it
// is, untouched, and the game runs on values in memory.
TEST_F(SqliteStoreTest, UnreadableFileIsLeftAloneAndTheGameRunsWithoutSaving) {
  WriteBytes(file_, "locked away");
  fs::permissions(file_, fs::perms::none);
  // With the folder open to everyone, the child could rename the file. That it stays in place is
  // thus the store's choice and not the effect of missing rights.
  fs::permissions(dir_, fs::perms::all);  // only the file is out of reach
  // Needs the child process because root can read a file whatever its permissions say.
  auto errors = ErrorsOfAnUnprivilegedRun([this](fw::Log& log) {
    auto store = fw::OpenSqliteStore(file_, log);
    store->SetInt("coins", 3);
    // Save returns true here although nothing goes to disk: the store in memory has no file to
    // fail on.
    return store->Entries().size() == 1 && store->Save() && store->GetInt("coins") == 3;
  });
  // Gives the parent its read access back for the check below.
  fs::permissions(file_, fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(ReadBytes(file_), "locked away");
  EXPECT_FALSE(fs::exists(dir_ / "save.db.corrupt-1"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(Quoted(file_.string())), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("progress will not be saved"), std::string::npos) << errors[0];
}

TEST_F(SqliteStoreTest, FallsBackToMemoryWhenTheFileCannotBeCreated) {
  struct Case {
    const char* name;
    fs::path file;
  };
  WriteBytes(dir_ / "plain-file", "not a folder");
  fs::create_directory(dir_ / "a-folder");
  // The first path needs a folder where a plain file stands; the second is itself a folder.
  // Neither can be opened as a file.
  const Case cases[] = {
      {"folder is a file", dir_ / "plain-file" / "save.db"},
      {"path is a folder", dir_ / "a-folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's error, so the count of one holds for each case.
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
  // The failed attempt left no files behind in the folder.
  EXPECT_TRUE(fs::is_empty(dir_ / "a-folder"));
}

TEST_F(SqliteStoreTest, FallsBackToMemoryInAReadOnlyFolder) {
  // Reading and entering stay allowed but writing does not. The rights for others matter when the
  // tests run as root, since the child then acts as a different user from the folder's owner.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  auto errors = ErrorsOfAnUnprivilegedRun([this](fw::Log& log) {
    auto store = fw::OpenSqliteStore(file_, log);
    store->SetInt("coins", 3);
    return store->Save() && store->GetInt("coins") == 3;
  });
  EXPECT_TRUE(fs::is_empty(dir_));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(Quoted(file_.string())), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("progress will not be saved"), std::string::npos) << errors[0];
}

TEST_F(SqliteStoreTest, RowsWithUnknownTypesAreSkippedByName) {
  {
    auto store = Open();
    store->SetInt("good", 1);
    ASSERT_TRUE(store->Save());
  }
  // The columns are key, type code and value; the rows below use 0 for int, 1 for float and 2 for
  // string. 4294967296 is 2^32, which would turn into 0 if it were simply cut to 32 bits, and -1
  // lies outside the unsigned 32-bit range of a float's bits.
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
    // A bad row must give exactly one line with its own key, so neither a missing line nor a
    // repeated one passes.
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
    // The wipe belongs to the same save as the inserts, so when the save fails it has to be undone
    // too.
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

    // A second store on the same file sees only what was committed: still the one row from before,
    // without "a" and with "kept".
    auto onDisk = fw::OpenSqliteStore(file_, log_);
    EXPECT_EQ(onDisk->Entries().size(), 1u);
    EXPECT_EQ(onDisk->GetInt("kept"), 1);

    // Once the fault is gone the same changes go through.
    RawSql(file_, "DROP TRIGGER refuse;");
    // Nothing is set again before this call; the store still holds the pending changes, including
    // the wipe that removes "kept".
    EXPECT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("kept"));
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_EQ(store->GetInt("refused"), 2);
  EXPECT_EQ(store->GetInt("z"), 3);
}

// A full disk fails the save, not the game: the values stay, and once there is room
// again the next save writes every change made meanwhile.
TEST_F(SqliteStoreTest, ASaveOnAFullDiskFailsAndTheNextSaveWritesEverything) {
  // Declared before the stores, so it is the default layer when they open and outlives both of
  // them.
  FullDiskSwitch disk;
  {
    auto store = Open();
    store->SetInt("kept", 1);
    store->SetString("gone", "soon");
    ASSERT_TRUE(store->Save());

    disk.SetFull(true);
    store->SetInt("coins", 10);
    store->DeleteKey("gone");
    EXPECT_FALSE(store->Save());
    // Replaces the 10 that was never written, so the later successful save must store 20.
    store->SetInt("coins", 20);  // the game plays on and saves again, still without room
    store->SetString("car", "taxi");
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->GetInt("coins"), 20);
    EXPECT_TRUE(store->HasUnsavedChanges());
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u) << "one line per failed save";
    EXPECT_NE(errors[0].find(Quoted(file_.string())), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("full"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("next save"), std::string::npos) << errors[0];

    disk.SetFull(false);
    // This one save carries the changes from both failed attempts: the new coins and car, and the
    // removal of "gone".
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_EQ(store->GetInt("coins"), 20);
  EXPECT_EQ(store->GetString("car"), "taxi");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(Errors().size(), 2u);
}

// Another program holding the write lock: the save waits a moment for it, then fails
// with one line and keeps its values for the next save.
TEST_F(SqliteStoreTest, ALockedFileWaitsBrieflyThenFailsTheSaveWithoutLosingIt) {
  auto store = Open();
  store->SetInt("coins", 1);
  ASSERT_TRUE(store->Save());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // Takes the write lock immediately, without having to change a row first.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("coins", 2);
  EXPECT_FALSE(store->Save());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("locked"), std::string::npos) << Errors()[0];

  // A lock let go while the save still waits costs nothing.
  std::thread holder([other] {
    // The release comes after 50 ms, which must stay shorter than the time a save is willing to
    // wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  store->SetInt("coins", 3);
  const bool saved = store->Save();
  // Joined before the connection is closed, as the thread still uses it, and before the checks. A
  // std::thread destroyed while joinable ends the program.
  holder.join();
  sqlite3_close(other);
  EXPECT_TRUE(saved);
  // Still only the error from the first save; a wait that ends well logs nothing.
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Open()->GetInt("coins"), 3);
}

TEST_F(SqliteStoreTest, ASavedValueSurvivesTheProcessBeingKilled) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    fw::Log log;
    // Opened after the fork, in the child alone, because an SQLite connection must not be carried
    // from one process into another.
    auto store = fw::OpenSqliteStore(file_, log);
    store->SetInt("coins", 250);
    store->SetString("car", "taxi");
    bool saved = store->Save();
    store->SetInt("coins", 999);  // never saved
    // SIGKILL cannot be caught, so no destructor runs and the database is not closed.
    if (saved) kill(getpid(), SIGKILL);
    // Reached only when the save failed. The parent then sees a normal exit instead of a signal
    // and stops the test.
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child's save failed";
  // The child never closed the file, so the save is still only in the write-ahead log.
  EXPECT_TRUE(fs::exists(dir_ / "save.db-wal"));

  auto store = Open();
  // Opening the file recovers the committed 250 from the log; the later 999 existed only in the
  // killed process.
  EXPECT_EQ(store->GetInt("coins"), 250);
  EXPECT_EQ(store->GetString("car"), "taxi");
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
