// Zip archives made byte by byte for tests (entries stored, not compressed), so a
// test can make exactly the archive it needs: a hostile name, a link, a size that
// lies, a name given twice.
//
//   std::string zip = fw::testing::Zip({{"Scenes/A.json", "{}"}, {"../x", "bad"}});
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fw::testing {

struct ZipItem {
  std::string name;
  std::string data;
  uint32_t mode = 0100644;                 // unix mode: 0120777 makes a link
  std::optional<uint32_t> claimedSize{};   // the size the archive says, when it lies
};

inline uint32_t Crc32(const std::string& data) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

inline std::string Zip(const std::vector<ZipItem>& items) {
  auto u16 = [](std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  };
  auto u32 = [&](std::string& out, uint32_t v) {
    u16(out, v & 0xFFFF);
    u16(out, v >> 16);
  };
  std::string body, directory;
  for (const ZipItem& item : items) {
    const uint32_t offset = static_cast<uint32_t>(body.size());
    const uint32_t size = item.claimedSize.value_or(static_cast<uint32_t>(item.data.size()));
    const uint32_t crc = Crc32(item.data);
    auto common = [&](std::string& out) {
      u16(out, 20);  // version needed
      u16(out, 0);   // flags
      u16(out, 0);   // stored
      u16(out, 0);   // time
      u16(out, 0x5C21);  // date: 2026-01-01
      u32(out, crc);
      u32(out, size);
      u32(out, size);
      u16(out, static_cast<uint32_t>(item.name.size()));
      u16(out, 0);  // extra field
    };
    u32(body, 0x04034b50);
    common(body);
    body += item.name;
    body += item.data;

    u32(directory, 0x02014b50);
    u16(directory, (3u << 8) | 20);  // made by: unix
    common(directory);
    u16(directory, 0);  // comment
    u16(directory, 0);  // disk
    u16(directory, 0);  // internal attributes
    u32(directory, item.mode << 16);
    u32(directory, offset);
    directory += item.name;
  }
  std::string out = body + directory;
  u32(out, 0x06054b50);
  u16(out, 0);
  u16(out, 0);
  u16(out, static_cast<uint32_t>(items.size()));
  u16(out, static_cast<uint32_t>(items.size()));
  u32(out, static_cast<uint32_t>(directory.size()));
  u32(out, static_cast<uint32_t>(body.size()));
  u16(out, 0);
  return out;
}

}  // namespace fw::testing
