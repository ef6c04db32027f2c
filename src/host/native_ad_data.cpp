/*
 * Turns the host's JSON into plain records through a small reader that remembers the first
 * failure. ReadNativeAdData uses one reader for the top level and another for each nested object,
 * whose failure is taken over by the top one. After a failure the remaining reads of that reader
 * do nothing, so the keys can be listed without a check after each. The records are returned only
 * when no reader failed. The other functions choose a layout, pick a picture address and shorten a
 * payload for the log.
 */
#include "host/native_ad_data.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace fareway {

namespace {

// Reads the keys of one JSON object into a record; the first wrong key stops it.
class AdRecordReader {
 public:
  // Keeps a reference to the object, which must outlive the reader; where is the prefix for
  // messages, such as "adList[2].".
  AdRecordReader(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {}

  bool Ok() const { return why_.empty(); }
  const std::string& Why() const { return why_; }

  void Flag(const char* key, bool& out) {
    if (const nlohmann::json* v = Find(key)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Refuse(key, "true or false");
    }
  }

  void Whole(const char* key, int& out, bool notNegative = false) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    // A double holds both int limits exactly, so the range test below has no rounding error at its
    // ends.
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    double value = 0;
    // The library counts unsigned numbers as integers too, so they are kept apart:
    // 18446744073709551615 read as int64_t would turn into -1 and pass the range test.
    if (v->is_number_integer() && !v->is_number_unsigned()) value = static_cast<double>(v->get<int64_t>());
    else if (v->is_number_unsigned()) value = static_cast<double>(v->get<uint64_t>());
    else if (v->is_number_float()) value = v->get<double>();
    else return Refuse(key, "a whole number");
    // Must come before the cast, since converting a double outside the int range is undefined. 3.0
    // is accepted as 3, while 2.5 is refused.
    if (!std::isfinite(value) || value != std::floor(value) || value < kMin || value > kMax)
      return Refuse(key, "a whole number within the int range");
    out = static_cast<int>(value);
    if (notNegative && out < 0) out = 0;
  }

  void Text(const char* key, std::string& out) {
    if (const nlohmann::json* v = Find(key)) {
      if (v->is_string()) out = v->get<std::string>();
      else Refuse(key, "a text");
    }
  }

  void Texts(const char* key, std::vector<std::string>& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Refuse(key, "a list of texts");
    // Cleared only once the value is known to be a list. A wrong element leaves the texts before
    // it in out, but the refusal discards the entire record.
    out.clear();
    for (const nlohmann::json& each : *v) {
      if (!each.is_string()) return Refuse(key, "a list of texts");
      out.push_back(each.get<std::string>());
    }
  }

  // The object under key (null when missing), refusing anything else.
  const nlohmann::json* Object(const char* key) {
    const nlohmann::json* v = Find(key);
    if (v && !v->is_object()) {
      Refuse(key, "an object");
      return nullptr;
    }
    return v;
  }

  // A null result without a refusal means the key is missing or null, and the caller skips that
  // part.
  const nlohmann::json* List(const char* key) {
    const nlohmann::json* v = Find(key);
    if (v && !v->is_array()) {
      Refuse(key, "a list");
      return nullptr;
    }
    return v;
  }

  // The inner message already carries its full prefix, so it is copied as it is; an earlier
  // failure is kept.
  void Take(const AdRecordReader& inner) {
    if (Ok() && !inner.Ok()) why_ = inner.why_;
  }

 private:
  const nlohmann::json* Find(const char* key) const {
    if (!Ok()) return nullptr;
    auto it = object_.find(key);
    // An explicit JSON null counts as missing, so the field keeps its default.
    return it == object_.end() || it->is_null() ? nullptr : &*it;
  }
  void Refuse(const char* key, const char* expected) {
    if (Ok()) why_ = fmt::format("{}{}: expected {}", where_, key, expected);
  }

  const nlohmann::json& object_;
  std::string where_;
  std::string why_;
};

}  // namespace

