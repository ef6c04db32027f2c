/*
 * Keeps and draws what the host shows over the game: a simulated video with a reward, a scrolling
 * policy card, short toasts, and the offset for shaking the picture. Update advances the clocks,
 * Paint draws from them, and the input methods change or close what is open. Painting also stores
 * the button and text areas that the pointer methods test, so a tap is judged against the last
 * painted layout. A video or policy takes the input meant for the game; toasts let it through.
 */
#include "engine/desktop/host_overlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/desktop/ui_painter.h"

namespace fw {

namespace {

// With these values a toast fades in for 0.25 s, stays full for 2.1 s and fades out for 0.25 s.
constexpr float kToastLife = 2.6f;  // seconds on screen, fades included
constexpr float kToastFade = 0.25f;
constexpr size_t kMaxToasts = 4;

// The game's palette, so the host's screens sit well with it.
constexpr Vector4 kInk{0.227f, 0.180f, 0.165f, 1};
constexpr Vector4 kPaper{1.0f, 0.969f, 0.910f, 1};
constexpr Vector4 kSky{0.357f, 0.753f, 0.922f, 1};
constexpr Vector4 kRoad{0.180f, 0.204f, 0.251f, 1};
constexpr Vector4 kPrimary{1.0f, 0.541f, 0.169f, 1};
constexpr Vector4 kGold{1.0f, 0.788f, 0.235f, 1};
constexpr Vector4 kWhite{1, 1, 1, 1};

Vector4 Fade(Vector4 c, float alpha) { return {c.x, c.y, c.z, c.w * alpha}; }

PlateStyle Rounded(float radius, float shading = 0) {
  PlateStyle s;
  s.radius = radius;
  s.shading = shading;
  return s;
}

Rect Centered(Vector2 centre, Vector2 size) { return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}; }

// One line or a wrapped block of text placed in rect.
void Label(UiDrawList& out, UiTextures& textures, const std::string& text, float px, const Rect& rect,
           TextAlign align, Vector4 color, bool wrap = false, bool top = false, float scroll = 0) {
  if (text.empty() || color.w <= 0) return;
  TextRequest r;
  r.text = text;
  // Rounded to whole pixels and held at 8 or more, so a tiny window does not ask for unreadable
  // text: 7.2 becomes 7, then 8.
  r.pixelSize = std::max(8, static_cast<int>(std::lround(px)));
  r.wrapWidth = wrap ? rect.width : 0;
  r.align = align;
  // Light text gets a shadow: white sums to 3 and paper to about 2.88, while gold at about 2.02
  // goes without. Alpha is left out, so a fade does not switch the shadow.
  r.shadow = color.x + color.y + color.z > 2.4f;
  r.box = rect.Size();
  const std::optional<TextImage> image = textures.Text(r);
  if (!image) return;
  const float x = align == TextAlign::Left     ? rect.x
                  : align == TextAlign::Center ? rect.x + (rect.width - image->size.x) * 0.5f
                                               : rect.XMax() - image->size.x;
  const float y = top ? rect.y - scroll : rect.y + (rect.height - image->size.y) * 0.5f;
  // Whole-pixel positions keep the glyph image from being blurred by sampling between pixels.
  out.AddTexturedRect({std::round(x), std::round(y), image->size.x, image->size.y}, image->texture, color);
}

// Height of the wrapped text, or 0 without an image. Size and wrap width must match those given to
// Label, or the scroll range will not fit the text drawn.
float TextHeight(UiTextures& textures, const std::string& text, float px, float width) {
  TextRequest r;
  r.text = text;
  r.pixelSize = std::max(8, static_cast<int>(std::lround(px)));
  r.wrapWidth = width;
  r.box = {width, 0};
  const std::optional<TextImage> image = textures.Text(r);
  return image ? image->size.y : 0;
}

// A bar of `thickness` from a to b.
void Stroke(UiDrawList& out, Vector2 a, Vector2 b, float thickness, Vector4 color) {
  const Vector2 d = b - a;
  const float len = glm::length(d);
  if (len <= 0) return;
  // Half the thickness, at right angles to the line. From (0,0) to (10,0) with thickness 4, n is
  // (0,2) and the corners lie at y -2 and 2.
  const Vector2 n = Vector2(-d.y, d.x) / len * (thickness * 0.5f);
  out.AddQuad({a - n, b - n, b + n, a + n}, {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}}, color, 0,
              Rounded(thickness * 0.5f));
}

