// UI from resources: prefabs naming controls and their fields (and the errors for
// names the toolkit does not know), and sprites decoded from PNG and JPEG files or
// from bytes in memory, refused when broken or too large.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/runtime.h"
#include "engine/scene/prefab.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui_test_support.h"

namespace fw {
namespace {

using uitest::MakeCanvas;
using uitest::Rt;

// Each test writes its input files into a private assets directory, calls Boot, then loads through
// the runtime and checks both the objects and the captured log. No runtime exists until Boot runs,
// so canvases, prefabs and sprites can only be made after it.
class UiResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so two tests of this fixture don't share a
    // directory.
    assets = std::filesystem::temp_directory_path() /
             (std::string("fw_ui_res_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before TearDown may have left, so a stale file can't be loaded
    // in place of a fresh one.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "UI");
    std::filesystem::create_directories(assets / "Textures");
  }
  void TearDown() override {
    // The runtime goes before the directory it was given as its assets root.
    runtime.reset();
    std::filesystem::remove_all(assets);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call. A stream creates no directories: the parent must exist, and SetUp makes only UI and
  // Textures.
  void Write(const std::string& path, const std::string& text) { std::ofstream(assets / path) << text; }
  void Boot() {
    RuntimeOptions options;
    options.assetsDir = assets;
    runtime = std::make_unique<Runtime>(std::move(options));
    // The sink is attached once the runtime is built, so the log holds what is reported from here
    // on, not during construction.
    runtime->GetLog().AddSink(log);
  }
  // A w x h picture whose pixel (x, y) is (x, y, 7, 255), saved through SDL_image.
  void SavePicture(const std::string& path, int w, int h, bool jpeg = false) {
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is what lets the
    // loop below write them by index.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond w * 4.
      auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < w; ++x) {
        // The cast keeps the low eight bits, so coordinates wrap past 255: x 300 is stored as 44.
        row[x * 4 + 0] = static_cast<uint8_t>(x);
        row[x * 4 + 1] = static_cast<uint8_t>(y);
        row[x * 4 + 2] = 7;
        row[x * 4 + 3] = 255;
      }
    }
    const std::string file = (assets / path).string();
    // JPEG is lossy, so exact pixel values can only be compared for PNG files. A failed assertion
    // here returns from this helper alone; the calling test is marked failed but runs on.
    ASSERT_EQ(jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  std::vector<uint8_t> Bytes(const std::string& path) {
    // Binary mode matters because the PNG signature contains CR LF, which a text-mode read may
    // translate. A file that can't be opened yields an empty vector.
    std::ifstream in(assets / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path assets;
  std::unique_ptr<Runtime> runtime;
  // Shared between the fixture and the runtime's log, so the captured lines stay readable from the
  // test body.
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

TEST_F(UiResourcesTest, PanelPrefabBuildsEveryControlWithItsFields) {
  SavePicture("Textures/Coin.png", 24, 16);
  // In a raw string the \n in "Buy\nnow" stays two characters; the JSON parser turns it into the
  // line break that gives the label two lines.
  Write("UI/ShopPanel.json", R"({
    "name": "ShopPanel",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   {"type": "FadeGroup", "alpha": 0.5, "interactable": false},
                   {"type": "Image", "color": "#00000080"}],
    "children": [
      {"name": "coinsBtn",
       "components": [{"type": "RectTransform", "sizeDelta": [120, 40], "anchoredPosition": [0, 100]},
                      {"type": "Image", "sprite": "Textures/Coin"},
                      {"type": "Button", "interactable": true, "transition": "None"}],
       "children": [{"name": "Label", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "Buy\nnow", "fontSize": 28, "alignment": "MiddleCenter", "raycastTarget": false}]}]},
      {"name": "Bar", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200]},
        {"type": "Slider", "value": 0.4, "fillRect": "Bar/Fill", "interactable": false}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                    {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal",
                                                     "fillAmount": 0.75}]}]},
      {"name": "Policy", "components": [{"type": "RectTransform"},
        {"type": "ScrollView", "content": "Policy/Content", "movementType": "Clamped"}],
       "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]}
    ]})");
  Boot();
  GameObject* canvas = MakeCanvas();
  GameObject* panel = Instantiate("UI/ShopPanel", canvas);
  ASSERT_NE(panel, nullptr);
  // A prefab that is fully understood logs nothing, so any line fails the test and shows its own
  // text.
  for (const auto& line : log->Lines()) ADD_FAILURE() << line.text;

  EXPECT_FLOAT_EQ(panel->GetComponent<FadeGroup>()->Alpha(), 0.5f);
  GameObject* coins = panel->Find("coinsBtn");
  auto* image = coins->GetComponent<Image>();
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->Size(), Vector2(24, 16));
  EXPECT_EQ(coins->GetComponent<Button>()->transition, ButtonTransition::None);
  // The element is centred on its parent by default: the canvas centre (640, 360) plus (0, 100) is
  // (640, 460), less half of 120 x 40 gives (580, 440).
  EXPECT_EQ(Rt(coins)->CanvasRect(), (Rect{580, 440, 120, 40}));
  auto* text = coins->Find("Label")->GetComponent<Text>();
  EXPECT_EQ(text->Lines(), (std::vector<std::string>{"Buy", "now"}));
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(text->raycastTarget);
  auto* slider = panel->Find("Bar")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
  // The slider's value overrides the prefab's anchorMax x of 1, while the fill image's own
  // fillAmount of 0.75 stays as written. References such as Bar/Fill are paths from the prefab's
  // root.
  EXPECT_FLOAT_EQ(Rt(panel->Find("Bar/Fill"))->AnchorMax().x, 0.4f);  // placed once the reference resolved
  EXPECT_FLOAT_EQ(panel->Find("Bar/Fill")->GetComponent<Image>()->FillAmount(), 0.75f);
  EXPECT_EQ(panel->Find("Policy")->GetComponent<ScrollView>()->content.Get(), Rt(panel->Find("Policy/Content")));
  // The locked panel swallows the tap on its button.
  EXPECT_EQ(GetUi().Click(coins), "'coinsBtn' is not interactable: fade group on 'ShopPanel' is not interactable");
}