// Codes that differ by 100 share a layout: 7 and 107 both give SmallImage.
AdLayout LayoutOf(int creativeType) {
  switch (creativeType) {
    case 2: case 3: case 4: case 102: case 103: case 104: return AdLayout::BigImage;
    case 6: case 9: case 106: case 109: return AdLayout::Video;
    case 7: case 107: return AdLayout::SmallImage;
    case 8: case 108: return AdLayout::ThreeImages;
    default: return AdLayout::TextsOnly;  // 5, 105 and every other value
  }
}

std::optional<NVONaviteAdData> ReadNativeAdData(const nlohmann::json& payload, std::string* why) {
  NVONaviteAdData data;
  if (!payload.is_object()) {
    if (why) *why = "expected a JSON object";
    return std::nullopt;
  }
  AdRecordReader top(payload, "");
  top.Whole("code", data.code);
  if (const nlohmann::json* config = top.Object("config")) {
    AdRecordReader r(*config, "config.");
    NVOADConfig& c = data.config;
    r.Flag("closeBgBtn", c.closeBgBtn);
    r.Flag("isTest", c.isTest);
    r.Flag("isTextBtn", c.isTextBtn);
    r.Whole("closeBtnWidth", c.closeBtnWidth, true);
    r.Whole("closeBtnHeight", c.closeBtnHeight, true);
    r.Whole("closePosX", c.closePosX);
    r.Whole("closePosY", c.closePosY);
    top.Take(r);
  }
  if (const nlohmann::json* icon = top.Object("icon")) {
    AdRecordReader r(*icon, "icon.");
    r.Whole("type", data.icon.type);
    r.Text("horizontal", data.icon.horizontal);
    r.Text("vertical", data.icon.vertical);
    r.Whole("horizontal_num", data.icon.horizontal_num);
    r.Whole("vertical_num", data.icon.vertical_num);
    top.Take(r);
  }
  if (const nlohmann::json* list = top.List("adList")) {
    // The Ok test ends the loop after the first bad entry, so the message names that entry and not
    // a later one.
    for (size_t i = 0; i < list->size() && top.Ok(); ++i) {
      const nlohmann::json& entry = (*list)[i];
      const std::string where = fmt::format("adList[{}]", i);
      if (!entry.is_object()) {
        if (why) *why = where + ": expected an object";
        return std::nullopt;
      }
      AdRecordReader r(entry, where + ".");
      NVONaviteAdItem item;
      r.Text("adId", item.adId);
      r.Text("title", item.title);
      r.Text("desc", item.desc);
      r.Text("source", item.source);
      r.Text("icon", item.icon);
      r.Texts("imgUrlList", item.imgUrlList);
      r.Texts("videoUrlList", item.videoUrlList);
      r.Texts("videoRatio", item.videoRatio);
      r.Text("logoUrl", item.logoUrl);
      r.Text("clickBtnTxt", item.clickBtnTxt);
      r.Whole("creativeType", item.creativeType);
      r.Whole("interactionType", item.interactionType);
      top.Take(r);
      // Runs even when the entry was refused; the check after the loop then drops data as a whole.
      data.adList.push_back(std::move(item));
    }
  }
  if (!top.Ok()) {
    if (why) *why = top.Why();
    return std::nullopt;
  }
  return data;
}

const std::string& ImageAddress(const NVONaviteAdItem& item, size_t index) {
  // Static, so the returned reference stays valid. In the other case it points into the item and
  // lasts only as long as that list is unchanged.
  static const std::string kNone;
  return index < item.imgUrlList.size() ? item.imgUrlList[index] : kNone;
}

std::string PayloadPreview(const nlohmann::json& payload) {
  constexpr size_t kMax = 400;
  // By default dump throws on invalid UTF-8; with replace, a broken payload can still be logged.
  std::string text = payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() <= kMax) return text;
  // Bytes of the form 10xxxxxx continue a character. If a three-byte character fills bytes 399 to
  // 401, byte 400 is such a byte, cut steps back to 399 and the character is dropped whole.
  size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  text.resize(cut);
  return text + "...";
}

}  // namespace fareway