void Button(UiDrawList& out, UiTextures& textures, const Rect& r, const std::string& caption, Vector4 color,
            float scale, float alpha) {
  const float soft = 7 * scale;
  PlateStyle shadow;
  // The shadow's rectangle grows by soft on each side, and its radius by as much, so its outline
  // stays parallel to the button's.
  shadow.radius = r.height * 0.3f + soft;
  shadow.softness = soft;
  out.AddRect({r.x - soft, r.y - soft + 4 * scale, r.width + 2 * soft, r.height + 2 * soft}, {0, 0, 0, 0.3f * alpha},
              shadow);
  out.AddRect(r, Fade(color, alpha), Rounded(r.height * 0.3f, 0.08f));
  Label(out, textures, caption, r.height * 0.42f, r, TextAlign::Center, Fade(kWhite, alpha));
}

}  // namespace

void HostOverlay::ShowVideo(float seconds, std::function<void()> onFinish, std::function<void()> onClose) {
  // The half-second minimum keeps the progress division in PaintVideo away from zero. A video
  // already showing is replaced without its callbacks being run.
  video_ = Video{std::max(seconds, 0.5f), 0, std::move(onFinish), std::move(onClose), {}, {}};
}

// Takes the video off without running either callback, unlike CloseVideo.
void HostOverlay::EndVideo() { video_.reset(); }

void HostOverlay::ShowToast(std::string text) {
  // Empty text adds nothing; a fifth toast pushes out the oldest.
  if (text.empty()) return;
  toasts_.push_back({std::move(text), 0});
  while (toasts_.size() > kMaxToasts) toasts_.pop_front();
}

void HostOverlay::ShowPolicy(std::string text) { policy_ = Policy{std::move(text)}; }

void HostOverlay::Shake(bool strong) {
  // A new shake replaces the one still running, even a stronger one, and starts at full length.
  shakeLength_ = shakeLeft_ = strong ? 0.45f : 0.18f;
  shakeStrength_ = strong ? 12.0f : 6.0f;
}

void HostOverlay::Update(float dt) {
  dt = std::max(dt, 0.0f);
  clock_ += dt;
  if (video_) video_->elapsed += dt;
  if (policy_) policy_->age += dt;
  // All toasts age alike and new ones join at the back, so the oldest is in front and expired ones
  // can be popped from there.
  for (Toast& t : toasts_) t.age += dt;
  while (!toasts_.empty() && toasts_.front().age >= kToastLife) toasts_.pop_front();
  shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
}

Vector2 HostOverlay::ShakeOffset() const {
  if (shakeLeft_ <= 0 || shakeLength_ <= 0) return {0, 0};
  // The strength falls in a straight line: a strong shake with 0.15 s of its 0.45 s left moves the
  // picture by 12 / 3 = 4 pixels.
  const float fade = shakeLeft_ / shakeLength_;
  // 90 radians per second is about 14 turns, and the running clock keeps the motion independent of
  // the frame rate.
  const float angle = clock_ * 90;  // a quick wobble, dying away
  return Vector2(std::cos(angle), std::sin(angle)) * (shakeStrength_ * fade);
}

// Needs an open video. Exactly one outcome is reported, and only if its callback was set: onFinish
// when collected, otherwise onClose.
void HostOverlay::CloseVideo(bool collected) {
  // The callbacks may show another video; take this one off first.
  Video v = std::move(*video_);
  video_.reset();
  if (collected && v.onFinish) v.onFinish();
  if (!collected && v.onClose) v.onClose();
}

