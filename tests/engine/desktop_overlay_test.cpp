// The host's screens over the game: what the player's taps and keys do to a
// rewarded video and the privacy policy, and how toasts and shakes run their course.
#include <gtest/gtest.h>

#include <optional>

#include "engine/desktop/host_overlay.h"
#include "engine/desktop/ui_draw_list.h"
#include "engine/desktop/ui_painter.h"

namespace fw {
namespace {

class PlainTextures final : public UiTextures {
 public:
  std::optional<TextImage> Text(const TextRequest& r) override {
    return TextImage{1, {8.0f * static_cast<float>(r.text.size()), 20}};
  }
  uint32_t SpriteTexture(const std::shared_ptr<const Sprite>&) override { return 2; }
};

class HostOverlayTest : public ::testing::Test {
 protected:
  // Paints (which places the buttons) and returns how many triangles were drawn.
  size_t Frame(float seconds) {
    overlay.Update(seconds);
    list.Clear();
    overlay.Paint(list, screen, textures);
    return list.Indices().size() / 3;
  }
  void Tap(Vector2 p) {
    overlay.PointerDown(p);
    overlay.PointerUp(p);
  }
  // The close button sits in the top-right corner, the reward button under the picture.
  Vector2 CloseButton() const { return {screen.x - 24 - 26, 24 + 26}; }

  void StartVideo(float seconds) {
    overlay.ShowVideo(seconds, [this] { ++finished; }, [this] { ++closed; });
  }

  HostOverlay overlay;
  PlainTextures textures;
  UiDrawList list;
  Vector2 screen{1280, 720};
  int finished = 0, closed = 0;
};

TEST_F(HostOverlayTest, ClosingAVideoBeforeItsEndForfeitsTheReward) {
  StartVideo(5);
  Frame(1);
  EXPECT_TRUE(overlay.IsModal());
  Tap(CloseButton());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(overlay.VideoShown());
}

TEST_F(HostOverlayTest, AWatchedVideoPaysOutWhenCollected) {
  StartVideo(5);
  Frame(2);
  Tap({640, 650});  // where the reward button will be: nothing yet
  EXPECT_EQ(finished + closed, 0);
  Frame(3.1f);
  Tap({640, 700});  // off the button
  EXPECT_EQ(finished, 0);
  Frame(0);
  bool found = false;
  // The reward button is centred under the picture: find it by tapping down the middle.
  for (float y = 400; y < 720 && !found; y += 4) {
    Tap({640, y});
    found = finished == 1;
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(overlay.VideoShown());
}

TEST_F(HostOverlayTest, KeysAnswerTheVideoLikeItsButtons) {
  StartVideo(2);
  Frame(0.5f);
  EXPECT_TRUE(overlay.KeyDown(Key::Return));  // taken, but the reward is not ready
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(overlay.KeyDown(Key::Escape));
  EXPECT_EQ(closed, 1);

  StartVideo(2);
  Frame(2.5f);
  EXPECT_TRUE(overlay.KeyDown(Key::Escape));  // after the end, closing keeps the reward
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(overlay.KeyDown(Key::Escape));  // nothing shown: the game gets the key
}

TEST_F(HostOverlayTest, TheHostEndingAVideoRemovesItWithoutAnAnswer) {
  StartVideo(5);
  Frame(0.5f);
  overlay.EndVideo();
  EXPECT_FALSE(overlay.IsModal());
  Tap(CloseButton());
  EXPECT_EQ(finished + closed, 0);
}

TEST_F(HostOverlayTest, ModalScreensTakeEveryPointerEventToastsNone) {
  overlay.ShowToast("Failed to collect coins!");
  Frame(0.1f);
  EXPECT_FALSE(overlay.PointerDown({640, 360}));
  EXPECT_FALSE(overlay.PointerUp({640, 360}));
  overlay.ShowPolicy("We keep your progress on this device.");
  Frame(0.1f);
  EXPECT_TRUE(overlay.PointerDown({10, 10}));
  EXPECT_TRUE(overlay.PointerMove({20, 20}));
  EXPECT_TRUE(overlay.PointerUp({20, 20}));
  EXPECT_TRUE(overlay.PolicyShown());  // a tap beside the OK button closes nothing
  EXPECT_TRUE(overlay.KeyDown(Key::Return));
  EXPECT_FALSE(overlay.PolicyShown());
}

TEST_F(HostOverlayTest, ToastsFadeAwayAndOnlyTheLatestFewStay) {
  for (int i = 0; i < 6; ++i) overlay.ShowToast("toast " + std::to_string(i));
  EXPECT_EQ(overlay.ToastCount(), 4u);
  EXPECT_GT(Frame(1), 0u);
  Frame(2);
  EXPECT_EQ(overlay.ToastCount(), 0u);
  EXPECT_EQ(Frame(0.1f), 0u);
  overlay.ShowToast("");
  EXPECT_EQ(overlay.ToastCount(), 0u);
}

TEST_F(HostOverlayTest, AShakeMovesThePictureBrieflyALongOneMoreAndLonger) {
  EXPECT_EQ(overlay.ShakeOffset(), Vector2(0, 0));
  overlay.Shake(false);
  overlay.Update(0.01f);
  const float shortPeak = glm::length(overlay.ShakeOffset());
  EXPECT_GT(shortPeak, 0);
  EXPECT_LE(shortPeak, 6.01f);
  overlay.Update(0.2f);
  EXPECT_EQ(overlay.ShakeOffset(), Vector2(0, 0));
  overlay.Shake(true);
  overlay.Update(0.3f);
  EXPECT_GT(glm::length(overlay.ShakeOffset()), 0);
  overlay.Update(0.2f);
  EXPECT_EQ(overlay.ShakeOffset(), Vector2(0, 0));
}

}  // namespace
}  // namespace fw
