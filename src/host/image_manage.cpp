/*
 * Start labels the slots from a fixed table of names, then hands out the sprites by index. Both
 * loops run to the shorter of their two lists and pass over references that resolve to nothing, so
 * a half-wired scene still shows what it has. The byte reader is static and touches none of the
 * component's lists.
 */
#include "host/image_manage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fareway {

void ImageManage::Start() {
  LoadAllPic();
  const size_t shown = std::min(imageList.size(), images.size());
  for (size_t i = 0; i < shown; ++i)
    if (fw::Image* image = images[i].Get()) image->SetSprite(imageList[i]);
}

void ImageManage::LoadAllPic() {
  dirs = {"1-随机汽车", "2-火箭筒", "3-随即飞机", "4-散弹枪", "5-手雷无限",
          "6-随机坦克", "7-双倍阳光", "8-冲锋枪", "9-手雷*10", "10-子弹无限"};
  const size_t labelled = std::min(dirs.size(), texts.size());
  for (size_t i = 0; i < labelled; ++i) {
    const std::string& entry = dirs[i];
    // Without a '-' find gives npos, and npos + 1 wraps to 0, so the entire entry becomes the
    // label; "9-手雷*10" gives "手雷*10".
    if (fw::Text* text = texts[i].Get()) text->SetText(entry.substr(entry.find('-') + 1));
  }
}

std::optional<std::vector<uint8_t>> ImageManage::getImageByte(const std::string& imagePath) {
  std::error_code ec;
  std::ifstream in(imagePath, std::ios::binary);
  // The error_code overload reports a bad path as false instead of throwing; the file-type test is
  // there because some platforms let a stream open a directory.
  if (!std::filesystem::is_regular_file(imagePath, ec) || !in) {
    fw::LogError("getImageByte: cannot read " + imagePath);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    fw::LogError("getImageByte: cannot read " + imagePath);
    return std::nullopt;
  }
  return bytes;
}

FW_REGISTER_COMPONENT(ImageManage, fw::Component) {
  t.Field("imageList", &ImageManage::imageList)
      .Field("images", &ImageManage::images)
      .Field("texts", &ImageManage::texts)
      .Field("dirs", &ImageManage::dirs)
      .Method("LoadAllPic", &ImageManage::LoadAllPic);
}

}  // namespace fareway