bool HostOverlay::PointerDown(Vector2 p) {
  pressedAt_ = p;
  // Remembers the pointer and the scroll at the start of a drag, so PointerMove works from fixed
  // values and gathers no error.
  if (policy_ && policy_->body.Contains(p)) {
    policy_->dragFrom = p;
    policy_->dragStartScroll = policy_->scroll;
  }
  return IsModal();
}

bool HostOverlay::PointerMove(Vector2 p) {
  if (policy_ && policy_->dragFrom) {
    // The text follows the pointer: from scroll 100, dragging 30 pixels up gives 130, held within
    // the range PaintPolicy measured.
    policy_->scroll = std::clamp(policy_->dragStartScroll - (p.y - policy_->dragFrom->y), 0.0f, policy_->maxScroll);
  }
  return IsModal();
}

bool HostOverlay::PointerUp(Vector2 p) {
  const Vector2 from = pressedAt_;
  pressedAt_ = {-1, -1};
  // A tap must begin and end in the same rectangle. The width test rules out a button that is not
  // on screen.
  auto tapped = [&](const Rect& r) { return r.width > 0 && r.Contains(p) && r.Contains(from); };
  // The video comes before the policy because it is painted over it. Either one uses up the
  // release, even when no button was hit.
  if (video_) {
    const bool done = video_->elapsed >= video_->length;
    // The close button pays out once the full length has passed; before that it counts as leaving
    // early.
    if (tapped(video_->closeButton)) CloseVideo(done);
    else if (done && tapped(video_->collectButton)) CloseVideo(true);
    return true;
  }
  if (policy_) {
    policy_->dragFrom.reset();
    if (tapped(policy_->okButton)) policy_.reset();
    return true;
  }
  return false;
}

bool HostOverlay::Wheel(float lines) {
  if (!policy_) return IsModal();
  // Each line is 40 pixels, and positive lines move back towards the top.
  policy_->scroll = std::clamp(policy_->scroll - lines * 40, 0.0f, policy_->maxScroll);
  return true;
}

bool HostOverlay::KeyDown(Key key) {
  if (video_) {
    const bool done = video_->elapsed >= video_->length;
    if (key == Key::Escape) CloseVideo(done);
    else if (done && (key == Key::Return || key == Key::Space)) CloseVideo(true);
    return true;
  }
  if (policy_) {
    if (key == Key::Escape || key == Key::Return || key == Key::Space) policy_.reset();
    else if (key == Key::DownArrow) Wheel(-1);
    else if (key == Key::UpArrow) Wheel(1);
    return true;
  }
  return false;
}

void HostOverlay::Paint(UiDrawList& out, Vector2 screen, UiTextures& textures) {
  if (screen.x <= 0 || screen.y <= 0) return;
  // Sizes are designed for 1280 by 720 and follow the tighter side: 1920 by 1080 gives 1.5, while
  // 1280 by 1440 still gives 1.
  const float scale = std::min(screen.x / 1280.0f, screen.y / 720.0f);
  // Later calls cover earlier ones, so toasts stay visible over both dialogs.
  if (policy_) PaintPolicy(out, screen, scale, textures);
  if (video_) PaintVideo(out, screen, scale, textures);
  PaintToasts(out, screen, scale, textures);
}

