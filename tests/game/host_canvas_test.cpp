// Canvases follow the screen's shape: a narrower screen than the design matches the
// width, a wider one the height, and an orthographic main camera only ever widens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "support/host_fixture.h"

namespace fareway {
namespace {

// Puts canvases and an orthographic camera in a scene, sets a screen size and checks which side
// the scaler matches and how large the camera's view becomes. Most tests call the receiver's
// AdjustCanvasScalers themselves and set the remembered camera size by hand. The last one loads a
// real scene from files instead, where the receiver must remember the size and rescale without
// being told. That size is static, shared state, so a test that reads the camera's result sets it
// first or loads a scene that does.
fw::CanvasScaler* MakeCanvas(const std::string& name, float match) {
  fw::GameObject* go = fw::GameObject::Create(name);
  go->AddComponent<fw::RectTransform>();
  go->AddComponent<fw::Canvas>();
  auto* scaler = go->AddComponent<fw::CanvasScaler>();
  scaler->SetMatchWidthOrHeight(match);
  return scaler;
}

fw::Camera* MakeCamera(float orthographicSize) {
  auto* camera = fw::GameObject::Create("Main Camera")->AddComponent<fw::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = orthographicSize;
  return camera;
}

class HostCanvasTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    receiver = CreateReceiver();  // design 1280x720
    log->Clear();
  }
  ClientIdeMessage* receiver = nullptr;
};

TEST_F(HostCanvasTest, APortraitScreenMatchesWidthAndWidensTheCamera) {
  fw::CanvasScaler* scaler = MakeCanvas("Canvas", 1);
  fw::Camera* camera = MakeCamera(5);
  // The widened size is worked out from this remembered value, which a scene load would normally
  // have filled in.
  ClientIdeMessage::OldorthographicSize() = 5;
  receiver->AdjustCanvasScalers("720_1280");

  // 720 / 1280 is 0.5625, below the design's 1.778, so the width is matched.
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 0);
  const float ref = 1280.0f / 720, r = 720.0f / 1280;
  // 5 * 1.778 / 0.5625 is about 15.8, which keeps the design's full width in view on the narrow
  // screen.
  EXPECT_NEAR(camera->orthographicSize, 5 * ref / r, 1e-4);
  EXPECT_TRUE(log->Contains("Canvas ReferenceResolution: (1280, 720)"));
}

TEST_F(HostCanvasTest, AScreenWiderThanTheDesignMatchesHeightAndKeepsTheLoadedSize) {
  fw::CanvasScaler* scaler = MakeCanvas("Canvas", 0);
  fw::Camera* camera = MakeCamera(7);  // whatever it shows now, the loaded size returns
  ClientIdeMessage::OldorthographicSize() = 5;
  fw::Screen::SetSize(2400, 1080);
  // An empty text means the current screen size: 2400 / 1080 is 2.22, wider than the design's
  // 1.778.
  receiver->AdjustCanvasScalers("");
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 1);
  EXPECT_EQ(camera->orthographicSize, 5);

  receiver->AdjustCanvasScalers("1280_720");  // exactly the design: height
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 1);
}

TEST_F(HostCanvasTest, SizesWithoutAnAspectRatioAreRefused) {
  fw::CanvasScaler* scaler = MakeCanvas("Canvas", 0.5f);
  // Zero sizes, a text without numbers, the wrong separator and a missing width; each must give
  // exactly one error, so the log is cleared every time round.
  for (const char* info : {"0_0", "1280_0", "wide", "1280x720", "_720"}) {
    SCOPED_TRACE(info);
    log->Clear();
    receiver->AdjustCanvasScalers(info);
    EXPECT_EQ(ErrorLines().size(), 1u);
  }
  EXPECT_TRUE(log->Contains("AdjustCanvasScalers refused: expected width_height in pixels, got _720"));
  // The design size can be at fault too: with a height of 0 it has no ratio to compare a valid
  // screen with.
  receiver->height = 0;
  receiver->AdjustCanvasScalers("720_1280");
  EXPECT_TRUE(log->Contains("AdjustCanvasScalers refused: screen 720x1280 against design 1280x0 has no aspect ratio"));
  // None of the refused calls may touch the scaler, so it keeps the 0.5 it was made with.
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.5f);
}

TEST_F(HostCanvasTest, TheWindowResizeNoticeOnlyLogs) {
  fw::CanvasScaler* scaler = MakeCanvas("Canvas", 0.5f);
  receiver->WindowResized(800, 600);
  EXPECT_TRUE(log->Contains("Window resized to: 800x600"));
  // 800 by 600 is narrower than the design and would have set this to 0 had the notice rescaled
  // anything.
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.5f);
}

TEST(HostCanvasSceneTest, EverySceneLoadRemembersTheCameraAndRescales) {
  // The process id keeps test processes running side by side out of each other's folders.
  const auto assets = std::filesystem::temp_directory_path() / ("fareway_host_canvas_" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "Scenes");
  std::ofstream(assets / "Scenes" / "BuildList.json") << R"({"scenes": ["Flat"]})";
  // The scene's camera size, 4, and match, 0.5, both differ from what the receiver must leave
  // behind.
  std::ofstream(assets / "Scenes" / "Flat.json") << R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 4}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                      {"type": "CanvasScaler", "matchWidthOrHeight": 0.5}]}]})";
  {
    fw::RuntimeOptions options;
    options.assetsDir = assets;
    fw::Runtime runtime(std::move(options));
    fw::GetHostBridge().SetTransport(std::make_shared<fw::RecordingHostTransport>());
    fw::GameObject::Create("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    // Set before the load, so the rescale that follows it already sees a portrait screen.
    fw::Screen::SetSize(720, 1280);
    runtime.Step(1.0 / 60);  // the receiver starts and listens for scene loads
    ASSERT_TRUE(runtime.Scenes().LoadScene("Flat"));
    runtime.Step(1.0 / 60);

    // The remembered size is the one in the scene file, taken before the camera was widened.
    EXPECT_EQ(ClientIdeMessage::OldorthographicSize(), 4);
    auto* camera = fw::FindObjectOfType<fw::Camera>();
    ASSERT_TRUE(camera);
    // 4 * 1.778 / 0.5625 is about 12.64.
    EXPECT_NEAR(camera->orthographicSize, 4 * (1280.0f / 720) / (720.0f / 1280), 1e-4);
    EXPECT_EQ(fw::FindObjectOfType<fw::CanvasScaler>()->MatchWidthOrHeight(), 0);

    // Loading it again starts from the scene's own size, not the widened one.
    ASSERT_TRUE(runtime.Scenes().LoadScene("Flat"));
    runtime.Step(1.0 / 60);
    // Had the widened size been remembered, this would be about 12.64, and every reload would
    // widen the view further.
    EXPECT_EQ(ClientIdeMessage::OldorthographicSize(), 4);
  }
  // The runtime has ended with the inner block, so nothing is using the folder when it is deleted.
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace fareway
