// The receiver of host callbacks: its creation guard, each callback's effect on the
// pending results and the configuration, and every way a host answer is refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/image/base64.h"
#include "engine/scene/prefab.h"
#include "engine/scene/reflect.h"
#include "engine/ui/sprite.h"
#include "host/client_ide_system.h"
#include "support/host_fixture.h"

namespace fareway {

// A host callback taker whose method wants a number: the host only ever sends texts.
class CountingProbe : public fw::Component {
 public:
  int total = 0;
  // The parameter is an int on purpose: the text "3" looks like a number, yet a host text is not
  // converted for it.
  void Add(int n) { total += n; }
};

// Host callbacks find methods by their registered name. Without this entry the call would be
// dropped for want of such a method and would not reach the reading of its argument.
FW_REGISTER_COMPONENT(CountingProbe, fw::Component) { t.Method("Add", &CountingProbe::Add); }

namespace {

using fw::HostCommand;

// A 1x1 PNG, as a host would send a picture.
constexpr const char* kPixelPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// A w x h PNG file in memory, one grey level per column.
std::vector<uint8_t> GreyColumnsPng(int w, int h) {
  // This format fixes the byte order as red, green, blue, alpha on any machine, which is what the
  // byte offsets below rely on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch because a surface may pad its rows beyond w * 4 bytes.
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      // The cast wraps at 256, so in a wide picture the greys repeat: column 300 gets level 44.
      std::fill_n(row + x * 4, 3, static_cast<uint8_t>(x));
      row[x * 4 + 3] = 255;
    }
  }
  // The memory stream cannot grow, so the buffer must hold the worst case from the start. Five
  // bytes a pixel plus 4096 leaves room above the four raw bytes: 2400 x 1080 gives 12,964,096
  // bytes for 10,368,000 bytes of pixels.
  std::vector<uint8_t> file(static_cast<size_t>(w) * h * 5 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
  // The stream is kept open by the 0, because its position is still needed.
  IMG_SavePNG_RW(s, rw, /*freedst=*/0);
  // After the write, the position equals the length of the file. It has to be read before the
  // close, and the resize cuts off the unused tail.
  file.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return file;
}

// One opaque black pixel is enough, since the tests compare the shared pointers and not the
// contents; two pictures made here are never equal to each other.
std::shared_ptr<const fw::Sprite> DefaultPicture(const std::string& name) {
  return std::make_shared<fw::Sprite>(name, 1, 1, std::vector<uint8_t>{0, 0, 0, 255});
}

class HostReceiverTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    receiver = CreateReceiver();
    // The host counts pictures from 1, so index 1 stands for element 0, "start", and index 3 for
    // "menu". Index 0 and index 4 are the nearest ones without a default.
    receiver->customizeImgArr = {DefaultPicture("start"), DefaultPicture("loading"), DefaultPicture("menu")};
    // Creation has already sent "onReady" and written its own log line; both are dropped so that
    // tests can expect empty lists.
    host->Clear();
    log->Clear();
  }

  // A channel request whose answer lands in `answer`.
  std::optional<ChannelObj>& RequestChannel() {
    // The request only queues the callback. Callers keep the returned reference and see it fill
    // when callChannel is delivered later; a copy would stay empty. An earlier answer is not reset
    // here, so a test that asks repeatedly resets it itself.
    ClientIdeSystem::Control("onChannelInfo", [this](const ChannelObj& obj) { answer = obj; });
    return answer;
  }
  // An image request whose answers are counted and kept.
  void RequestImage(int index) {
    // A null sprite is a legitimate answer, so the counter is what separates "answered with
    // nothing" from "not answered".
    ClientIdeSystem::Control("CustomizeImg", index, [this](std::shared_ptr<const fw::Sprite> s) {
      ++imageAnswers;
      picture = std::move(s);
    });
  }

  ClientIdeMessage* receiver = nullptr;
  std::optional<ChannelObj> answer;
  int imageAnswers = 0;
  std::shared_ptr<const fw::Sprite> picture;
};