void HostOverlay::PaintVideo(UiDrawList& out, Vector2 screen, float scale, UiTextures& textures) {
  Video& v = *video_;
  const float appear = std::clamp(v.elapsed / 0.2f, 0.0f, 1.0f);
  out.AddRect({0, 0, screen.x, screen.y}, {0.03f, 0.03f, 0.05f, 0.95f * appear});

  // The "video": a little street scene that keeps moving.
  const float stageH = std::min(screen.y * 0.62f, screen.x * 0.7f * 9 / 16);
  // A 16:9 stage limited by height or width: at 1280 by 720 the limits are 446.4 and 504, so it is
  // 446.4 high and 793.6 wide.
  const Rect stage = Centered({screen.x * 0.5f, screen.y * 0.47f}, {stageH * 16 / 9, stageH});
  // Buildings and dashes run past both ends of the stage; the clip hides them there, which lets
  // them wrap unseen.
  out.PushClip(stage);
  out.AddRect(stage, Fade(kSky, appear), Rounded(14 * scale, 0.25f));
  const float groundY = stage.y + stage.height * 0.66f;
  out.AddRect({stage.x, groundY, stage.width, stage.YMax() - groundY}, Fade(kRoad, appear));
  const float sun = stage.height * 0.16f;
  out.AddRect(Centered({stage.XMax() - stage.width * 0.16f, stage.y + stage.height * 0.22f}, {sun, sun}),
              Fade(kGold, appear), Rounded(sun * 0.5f));
  // Buildings drift by slowly, lane dashes quickly.
  for (int i = 0; i < 7; ++i) {
    // The remainder runs 0, 2, 1 and repeats, giving heights of 0.22, 0.40 and 0.31 of the stage.
    const float w = stage.width * 0.11f, h = stage.height * (0.22f + 0.09f * static_cast<float>((i * 5) % 3));
    float x = std::fmod(static_cast<float>(i) * stage.width * 0.19f - v.elapsed * stage.width * 0.05f, stage.width * 1.3f);
    // fmod keeps the sign of a negative position. A building moves to the right only once it is
    // wholly past the left edge, and lands beyond the right one.
    if (x < -w) x += stage.width * 1.3f;
    const Vector4 tone = i % 2 ? Vector4{1.0f, 0.969f, 0.910f, 0.85f} : Vector4{0.169f, 0.710f, 0.659f, 0.9f};
    out.AddRect({stage.x + x, groundY - h, w, h}, Fade(tone, appear), Rounded(6 * scale, 0.1f));
  }
  const float dashY = groundY + (stage.YMax() - groundY) * 0.5f;
  for (int i = 0; i < 8; ++i) {
    float x = std::fmod(static_cast<float>(i) * stage.width * 0.16f - v.elapsed * stage.width * 0.6f, stage.width * 1.28f);
    // Eight dashes 0.16 apart fill the 1.28 period exactly, so the row has no seam. Drawing them
    // 0.1 further left puts the jump outside the stage.
    if (x < 0) x += stage.width * 1.28f;
    out.AddRect({stage.x + x - stage.width * 0.1f, dashY - 3 * scale, stage.width * 0.07f, 6 * scale},
                Fade(kWhite, 0.8f * appear), Rounded(3 * scale));
  }
  const float bounce = std::abs(std::sin(v.elapsed * 9)) * 3 * scale;
  const Vector2 car{stage.x + stage.width * 0.42f, groundY + (stage.YMax() - groundY) * 0.25f - bounce};
  const float cw = stage.width * 0.2f, ch = stage.height * 0.12f;
  out.AddRect({car.x + cw * 0.18f, car.y - ch * 1.55f, cw * 0.55f, ch * 0.75f}, Fade(kPaper, appear),
              Rounded(ch * 0.3f, 0.1f));
  out.AddRect({car.x, car.y - ch, cw, ch}, Fade(kPrimary, appear), Rounded(ch * 0.35f, 0.15f));
  for (float wx : {0.22f, 0.78f}) {
    const float r = ch * 0.42f;
    out.AddRect(Centered({car.x + cw * wx, car.y}, {2 * r, 2 * r}), Fade({0.1f, 0.1f, 0.12f, 1}, appear), Rounded(r));
  }
  out.PopClip();

  // Progress along the stage's lower edge.
  const float progress = std::clamp(v.elapsed / v.length, 0.0f, 1.0f);
  const Rect bar{stage.x, stage.YMax() + 10 * scale, stage.width, 8 * scale};
  out.AddRect(bar, Fade({1, 1, 1, 0.18f}, appear), Rounded(4 * scale));
  out.AddRect({bar.x, bar.y, bar.width * progress, bar.height}, Fade(kGold, appear), Rounded(4 * scale));

  const float tagPx = 20 * scale;
  const Rect tag{stage.x + 14 * scale, stage.y + 14 * scale, 150 * scale, 34 * scale};
  out.AddRect(tag, Fade({0, 0, 0, 0.45f}, appear), Rounded(tag.height * 0.5f));
  Label(out, textures, texts_.sponsored, tagPx, tag, TextAlign::Center, Fade(kWhite, appear));

  // Countdown, then the reward, at the top right; the close button beside it.
  const bool done = v.elapsed >= v.length;
  // Rounded up, so 4.2 seconds left shows 5 and the number does not reach 0 before the reward text
  // replaces it.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, v.length - v.elapsed)));
  // The countdown text is a pattern known only at run time: it must be valid for one integer,
  // since fmt throws on a malformed one.
  const std::string status = done ? texts_.earned : fmt::format(fmt::runtime(texts_.countdown), left);
  const float h = 52 * scale;
  const Rect close{screen.x - 24 * scale - h, 24 * scale, h, h};
  const Rect pill{close.x - 16 * scale - 240 * scale, close.y, 240 * scale, h};
  out.AddRect(pill, Fade({0, 0, 0, 0.55f}, appear), Rounded(h * 0.5f));
  Label(out, textures, status, 24 * scale, pill, TextAlign::Center, Fade(done ? kGold : kWhite, appear));
  out.AddRect(close, Fade({1, 1, 1, done ? 0.9f : 0.25f}, appear), Rounded(h * 0.5f));
  const Vector2 c = close.Center();
  const float arm = h * 0.2f;
  const Vector4 cross = done ? kInk : kWhite;
  Stroke(out, c - Vector2(arm, arm), c + Vector2(arm, arm), 4 * scale, Fade(cross, appear));
  Stroke(out, c + Vector2(-arm, arm), c + Vector2(arm, -arm), 4 * scale, Fade(cross, appear));
  if (!done) Label(out, textures, texts_.skip, 18 * scale, {close.x - 4 * scale, close.YMax() + 4 * scale, close.width + 8 * scale, 26 * scale},
                   TextAlign::Center, Fade({1, 1, 1, 0.7f}, appear));
  // Stored for PointerUp, as is the collect button below.
  v.closeButton = close;

  if (done) {
    // Sits 60 units below the bar but stays clear of the bottom edge: at 1280 by 720 the centre is
    // at 639.6, under the limit of 670.
    const Rect collect = Centered({screen.x * 0.5f, std::min(bar.YMax() + 60 * scale, screen.y - 50 * scale)},
                                  {340 * scale, 76 * scale});
    Button(out, textures, collect, texts_.collect, kPrimary, scale, appear);
    v.collectButton = collect;
  } else {
    // An empty rectangle has no width, so PointerUp cannot match it before the video is done.
    v.collectButton = {};
  }
}

