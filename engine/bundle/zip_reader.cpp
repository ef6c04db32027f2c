/*
 * Unpacks a zip archive held in memory and hands its files one at a time to a callback. The work
 * takes two passes over one open archive: the first checks the entry count, names, links, repeats
 * and claimed sizes, and the second decompresses the files the first one listed. Errors travel as
 * text, with the empty string for success, and the first error ends the call. If the second pass
 * fails, earlier files may already have reached the sink, so a caller that needs all or nothing
 * must undo them itself.
 */
#include "engine/bundle/zip_reader.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace fw {

namespace {

struct ArchiveCloser {
  // Closes without writing anything back, and releases the source that the archive took over when
  // it opened.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

// The text is copied first, because libzip's message belongs to the error and goes with
// zip_error_fini. The caller must not use the error afterwards.
std::string ArchiveError(zip_error_t& error) {
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

std::string Quoted(const std::string& name) {
  // Names come from outside: cut them short and keep control bytes out of the log.
  std::string shown;
  // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would
  // turn into '?'.
  for (char c : name.substr(0, 200)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  if (name.size() > 200) shown += "...";
  return "'" + shown + "'";
}

bool IsLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  if (system != ZIP_OPSYS_UNIX) return false;
  // Unix archivers keep the file mode in the upper 16 bits. Attributes 0xA1FF0000 give mode
  // 0xA1FF, whose type bits 0xA000 mean a symbolic link.
  return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

}  // namespace

std::string ZipNameProblem(const std::string& name) {
  if (name.empty()) return "an empty name";
  if (name.find('\\') != std::string::npos) return "a backslash in the name";
  if (name.front() == '/') return "an absolute path";
  // Catches drive names such as "C:x", and with them any other name whose second character is a
  // colon.
  if (name.size() > 1 && name[1] == ':') return "an absolute path";
  size_t start = 0;
  // Compares whole steps, so "a/../b" is refused at its second step while "a..b" and "..." pass.
  // When no slash is left, min turns npos into the end of the name, so the last step is checked
  // too.
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    if (std::string_view(name).substr(start, end - start) == "..") return "a \"..\" step";
    start = end + 1;
  }
  return "";
}

std::string ReadZip(std::span<const uint8_t> bytes, const ZipLimits& limits, const ZipFileSink& sink) {
  if (bytes.empty()) return "not a zip archive: no bytes";  // libzip would take it for a new, empty one
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller: libzip reads straight from these bytes, so they must
  // stay alive until the archive is closed.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) return "not a zip archive: " + ArchiveError(error);
  ArchivePtr archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    // Ownership of the source passes to the archive only when opening succeeds, so here it is
    // still ours to free.
    zip_source_free(source);
    return "not a zip archive: " + ArchiveError(error);
  }
  zip_error_fini(&error);

  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0) return "not a zip archive: no entry list";
  if (static_cast<uint64_t>(count) > limits.maxEntries)
    return fmt::format("{} entries, more than the {} allowed", count, limits.maxEntries);

  // Every name and claimed size first: a refused archive writes nothing at all.
  struct Item {
    zip_uint64_t index;
    std::string name;
    uint64_t size;
  };
  std::vector<Item> files;
  std::set<std::string> seen;
  uint64_t claimed = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) || !stat.name)
      return fmt::format("entry {} cannot be read", i);
    const std::string name = stat.name;
    if (std::string why = ZipNameProblem(name); !why.empty())
      return fmt::format("entry {} refused: {}", Quoted(name), why);
    if (IsLink(archive.get(), index)) return fmt::format("entry {} refused: a link", Quoted(name));
    // Dropping the final slash makes a folder "a/" and a file "a" collide, since both cannot exist
    // on disk.
    std::string key = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
    if (!seen.insert(key).second) return fmt::format("entry {} refused: the name comes twice", Quoted(name));
    if (name.back() == '/') continue;
    // An entry with no stated size counts as 0 bytes, and the reading pass then refuses it if any
    // byte comes out.
    const uint64_t size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    // claimed never exceeds the limit, so the subtraction cannot wrap, while adding a huge size to
    // claimed could. With a limit of 100 and 90 claimed, a size of 11 is refused.
    if (size > limits.maxUnpackedBytes - claimed)
      return fmt::format("entry {}: the files unpack to more than {} bytes", Quoted(name), limits.maxUnpackedBytes);
    claimed += size;
    files.push_back({index, name, size});
  }

  std::vector<uint8_t> chunk(64 << 10);
  for (const Item& item : files) {
    EntryPtr entry(zip_fopen_index(archive.get(), item.index, 0));
    if (!entry) return fmt::format("entry {} cannot be opened: {}", Quoted(item.name), zip_strerror(archive.get()));
    // Grown as the bytes come, never from the claimed size alone; one byte past the
    // claim is a lie and stops the reading.
    std::vector<uint8_t> data;
    // The test is <= so that one more read follows the last claimed byte and shows whether the
    // data really ends there. An overlong entry overshoots by at most one chunk.
    while (data.size() <= item.size) {
      const zip_int64_t n = zip_fread(entry.get(), chunk.data(), chunk.size());
      if (n < 0) return fmt::format("entry {} is damaged: {}", Quoted(item.name), zip_file_strerror(entry.get()));
      if (n == 0) break;
      data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    }
    if (data.size() != item.size)
      return fmt::format("entry {} is damaged: it unpacks to other than its {} bytes", Quoted(item.name), item.size);
    // The span points into data, which is gone after this round, so a sink that keeps the bytes
    // must copy them.
    if (std::string why = sink(item.name, data); !why.empty()) return why;
  }
  return "";
}

}  // namespace fw