// This test does without the fixture, whose SetUp clears the very command and log line that are
// checked here.
TEST(HostReceiverCreationTest, TheFirstReceiverAnnouncesItselfAndSurvivesSceneLoads) {
  fw::Runtime runtime;
  auto log = std::make_shared<fw::MemoryLogSink>();
  runtime.GetLog().AddSink(log);
  auto host = std::make_shared<fw::RecordingHostTransport>();
  fw::GetHostBridge().SetTransport(host);

  // No frame is stepped afterwards: registration, announcement and "onReady" all happen while the
  // component is being added.
  auto* receiver = fw::GameObject::Create("HostReceiver")->AddComponent<ClientIdeMessage>();
  EXPECT_EQ(ClientIdeMessage::Instance(), receiver);
  EXPECT_TRUE(receiver->GetGameObject()->IsKeptAcrossLoads());
  EXPECT_TRUE(log->Contains("赋值自身instance"));
  EXPECT_EQ(host->commands, (std::vector<HostCommand>{{"onReady", ""}}));
  // The bridge takes the name from the object that carries the receiver. It is not fixed, as the
  // other tests reach a receiver on an object called ClientIdeMessage.
  EXPECT_EQ(fw::GetHostBridge().ReceiverName(), "HostReceiver");
}

TEST(HostReceiverResourceTest, DefaultPicturesAndDesignSizeComeFromTheResource) {
  const auto assets =
      std::filesystem::temp_directory_path() / ("fareway_host_receiver_" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "Textures");
  const auto png = fw::DecodeBase64(kPixelPng);
  ASSERT_TRUE(png);
  // The temporary stream closes at the end of the statement, so the picture is complete on disk
  // before the runtime looks for it.
  std::ofstream(assets / "Textures" / "Start.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  // The picture is named without its extension and must still resolve to Start.png. The null keeps
  // its place in the list, because dropping it would shift the numbers of the pictures after it.
  std::ofstream(assets / "Receiver.json") << R"({"name": "ClientIdeMessage", "components": [
      {"type": "ClientIdeMessage", "customizeImgArr": ["Textures/Start", null], "width": 1920, "height": 1080}]})";
  {
    // The inner block ends the runtime before the asset directory is removed.
    fw::RuntimeOptions options;
    options.assetsDir = assets;
    fw::Runtime runtime(std::move(options));
    fw::GetHostBridge().SetTransport(std::make_shared<fw::RecordingHostTransport>());
    fw::GameObject* go = fw::Instantiate("Receiver");
    ASSERT_TRUE(go);
    auto* receiver = go->GetComponent<ClientIdeMessage>();
    ASSERT_EQ(receiver->customizeImgArr.size(), 2u);
    ASSERT_TRUE(receiver->customizeImgArr[0]);
    EXPECT_EQ(receiver->customizeImgArr[0]->Width(), 1);
    // An empty entry is allowed and stays empty; the list still has two elements.
    EXPECT_FALSE(receiver->customizeImgArr[1]);
    EXPECT_EQ(receiver->width, 1920);
    EXPECT_EQ(receiver->height, 1080);
  }
  std::filesystem::remove_all(assets);
}

TEST_F(HostReceiverTest, ASecondReceiverDestroysItselfWithoutSendingReady) {
  fw::GameObject* second = fw::GameObject::Create("ClientIdeMessage");
  // The reference turns null when the object is destroyed, where the plain pointer would dangle
  // and could not be tested.
  fw::Ref<fw::GameObject> secondRef = second;
  second->AddComponent<ClientIdeMessage>();
  // Destruction takes effect during a frame, so the duplicate is still there until this step.
  runtime.Step(1.0 / 60);

  EXPECT_TRUE(log->Contains("销毁自身"));
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(ClientIdeMessage::Instance(), receiver);
  // "onReady" belongs to the first receiver alone. A second one would tell the host to start over
  // while the first is in use.
  EXPECT_TRUE(host->commands.empty());
}

