// A store file as the game finds it on disk: any bytes, opened with the SQLite store
// (header check, schema check, every row read), then one value written and saved
// into whatever was kept. The seeds are real store files with good and bad rows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace {

// This process's own folder, there only while an input runs.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder =
      // In memory where there is a RAM disk: the store syncs every save.
      (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path()) /
      ("fareway-store-fuzz-" + std::to_string(getpid()));
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fw::Log log;  // no sinks: the store's lines go nowhere
  const std::filesystem::path file = Folder() / "store.db";
  std::filesystem::create_directories(Folder());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    std::unique_ptr<fw::Store> store = fw::OpenSqliteStore(file, log);
    size_t seen = 0;
    for (const auto& [key, value] : store->Entries()) seen += key.size() + value.index();
    store->SetInt("fuzz", static_cast<int32_t>(seen));
    store->DeleteKey(store->Entries().empty() ? "none" : store->Entries().begin()->first);
    (void)store->Save();
  }
  std::filesystem::remove_all(Folder());
  return 0;
}
