/*
 * Keeps a dialog's controls in step with three sources: the host's channel answer, requested in
 * Init, the stored volumes, read at each show, and the player's clicks. The volumes choose which
 * button of each pair is visible, and a click on a music button swaps its pair at once and then
 * calls BKMusic. AdWin follows each show and AdHome each hide.
 */
#include "ui/menus/setting_panel.h"

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/language_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"
#include "ui/menus/exit_panel.h"
#include "ui/menus/logout_panel.h"
#include "core/panel_controls.h"

namespace fareway {

namespace {

bool HidesSoundControls(Channel channel) {
  return channel == Channel::oppo || channel == Channel::oppo_rpk || channel == Channel::oppo_o_rpk;
}

}  // namespace

void SettingPanel::Init() {
  fw::Ref<SettingPanel> self(this);
  ClientIdeSystem::Control("onChannelInfo", [self](const ChannelObj& channel) {
    SettingPanel* panel = self.Get();
    // The answer may arrive after the dialog is destroyed.
    if (!panel) return;
    SetShown(panel->logoutBtn, channel.showLogout);
    if (fw::Text* mail = panel->email.Get()) {
      mail->GetGameObject()->SetActive(channel.showMail);
      // The language is read when the answer comes, so a later change does not by itself alter the
      // label.
      const char* label = LanguageManager::mLanguage() == Language::Chinese ? "客服邮箱:" : "Email:";
      mail->SetText(label + channel.mail);
    }
    if (HidesSoundControls(channel.initChannel)) {
      SetShown(panel->musicOpenBtn, false);
      SetShown(panel->musicCloseBtn, false);
      SetShown(panel->soundOpenBtn, false);
      SetShown(panel->soundCloseBtn, false);
    }
  });

  OnClick(closeBtn, "SettingPanel", "closeBtn", [] {
    UIManager::Instance().HidePanel<SettingPanel>();
    PlayButtonSound();
  });
  OnClick(exitBtn, "SettingPanel", "exitBtn", [] {
    // Goes through GetPanel and not UIManager's ShowPanel, because ExitPanel first asks the host
    // whether to show the dialog or quit at once.
    if (ExitPanel* exit = UIManager::Instance().GetPanel<ExitPanel>()) exit->ShowPanel();
    PlayButtonSound();
  });
  OnClick(logoutBtn, "SettingPanel", "logoutBtn", [] {
    UIManager::Instance().ShowPanel<LogoutPanel>();
    PlayButtonSound();
  });
  OnClick(musicOpenBtn, "SettingPanel", "musicOpenBtn", [self] {
    if (SettingPanel* panel = self.Get()) {
      // The swap needs the panel but the music call does not, so that call runs even when the Ref
      // is empty.
      SetShown(panel->musicCloseBtn, true);
      SetShown(panel->musicOpenBtn, false);
    }
    BKMusic::Instance().OpenSounds();
    PlayButtonSound();
  });
  OnClick(musicCloseBtn, "SettingPanel", "musicCloseBtn", [self] {
    if (SettingPanel* panel = self.Get()) {
      SetShown(panel->musicCloseBtn, false);
      SetShown(panel->musicOpenBtn, true);
    }
    BKMusic::Instance().StopSounds();
    PlayButtonSound();
  });
}

void SettingPanel::ShowPanel() {
  BasePanel::ShowPanel();
  BrawnManager& profile = BrawnManager::Instance();
  // A stored value of 0 means off and shows the open button; any other value, such as 1, shows the
  // close button.
  const bool musicOff = profile.MusicValue() == 0;
  SetShown(musicOpenBtn, musicOff);
  SetShown(musicCloseBtn, !musicOff);
  const bool soundOff = profile.SoundValue() == 0;
  SetShown(soundOpenBtn, soundOff);
  SetShown(soundCloseBtn, !soundOff);
  AdShow::AdWin();
}

void SettingPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

FW_REGISTER_COMPONENT(SettingPanel, BasePanel) {
  t.Field("closeBtn", &SettingPanel::closeBtn)
      .Field("musicOpenBtn", &SettingPanel::musicOpenBtn)
      .Field("musicCloseBtn", &SettingPanel::musicCloseBtn)
      .Field("soundOpenBtn", &SettingPanel::soundOpenBtn)
      .Field("soundCloseBtn", &SettingPanel::soundCloseBtn)
      .Field("exitBtn", &SettingPanel::exitBtn)
      .Field("logoutBtn", &SettingPanel::logoutBtn)
      .Field("email", &SettingPanel::email);
}

}  // namespace fareway