// An empty callMsg is logged as received but decides nothing, so Action survives it. The exact
// list {false} shows that the callback ran once, from callFail, and not also from the empty
// success.
TEST_F(HostReceiverTest, AnEmptySuccessLeavesTheVideoPendingForALaterFailure) {
  std::vector<bool> results;
  ClientIdeSystem::Control("ADShowVideo", "Coins", true, [&](bool ok) { results.push_back(ok); });
  HostCalls("callMsg", "");
  EXPECT_TRUE(log->Contains("接收成功"));
  EXPECT_TRUE(results.empty());

  HostCalls("callFail", "x");
  EXPECT_TRUE(log->Contains("err：x"));
  EXPECT_EQ(results, std::vector<bool>{false});
}

// A host may answer unasked. These four callbacks have one slot each, and finding it empty is
// normal, so no error line may appear.
TEST_F(HostReceiverTest, AnswersWithNothingPendingOnlyLog) {
  HostCalls("callMsg", "ok");
  HostCalls("callFail", "no fill");
  HostCalls("callYSVal", "");
  HostCalls("callAbPath", "[]");
  EXPECT_TRUE(log->Contains("接收成功"));
  EXPECT_TRUE(log->Contains("err：no fill"));
  EXPECT_TRUE(log->Contains("没有接收到参数"));
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(HostReceiverTest, AnEmptyConfigurationAnswersOnlyTheOldestRequestWithDefaults) {
  int first = 0, second = 0;
  // Every field starts at a value other than its default, such as safeSize 9 and one entrance, so
  // a field that the answer failed to overwrite would show up below.
  ChannelObj seen(Channel::vivo, Platform::Pc, "x", true, true, true, true, true, true, true, 9, {true});
  ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj& obj) {
    ++first;
    seen = obj;
  });
  ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj&) { ++second; });
  // An empty text counts as a full answer and uses up one request. With two waiting, the older
  // gets the defaults and ActionCh keeps one entry.
  HostCalls("callChannel", "");

  EXPECT_TRUE(log->Contains("使用默认参数"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(receiver->ActionCh.size(), 1u);
  EXPECT_EQ(seen.initChannel, Channel::Null);
  EXPECT_EQ(seen.platform, Platform::Null);
  EXPECT_EQ(seen.mail, "");
  EXPECT_FALSE(seen.moreGames || seen.ysclBtn || seen.showMail || seen.showAdIcon || seen.showLogout ||
               seen.showExit || seen.showSideCard);
  EXPECT_EQ(seen.safeSize, 0);
  EXPECT_TRUE(seen.entranceArr.empty());
}

// An answer replaces the whole configuration and is not merged into the previous one. The values
// planted here must therefore vanish although the answer does not mention their keys.
TEST_F(HostReceiverTest, OppoWithExitLeavesEveryOtherFieldAtItsDefault) {
  receiver->mail = "old@x";  // absent keys fall back to their defaults
  receiver->showAdIcon = true;
  receiver->safeSize = 30;
  auto& got = RequestChannel();
  HostCalls("callChannel", R"({"channelName": "oppo", "showExit": true})");
  ASSERT_TRUE(got);
  // The number itself is pinned because the host may send a channel by its value instead of its
  // name; reordering the enumerators would change what such a host selects.
  EXPECT_EQ(static_cast<int>(got->initChannel), 7);
  EXPECT_TRUE(got->showExit);
  EXPECT_EQ(got->mail, "");
  EXPECT_FALSE(got->showAdIcon || got->moreGames || got->ysclBtn || got->showMail || got->showLogout ||
               got->showSideCard);
  EXPECT_EQ(got->platform, Platform::Null);
  EXPECT_EQ(got->safeSize, 0);
  EXPECT_TRUE(got->entranceArr.empty());
}

// Each flag is sent as true, the opposite of its default, so a key that was not read would show.
// Platform names are matched by the enumerator's own spelling, here Ohter. The entrance text is
// split at the underscores into three values.
TEST_F(HostReceiverTest, EveryKeyIsReadIntoTheSnapshot) {
  auto& got = RequestChannel();
  HostCalls("callChannel", R"({"channelName":"vivo_rpk","mail":"help@example.com","moreGames":true,"ysclBtn":true,
    "showMail":true,"showAdIcon":true,"showExit":true,"showLogout":true,"platform":"Ohter","showSideCard":true,
    "safeSize":40,"entrance":"true_false_True"})");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->initChannel, Channel::vivo_rpk);
  EXPECT_EQ(got->mail, "help@example.com");
  EXPECT_TRUE(got->moreGames && got->ysclBtn && got->showMail && got->showAdIcon && got->showExit &&
              got->showLogout && got->showSideCard);
  EXPECT_EQ(got->platform, Platform::Ohter);
  EXPECT_EQ(got->safeSize, 40);
  EXPECT_EQ(got->entranceArr, (std::vector<bool>{true, false, true}));
}

