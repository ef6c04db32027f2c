/*
 * Turns a bundle's location and version into a folder that the runtime's resources are looked up
 * in. Load joins a transfer already under way, mounts a whole cached folder, or goes through
 * Fetch, Unpack and Mount. Finish ends a transfer, failed or not, by posting the answers. loads_
 * holds the transfer from Load until that posted turn, and the steps between find it by key, so
 * they need its entry to exist.
 */
#include "engine/bundle/bundles.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/net/download_cache.h"
#include "engine/net/downloader.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"

namespace fw {

namespace fs = std::filesystem;

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool IsWebAddress(std::string_view location) {
  return StartsWithNoCase(location, "http://") || StartsWithNoCase(location, "https://");
}

// The whole of a regular file of at most maxBytes, or why not.
std::string ReadArchiveFile(const fs::path& file, size_t maxBytes, std::vector<uint8_t>& out) {
  std::error_code ec;
  const auto status = fs::status(file, ec);
  if (!fs::exists(status)) return fmt::format("no bundle file at {}", file.string());
  if (!fs::is_regular_file(status)) return fmt::format("the bundle location is not a regular file: {}", file.string());
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) return fmt::format("the bundle file cannot be read: {}", file.string());
  // The size is checked before the buffer is made, so an oversized file is refused without taking
  // memory for it.
  if (size > maxBytes) return fmt::format("bundle file larger than {} bytes: {}", maxBytes, file.string());
  std::ifstream in(file, std::ios::binary);
  out.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!in || static_cast<size_t>(in.gcount()) != out.size())
    return fmt::format("the bundle file cannot be read: {}", file.string());
  return "";
}

std::string WriteFile(const fs::path& file, std::span<const uint8_t> data) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Closing flushes the buffer, so a full disk shows in the stream state tested next. A folder
  // that could not be made shows there too, because the open fails.
  out.close();
  if (!out) return fmt::format("cannot write {}", file.string());
  return "";
}

}  // namespace

Bundles::Bundles(Runtime& runtime) : runtime_(runtime) {
  // Made first, so it goes last: no download answer outlives this service.
  runtime_.Get<Downloader>();
}

std::string Bundles::KeyOf(const std::string& location, uint32_t version) {
  return fmt::format("{}-v{}", DownloadCache::KeyOf(location), version);
}

bool Bundles::IsMounted(const std::string& location, uint32_t version) const {
  return mounted_.contains(KeyOf(location, version));
}

void Bundles::Load(const std::string& location, uint32_t version, ObjectId owner, Done done) {
  // A dead owner could not be answered, so no load is started for it.
  if (!owner.IsNull() && !FindObject(owner)) return;
  const std::string key = KeyOf(location, version);
  if (mounted_.contains(key)) {
    runtime_.Post([owner, done = std::move(done)] {
      if ((owner.IsNull() || FindObject(owner)) && done) done("");
    });
    return;
  }
  auto [it, fresh] = loads_.try_emplace(key);
  it->second.waiters.push_back({owner, std::move(done)});
  if (!fresh) return;  // on its way already: answered with that load
  it->second.location = location;
  it->second.version = version;

  if (!CacheReady()) {
    Finish(key, fmt::format("Bundle {}: there is no bundle cache folder", location));
    return;
  }
  const fs::path folder = cacheDir_ / key;
  std::error_code ec;
  // A missing folder also counts as not whole; the exists test below tells it from a damaged one,
  // which is cleared before fetching.
  if (FolderIsWhole(folder, it->second)) {
    Mount(key, folder);
    Finish(key, "");
    return;
  }
  if (fs::exists(folder, ec)) {
    runtime_.GetLog().Info(fmt::format("Bundle {}: the cached copy is incomplete; fetching it again", location));
    fs::remove_all(folder, ec);
  }
  Fetch(key);
}

void Bundles::Fetch(const std::string& key) {
  const Transfer& load = loads_.at(key);
  if (IsWebAddress(load.location)) {
    Runtime* rt = &runtime_;
    // The download gets a null owner because several waiters may share it; Finish checks each
    // waiter's owner instead.
    runtime_.Get<Downloader>().Get(load.location, ObjectId{}, limits_.maxArchiveBytes, limits_.downloadTimeoutSeconds,
                                   [rt, key](DownloadResult result) {
                                     // The service and the transfer are looked up afresh, as
                                     // either may be gone when the answer comes.
                                     Bundles* self = rt->Find<Bundles>();
                                     if (!self || !self->loads_.contains(key)) return;
                                     if (!result.Ok()) {
                                       self->Finish(key, "Bundle download failed: " + result.error);
                                       return;
                                     }
                                     self->Unpack(key, result.body, result.fromCache);
                                   });
    return;
  }
  std::string_view path = load.location;
  if (StartsWithNoCase(path, "file://")) path.remove_prefix(7);
  std::vector<uint8_t> archive;
  if (std::string why = ReadArchiveFile(fs::path(path), limits_.maxArchiveBytes, archive); !why.empty()) {
    Finish(key, "Bundle refused: " + why);
    return;
  }
  Unpack(key, archive, false);
}

