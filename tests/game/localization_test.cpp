// The language chosen from the device, the text replacement table and the line
// breaks of localized texts, and the R key that wipes the store.
#include <gtest/gtest.h>

#include "core/language_components.h"
#include "core/language_manager.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

// A device locale tag and the language the game must settle on. The cases mix hyphen and
// underscore forms, a script part and an encoding suffix; those beginning with "zh" give Chinese
// and the rest, the empty tag included, fall back to English.
struct DeviceCase {
  const char* tag;
  Language expected;
};

class DeviceLanguageTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceLanguageTest, EveryChineseVariantPicksChinese) {
  testing::GameHarness game{testing::HarnessOptions{.language = GetParam().tag}};
  game.Boot().Frames(3);
  EXPECT_EQ(LanguageManager::mLanguage(), GetParam().expected);
  EXPECT_TRUE(game.Logged(std::string(LanguageName(GetParam().expected)) + "======================="));
}

INSTANTIATE_TEST_SUITE_P(Tags, DeviceLanguageTest,
                         ::testing::Values(DeviceCase{"zh-CN", Language::Chinese}, DeviceCase{"zh_TW.UTF-8", Language::Chinese},
                                           DeviceCase{"zh", Language::Chinese}, DeviceCase{"zh-Hant-HK", Language::Chinese},
                                           DeviceCase{"en-US", Language::English}, DeviceCase{"fr_FR", Language::English},
                                           DeviceCase{"", Language::English}),
                         // "zh_TW.UTF-8" -> "zh_TW_UTF_8"; the empty tag is "NoTag".
                         [](const auto& info) {
                           // googletest needs test name suffixes that are unique, not empty and
                           // made of letters, digits and underscores. A new tag that differs from
                           // a listed one only in its separators, such as "zh-TW.UTF-8", would end
                           // up with the same name.
                           std::string name;
                           for (char c : std::string(info.param.tag)) name += c == '-' || c == '.' ? '_' : c;
                           return name.empty() ? std::string("NoTag") : name;
                         });

class LocalizedTextTest : public ::testing::Test {
 protected:
  void SetUp() override { game.Boot().Frames(3); }

  // The object stays inactive until both components and both strings are in place, because the
  // text is localized at the moment it becomes active. Each call also points `text` at the newest
  // label, while the returned component keeps belonging to its own.
  LanguageTextComponent* MakeText(std::string chinese, std::string english) {
    fw::GameObject* go = fw::GameObject::Create("Label");
    go->SetActive(false);
    text = go->AddComponent<fw::Text>();
    auto* loc = go->AddComponent<LanguageTextComponent>();
    loc->ChineseText = std::move(chinese);
    loc->EnglishText = std::move(english);
    go->SetActive(true);
    return loc;
  }

  testing::GameHarness game{testing::HarnessOptions{.language = "zh-CN"}};
  fw::Text* text = nullptr;
};

TEST_F(LocalizedTextTest, ReplacementTableAppliesWhenTheTextBecomesActive) {
  LanguageTextComponent* loc = MakeText("戏", "Start");
  EXPECT_EQ(text->text, "开始");
  // `text` still points at this component's label here; the next MakeText moves it on.
  loc->ChangLanguage(Language::English);
  EXPECT_EQ(text->text, "Start") << "the English version is not replaced";
  MakeText("加载", "Loading");
  EXPECT_EQ(text->text, "加载中");
  // This text begins with "戏", which the table does replace. Replacing parts of texts would give
  // "开始剧".
  MakeText("戏剧", "Drama");
  EXPECT_EQ(text->text, "戏剧") << "only whole texts are replaced";
}

TEST_F(LocalizedTextTest, BackslashNAndStarBecomeLineBreaks) {
  // In these literals "\\n" is two characters, a backslash and an n, and not a line break. The
  // component has to turn them into one, and does the same with a star.
  LanguageTextComponent* loc = MakeText("第一行\\n第二行", "one*two\\nthree");
  EXPECT_EQ(text->text, "第一行\n第二行");
  loc->ChangLanguage(Language::English);
  EXPECT_EQ(text->text, "one\ntwo\nthree");
}

TEST_F(LocalizedTextTest, SecondManagerInALaterSceneDestroysItselfAndChangesNothing) {
  fw::GameObject* second = fw::GameObject::Create("LanguageManager2");
  second->AddComponent<LanguageManager>();
  // The Ref turns false once the object is destroyed, so the outcome can be checked after the
  // frame without touching the raw pointer `second`.
  fw::Ref<fw::GameObject> ref(second);
  game.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(LanguageManager::mLanguage(), Language::Chinese);
}

TEST_F(LocalizedTextTest, PicturesChangeOnASceneLoadNotWhenTheyBecomeActive) {
  // A picture of one pixel needs four bytes of data.
  auto chinese = std::make_shared<fw::Sprite>("zh", 1, 1, std::vector<uint8_t>(4, 255));
  auto english = std::make_shared<fw::Sprite>("en", 1, 1, std::vector<uint8_t>(4, 255));
  fw::GameObject* go = fw::GameObject::Create("Picture");
  go->SetActive(false);
  auto* image = go->AddComponent<fw::Image>();
  auto* loc = go->AddComponent<LanguageImageComponent>();
  loc->ChineseSprite = chinese;
  loc->EnglishSprite = english;
  // Without this the scene load below would destroy the object, and `image` would dangle at the
  // last check.
  fw::KeepAcrossLoads(go);
  go->SetActive(true);
  EXPECT_EQ(image->sprite, nullptr) << "the resource's picture until the next scene load";
  go->SetActive(false);  // hidden ones are localized too
  game.Runtime().Scenes().LoadScene("LoadHomeScene");
  ASSERT_TRUE(game.WaitForScene("LoadHomeScene", 1));
  EXPECT_EQ(image->sprite, chinese);
}

TEST_F(LocalizedTextTest, KeyRWipesTheWholeStore) {
  game.Store().SetInt("TestCoins", 500);
  // Saving first puts the coins in the saved data. The check for unsaved changes further down then
  // shows that the wipe was written out too, and not just made in memory.
  game.Store().Save();
  game.Runtime().GetInput().SetKey(fw::Key::R, true);
  game.Frames(1);
  EXPECT_FALSE(game.Store().HasKey("TestCoins"));
  EXPECT_FALSE(game.Store().HasUnsavedChanges());
  EXPECT_EQ(game.LogCount("R key: all saved progress was cleared"), 1u);
}

}  // namespace
}  // namespace fareway