// The value is accepted both as a JSON number, 14 for oppo_rpk, and as digits inside a text, "6"
// for Pc.
TEST_F(HostReceiverTest, EnumsAcceptTheirDecimalValueButNoOtherCase) {
  auto& got = RequestChannel();
  HostCalls("callChannel", R"({"channelName": 14, "platform": "6"})");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->initChannel, Channel::oppo_rpk);
  EXPECT_EQ(got->platform, Platform::Pc);
}

struct BadConfigCase {
  const char* json;
  const char* errorPart;
};

// Fields are written to the receiver one at a time, so a failure leaves a partly updated receiver:
// channel and mail are new, later keys are not read. The snapshot is not handed out in that state.
// A fraction, a number too large for an int and a JSON list in place of the entrance text are all
// refused.
TEST_F(HostReceiverTest, ABadKeyAbandonsTheAnswerKeepingWhatWasReadBeforeIt) {
  const std::vector<BadConfigCase> cases = {
      {R"({"channelName": "vivo", "mail": "m@x", "showExit": "yes", "safeSize": 20})", "\"showExit\""},
      {R"({"channelName": "vivo", "mail": "m@x", "platform": "android", "safeSize": 20})", "\"platform\""},
      {R"({"channelName": "vivo", "mail": "m@x", "safeSize": 1.5})", "\"safeSize\""},
      {R"({"channelName": "vivo", "mail": "m@x", "safeSize": 99999999999})", "\"safeSize\""},
      {R"({"channelName": "vivo", "mail": "m@x", "entrance": [true]})", "\"entrance\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The refused answer of the previous row left its request waiting; without this clear the
    // queue would hold two entries in the second row.
    receiver->ActionCh.clear();
    // Going back to Null makes the later vivo proof that this row's answer wrote it.
    receiver->initChannel = Channel::Null;
    log->Clear();
    answer.reset();
    RequestChannel();
    HostCalls("callChannel", c.json);
    EXPECT_FALSE(answer);
    EXPECT_EQ(receiver->ActionCh.size(), 1u);  // still waiting
    EXPECT_EQ(receiver->initChannel, Channel::vivo);
    EXPECT_EQ(receiver->mail, "m@x");
    // Reading stops at the first bad key, so exactly one error line is expected, and it must name
    // that key.
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].find(c.errorPart), std::string::npos) << ErrorLines()[0];
  }
}

// "Oppo" differs from a known name only in its capital. Since the channel is read before the mail,
// its refusal leaves the mail untouched as well.
TEST_F(HostReceiverTest, AnUnknownChannelNameChangesNothingAndTheNextGoodAnswerServes) {
  auto& got = RequestChannel();
  HostCalls("callChannel", R"({"channelName": "Oppo", "mail": "m@x"})");
  HostCalls("callChannel", "not json");
  EXPECT_FALSE(got);
  EXPECT_EQ(receiver->mail, "");
  EXPECT_TRUE(log->ContainsPart("Channel configuration refused at \"channelName\""));
  // The reader takes the n as the start of null and meets an o where the u should be, which is the
  // second byte.
  EXPECT_TRUE(log->ContainsPart("Channel configuration refused: not valid JSON at byte 2: "));

  // The request has outlived both refusals, so the host can correct itself without being asked
  // again.
  HostCalls("callChannel", R"({"channelName": "oppo"})");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->initChannel, Channel::oppo);
}