void HostOverlay::PaintToasts(UiDrawList& out, Vector2 screen, float scale, UiTextures& textures) {
  // Under the hub's title, above its play button and the ride's pedals: the newest
  // on top, older ones below it.
  float top = screen.y * 0.36f;
  const float px = 24 * scale;
  const float maxWidth = std::min(screen.x * 0.7f, 820 * scale);
  for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
    const float in = std::clamp(it->age / kToastFade, 0.0f, 1.0f);
    const float outFade = std::clamp((kToastLife - it->age) / kToastFade, 0.0f, 1.0f);
    // The smaller fade wins: 0.1 s after appearing and 0.1 s before the end, alpha is 0.4 both
    // times.
    const float alpha = std::min(in, outFade);
    TextRequest r;
    r.text = it->text;
    r.pixelSize = std::max(8, static_cast<int>(std::lround(px)));
    r.wrapWidth = maxWidth;
    r.align = TextAlign::Center;
    r.shadow = true;
    const std::optional<TextImage> image = textures.Text(r);
    // A toast without an image takes no room in the stack.
    if (!image) continue;
    const Vector2 pad{28 * scale, 14 * scale};
    const Vector2 size = image->size + pad * 2.0f;
    const float rise = (1 - in) * 12 * scale;
    const Rect plate{(screen.x - size.x) * 0.5f, top + rise, size.x, size.y};
    out.AddRect(plate, {0.08f, 0.08f, 0.1f, 0.82f * alpha}, Rounded(std::min(size.y * 0.5f, 30 * scale)));
    out.AddTexturedRect({std::round(plate.x + pad.x), std::round(plate.y + pad.y), image->size.x, image->size.y},
                        image->texture, {1, 1, 1, alpha});
    // The rise is taken out again, so the older toasts below do not slide along with a new one.
    top = plate.YMax() - rise + 10 * scale;
  }
}

