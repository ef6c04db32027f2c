/*
 * Shows the levels in pages, keeps the locked ones from being tapped and starts the chosen one.
 * Init locks every button and then opens as many as the profile's level count; a later rise in
 * that count runs only the second step. Choosing a level records its id and loads the loading
 * scene, while the page arrows move pageIndex and leave the switching to ShowPage.
 */
#include "game/level_panel.h"

#include <algorithm>

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "game/ride_actions.h"
#include "host/ad_show.h"
#include "ui/rewards/unlock_panel.h"

namespace fareway {

void LevelPanel::Init() {
  if (fw::Button* close = CloseBtn.Get()) {
    // Closing the list is silent.
    close->onClick.AddListener([] { UIManager::Instance().HidePanel<LevelPanel>(); });
  }
  // Locking must come first, since SetUnLockingStatus only opens buttons and would leave the rest
  // as the resource had them.
  LockLevels();
  SetUnLockingStatus();
  pageIndex = 0;
}

void LevelPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdLevelChoose();
}

void LevelPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void LevelPanel::SetLocked(fw::GameObject* levelButton, bool locked) {
  if (!levelButton) return;
  if (auto* button = levelButton->GetComponent<fw::Button>()) {
    button->interactable = !locked;
  } else {
    fw::LogError("LevelPanel: level button '" + levelButton->Name() + "' has no Button");
  }
  // The marker is the second child, so a button needs at least two.
  if (levelButton->ChildCount() > 1) {
    levelButton->GetChild(1)->SetActive(locked);
  } else {
    fw::LogError("LevelPanel: level button '" + levelButton->Name() + "' has no lock marker (child 1)");
  }
}

void LevelPanel::LockLevels() {
  for (const auto& entry : levelButtons) SetLocked(entry.Get(), true);
}

void LevelPanel::SetUnLockingStatus() {
  const int32_t levels = BrawnManager::Instance().Levels();
  // A negative count is raised to 0 before the cast, which would otherwise make it huge and open
  // every level. With 30 buttons, 7 opens buttons 0 to 6 and 45 opens all 30.
  const size_t count = std::min(levelButtons.size(), static_cast<size_t>(std::max(levels, 0)));
  for (size_t k = 0; k < count; ++k) SetLocked(levelButtons[k].Get(), false);
}

void LevelPanel::GetClickLevelID(int levelID) {
  // If the start is refused, the list stays open and no level is recorded.
  if (!TakeRideStart(*this)) return;
  UIManager& ui = UIManager::Instance();
  ui.HidePanel("MainPanel");
  ui.HidePanel<LevelPanel>();
  // Set before the load, so that the id is in place for the scenes that follow.
  BrawnManager::Instance().tempLevelId = levelID;
  fw::Runtime::Current().Scenes().LoadScene("LoadScene");
  BKMusic::Instance().PlaySound("Sounds/Button");
}

void LevelPanel::UnLocked() {
  if (UnlockPanel* dialog = UIManager::Instance().ShowPanel<UnlockPanel>()) dialog->SetMode(UnlockPanel::Mode::Level);
}

void LevelPanel::PagePrev() {
  const int32_t count = static_cast<int32_t>(pages.size());
  // Wraps around: of three pages, 0 goes to 2. With no pages it becomes -1, and ShowPage has
  // nothing to loop over.
  pageIndex = pageIndex - 1 < 0 ? count - 1 : pageIndex - 1;
  ShowPage();
}

void LevelPanel::PageNext() {
  const int32_t count = static_cast<int32_t>(pages.size());
  pageIndex = pageIndex + 1 >= count ? 0 : pageIndex + 1;
  ShowPage();
}

void LevelPanel::ShowPage() {
  for (size_t i = 0; i < pages.size(); ++i) {
    fw::GameObject* page = pages[i].Get();
    if (!page) continue;
    page->SetActive(false);
    if (static_cast<int32_t>(i) == pageIndex) page->SetActive(true);
  }
  AdShow::AdCom();
}

FW_REGISTER_COMPONENT(LevelPanel, BasePanel) {
  t.Field("levelButtons", &LevelPanel::levelButtons)
      .Field("pages", &LevelPanel::pages)
      .Field("CloseBtn", &LevelPanel::CloseBtn)
      .Field("pageIndex", &LevelPanel::pageIndex)
      .Method("GetClickLevelID", &LevelPanel::GetClickLevelID)
      .Method("UnLocked", &LevelPanel::UnLocked)
      .Method("PagePrev", &LevelPanel::PagePrev)
      .Method("PageNext", &LevelPanel::PageNext);
}

}  // namespace fareway