struct NotAnObjectCase {
  std::string text;
  const char* reason;
};

// Byte positions count from 1. In the first row the bad byte follows ten good ones and is reported
// at 11; the text cut short after 14 bytes is reported at 15, one past its end. The last row is
// valid JSON and fails only because it is not an object.
TEST_F(HostReceiverTest, AConfigurationThatIsNoJsonObjectIsRefusedWithTheReadersReason) {
  const std::vector<NotAnObjectCase> cases = {
      {"{\"mail\": \"\xff\"}",
       "not valid JSON at byte 11: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
      {R"({"safeSize": 1e400})", "not valid JSON at byte 18: number overflow parsing '1e400'"},
      {R"({"mail": "m@x")", "not valid JSON at byte 15: syntax error while parsing object - unexpected end of input"},
      {"[1, 2]", "a JSON array instead of an object in [1, 2]"},
  };
  // One request serves all the rows, because a refused configuration does not use it up.
  RequestChannel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log->Clear();
    HostCalls("callChannel", c.text);
    EXPECT_FALSE(answer);
    ASSERT_EQ(ErrorLines().size(), 1u);
    // Only the start is compared, so the reader may add detail after the reason.
    EXPECT_TRUE(ErrorLines()[0].starts_with(std::string("Channel configuration refused: ") + c.reason))
        << ErrorLines()[0];
  }
}

