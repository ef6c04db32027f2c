// Content bundles: zip archives of resources (scenes, prefabs, pictures, sounds)
// that the game mounts beside its own, so a bundle's scene opens by name like a
// built-in one.
//
//   Runtime::Current().Get<Bundles>().Load("https://cdn.example/props.zip", 1, Ref<Loader>(this),
//       [](const std::string& error) { if (error.empty()) LoadScene("PropsScene"); });
//
// A location is an http(s) address (fetched by the Downloader) or a file path
// (optionally "file://..."): a regular file under the same size cap. The archive is
// unpacked into the cache folder under a name made of the location and the version,
// first into a temporary folder that is renamed into place once whole, with a list
// of its files beside them; a later launch mounts that folder without asking the
// network. A cached folder whose list does not match its files is dropped and the
// bundle fetched again; so is an archive from the download cache that does not
// unpack (once).
//
// Mounted folders are looked in after the game's own, so a bundle never replaces a
// built-in resource: a file that is already there is an error line and the first one
// stays. Bundles stay mounted until the runtime ends; loading one again, or while it
// is on its way, answers with that same load.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/bundle/zip_reader.h"
#include "engine/core/object.h"
#include "engine/core/service.h"

namespace fw {

class Runtime;

struct BundleLimits {
  size_t maxArchiveBytes = size_t{64} << 20;  // download or file
  double downloadTimeoutSeconds = 60;
  ZipLimits zip;
};

class Bundles final : public Service {
 public:
  using Done = std::function<void(const std::string& error)>;  // "" on success

  explicit Bundles(Runtime& runtime);

  // The front end points this at the data folder's "bundles"; empty: not ready, and
  // every load fails.
  void SetCacheDir(std::filesystem::path dir) { cacheDir_ = std::move(dir); }
  const std::filesystem::path& CacheDir() const { return cacheDir_; }
  bool CacheReady() const { return !cacheDir_.empty(); }
  void SetLimits(const BundleLimits& limits) { limits_ = limits; }

  // Main thread only. done runs on the main thread, never inside Load, and only
  // while owner is alive (a null owner: always). The error names the location.
  void Load(const std::string& location, uint32_t version, ObjectId owner, Done done);
  template <class T>
  void Load(const std::string& location, uint32_t version, const Ref<T>& owner, Done done) {
    Load(location, version, owner.Id(), std::move(done));
  }

  bool IsMounted(const std::string& location, uint32_t version) const;
  size_t Pending() const { return loads_.size(); }

  // The cache folder's name for a location and version (stable across builds).
  static std::string KeyOf(const std::string& location, uint32_t version);
  static constexpr const char* kFileList = ".bundle-files.json";

 private:
  struct Waiter {
    ObjectId owner;
    Done done;
  };
  struct Transfer {
    std::string location;
    uint32_t version = 0;
    std::vector<Waiter> waiters;
    bool refetched = false;
  };

  void Fetch(const std::string& key);
  void Unpack(const std::string& key, const std::vector<uint8_t>& archive, bool fromDownloadCache);
  bool FolderIsWhole(const std::filesystem::path& folder, const Transfer& load) const;
  void Mount(const std::string& key, const std::filesystem::path& folder);
  void Finish(const std::string& key, std::string error);  // answers on a later turn

  Runtime& runtime_;
  std::filesystem::path cacheDir_;
  BundleLimits limits_;
  std::map<std::string, Transfer> loads_;  // by key
  std::set<std::string> mounted_;
  uint64_t unpacks_ = 0;
};

}  // namespace fw
