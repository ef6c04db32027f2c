/*
 * Keeps all values in memory and saves only what changed. The constructor takes the backend's
 * entries into values_, which answers every read from then on. Set, DeleteKey and DeleteAll update
 * values_ at once and record the same change in pending_, which Save passes to the backend as one
 * Commit.
 */
#include "engine/store/store.h"

namespace fw {

std::string_view StoreTypeName(StoreType type) {
  switch (type) {
    case StoreType::Int: return "int";
    case StoreType::Float: return "float";
    case StoreType::String: return "string";
  }
  return "?";
}

Store::Store(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
  if (backend_) {
    for (auto& [key, value] : backend_->LoadAll()) values_.emplace(key, std::move(value));
  }
}

Store::~Store() = default;

std::optional<StoreValue> Store::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int32_t Store::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A value of another type counts as missing: GetFloat on a stored int returns the default, with
  // no conversion.
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void Store::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void Store::SetFloat(std::string_view key, float value) { Set(key, value); }
void Store::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Store::Set(std::string_view key, StoreValue value) {
  std::string k(key);
  // A key is never in both deletions and upserts, so the last call before a save decides its fate.
  pending_.deletions.erase(k);
  pending_.upserts[k] = value;
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::move(k), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

bool Store::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  std::string k(key);
  values_.erase(it);
  pending_.upserts.erase(k);
  pending_.deletions.insert(std::move(k));
}

void Store::DeleteAll() {
  values_.clear();
  // Earlier changes are dropped because the wipe covers them. Later Sets land beside the wipe
  // flag, and the backend must wipe first: DeleteAll then SetInt("a", 1) saves just "a".
  pending_ = StoreChanges{};
  pending_.wipe = true;
}

bool Store::Save() {
  if (pending_.Empty()) return true;
  // Without a backend the changes are simply cleared and Save returns true.
  if (backend_ && !backend_->Commit(pending_)) return false;  // keep the changes for the next try
  pending_ = StoreChanges{};
  return true;
}

}  // namespace fw