// Words are trimmed and matched in any case. A word that cannot be read becomes false instead of
// being skipped, so the entries after it keep their positions.
TEST(StringToBoolListTest, ParsesWordsAnyCaseAndLogsThoseThatAreNot) {
  fw::Runtime runtime;
  auto log = std::make_shared<fw::MemoryLogSink>();
  runtime.GetLog().AddSink(log);
  EXPECT_EQ(ClientIdeMessage::StringToBoolList("true_false_True", '_'), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(ClientIdeMessage::StringToBoolList(" FALSE _ true ", '_'), (std::vector<bool>{false, true}));
  // An empty text means no entries at all, not one unreadable entry.
  EXPECT_TRUE(ClientIdeMessage::StringToBoolList("", '_').empty());
  EXPECT_TRUE(log->Lines().empty());

  EXPECT_EQ(ClientIdeMessage::StringToBoolList("true_false_x", '_'), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(log->Contains("无法将字符串 'x' 转换为布尔值"));

  // However many words are wrong, one line says how many.
  log->Clear();
  // Two underscores at the end produce two empty words after "true", so three entries are read and
  // two of them refused.
  EXPECT_EQ(ClientIdeMessage::StringToBoolList("true__", '_'), (std::vector<bool>{true, false, false}));
  std::string longList;
  for (int i = 0; i < 50000; ++i) longList += "maybe_";
  longList += "true";  // 300 KB of words, one of them good
  const std::vector<bool> read = ClientIdeMessage::StringToBoolList(longList, '_');
  EXPECT_EQ(read.size(), 50001u);
  EXPECT_TRUE(read.back());
  // There is one line per call, so even 50,000 wrong words cannot flood the log. The line quotes a
  // refused word and gives the totals.
  ASSERT_EQ(log->Lines().size(), 2u);
  EXPECT_EQ(log->Lines()[0].text, "无法将字符串 '' 转换为布尔值 (2 of 3 entries refused, each read as false)");
  EXPECT_EQ(log->Lines()[1].text,
            "无法将字符串 'maybe' 转换为布尔值 (50000 of 50001 entries refused, each read as false)");
}

// Requests are answered by age and pictures chosen by the answer's index. The request for 3 is
// older, so it receives picture 2, element 1 of the list, and the request for 2 goes on waiting.
TEST_F(HostReceiverTest, AnEmptyImageAnswersTheOldestRequestWithThatIndexDefault) {
  RequestImage(3);
  RequestImage(2);
  HostCalls("callImgArr", "2_NVO_");  // the index picks the default, not the request
  EXPECT_EQ(imageAnswers, 1);
  EXPECT_EQ(picture, receiver->customizeImgArr[1]);
  EXPECT_EQ(receiver->ActionIMG.size(), 1u);
  EXPECT_TRUE(log->Contains("没有自定义图片使用默认参数"));
}

// Everything after the "_NVO_" separator is the Base64 text of the file. The sprite gets its pivot
// in the middle.
TEST_F(HostReceiverTest, ABase64PictureIsDecodedForTheRequest) {
  RequestImage(1);
  HostCalls("callImgArr", std::string("1_NVO_") + kPixelPng);
  EXPECT_EQ(imageAnswers, 1);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 1);
  EXPECT_EQ(picture->Pivot(), fw::Vector2(0.5f, 0.5f));
  EXPECT_TRUE(ErrorLines().empty());
}

// The Base64 is valid in all rows, so the refusal comes from the picture itself. In that case the
// request gets no sprite, although index 1 has a default; text that is not Base64 does fall back
// to the default.
TEST_F(HostReceiverTest, BytesThatAreNoPictureGiveTheRequestNoSprite) {
  const std::vector<std::string> notPictures = {
      "not a picture",
      std::string("\x89PNG\r\n\x1a\n", 8) + "broken",  // PNG by its signature only
      "GIF89a\x01\x00\x01\x00",                        // a format hosts do not send
  };
  for (const auto& bytes : notPictures) {
    SCOPED_TRACE(bytes);
    log->Clear();
    imageAnswers = 0;
    // Starting from a real picture makes the null below proof that the callback delivered it.
    picture = DefaultPicture("placeholder");
    RequestImage(1);
    HostCalls("callImgArr", "1_NVO_" + fw::EncodeBase64(bytes));
    EXPECT_EQ(imageAnswers, 1);
    EXPECT_FALSE(picture);
    EXPECT_TRUE(receiver->ActionIMG.empty());
    EXPECT_EQ(ErrorLines().size(), 1u);
  }
  // The log is cleared at the start of each row, so this looks at the last one, the GIF.
  EXPECT_TRUE(log->Contains("Host picture 1 refused: the picture is neither PNG nor JPEG"));
}

struct BadImageCase {
  std::string answer;
  const char* error;
  int answeredWith;  // the default picture (1-based) the request gets, 0 for none
};

// In contrast to a refused configuration, a refused picture uses up its request, so a caller
// waiting for an image is not left hanging. The default follows the index in the answer: where
// that cannot be read, the request gets nothing, even though it asked for picture 1 itself.
TEST_F(HostReceiverTest, ARefusedImageAnswerStillAnswersWithItsIndexDefaultOrNone) {
  // Four Base64 characters carry three bytes. For the limit of 8,388,608 bytes this makes
  // 2,796,203 groups, which decode to 8,388,609 bytes, just one too many.
  const std::string tooLarge = "1_NVO_" + std::string(((ClientIdeMessage::kMaxImageBytes / 3) + 1) * 4, 'A');
  // A PNG that claims 1 x 4097 pixels: refused for its size before it is decoded.
  std::vector<uint8_t> tall = *fw::DecodeBase64(kPixelPng);
  // A PNG header stores the height in bytes 20 to 23, highest byte first, so 0x10 and 0x01 at the
  // end make 4097, one above the limit. The header's checksum is left as it was; the expected
  // error shows that the size is judged first.
  tall[22] = 0x10;
  tall[23] = 0x01;
  const std::vector<BadImageCase> cases = {
      {"2", "Image answer refused: no \"_NVO_\" separator in 2", 0},
      {"two_NVO_", "Image answer refused: the index 'two' is not a whole number", 0},
      {"_NVO_", "Image answer refused: the index '' is not a whole number", 0},
      {"3_NVO_@@@@", "Image answer for index 3 refused: the image text is not valid Base64", 3},
      {"4_NVO_", "Image answer refused: there is no default image for index 4", 0},
      {"0_NVO_", "Image answer refused: there is no default image for index 0", 0},
      {"4_NVO_@@@@", "Image answer for index 4 refused: the image text is not valid Base64", 0},
      {tooLarge, "Image answer for index 1 refused: the image is over 8388608 bytes decoded", 1},
      {"2_NVO_" + fw::EncodeBase64(tall), "Sprite 'Host picture 2': 1x4097 image is larger than 4096x4096; refused", 2},
  };
  for (const auto& c : cases) {
    // Only the beginning is traced, because the oversized row is over 11 million characters long.
    SCOPED_TRACE(c.answer.substr(0, 20));
    log->Clear();
    imageAnswers = 0;
    picture = DefaultPicture("placeholder");
    RequestImage(1);
    HostCalls("callImgArr", c.answer);
    EXPECT_EQ(imageAnswers, 1);
    EXPECT_TRUE(receiver->ActionIMG.empty());
    // The expected picture number is 1-based like the host's, hence the subtraction. Comparing
    // pointers shows that the very default from the list is handed out.
    EXPECT_EQ(picture, c.answeredWith ? receiver->customizeImgArr[c.answeredWith - 1] : nullptr);
    // One refusal gives one line, even for "4_NVO_@@@@", where both the text and the index are
    // unusable.
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_TRUE(ErrorLines()[0].starts_with(c.error)) << ErrorLines()[0];
  }
}

// Covering takes the larger of the two ratios: 1280 / 2400 is about 0.53 and 720 / 1080 about
// 0.67. Scaling by the latter gives 1600 x 720, which fills the height and overhangs in width; the
// smaller ratio would leave bars.
TEST_F(HostReceiverTest, APhoneSizePictureIsTakenScaledDownToCoverTheScreen) {
  // 2400 x 1080, an ordinary phone background; the screen is 1280 x 720.
  const std::vector<uint8_t> png = GreyColumnsPng(2400, 1080);
  RequestImage(1);
  HostCalls("callImgArr", "1_NVO_" + fw::EncodeBase64(png));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Size(), fw::Vector2(1600, 720));
  EXPECT_EQ(picture->Pixels().size(), 1600u * 720u * 4u);
  EXPECT_TRUE(ErrorLines().empty());
}

