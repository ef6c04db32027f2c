// The host's native ads: the payload records, the placement of the icon forms, and
// both views as the first scene makes them, fed by the receiver and clicked through
// their resource wiring; pictures come from a loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/net/downloader.h"
#include "engine/scene/prefab.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "host/ad_canvas_icon_info.h"
#include "host/ad_canvas_info.h"
#include "host/native_ad_data.h"
#include "host/native_ad_view.h"
#include "support/game_harness.h"
#include "support/host_fixture.h"
#include "support/test_http_server.h"

namespace fareway {
namespace {

// --- The payload records -------------------------------------------------------

TEST(NativeAdDataTest, MissingKeysKeepTheirDefaultsAndEveryKeyIsRead) {
  std::string why;
  // An empty object is readable and leaves code at 0. Whether the ad can be used is decided later,
  // by the view.
  const auto empty = ReadNativeAdData(nlohmann::json::object(), &why);
  ASSERT_TRUE(empty) << why;
  EXPECT_EQ(empty->code, 0);
  EXPECT_TRUE(empty->adList.empty());
  EXPECT_FALSE(empty->config.closeBgBtn);
  EXPECT_EQ(empty->icon.type, 0);

  // The second ad carries only an adId and the key "extra" is unknown to the reader; neither leads
  // to a refusal.
  const auto full = ReadNativeAdData(nlohmann::json::parse(R"({
      "code": 200, "adList": [{"adId": "a1", "title": "T", "desc": "D", "source": "S", "icon": "I",
        "imgUrlList": ["u0", "u1"], "videoUrlList": ["v"], "videoRatio": ["16:9"], "logoUrl": "L",
        "clickBtnTxt": "Go", "creativeType": 8, "interactionType": 1}, {"adId": "a2"}],
      "config": {"closeBgBtn": true, "isTest": true, "isTextBtn": true, "closeBtnWidth": 40,
        "closeBtnHeight": 30, "closePosX": -5, "closePosY": 12},
      "icon": {"type": 2, "horizontal": "left", "vertical": "top", "horizontal_num": 7, "vertical_num": -3},
      "extra": "ignored"})"),
                                     &why);
  ASSERT_TRUE(full) << why;
  // An assertion that stops the test, because adList[0] is read next and indexing an empty vector
  // is undefined behaviour.
  ASSERT_EQ(full->adList.size(), 2u);
  const NVONaviteAdItem& item = full->adList[0];
  EXPECT_EQ(item.adId, "a1");
  EXPECT_EQ(item.imgUrlList, (std::vector<std::string>{"u0", "u1"}));
  EXPECT_EQ(item.clickBtnTxt, "Go");
  EXPECT_EQ(item.creativeType, 8);
  EXPECT_EQ(full->config.closeBtnHeight, 30);
  EXPECT_EQ(full->config.closePosX, -5);
  EXPECT_TRUE(full->config.isTextBtn);
  EXPECT_EQ(full->icon.horizontal, "left");
  EXPECT_EQ(full->icon.vertical_num, -3);
}

// A refusal names the path to the value, with dots between nested keys and an index for list
// entries. A value of another kind, such as the text "200", gets the short message; a number with
// a fraction or beyond the range gets the one that mentions the int range.
TEST(NativeAdDataTest, NumbersOutsideTheIntRangeAndWrongKindsAreRefused) {
  // 1e300 and 1e10 are parsed as floating-point numbers, and casting one that does not fit an int
  // is undefined behaviour, so the range has to be tested before converting. 3000000000 is parsed
  // as an integer above 2147483647, so that path needs the test too. In the last row the first ad
  // is readable, hence the index 1 in the message.
  const struct {
    const char* payload;
    const char* why;
  } cases[] = {
      {R"({"code": 1e300})", "code: expected a whole number within the int range"},
      {R"({"code": 3000000000})", "code: expected a whole number within the int range"},
      {R"({"code": -3000000000})", "code: expected a whole number within the int range"},
      {R"({"code": 200.5})", "code: expected a whole number within the int range"},
      {R"({"code": "200"})", "code: expected a whole number"},
      {R"({"config": {"isTest": 1}})", "config.isTest: expected true or false"},
      {R"({"config": {"closePosY": 1e10}})", "config.closePosY: expected a whole number within the int range"},
      {R"({"icon": {"horizontal_num": 99999999999}})",
       "icon.horizontal_num: expected a whole number within the int range"},
      {R"({"icon": []})", "icon: expected an object"},
      {R"({"adList": {}})", "adList: expected a list"},
      {R"({"adList": [7]})", "adList[0]: expected an object"},
      {R"({"adList": [{"imgUrlList": ["a", 1]}]})", "adList[0].imgUrlList: expected a list of texts"},
      {R"({"adList": [{"creativeType": 7}, {"title": false}]})", "adList[1].title: expected a text"},
  };
  for (const auto& c : cases) {
    // Fresh for each row, so a reason left by the row before cannot satisfy the comparison.
    std::string why;
    EXPECT_FALSE(ReadNativeAdData(nlohmann::json::parse(c.payload), &why)) << c.payload;
    EXPECT_EQ(why, c.why) << c.payload;
  }
}

TEST(NativeAdDataTest, NegativeSizesCountAsZeroAndWholeFloatsAreWholeNumbers) {
  std::string why;
  const auto data = ReadNativeAdData(
      nlohmann::json::parse(
          R"({"code": 200.0, "config": {"closeBtnWidth": -40, "closeBtnHeight": -1, "closePosX": -9}})"),
      &why);
  ASSERT_TRUE(data) << why;
  // 200.0 is a floating-point number without a fraction and is accepted, where 200.5 is refused.
  EXPECT_EQ(data->code, 200);
  // Raised to 0 instead of refused, so one bad size does not cost the whole ad.
  EXPECT_EQ(data->config.closeBtnWidth, 0);
  EXPECT_EQ(data->config.closeBtnHeight, 0);
  EXPECT_EQ(data->config.closePosX, -9);  // a position may be negative
}

TEST(NativeAdDataTest, LayoutsAndTheFirstAddressOfAnEmptyList) {
  // Two ranges of numbers lead to the same layouts: 2 and 104 both give BigImage. Values that
  // belong to no layout, here 0 and -1, fall back to TextsOnly, which needs no picture.
  const struct {
    int type;
    AdLayout layout;
  } cases[] = {{2, AdLayout::BigImage},     {104, AdLayout::BigImage},   {5, AdLayout::TextsOnly},
               {105, AdLayout::TextsOnly},  {6, AdLayout::Video},        {109, AdLayout::Video},
               {7, AdLayout::SmallImage},   {107, AdLayout::SmallImage}, {8, AdLayout::ThreeImages},
               {108, AdLayout::ThreeImages}, {0, AdLayout::TextsOnly},    {-1, AdLayout::TextsOnly}};
  for (const auto& c : cases) EXPECT_EQ(LayoutOf(c.type), c.layout) << c.type;
  NVONaviteAdItem item;
  // An index past the end gives an empty text, so callers need not check the list's size first.
  EXPECT_EQ(ImageAddress(item, 0), "");
  item.imgUrlList = {"a"};
  EXPECT_EQ(ImageAddress(item, 0), "a");
  EXPECT_EQ(ImageAddress(item, 1), "");
}

TEST(NativeAdDataTest, ALongPayloadIsCutForTheLogWithoutSplittingACharacter) {
  // A cut near 400 bytes falls among the one-byte x here, long before the Chinese text; the second
  // payload is the one where it can hit a character.
  const nlohmann::json payload = {{"title", std::string(1000, 'x') + std::string(300, '\0') + "广告广告广告"}};
  nlohmann::json wide = {{"t", ""}};
  // Each character takes three bytes, 900 in all. As compact JSON the text starts after 6 bytes,
  // so a plain cut at 400 would keep 131 whole characters and one stray byte of the next.
  for (int i = 0; i < 300; ++i) wide["t"] = wide["t"].get<std::string>() + "广";
  for (const nlohmann::json& p : {payload, wide}) {
    const std::string line = PayloadPreview(p);
    // At most 400 bytes of payload and the three dots.
    EXPECT_LE(line.size(), 403u);
    EXPECT_EQ(line.substr(line.size() - 3), "...");
    // By default dump throws on a string that is not valid UTF-8, so a split character would
    // surface here.
    EXPECT_NO_THROW((void)nlohmann::json(line).dump());  // still whole UTF-8
  }
}

// --- Icon placement ------------------------------------------------------------

TEST(IconPlacementTest, AnchorsOffsetsAndTheScreenEdges) {
  const fw::Vector2 screen{1024, 576};
  // The position is that of the icon's centre, measured from the anchor. For right and top it is
  // -(50 + 10) = -60 and -(30 + 20) = -50. From an edge the distance is held between half the icon
  // and the screen less that half, 50 to 974 across; from the centre it is held to 512 - 50 = 462
  // across and 288 - 30 = 258 up or down. In the last row, adding 50 to 2147483647 in int
  // arithmetic would overflow.
  const struct {
    const char* horizontal;
    const char* vertical;
    int hn, vn;
    fw::Vector2 size, anchor, position;
  } cases[] = {
      // The worked example: right, top, offsets 10 and 20 on a 100x60 icon.
      {"right", "top", 10, 20, {100, 60}, {1, 1}, {-60, -50}},
      {"left", "bottom", 10, 20, {100, 60}, {0, 0}, {60, 50}},
      // Pushed beyond the right edge: cut back to the screen width minus half the icon.
      {"left", "bottom", 5000, 0, {100, 60}, {0, 0}, {974, 30}},
      {"right", "top", 5000, 0, {100, 60}, {1, 1}, {-974, -30}},
      // From the centre the limit is half the screen, so the icon stays on it.
      {"middle", "centre", 900, -900, {100, 60}, {0.5f, 0.5f}, {462, -258}},
      {"", "", 12, -7, {100, 60}, {0.5f, 0.5f}, {12, -7}},
      // Negative offsets cannot push it off the near edge either.
      {"left", "top", -500, -500, {100, 60}, {0, 1}, {50, -30}},
      // Offsets at the ends of the int range do not overflow.
      {"left", "bottom", 2147483647, -2147483647 - 1, {100, 60}, {0, 0}, {974, 30}},
  };
  for (const auto& c : cases) {
    NVOIconAd icon;
    icon.horizontal = c.horizontal;
    icon.vertical = c.vertical;
    icon.horizontal_num = c.hn;
    icon.vertical_num = c.vn;
    const IconPlacement p = PlaceIcon(c.size, screen, icon);
    EXPECT_EQ(p.anchor, c.anchor) << c.horizontal << " " << c.vertical << " " << c.hn;
    EXPECT_EQ(p.position, c.position) << c.horizontal << " " << c.vertical << " " << c.hn;
  }
}

// --- The views -----------------------------------------------------------------

std::string PngFile() {
  // Binary mode keeps the bytes unchanged for the test server. A file that cannot be opened gives
  // an empty text, which would show up later as a picture that does not decode.
  std::ifstream in(fw::DefaultAssetsDir() / "Textures/AdSamples/AppIcon.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drives both views from their two ends: payloads enter through the receiver as host calls and
// taps enter through the buttons' onClick. Results are read from the views, the recorded host
// commands and the log.
class NativeAdViewTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    receiver = CreateReceiver();
    fw::GameObject* views = fw::Instantiate("UI/NativeAds");
    ASSERT_TRUE(views);
    runtime.Step(1.0 / 60);
    full = views->GetComponentInChildren<ADCanvasInfo>(true);
    icon = views->GetComponentInChildren<ADCanvasIconInfo>(true);
    ASSERT_TRUE(full && icon);
    // Drops what building the views sent or logged, so tests can compare the whole command list.
    host->Clear();
    log->Clear();
  }

  // The two payload calls differ only in the message name, which decides the view that gets the
  // payload.
  void Show(const std::string& payload) { HostCalls("callNaviteData", payload); }
  void ShowIcon(const std::string& payload) { HostCalls("callIconNaviteData", payload); }
  // Invokes the handlers directly, without a pointer position, so a tap reaches even an area that
  // is invisible or covered. What is tested is the wiring from the resource.
  static void Tap(const fw::Ref<fw::Button>& b) { b.Get()->onClick.Invoke(); }
  // The button sits on the image's own object. It must exist, as the result is used without a
  // check.
  static void Tap(const fw::Ref<fw::Image>& area) {
    area.Get()->GetGameObject()->GetComponent<fw::Button>()->onClick.Invoke();
  }
  static bool Shown(const fw::Ref<fw::GameObject>& o) { return o.Get()->ActiveInHierarchy(); }
  static bool Shown(const fw::Ref<fw::Image>& o) { return o.Get()->GetGameObject()->ActiveInHierarchy(); }
  // Null as long as no picture has been set, so it also serves as a yes or no.
  static const fw::Sprite* Picture(const fw::Ref<fw::Image>& image) { return image.Get()->sprite.get(); }

  // Frames until the downloader has answered everything (or 5 s of real time).
  void Settle() {
    // Measured in real time because the answers come over a socket and do not follow the stepped
    // game clock. When the limit passes, Settle simply returns and the checks after it decide.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto& downloads = runtime.Get<fw::Downloader>();
    while (downloads.Pending() > 0 && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      runtime.Step(1.0 / 60);
    }
    // One more frame for whatever the last answer set off; it also runs when nothing was pending.
    runtime.Step(1.0 / 60);
  }

  static std::string Ad(const std::string& id, int type, const std::vector<std::string>& pictures,
                        const std::string& config = "{}") {
    // The extra braces around the ad make a list with one object in it, since a plain list of key
    // and value pairs would become an object. The config text must be valid JSON, or parse throws.
    return nlohmann::json{{"code", 200},
                          {"adList", {{{"adId", id}, {"title", "Leaf & Cup"}, {"source", "Leaf Co."},
                                       {"clickBtnTxt", "Open"}, {"creativeType", type}, {"imgUrlList", pictures}}}},
                          {"config", nlohmann::json::parse(config)}}
        .dump();
  }

  ClientIdeMessage* receiver = nullptr;
  ADCanvasInfo* full = nullptr;
  ADCanvasIconInfo* icon = nullptr;
};

TEST_F(NativeAdViewTest, WhatEachLayoutShowsAndReportsWithoutPictures) {
  // A list holding one empty address counts as no address, so type 2 is turned down in both of its
  // rows.
  const struct {
    int type;
    std::vector<std::string> pictures;
    bool shown;
  } cases[] = {
      {7, {}, true},       // the small picture is optional
      {5, {}, true},       // texts only
      {42, {""}, true},    // any other value: texts only
      {2, {}, false},      // a big picture with no address: nothing at all
      {2, {""}, false},
      {6, {}, false},      // a video cover likewise
      {8, {}, false},      // three pictures with an empty list
  };
  for (const auto& c : cases) {
    host->Clear();
    Show(Ad("ad", c.type, c.pictures));
    EXPECT_EQ(Shown(full->NativeAd), c.shown) << c.type;
    // The report goes with the visibility: an ad that is not put on the screen is not reported as
    // shown.
    EXPECT_EQ(host->Contains("reportAdShow", "ad"), c.shown) << c.type;
    if (c.shown) {
      EXPECT_EQ(full->AdTitle.Get()->text, "Leaf & Cup");
    }
  }
  EXPECT_EQ(full->num, 0);  // no address, no request
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(NativeAdViewTest, ARefusedPayloadHidesTheAdShownBefore) {
  // The first and the last cannot be read at all; the middle two are readable but have a wrong
  // code or no ad.
  for (const char* refused : {R"({"code": 1e300})", R"({"code": 404})", R"({"code": 200, "adList": []})",
                              R"({"code": 200, "adList": [{"adId": 5}]})"}) {
    // Shown anew on each pass, so every refusal has an older ad to take down.
    Show(Ad("old", 7, {}));
    ASSERT_TRUE(Shown(full->NativeAd));
    host->Clear();
    Show(refused);
    EXPECT_FALSE(Shown(full->NativeAd)) << refused;
    EXPECT_EQ(full->AdTitle.Get()->text, "") << refused;
    // The old ad goes without a close report, and the refused one gets no show report.
    EXPECT_TRUE(host->commands.empty()) << refused;
  }
  // The log is not cleared inside the loop, so this covers all four passes.
  EXPECT_EQ(log->Count("原生加载失败"), 2u);  // the unreadable ones
  EXPECT_TRUE(log->Contains("Native ad payload refused: adList is empty"));
}

TEST_F(NativeAdViewTest, TheCloseAreaTheCloseIconAndTheTextsReportAsTheHostSays) {
  Show(Ad("ad1", 7, {}, R"({"closeBgBtn": true, "isTextBtn": false, "isTest": true,
                             "closeBtnWidth": 60, "closeBtnHeight": -5, "closePosX": 470, "closePosY": 8})"));
  auto* area = dynamic_cast<fw::RectTransform*>(full->AdCloseBtn.Get()->GetTransform());
  // The height of -5 was already raised to 0 when the payload was read.
  EXPECT_EQ(area->SizeDelta(), (fw::Vector2{60, 0}));
  // The payload counts closePosY downwards and the transform counts upwards, so 8 becomes -8; the
  // x value keeps its sign.
  EXPECT_EQ(area->AnchoredPosition(), (fw::Vector2{470, -8}));
  // isTest makes the close area visible at 120 of 255, about 0.47. The next ad leaves isTest out
  // and gets 0.
  EXPECT_NEAR(full->AdCloseBtn.Get()->color.a, 120.0f / 255, 1e-6);

  host->Clear();
  full->AdTextGroup.Get()->GetComponent<fw::Button>()->onClick.Invoke();  // texts do not count here
  EXPECT_TRUE(host->commands.empty());
  Tap(full->AdBtn);
  Tap(full->AdCloseBtn);
  // The first click comes from AdBtn. The second comes from the close area, which under closeBgBtn
  // reports a click before its close.
  EXPECT_EQ(host->commands, (std::vector<fw::HostCommand>{
                                {"reportAdClick", "ad1"}, {"reportAdClick", "ad1"}, {"reportAdclose", "ad1"}}));
  EXPECT_FALSE(Shown(full->NativeAd));

  // Without closeBgBtn the close area only closes; the close icon closes as well.
  Show(Ad("ad2", 5, {}, R"({"isTextBtn": true})"));
  EXPECT_EQ(full->AdCloseBtn.Get()->color.a, 0);  // invisible, still tappable
  // Cleared after ad2 was shown, so its show report is missing from the list below while the one
  // for ad3 is in it.
  host->Clear();
  full->AdTextGroup.Get()->GetComponent<fw::Button>()->onClick.Invoke();
  Tap(full->AdCloseBtn);
  Show(Ad("ad3", 5, {}));
  Tap(full->AdCloseIcon);
  // The close icon has already ended ad3, and this hide adds no second close report.
  HostCalls("hideNavite", "");
  EXPECT_EQ(host->commands, (std::vector<fw::HostCommand>{{"reportAdClick", "ad2"}, {"reportAdclose", "ad2"},
                                                          {"reportAdShow", "ad3"}, {"reportAdclose", "ad3"}}));
  EXPECT_FALSE(Shown(full->NativeAd));
}

TEST_F(NativeAdViewTest, PicturesComeOverHttpAndFailuresLeaveTheAdShown) {
  fw::testing::TestServer server;
  server.Set("/pic.png", fw::testing::TestServer::Answer(200, PngFile()));
  // One byte over the limit: 4 << 20 is 4194304 and the body has 4194305.
  server.Set("/big.png", fw::testing::TestServer::Answer(200, std::string((4u << 20) + 1, 'x')));
  // Answered with 200, so the transfer succeeds and only the decoding fails.
  server.Set("/junk.png", fw::testing::TestServer::Answer(200, "no picture"));

  Show(Ad("big", 2, {server.Url("/pic.png")}));
  Settle();
  ASSERT_TRUE(Picture(full->AdImage));
  EXPECT_EQ(Picture(full->AdImage)->Width(), 256);
  EXPECT_EQ(Picture(full->AdImage)->Pivot(), (fw::Vector2{0, 0}));
  EXPECT_TRUE(Shown(full->AdImageGroup));
  EXPECT_TRUE(log->Contains("图片加载完成" + server.Url("/pic.png")));

  // More addresses than pictures: only as many as there are pictures are asked for.
  const std::string u = server.Url("/pic.png");
  Show(Ad("three", 8, {u, u, u, u, u}));
  // num is not reset by a new ad: one request came from the big picture before, and four are added
  // here although five addresses were given.
  EXPECT_EQ(full->num, 1 + 4);  // the group's own picture, then three
  Settle();
  for (const auto& each : full->AdThreeImages) EXPECT_TRUE(Picture(each));
  EXPECT_TRUE(Picture(full->AdThreeGroup));

  const struct {
    const char* path;
    const char* line;
  } failures[] = {{"/missing.png", "HTTP 404"},
                  {"/big.png", "answer larger than 4194304 bytes"},
                  {"/junk.png", "/junk.png"}};  // the decoder names the picture
  // Type 7 can do without its picture, so the ad is reported and stays up whatever becomes of the
  // download.
  for (const auto& f : failures) {
    log->Clear();
    host->Clear();
    Show(Ad("bad", 7, {server.Url(f.path)}));
    Settle();
    EXPECT_FALSE(Picture(full->AdSmallImage)) << f.path;
    EXPECT_TRUE(Shown(full->NativeAd)) << f.path;
    EXPECT_TRUE(host->Contains("reportAdShow", "bad")) << f.path;
    EXPECT_TRUE(log->ContainsPart(f.line)) << f.path;
  }

  // Not http or https: refused before anything is asked, the ad stays.
  log->Clear();
  const int asked = full->num;
  Show(Ad("file", 7, {"file:///etc/passwd"}));
  Settle();
  EXPECT_TRUE(Shown(full->NativeAd));
  EXPECT_TRUE(log->Contains("Ad picture refused: only http and https addresses are loaded, got file:///etc/passwd"));
  // A refused address still raises num, so num counts attempts and not requests that reached a
  // server.
  EXPECT_EQ(full->num, asked + 1);
  EXPECT_EQ(server.Hits("/etc/passwd"), 0);
}

TEST_F(NativeAdViewTest, APictureForAReplacedAdIsDropped) {
  fw::testing::TestServer server;
  // Answered late on purpose: the picture must still be under way when its ad is replaced or
  // closed.
  server.Set("/slow.png", fw::testing::TestServer::Answer(200, PngFile(), true, 300));
  Show(Ad("first", 2, {server.Url("/slow.png")}));
  Show(Ad("second", 7, {}));  // before the first one's picture lands
  Settle();
  // The hit proves that the request went out, so the missing picture below means the answer was
  // dropped, not that it was never asked for.
  EXPECT_EQ(server.Hits("/slow.png"), 1);
  EXPECT_FALSE(Picture(full->AdImage));
  EXPECT_FALSE(Shown(full->AdImageGroup));

  // A close drops it as well.
  Show(Ad("third", 2, {server.Url("/slow.png")}));
  // Tapped before Settle, while the request is still open.
  Tap(full->AdCloseIcon);
  Settle();
  EXPECT_FALSE(Picture(full->AdImage));
}

TEST_F(NativeAdViewTest, TheIconViewPlacesItsFormsAndReportsWithItsOwnCommands) {
  fw::testing::TestServer server;
  server.Set("/icon.png", fw::testing::TestServer::Answer(200, PngFile()));
  // creativeType stays 7, whose picture is optional, so the empty lists below do not get the ad
  // turned down. The type inside "icon" picks the form: 1 for the icon-sized native ad, 2 for the
  // mini ad.
  const auto payload = [&](int type, const std::string& iconUrl, const std::vector<std::string>& pictures) {
    return nlohmann::json{{"code", 200},
                          {"adList", {{{"adId", "i1"}, {"icon", iconUrl}, {"creativeType", 7},
                                       {"imgUrlList", pictures}, {"title", "Block Garden"}}}},
                          {"config", {{"closeBgBtn", true}}},
                          {"icon", {{"type", type}, {"horizontal", "right"}, {"vertical", "top"},
                                    {"horizontal_num", 10}, {"vertical_num", 20}}}}
        .dump();
  };
  // The mini ad: its icon address, or the first picture when it has none.
  ShowIcon(payload(2, "", {server.Url("/icon.png")}));
  Settle();
  EXPECT_TRUE(Shown(icon->Icon_miniAD));
  EXPECT_FALSE(Shown(icon->Icon_NativeAd));
  EXPECT_TRUE(Picture(icon->Icon_miniAdImage));
  auto* mini = dynamic_cast<fw::RectTransform*>(icon->Icon_miniAD.Get()->GetTransform());
  EXPECT_EQ(mini->AnchorMin(), (fw::Vector2{1, 1}));
  // Worked out from the form's own size, so a resized prefab does not break the check: the centre
  // lies half the size plus the offset in from the upper right corner.
  const fw::Vector2 half = mini->SizeDelta() * 0.5f;
  EXPECT_EQ(mini->AnchoredPosition(), (fw::Vector2{-(half.x + 10), -(half.y + 20)}));
  EXPECT_TRUE(host->Contains("icon_reportAdShow", "i1"));

  // No icon and an empty list: shown without a picture, nothing asked.
  const int asked = icon->num;
  ShowIcon(payload(2, "", {}));
  EXPECT_TRUE(Shown(icon->Icon_miniAD));
  // An absent address is skipped before it counts, unlike one refused for its scheme.
  EXPECT_EQ(icon->num, asked);

  host->Clear();
  Tap(icon->Icon_miniAdCloseBtn);
  // closeBgBtn is on in this payload, so closing reports a click first, as in the full view.
  EXPECT_EQ(host->commands, (std::vector<fw::HostCommand>{{"icon_reportAdClick", "i1"}, {"icon_reportAdclose", "i1"}}));
  EXPECT_FALSE(Shown(icon->Icon_NativeGroup));

  // The icon-sized native ad, then the host hides and shows the group.
  ShowIcon(payload(1, "", {}));
  EXPECT_TRUE(Shown(icon->Icon_NativeAd));
  EXPECT_TRUE(Shown(icon->Icon_AdSmallGroup));
  // This switches only the visibility and keeps the ad: "true" brings the same form back without a
  // new payload.
  HostCalls("IconSetActive", "false");
  EXPECT_FALSE(Shown(icon->Icon_NativeAd));
  HostCalls("IconSetActive", "true");
  EXPECT_TRUE(Shown(icon->Icon_NativeAd));
  host->Clear();
  // A hide ordered by the host sends nothing back, whereas a tap on the close button does.
  HostCalls("hideIconNavite", "");
  EXPECT_FALSE(Shown(icon->Icon_NativeGroup));
  EXPECT_TRUE(host->commands.empty());

  // A refused payload leaves neither form on the screen.
  ShowIcon(payload(1, "", {}));
  // The code is 200, but the number does not fit an int, so the whole payload is refused and the
  // form shown just before must go.
  ShowIcon(R"({"code": 200, "icon": {"vertical_num": 1e300}})");
  EXPECT_FALSE(Shown(icon->Icon_NativeAd));
  EXPECT_FALSE(Shown(icon->Icon_miniAD));
  EXPECT_TRUE(log->Contains("原生ICON加载失败"));
}

TEST_F(NativeAdViewTest, TheMaskStaysHidden) {
  // Neither a number nor a word as the argument may bring the mask up or log an error.
  HostCalls("abMask", "1");
  HostCalls("abMask", "show");
  fw::GameObject* view = fw::FindGameObject("/NativeAds/ADCanvas/ADMask");
  ASSERT_TRUE(view);
  // ActiveSelf reads the child's own flag, so a hidden parent cannot make this pass.
  EXPECT_FALSE(view->Find("View")->ActiveSelf());
  EXPECT_TRUE(ErrorLines().empty());
}

// --- The ad widgets on the hub ------------------------------------------------

TEST(AdEntryTest, TheHubsAdWidgetsWakeWhenAConfigurationAllowsThemEvenALateOne) {
  // The test answers the host's side itself, which lets it choose when the configuration arrives.
  testing::GameHarness game{{.manualHost = true, .store = {{"DrevanPackGetState", 1}}}};
  ASSERT_TRUE(game.BootToMenuAnsweringPictures());
  fw::GameObject* icon = game.Find("MainPanel/adIconBtn");
  fw::GameObject* tab = game.Find("MainPanel/sideCardBtn");
  ASSERT_TRUE(icon && tab);
  game.Frames(5);
  EXPECT_FALSE(icon->ActiveInHierarchy());
  // The request to the host goes with the icon becoming visible, so none may be sent while it is
  // hidden.
  EXPECT_EQ(game.SentCount("showIconNavtive", "0_100"), 0u);

  // The hub's own request is answered late, allowing the icon but not the side card.
  game.Host("callChannel", R"({"showAdIcon": true})");
  game.Frames(2);
  EXPECT_TRUE(icon->ActiveInHierarchy());
  // The answer does not mention the side card, and a key left out means not allowed.
  EXPECT_FALSE(tab->ActiveInHierarchy());
  EXPECT_EQ(game.SentCount("showIconNavtive", "0_100"), 1u);
  // Click gives a value when the tap does not go through, so nullopt means it landed.
  EXPECT_EQ(game.Click("MainPanel/adIconBtn"), std::nullopt);
  EXPECT_EQ(game.SentCount("ADShowMoreExciting", ""), 1u);
}

}  // namespace
}  // namespace fareway