void Bundles::Unpack(const std::string& key, const std::vector<uint8_t>& archive, bool fromDownloadCache) {
  Transfer& load = loads_.at(key);
  std::error_code ec;
  const fs::path folder = cacheDir_ / key;
  // The process id and the counter keep unpackings of one key apart, between processes and within
  // this one. The folder sits inside the cache folder so that the later rename normally stays on
  // one file system.
  const fs::path temporary = cacheDir_ / fmt::format(".unpack-{}-{}-{}", key, ::getpid(), ++unpacks_);
  fs::remove_all(temporary, ec);
  fs::create_directories(temporary, ec);
  if (ec) {
    Finish(key, fmt::format("Bundle {}: cannot make the folder {}", load.location, temporary.string()));
    return;
  }
  nlohmann::json files = nlohmann::json::object();
  std::string why = ReadZip(archive, limits_.zip, [&](const std::string& name, std::span<const uint8_t> data) {
    files[name] = data.size();
    return WriteFile(temporary / name, data);
  });
  if (why.empty()) {
    // A name that is no UTF-8 is written replaced: that list never matches, and the
    // bundle is only fetched again next time.
    const std::string list = nlohmann::json{{"location", load.location}, {"version", load.version}, {"files", files}}
                                 .dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The list is written last and only if the files went well; its own failure takes the same
    // path as theirs.
    why = WriteFile(temporary / kFileList, std::span(reinterpret_cast<const uint8_t*>(list.data()), list.size()));
  }
  if (!why.empty()) {
    fs::remove_all(temporary, ec);
    const fs::path& downloads = runtime_.Get<Downloader>().CacheDir();
    // refetched lives in the transfer, so the next Unpack sees it and a second failure is final. A
    // bundle read from a local file does not retry, as Fetch passes false for it.
    if (fromDownloadCache && !load.refetched && !downloads.empty()) {
      // The copy kept by the download cache went bad: once more from the network.
      load.refetched = true;
      // This has to come before Fetch, which could otherwise be given the same damaged copy again.
      fs::remove(DownloadCache(downloads).FileFor(load.location), ec);
      runtime_.GetLog().Info(fmt::format("Bundle {}: the downloaded copy is damaged ({}); fetching it again",
                                         load.location, why));
      Fetch(key);
      return;
    }
    Finish(key, fmt::format("Bundle {} refused: {}", load.location, why));
    return;
  }
  fs::rename(temporary, folder, ec);
  if (ec) {
    // Someone else put a whole copy there meanwhile: keep it. Anything else there goes.
    if (!FolderIsWhole(folder, load)) {
      fs::remove_all(folder, ec);
      fs::rename(temporary, folder, ec);
    }
    std::error_code ignored;
    fs::remove_all(temporary, ignored);
    if (ec) {
      Finish(key, fmt::format("Bundle {}: cannot put it in place at {}", load.location, folder.string()));
      return;
    }
  }
  // The unpacked folder is the cache now; the archive would only take the space twice.
  if (const fs::path& downloads = runtime_.Get<Downloader>().CacheDir(); !downloads.empty())
    fs::remove(DownloadCache(downloads).FileFor(load.location), ec);
  // Mount comes first so that the resources are in place when a waiter hears of success.
  Mount(key, folder);
  Finish(key, "");
}

// Judges a cached folder by its list: location and version must match, and each listed file must
// exist with the listed size. Contents are not compared, and files absent from the list go
// unnoticed.
bool Bundles::FolderIsWhole(const fs::path& folder, const Transfer& load) const {
  std::error_code ec;
  const fs::path listFile = folder / kFileList;
  if (!fs::is_regular_file(listFile, ec)) return false;
  const uintmax_t size = fs::file_size(listFile, ec);
  // The list is read whole into memory, so one above 16 MiB (16 << 20 = 16,777,216 bytes) counts
  // as damaged.
  if (ec || size > (16u << 20)) return false;
  std::ifstream in(listFile, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (!in) return false;
  Log quiet;  // a damaged list is not news: the bundle is fetched again
  const auto list = ParseJson(text, kFileList, quiet);
  if (!list || !list->is_object()) return false;
  const auto location = list->find("location");
  const auto version = list->find("version");
  const auto files = list->find("files");
  if (location == list->end() || *location != load.location || version == list->end() || *version != load.version ||
      files == list->end() || !files->is_object())
    return false;
  for (const auto& [name, bytes] : files->items()) {
    // The name is checked before it is joined to the folder. A size such as -1 or 2.5 is no
    // unsigned number and fails here, before get would convert it.
    if (!ZipNameProblem(name).empty() || !bytes.is_number_unsigned()) return false;
    const fs::path file = folder / name;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != bytes.get<uintmax_t>() || ec) return false;
  }
  return true;
}

void Bundles::Mount(const std::string& key, const fs::path& folder) {
  Resources& resources = runtime_.GetResources();
  // Copied before AddFolder, so the bundle's files are compared with the earlier folders and not
  // with themselves.
  const std::vector<fs::path> before = resources.Folders();
  const std::string& location = loads_.at(key).location;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().filename() == kFileList) continue;
    const fs::path relative = it->path().lexically_relative(folder);
    for (const fs::path& other : before) {
      std::error_code missing;
      if (!fs::exists(other / relative, missing)) continue;
      runtime_.GetLog().Error(fmt::format("Bundle {}: {} is already a resource; the one there stays", location,
                                          relative.generic_string()));
      break;
    }
  }
  resources.AddFolder(folder);
  mounted_.insert(key);
}

void Bundles::Finish(const std::string& key, std::string error) {
  Runtime* rt = &runtime_;
  // The entry stays in loads_ until the posted turn, so a Load that arrives after a failure but
  // before that turn joins these waiters and gets the same error.
  runtime_.Post([rt, key, error = std::move(error)] {
    Bundles* self = rt->Find<Bundles>();
    if (!self) return;
    auto it = self->loads_.find(key);
    if (it == self->loads_.end()) return;
    std::vector<Waiter> waiters = std::move(it->second.waiters);
    // The entry goes before the callbacks run, so a callback may call Load for the same key and
    // start a fresh transfer.
    self->loads_.erase(it);
    // Owners are checked one by one, as a callback may destroy the owner of a later waiter.
    for (Waiter& w : waiters)
      if ((w.owner.IsNull() || FindObject(w.owner)) && w.done) w.done(error);
  });
}

}  // namespace fw
