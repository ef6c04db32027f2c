/*
 * Pays coins for days of a seven-day run, either by a free sign-in for today or by a rewarded
 * video for a chosen day. The store is the source of truth: Load works out today's index from the
 * stored first day, copies the records into the panel and redraws the entries. Sign and BuSign
 * both begin with a Load, so they act on fresh values. Sign then writes and pays at once, while
 * BuSign pays from the video's answer through GrantMakeUp, which has to work without the panel.
 */
#include "ui/rewards/sign_panel.h"

#include <algorithm>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "core/brawn_manager.h"
#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "host/ad_show.h"
#include "host/rewarded_video.h"
#include "ui/menus/tips_panel.h"

namespace fareway {

namespace {

constexpr const char* kCheckDay = "checkDay";
constexpr const char* kCheckDayCount = "checkDayCount";
constexpr int kNotSigned = 1;
constexpr int kSigned = 2;

std::string RecordKey(int day) { return "CheckInRecord" + std::to_string(day); }

fw::Store& SignStore() { return fw::Runtime::Current().GetStore(); }

// "2026-03-01", the form the run's first day is stored in.
std::string FormatSignDate(fw::LocalDateTime t) { return fw::FormatDateTime(t).substr(0, 10); }

// The stored first day: a date, or a date-time (what other parts of the game write).
std::optional<fw::LocalDateTime> ParseSignDate(const std::string& text) {
  // A bare date has exactly 10 characters, so "2026-03-01" is completed to "2026-03-01 00:00:00"
  // before parsing; text of another length is parsed as it stands.
  if (text.size() == 10) return fw::ParseDateTime(text + " 00:00:00");
  return fw::ParseDateTime(text);
}

// An empty entry is skipped silently, but an entry with too few children is logged, because it
// means the resource does not have the layout that ShowDays counts on.
void SetPart(const fw::Ref<fw::GameObject>& entry, size_t child, bool shown) {
  fw::GameObject* go = entry.Get();
  if (!go) return;
  if (child >= go->ChildCount()) {
    fw::LogError(fmt::format("SignPanel: day entry '{}' has no child {}", go->Name(), child));
    return;
  }
  go->GetChild(child)->SetActive(shown);
}

}  // namespace

void SignPanel::Init() {
  OnClick(closeBtn, "SignPanel", "closeBtn", [] {
    UIManager::Instance().HidePanel<SignPanel>();
    PlayButtonSound();
  });
  Load();
}

void SignPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void SignPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

// Before the first free sign-in the count is 0 and diffDay keeps the value it already has, 0 by
// default, so the first entry is today's. After that diffDay is recomputed from the stored first
// day on each call.
void SignPanel::Load() {
  fw::Store& store = SignStore();
  if (store.GetInt(kCheckDayCount, 0) > 0) {
    const fw::LocalDateTime now = fw::Runtime::Current().Now();
    const std::string stored = store.GetString(kCheckDay, "");
    std::optional<fw::LocalDateTime> start = ParseSignDate(stored);
    // An unreadable date is replaced in the store as well as in memory, so the next Load can parse
    // it and count from the same day.
    if (!start) {
      fw::LogError(fmt::format("SignPanel: unreadable \"checkDay\" '{}'; today is written instead", stored));
      store.SetString(kCheckDay, FormatSignDate(now));
      store.Save();
      start = now;
    }
    // The cap keeps a finished run outside the entries: with rewardDay 7, a visit 30 days after
    // the start gives 7, which matches no index from 0 to 6, so no entry is shown as today's.
    diffDay = std::min(AdShow::AdDayDiff(*start, now), rewardDay);
  }
  fw::LogInfo(std::to_string(diffDay));
  for (int i = 0; i < kDays; ++i) {
    checkInRecords[i] = store.GetInt(RecordKey(i), 0);
    // Days still to come are marked as not signed so that they offer the make-up control. With
    // diffDay 2, indices 3 to 6 become 1 unless they already hold 2 from an earlier make-up. This
    // changes memory only, until SaveRecords runs.
    if (i > diffDay && checkInRecords[i] != kSigned) checkInRecords[i] = kNotSigned;
  }
  ShowDays();
}

void SignPanel::ShowDays() {
  for (size_t i = 0; i < checkInButtons.size() && i < kDays; ++i) {
    const fw::Ref<fw::GameObject>& entry = checkInButtons[i];
    const int record = checkInRecords[i];
    const bool today = static_cast<int>(i) == diffDay;
    // The signed test comes first, so a day made up by video shows its mark even when it is today.
    // A record of 0 on a day other than today matches no branch and leaves the entry's parts as
    // they were.
    if (record == kSigned) {
      SetPart(entry, 3, false);
      SetPart(entry, 4, false);
      SetPart(entry, 5, true);
    } else if (today) {
      SetPart(entry, 3, false);
      SetPart(entry, 4, true);
      SetPart(entry, 5, false);
    } else if (record == kNotSigned) {
      SetPart(entry, 3, true);
      SetPart(entry, 4, false);
      SetPart(entry, 5, false);
    }
  }
}

void SignPanel::SaveRecords() const {
  fw::Store& store = SignStore();
  for (int i = 0; i < kDays; ++i) store.SetInt(RecordKey(i), checkInRecords[i]);
  store.Save();
}

// The day that gets signed is diffDay, not the id of the pressed entry; id only ends up in signId.
void SignPanel::Sign(int id) {
  PlayButtonSound();
  signId = id - 1;
  // Today is taken afresh at every press: the panel may have stayed open past midnight.
  Load();
  fw::Store& store = SignStore();
  // With a sign-in already counted, index 0 means the run began today, so today's free sign-in is
  // used up. Without this test the start date could be written again.
  if (store.GetInt(kCheckDayCount, 0) >= 1 && diffDay <= 0) {
    AdShow::AdAlert("今日已签到!", "Signed in!");
    return;
  }
  if (diffDay < 0 || diffDay >= kDays) return;  // past the run: only make-up signs are left
  int& today = checkInRecords[diffDay];
  // Both 0 and 1 count as open: the first day is normally still 0, while later days were set to 1
  // by an earlier Load and saved. A 2 pays nothing more.
  if (today == 0 || today == kNotSigned) {
    today = kSigned;
    fw::LogInfo(fmt::format("今日签到成功，未签到天数为{}", std::ranges::count(checkInRecords, 0)));
    store.SetInt(kCheckDayCount, store.GetInt(kCheckDayCount, 0) + 1);
    // Index 0 gets this far only while no free sign-in had been counted, so the start date is
    // written once, at the start of the run. Later sign-ins must leave it alone, or the day count
    // would begin again.
    if (diffDay == 0) store.SetString(kCheckDay, FormatSignDate(fw::Runtime::Current().Now()));
    // The records go first: paying saves the store at once.
    SaveRecords();
    GetReward(diffDay);
  } else {
    fw::LogInfo("今日已签到");
    SaveRecords();
  }
  Load();
}

void SignPanel::BuSign(int id) {
  PlayButtonSound();
  Load();
  signId = id - 1;
  fw::LogInfo("补签" + std::to_string(signId));
  if (signId < 0 || signId >= kDays) {
    fw::LogError(fmt::format("SignPanel: no day {} to make up", id));
    return;
  }
  // A tap on a different day gets past this test and replaces the pending day; either answer of a
  // video clears it again.
  if (pendingMakeUp_ == signId) return;  // a second tap on the same make-up: one video
  pendingMakeUp_ = signId;
  // The day is copied for the callbacks because signId changes with the next press, while the
  // video must pay for the day it was asked for.
  const int day = signId;
  fw::Ref<SignPanel> self(this);
  RewardedVideo::Request(
      "sign", {},
      [self, day] {
        if (SignPanel* panel = self.Get()) panel->pendingMakeUp_ = -1;
        GrantMakeUp(day);
      },
      [self] {
        if (SignPanel* panel = self.Get()) panel->pendingMakeUp_ = -1;
        AdShow::AdAlert("观看完整视频才能补签成功!", "Only by watching the complete video can the endorsement be successful!");
      });
}

// The stored record is checked again when the video answers, so two videos for the same day pay
// once. The record is saved before GetReward adds the coins.
void SignPanel::GrantMakeUp(int day) {
  fw::Store& store = SignStore();
  if (store.GetInt(RecordKey(day), 0) == kSigned) {
    fw::LogInfo(fmt::format("SignPanel: day {} was signed meanwhile; the make-up pays nothing", day + 1));
    return;
  }
  // The open panel's records are read back from the store; without a panel the
  // store alone keeps them.
  SignPanel* panel = dynamic_cast<SignPanel*>(UIManager::Instance().FindPanel("SignPanel"));
  if (panel) {
    panel->Load();
    panel->checkInRecords[day] = kSigned;
    panel->SaveRecords();
  } else {
    store.SetInt(RecordKey(day), kSigned);
    store.Save();
  }
  GetReward(day);
  if (panel) panel->Load();
}

int SignPanel::RewardOf(int today) {
  static constexpr std::array<int, kDays> kCoins{200, 400, 600, 700, 900, 1000, 5000};
  // Index 0 pays 200 and index 6 pays 5000; an index outside the table falls back to 200 instead
  // of reading past the array.
  return today >= 0 && today < kDays ? kCoins[today] : 200;
}

void SignPanel::GetReward(int today) {
  const int coins = RewardOf(today);
  // The coins are added before the notice is opened, so the reward does not depend on the notice
  // existing or being confirmed. Only the refresh of MainPanel waits for the notice's callback.
  BrawnManager::Instance().AddCoins(coins);
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<TipsPanel>();
  if (TipsPanel* tips = ui.GetPanel<TipsPanel>()) {
    tips->UpdateContext(1, coins, [] {
      UIManager& ui = UIManager::Instance();
      if (ui.Refresh("MainPanel", ProfileChange::Brawns)) ui.Refresh("MainPanel", ProfileChange::Coins);
    });
  }
}

// Sign and BuSign are registered by name because the resource binds the entries' controls to them;
// renaming either string breaks those bindings.
FW_REGISTER_COMPONENT(SignPanel, BasePanel) {
  t.Field("closeBtn", &SignPanel::closeBtn)
      .Field("checkInButtons", &SignPanel::checkInButtons)
      .Field("diffDay", &SignPanel::diffDay)
      .Field("signId", &SignPanel::signId)
      .Field("rewardDay", &SignPanel::rewardDay)
      .Method("Sign", &SignPanel::Sign)
      .Method("BuSign", &SignPanel::BuSign);
}

}  // namespace fareway
