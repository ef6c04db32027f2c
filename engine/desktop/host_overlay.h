// What a phone's host layer shows above the game, drawn by the window over
// everything else: a rewarded video with its countdown (closing it early forfeits
// the reward, finishing it earns it), short toasts, the privacy policy, and a
// screen shake standing in for the phone's vibration.
//
// The overlay knows nothing of who asked: the front end wires its callbacks to the
// host. It runs on real time, so a paused game does not stop a video's countdown.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/desktop/ui_draw_list.h"
#include "engine/input/input.h"

namespace fw {

class UiTextures;

struct OverlayTexts {
  std::string sponsored = "Sponsored";
  std::string countdown = "Reward in {}";  // {} = whole seconds left
  std::string earned = "Reward earned";
  std::string collect = "Collect reward";
  std::string skip = "Skip";
  std::string policyTitle = "Privacy policy";
  std::string policyClose = "OK";
};

class HostOverlay {
 public:
  void SetTexts(OverlayTexts texts) { texts_ = std::move(texts); }

  // A video of `seconds`; onFinish when the player collects the reward (success),
  // onClose when the player skips before the end (failure).
  void ShowVideo(float seconds, std::function<void()> onFinish, std::function<void()> onClose);
  // The host ended the video itself: it just goes away.
  void EndVideo();
  bool VideoShown() const { return video_.has_value(); }
  void ShowToast(std::string text);
  void ShowPolicy(std::string text);
  bool PolicyShown() const { return policy_.has_value(); }
  void Shake(bool strong);

  void Update(float realSeconds);

  // Input in drawable pixels; true when the overlay used it (the game must not see it).
  bool PointerDown(Vector2 p);
  bool PointerUp(Vector2 p);
  bool PointerMove(Vector2 p);
  bool Wheel(float lines);
  bool KeyDown(Key key);
  // A video or the policy covers the game and takes all input.
  bool IsModal() const { return video_.has_value() || policy_.has_value(); }

  // Pixels the game's picture is moved by this frame (0 when still).
  Vector2 ShakeOffset() const;
  size_t ToastCount() const { return toasts_.size(); }

  void Paint(UiDrawList& out, Vector2 screen, UiTextures& textures);

 private:
  struct Video {
    float length;
    float elapsed = 0;
    std::function<void()> onFinish, onClose;
    Rect closeButton, collectButton;
  };
  struct Toast {
    std::string text;
    float age = 0;
  };
  struct Policy {
    std::string text;
    float age = 0;
    float scroll = 0, maxScroll = 0;
    Rect okButton, body;
    std::optional<Vector2> dragFrom;
    float dragStartScroll = 0;
  };

  void PaintVideo(UiDrawList& out, Vector2 screen, float scale, UiTextures& textures);
  void PaintToasts(UiDrawList& out, Vector2 screen, float scale, UiTextures& textures);
  void PaintPolicy(UiDrawList& out, Vector2 screen, float scale, UiTextures& textures);
  void CloseVideo(bool collected);

  OverlayTexts texts_;
  std::optional<Video> video_;
  std::deque<Toast> toasts_;
  std::optional<Policy> policy_;
  float shakeLeft_ = 0, shakeLength_ = 0, shakeStrength_ = 0, clock_ = 0;
  Vector2 pressedAt_{-1, -1};
};

}  // namespace fw
