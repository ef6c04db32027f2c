// The reward notice every reward screen shows after granting something: an icon,
// an amount or a name, and a button that runs the caller's follow-up (usually a
// refresh of the hub's labels) and closes the notice. The reward itself has been
// granted before the notice shows; at most one follow-up is held, the newest.
//
// Callers show it, then fill it in the same frame:
//   UIManager::Instance().ShowPanel<TipsPanel>();
//   UIManager::Instance().GetPanel<TipsPanel>()->UpdateContext(1, 2000, refresh);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace fareway {

class TipsPanel : public BasePanel {
 public:
  fw::Ref<fw::Image> image;
  fw::Ref<fw::Text> countText;
  fw::Ref<fw::Button> getBtn;
  std::vector<std::shared_ptr<const fw::Sprite>> sprites;  // by reward type: 0 coins, 1 energy
  std::function<void()> GetAction;

  void Init() override;
  void ShowPanel() override;

  // Reward types: 1 coins, 2 energy; any other type shows the coin icon.
  void UpdateContext(int type, int count, std::function<void()> cellBack);
  // A free text and icon; the follow-up stays as it was.
  void UpdateContext(const std::string& name, std::shared_ptr<const fw::Sprite> icon);
  void UpdateContext(const std::string& name, std::shared_ptr<const fw::Sprite> icon, std::function<void()> cellBack);
  // The icon for a reward type, at the icon's own pixel size.
  void GetImg(int type);

 private:
  void Get();
};

}  // namespace fareway