// The index is good and has a default, so the missing request is the only reason for the drop.
TEST_F(HostReceiverTest, AnImageAnswerWithNoRequestIsDropped) {
  HostCalls("callImgArr", "1_NVO_");
  EXPECT_TRUE(log->Contains("Image answer dropped: no image request is waiting for 1_NVO_"));
}

// Both callbacks are used up by their first accepted answer, so "again" reaches nobody. A refused
// path list does not count as an answer and leaves the callback for the next one.
TEST_F(HostReceiverTest, PolicyTextAndBundlePathsFireTheirSlotOnce) {
  std::vector<std::string> texts;
  std::vector<std::vector<std::string>> lists;
  ClientIdeSystem::Control("YinSiZhengCeVal", [&](const std::string& t) { texts.push_back(t); });
  ClientIdeSystem::Control("onAbPath", [&](const std::vector<std::string>& p) { lists.push_back(p); });
  HostCalls("callYSVal", "policy");
  HostCalls("callYSVal", "again");
  HostCalls("callAbPath", "a list");  // not a JSON list: refused, still pending
  HostCalls("callAbPath", R"(["bundles/a", "bundles/b"])");
  EXPECT_EQ(texts, std::vector<std::string>{"policy"});
  EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"bundles/a", "bundles/b"}}));
  EXPECT_TRUE(log->ContainsPart("Bundle path answer refused: not valid JSON at byte "));
}