void HostOverlay::PaintPolicy(UiDrawList& out, Vector2 screen, float scale, UiTextures& textures) {
  Policy& p = *policy_;
  const float appear = std::clamp(p.age / 0.18f, 0.0f, 1.0f);
  out.AddRect({0, 0, screen.x, screen.y}, {0, 0, 0, 0.6f * appear});
  const Vector2 size{std::min(screen.x * 0.72f, 980 * scale), screen.y * 0.8f};
  const Rect card = Centered(screen * 0.5f + Vector2(0, (1 - appear) * 20 * scale), size);
  out.AddRect(card, Fade(kPaper, appear), Rounded(22 * scale, 0.04f));
  const Rect title{card.x, card.y + 20 * scale, card.width, 56 * scale};
  Label(out, textures, texts_.policyTitle, 34 * scale, title, TextAlign::Center, Fade(kInk, appear));

  const Rect ok = Centered({card.Center().x, card.YMax() - 58 * scale}, {220 * scale, 68 * scale});
  // The text area fills what is left between title and button, so it changes with the window.
  p.body = {card.x + 40 * scale, title.YMax() + 12 * scale, card.width - 80 * scale,
            ok.y - 24 * scale - (title.YMax() + 12 * scale)};
  const float bodyPx = 22 * scale;
  // The 14 units taken off keep the text clear of the scroll bar; the Label call below must use
  // the same width.
  const float textH = TextHeight(textures, p.text, bodyPx, p.body.width - 14 * scale);
  p.maxScroll = std::max(0.0f, textH - p.body.height);
  // Clamped again on each paint, because a resize can shorten the range and leave the old position
  // past its end.
  p.scroll = std::clamp(p.scroll, 0.0f, p.maxScroll);
  out.PushClip(p.body);
  Label(out, textures, p.text, bodyPx, {p.body.x, p.body.y, p.body.width - 14 * scale, p.body.height},
        TextAlign::Left, Fade(kInk, appear), true, true, std::round(p.scroll));
  out.PopClip();
  if (p.maxScroll > 0) {
    const float track = p.body.height;
    // The thumb shows the visible share: a 400-pixel body with 1600 pixels of text gives 100, and
    // scroll 600 of 1200 puts it 150 down. The minimum keeps it visible for long texts.
    const float thumb = std::max(track * p.body.height / textH, 30 * scale);
    const float y = p.body.y + (track - thumb) * (p.scroll / p.maxScroll);
    out.AddRect({p.body.XMax() - 6 * scale, p.body.y, 6 * scale, track}, Fade({0, 0, 0, 0.07f}, appear), Rounded(3 * scale));
    out.AddRect({p.body.XMax() - 6 * scale, y, 6 * scale, thumb}, Fade({0, 0, 0, 0.3f}, appear), Rounded(3 * scale));
  }
  Button(out, textures, ok, texts_.policyClose, kPrimary, scale, appear);
  p.okButton = ok;
}

}  // namespace fw
