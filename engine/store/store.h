// The persisted key-value store: int, float and string values by key.
//
// Set/Delete change the values in memory; Save writes every change since the last
// save to the backend in one transaction. Reading a key that holds another type
// gives the default, as if the key were absent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace fw {

class Log;

enum class StoreType { Int, Float, String };
using StoreValue = std::variant<int32_t, float, std::string>;  // index = StoreType

inline StoreType TypeOf(const StoreValue& v) { return static_cast<StoreType>(v.index()); }
std::string_view StoreTypeName(StoreType type);  // "int", "float", "string"

// The changes one Save hands to the backend.
struct StoreChanges {
  bool wipe = false;                              // DeleteAll before the rest
  std::map<std::string, StoreValue> upserts;      // final value of each changed key
  std::set<std::string> deletions;                // keys deleted (and not set again)
  bool Empty() const { return !wipe && upserts.empty() && deletions.empty(); }
};

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  // Every stored entry, read once when the store opens.
  virtual std::map<std::string, StoreValue> LoadAll() = 0;
  // Makes the changes durable, all or nothing. False on failure, with one error line
  // in the current runtime's log (stderr when there is none).
  virtual bool Commit(const StoreChanges& changes) = 0;
};

class Store {
 public:
  // No backend: values live in memory only (unit tests, the in-memory store).
  explicit Store(std::unique_ptr<StoreBackend> backend = nullptr);
  ~Store();

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  std::optional<StoreValue> Get(std::string_view key) const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void Set(std::string_view key, StoreValue value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the pending changes; true when they are durable (or there were none). A
  // failed save keeps them, and the next save that succeeds writes them all.
  bool Save();
  bool HasUnsavedChanges() const { return !pending_.Empty(); }

  const std::map<std::string, StoreValue, std::less<>>& Entries() const { return values_; }

 private:
  std::unique_ptr<StoreBackend> backend_;
  std::map<std::string, StoreValue, std::less<>> values_;
  StoreChanges pending_;
};

// A store kept in an SQLite file (WAL journal, full sync, one transaction per save).
// A file that opens but is not our database is renamed aside with an error in the log
// and a fresh store is used; a file or folder that cannot be opened or written is left
// alone and the values live in memory only, said once in the log. `log` hears what
// opening finds and is not kept. Never returns null.
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file, Log& log);

}  // namespace fw