// These callbacks hand their work to other components of the scene. Here none exists, so each call
// must end in its log line without touching a missing object.
TEST_F(HostReceiverTest, DelegatingCallbacksWithoutTheirBehaviourLogAndDoNothing) {
  HostCalls("callAcceptOperate", "Random props");
  HostCalls("callSHowPP", "jump");
  HostCalls("callNaviteData", "{}");
  HostCalls("callNaviteData", "{broken");
  HostCalls("hideNavite", "");
  HostCalls("callIconNaviteData", "{}");
  HostCalls("hideIconNavite", "");
  HostCalls("IconSetActive", "true");
  HostCalls("abMask", "1");
  EXPECT_TRUE(log->Contains("callAcceptOperate 'Random props' ignored: no NOperateFunction in the scene"));
  EXPECT_TRUE(log->Contains("callSHowPP 'jump' ignored: no NPrivacyPolicy in the scene"));
  EXPECT_TRUE(log->Contains("接受到调用命令================>"));
  // Several callbacks share the same text, so the lines are counted; a plain search would not
  // notice if one of them stayed silent.
  EXPECT_EQ(log->Count("请添加广告预制体"), 2u);
  EXPECT_EQ(log->Count("原生加载失败"), 1u);
  EXPECT_EQ(log->Count("请添加ICON广告预制体"), 2u);
  EXPECT_TRUE(log->Contains("IconSetActive 'true' ignored: no ADCanvasIconInfo in the scene"));
  EXPECT_TRUE(log->Contains("abMask '1' ignored: no NADMask in the scene"));
}

TEST_F(HostReceiverTest, UnknownObjectsAndMethodsAreLoggedAndDropped) {
  fw::GetHostBridge().Deliver("NoSuchObject", "callMsg", "ok");
  // Deliver only queues the call. The lookup of the object, and with it the error line, happens in
  // the next frame.
  runtime.Step(1.0 / 60);
  HostCalls("callNothing", "x");
  EXPECT_TRUE(log->Contains("Host callback 'callMsg' dropped: no active object named 'NoSuchObject'"));
  EXPECT_TRUE(log->Contains(
      "Host callback 'callNothing' dropped: object 'ClientIdeMessage' has no component with that method"));
}

TEST_F(HostReceiverTest, ACallbackWhoseMethodCannotTakeTheTextIsLoggedAndDropped) {
  auto* probe = fw::GameObject::Create("Counter")->AddComponent<CountingProbe>();
  fw::GetHostBridge().Deliver("Counter", "Add", "3");
  // The failed reading of the argument must be caught inside the frame; an exception leaving Step
  // would take the whole game loop down for one bad callback.
  EXPECT_NO_THROW(runtime.Step(1.0 / 60));
  // A total of 3 would mean the text had been converted after all.
  EXPECT_EQ(probe->total, 0);
  ASSERT_EQ(ErrorLines().size(), 1u);
  EXPECT_TRUE(ErrorLines()[0].starts_with("CountingProbe.Add could not read its argument: ")) << ErrorLines()[0];
}

TEST_F(HostReceiverTest, CallbacksFromAnotherThreadRunOnTheMainThreadBeforeTheNextFrame) {
  std::vector<bool> results;
  std::vector<std::string> delivered;
  // This signal records what was handed over, independently of the video callback, so the test can
  // tell a delivery from its effect.
  fw::GetHostBridge().delivered.Connect(
      [&](const std::string&, const std::string& method, const std::string& arg) {
        delivered.push_back(method + "(" + arg + ")");
      });
  ClientIdeSystem::Control("ADShowVideo", "Coins", [&](bool ok) { results.push_back(ok); });
  fw::HostBridge& bridge = fw::GetHostBridge();
  std::thread platform([&bridge] { bridge.DeliverToReceiver("callMsg", "ok"); });
  // The join makes sure the call has been queued before the next check. Otherwise the list could
  // be empty merely because the thread had not run yet.
  platform.join();
  EXPECT_TRUE(results.empty());  // nothing runs outside a frame
  // The step on the test's own thread is what runs the queued call, so game callbacks need no
  // locking of their own against the platform's thread.
  runtime.Step(1.0 / 60);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(delivered, std::vector<std::string>{"callMsg(ok)"});
}

}  // namespace
}  // namespace fareway
