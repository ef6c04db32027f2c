/*
 * Fills a reward notice and runs a follow-up when the player takes it. A caller sets the text,
 * icon and GetAction through UpdateContext, and the button leads to Get, which runs the action
 * once, hides the panel and plays the sound.
 */
#include "ui/menus/tips_panel.h"

#include <fmt/format.h>

#include "core/ui_manager.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "core/panel_controls.h"

namespace fareway {

void TipsPanel::Init() {
  fw::Ref<TipsPanel> self(this);
  OnClick(getBtn, "TipsPanel", "getBtn", [self] {
    if (TipsPanel* panel = self.Get()) panel->Get();
  });
}

void TipsPanel::Get() {
  // Taken out before it runs: a follow-up may fill a new notice (and so set a new
  // follow-up) while it runs. Cleared either way, so a second press during the
  // hide runs nothing.
  std::function<void()> action = std::move(GetAction);
  GetAction = nullptr;
  if (action) action();
  UIManager::Instance().HidePanel<TipsPanel>();
  PlayButtonSound();
}

void TipsPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void TipsPanel::GetImg(int type) {
  // Type 2 uses sprites[1] and any other type sprites[0]. With one sprite, type 2 gives index 1 >=
  // 1, so an error is logged and the old icon stays.
  const size_t index = type == 2 ? 1 : 0;
  if (index >= sprites.size()) {
    fw::LogError(fmt::format("TipsPanel: no icon for reward type {} (sprites holds {})", type, sprites.size()));
    return;
  }
  fw::Image* icon = image.Get();
  if (!icon) return;
  icon->SetSprite(sprites[index]);
  // Fits the image to the new sprite; the overloads that take an icon do not resize it.
  icon->SetNativeSize();
}

void TipsPanel::UpdateContext(int type, int count, std::function<void()> cellBack) {
  if (fw::Text* text = countText.Get()) text->SetText(std::to_string(count));
  GetImg(type);
  // May be empty, as Get tests it before the call.
  GetAction = std::move(cellBack);
}

// Leaves GetAction as it was; the overload below sets it.
void TipsPanel::UpdateContext(const std::string& name, std::shared_ptr<const fw::Sprite> icon) {
  if (fw::Text* text = countText.Get()) text->SetText(name);
  if (fw::Image* picture = image.Get()) picture->SetSprite(std::move(icon));
}

void TipsPanel::UpdateContext(const std::string& name, std::shared_ptr<const fw::Sprite> icon,
                              std::function<void()> cellBack) {
  UpdateContext(name, std::move(icon));
  GetAction = std::move(cellBack);
}

FW_REGISTER_COMPONENT(TipsPanel, BasePanel) {
  t.Field("image", &TipsPanel::image)
      .Field("countText", &TipsPanel::countText)
      .Field("getBtn", &TipsPanel::getBtn)
      .Field("sprites", &TipsPanel::sprites);
}

}  // namespace fareway
