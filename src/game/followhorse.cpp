/*
 * Types a mission text onto a 3D sign, one character per timed tick. Start picks the text for the
 * active scene, schedules the ticks and shows the stored vehicle's model; each tick runs
 * printBrief, which advances count and appends that character until the text runs out. While
 * targets remain ahead, Update moves on by one per call and restarts the typing with the new name,
 * so brief, count and the sign change together.
 */
#include "game/followhorse.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"

namespace fareway {

namespace {

// The 15 must match the number of rows: a larger size would leave null pointers at the end, which
// Start must not compare with a std::string.
constexpr std::array<std::pair<const char*, const char*>, 15> kBriefs{{
    {"Level1", "Meet your BOSS under the bridge ASAP"},
    {"Level2", "Reach at the party place. Come On!"},
    {"Level3", "Drive above 165 km/h"},
    {"Level4", "Drive above 170 km/h"},
    {"Level5", "Drive above 175 km/h"},
    {"Level6", "Drive to river side"},
    {"Level7", "Drive above 180 km/h"},
    {"Level8", "Reach at the apartment in the given time"},
    {"Level9", "Reach at the bridge in the given time"},
    {"Level10", "Drive to the hospital in the given time"},
    {"Level11", "Drive to the bank "},
    {"Level12", "Drive to the Great Mega Tower "},
    {"Level13", "Drive to the Shopping Mall"},
    {"Level14", "Drive to the Repair Centre"},
    {"Level15", "Drive back to home"},
}};

// The characters of a UTF-8 text: a brief may hold more than ASCII.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xC3 opens two bytes, 0xE6 three. A stray continuation byte
    // counts as one, so the loop still moves on.
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    n = std::min(n, text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

void followhorse::Start() {
  fw::Store& store = fw::Runtime::Current().GetStore();
  store.SetInt("TargetsRemaining", static_cast<int32_t>(targetsArray.size()));
  store.Save();
  const std::string& scene = fw::Runtime::Current().Scenes().ActiveScene().name;
  for (const auto& [name, text] : kBriefs)
    if (scene == name) brief = text;

  BeginTyping();

  const int32_t vehicle = store.GetInt("Vehicle", 0);
  // Stored 1 means Bikes[0] and 4 means Bikes[3]; nothing stored reads as 0 and shows no model,
  // without an error.
  if (vehicle >= 1 && vehicle <= 4) {
    const auto slot = static_cast<size_t>(vehicle - 1);
    fw::GameObject* model = slot < Bikes.size() ? Bikes[slot].Get() : nullptr;
    if (model) {
      model->SetActive(true);
    } else {
      fw::LogError(fmt::format("followhorse '{}': no model in Bikes entry {} for the stored Vehicle {}",
                               GetGameObject()->Name(), slot, vehicle));
    }
  }
}

void followhorse::BeginTyping() {
  const fw::Ref<followhorse> self(this);
  InvokeRepeating([self] {
    if (followhorse* brief = self.Get()) brief->printBrief();
  }, 1.0f, 0.02f);
}

void followhorse::printBrief() {
  // From -1 the first tick types character 0. For "abc" the fourth tick has count 3, past the end,
  // and stops the typing.
  count = count + 1;
  auto* source = GetComponent<fw::AudioSource>();
  if (source && adio) {
    source->clip = adio;
    source->Play();
  }
  const std::vector<std::string> characters = Characters(brief);
  if (count < static_cast<int>(characters.size())) {
    if (fw::Text3D* text = breff.Get()) text->SetText(text->text + characters[static_cast<size_t>(count)]);
  } else {
    CancelInvoke();
    if (source) source->Stop();
  }
}

void followhorse::Update() {
  // The cast to int matters: with no targets the bound is -1 and the test fails, where an unsigned
  // size would wrap. Three targets take index to 1, then 2.
  if (index < static_cast<int>(targetsArray.size()) - 1) {
    index = index + 1;
    fw::GameObject* next = targetsArray[static_cast<size_t>(index)].Get();
    target = next ? next->GetTransform() : nullptr;
    brief = "Destory your enemy named  :  " + (next ? next->Name() : std::string());
    // printBrief appends to what the sign shows, so the sign is emptied along with the count.
    count = -1;
    if (fw::Text3D* text = breff.Get()) text->SetText("");
    BeginTyping();
  }
}

FW_REGISTER_COMPONENT(followhorse, fw::Component) {
  t.Field("brief", &followhorse::brief)
      .Field("breff", &followhorse::breff)
      .Field("adio", &followhorse::adio)
      .Field("count", &followhorse::count)
      .Field("targetsArray", &followhorse::targetsArray)
      .Field("index", &followhorse::index)
      .Field("Bikes", &followhorse::Bikes)
      .Method("printBrief", &followhorse::printBrief);
}

}  // namespace fareway