TEST_F(UiResourcesTest, UnknownControlTypeOrFieldNamesTheFileAndTheField) {
  Write("UI/BadPanel.json", R"({
    "name": "BadPanel",
    "components": [{"type": "RectTransform"}],
    "children": [
      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Picture"}]},
      {"name": "Bar", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200]}, {"type": "Image", "fillAmout": 0.5}]},
      {"name": "Frame", "components": [{"type": "RectTransform", "offsetMinimum": [40, 0]}]},
      {"name": "Group", "components": [{"type": "FadeGroup", "alpha": "opaque"}]},
      {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "alignment": "Centre"}]},
      {"name": "Good", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "ok"}]}
    ]})");
  Boot();
  GameObject* panel = Instantiate("UI/BadPanel");
  ASSERT_NE(panel, nullptr);
  // The index counts from zero, so components[1] is the entry after RectTransform. Each of the
  // first five children carries one mistake, and each message gives file, object path and the
  // offending entry.
  EXPECT_TRUE(log->Contains("UI/BadPanel.json: BadPanel/Icon: components[1]: unknown component type 'Picture'"));
  EXPECT_TRUE(log->Contains("UI/BadPanel.json: BadPanel/Bar: Image.fillAmout: unknown field"));
  EXPECT_TRUE(log->Contains("UI/BadPanel.json: BadPanel/Frame: RectTransform.offsetMinimum: unknown field"));
  EXPECT_TRUE(log->Contains("UI/BadPanel.json: BadPanel/Group: FadeGroup.alpha: expected a number, got string"));
  EXPECT_TRUE(log->Contains("UI/BadPanel.json: BadPanel/Label: Text.alignment: unknown name 'Centre'"));
  // Bad nodes are skipped; the rest is built.
  EXPECT_EQ(panel->ChildCount(), 1u);
  EXPECT_EQ(panel->Find("Good")->GetComponent<Text>()->text, "ok");
}

TEST_F(UiResourcesTest, SpritesDecodeFromFilesAndMemory) {
  // Unequal sides make a swapped width and height, or a wrong row order, show up in the pixel
  // check.
  SavePicture("Textures/Grid.png", 5, 3);
  SavePicture("Textures/Photo.jpg", 32, 16, /*jpeg=*/true);
  Boot();
  auto grid = LoadResource<Sprite>("Textures/Grid");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Name(), "Textures/Grid.png");
  ASSERT_EQ(grid->Pixels().size(), 5u * 3u * 4u);
  // Row-major from the top-left pixel, R G B A.
  const auto& px = grid->Pixels();
  // Two full rows of 5 plus 4 pixels is pixel 14, so byte 56: the last pixel of the 60-byte
  // picture.
  const size_t at = (2 * 5 + 4) * 4;  // x 4, y 2
  EXPECT_EQ((std::vector<uint8_t>(px.begin() + at, px.begin() + at + 4)), (std::vector<uint8_t>{4, 2, 7, 255}));
  EXPECT_EQ(LoadResource<Sprite>("Textures/Grid"), grid);  // cached

  auto photo = LoadResource<Sprite>("Textures/Photo");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->Size(), Vector2(32, 16));
  // A JPEG decodes to RGB; the sprite still hands out opaque RGBA.
  ASSERT_EQ(photo->Pixels().size(), 32u * 16u * 4u);
  // Starts at byte 3 and steps by 4, so only alpha bytes are visited.
  for (size_t i = 3; i < photo->Pixels().size(); i += 4) ASSERT_EQ(photo->Pixels()[i], 255) << "pixel " << i / 4;

  const auto bytes = Bytes("Textures/Grid.png");
  // Bytes in memory have no path, so the caller supplies the name that error messages use.
  auto fromMemory = Sprite::Decode(bytes, "host picture 1", {0, 0});
  ASSERT_NE(fromMemory, nullptr);
  EXPECT_EQ(fromMemory->Pixels(), grid->Pixels());
  EXPECT_EQ(fromMemory->Pivot(), Vector2(0, 0));
  EXPECT_TRUE(log->Lines().empty());
}

TEST_F(UiResourcesTest, BrokenPictureLeavesTheImageEmptyWithAnErrorNamingTheFile) {
  Write("Textures/Broken.png", "this is not a picture");
  Write("UI/Badge.json", R"({"name": "Badge", "components": [{"type": "RectTransform"},
                              {"type": "Image", "sprite": "Textures/Broken"}]})");
  Boot();
  GameObject* badge = Instantiate("UI/Badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->GetComponent<Image>()->sprite, nullptr);
  // Only the start of the message is checked, as the rest is the decoder's own wording.
  EXPECT_TRUE(log->ContainsPart("Sprite 'Textures/Broken.png': cannot be decoded: "));

  // Begins like a PNG but departs from the eight-byte signature at the fifth byte.
  const std::vector<uint8_t> garbage{0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_EQ(Sprite::Decode(garbage, "host picture 2"), nullptr);
  EXPECT_TRUE(log->ContainsPart("Sprite 'host picture 2': cannot be decoded: "));
  EXPECT_EQ(Sprite::Decode({}, "host picture 3"), nullptr);
  EXPECT_TRUE(log->Contains("Sprite 'host picture 3': cannot be decoded: no image data"));

  // Other formats never reach the decoder: this GIMP header claims a zero-width image.
  const std::string xcf = "gimp xcf G\r\n\x1a\n";
  std::vector<uint8_t> other(xcf.begin(), xcf.end());
  // The 14 signature bytes are followed by 18 zeros, which is where the zero width comes from.
  other.resize(32, 0);
  EXPECT_EQ(Sprite::Decode(other, "host picture 4"), nullptr);
  EXPECT_TRUE(log->Contains("Sprite 'host picture 4': cannot be decoded: not a PNG or JPEG image"));
}

TEST_F(UiResourcesTest, PicturesOverFourThousandNinetySixPixelsASideAreRefused) {
  // A phone background (2400x1080, 10 MiB of pixels) is an ordinary picture; a side of
  // 4097 is one pixel too many, whatever the other side is.
  SavePicture("Textures/Phone.jpg", 2400, 1080, /*jpeg=*/true);
  // Only 4097 pixels in total, so the limit must be on each side and not on the area.
  SavePicture("Textures/Tall.png", 1, 4097);
  Boot();
  const auto phone = LoadResource<Sprite>("Textures/Phone");
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->Size(), Vector2(2400, 1080));
  EXPECT_EQ(LoadResource<Sprite>("Textures/Tall"), nullptr);
  EXPECT_TRUE(log->Contains("Sprite 'Textures/Tall.png': 1x4097 image is larger than 4096x4096; refused"));

  // A PNG header that claims a huge picture is refused before anything is decoded.
  SavePicture("Textures/Small.png", 8, 8);
  std::vector<uint8_t> header = Bytes("Textures/Small.png");
  const uint8_t huge[8] = {0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};  // 65536 x 65536
  // A PNG has an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type, so width
  // starts at byte 16 and height at 20, both big-endian. The chunk's checksum is left as it was
  // and no longer matches, yet the expected message is the one about size.
  std::copy(std::begin(huge), std::end(huge), header.begin() + 16);
  EXPECT_EQ(Sprite::Decode(header, "host picture"), nullptr);
  EXPECT_TRUE(log->Contains("Sprite 'host picture': 65536x65536 image is larger than 4096x4096; refused"));
}

}  // namespace
}  // namespace fw
