// Prefabs and scenes built from JSON: fields by name, references by path, nested
// prefabs, and bad resources that name their file and field without stopping the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_manager.h"

namespace fw {

// The names a JSON "mood" may use, "Calm" and "Angry", come from FwEnumNames below, so a new value
// also needs a pair there before a prefab can name it.
enum class Mood { Calm, Angry };
// The parameter has no name because its value is not used; its type alone selects the overload for
// this enum.
inline auto FwEnumNames(Mood) { return std::array{std::pair{"Calm", Mood::Calm}, std::pair{"Angry", Mood::Angry}}; }

// A component with one field for each kind of value these tests read from JSON: numbers, text, a
// vector, a colour, an enum, references, a list and an event. Its counters record what the engine
// did to it.
class PrefabProbe : public Component {
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  bool flag = false;
  Vector3 offset{0, 0, 0};
  Color tint = Color::White();
  Mood mood = Mood::Calm;
  Ref<GameObject> target;
  Ref<PrefabProbe> buddy;
  std::vector<Ref<GameObject>> items;
  // Filled from a JSON list of calls. An entry gives a target path, a method written as
  // "PrefabProbe.Poke" and, if wanted, an argument.
  Event onPoke;
  // The sum of the arguments passed to Poke, not the number of calls, so its value shows which
  // calls ran: "lots" followed by 3 leaves 3.
  int pokes = 0;
  int awakeCount = 0;
  // Recorded inside Awake, because a look at target after Instantiate returns could not tell
  // whether the reference was set before Awake or after it.
  bool sawTargetInAwake = false;
  void Poke(int by) { pokes += by; }
  void Rename(const std::string& to) { label = to; }

 protected:
  void Awake() override {
    ++awakeCount;
    sawTargetInAwake = static_cast<bool>(target);
  }
};

// The strings are the names that JSON uses and that error lines repeat, as in "PrefabProbe.count".
// The counters pokes, awakeCount and sawTargetInAwake are left out, so only code changes them. A
// JSON key that is not registered here, such as "cuont", is an error.
FW_REGISTER_COMPONENT(PrefabProbe, Component) {
  t.Field("count", &PrefabProbe::count)
      .Field("speed", &PrefabProbe::speed)
      .Field("label", &PrefabProbe::label)
      .Field("flag", &PrefabProbe::flag)
      .Field("offset", &PrefabProbe::offset)
      .Field("tint", &PrefabProbe::tint)
      .Field("mood", &PrefabProbe::mood)
      .Field("target", &PrefabProbe::target)
      .Field("buddy", &PrefabProbe::buddy)
      .Field("items", &PrefabProbe::items)
      .Field("onPoke", &PrefabProbe::onPoke)
      .Method("Poke", &PrefabProbe::Poke)
      .Method("Rename", &PrefabProbe::Rename);
}

namespace {

// Gives each test its own assets folder and a runtime that reads from it. Tests that need
// resources call Write for them first and Boot after that; runtime stays null until Boot.
class PrefabTest : public ::testing::Test {
 protected:
  static std::filesystem::path MakeAssets() {
    // The test's name is part of the path, so tests do not share a folder. The current test info
    // exists only while a test runs, which holds here because the fixture is constructed anew for
    // each test. A parameterised test has a slash in its name, so its path is one folder deeper.
    auto dir = std::filesystem::temp_directory_path() /
               ("fw_prefab_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left files under the same name, and they would mix
    // with the new ones.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "UI");
    std::filesystem::create_directories(dir / "Scenes");
    return dir;
  }
  void Write(const std::string& path, const std::string& text) {
    // An ofstream does not create folders, so without this a path in a new folder would write
    // nothing.
    std::filesystem::create_directories((assets / path).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file when Write returns.
    std::ofstream(assets / path) << text;
  }
  RuntimeOptions Options() {
    RuntimeOptions o;
    o.assetsDir = assets;
    return o;
  }
  void TearDown() override { std::filesystem::remove_all(assets); }

  // Set while the fixture is being constructed, so the folder exists before a test body first
  // calls Write.
  std::filesystem::path assets = MakeAssets();
  std::unique_ptr<Runtime> runtime;
  // Shared with the runtime's log, which writes to it while the tests read it.
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
  // The sink is added after the Runtime is constructed, so log holds only lines from then on.
  // Checks for an empty log or for exactly one line depend on that.
  void Boot() {
    runtime = std::make_unique<Runtime>(Options());
    runtime->GetLog().AddSink(log);
  }
};

TEST_F(PrefabTest, FieldsAndReferencesAreSetBeforeAwake) {
  // Paths start at the object that holds the component: "Frame/Button" goes down two levels and
  // "." is the object itself. The component refers to objects described under "children", so the
  // references can be resolved only once those objects exist, yet still before Awake runs.
  Write("UI/Panel.json", R"({
    "name": "Panel",
    // comments are allowed
    "components": [{"type": "PrefabProbe", "count": 3, "speed": 1.5, "label": "hi", "flag": true,
                    "offset": [1, 2, 3], "tint": "#ff000080", "mood": "Angry",
                    "target": "Frame/Button", "buddy": "Frame", "items": ["Frame", null, "."],
                    "onPoke": [{"target": "Frame", "method": "PrefabProbe.Poke", "arg": 2}]}],
    "children": [{"name": "Frame", "components": [{"type": "PrefabProbe"}],
                  "children": [{"name": "Button", "active": false}]}]
  })");
  Boot();
  GameObject* panel = Instantiate("UI/Panel");
  ASSERT_NE(panel, nullptr);
  auto* p = panel->GetComponent<PrefabProbe>();
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_EQ(p->label, "hi");
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->offset, Vector3(1, 2, 3));
  // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(p->mood, Mood::Angry);
  EXPECT_TRUE(p->sawTargetInAwake);
  EXPECT_EQ(p->awakeCount, 1);
  GameObject* frame = panel->Find("Frame");
  EXPECT_EQ(p->target.Get(), frame->Find("Button"));
  // The JSON path names an object, but buddy is a reference to a component, so it resolves to the
  // PrefabProbe on that object.
  EXPECT_EQ(p->buddy.Get(), frame->GetComponent<PrefabProbe>());
  ASSERT_EQ(p->items.size(), 3u);
  EXPECT_EQ(p->items[0].Get(), frame);
  // The null keeps its place in the list as an empty reference, so the indexes match the JSON and
  // the size is 3.
  EXPECT_FALSE(p->items[1]);
  EXPECT_EQ(p->items[2].Get(), panel);
  p->onPoke.Invoke();
  // The event calls the probe on Frame, not the one that owns the event: 0 + 2 = 2.
  EXPECT_EQ(frame->GetComponent<PrefabProbe>()->pokes, 2);
  // Find reaches the button although it is inactive.
  EXPECT_FALSE(frame->Find("Button")->ActiveSelf());

  // The same registry tells which objects a field refers to.
  const FieldInfo* items = p->GetTypeInfo()->FindField("items");
  ASSERT_NE(items, nullptr);
  // The result has one pointer per list entry, with nullptr where the reference is empty.
  EXPECT_EQ(items->targets(*p), (std::vector<GameObject*>{frame, nullptr, panel}));
}

// The parent stands at x = 100 and the prefab says x = 5. Had the object kept its world position
// when attached, its local x would be 5 - 100 = -95; the test expects 5, so the prefab's values
// are taken as local to the parent.
TEST_F(PrefabTest, InstantiatedUnderAParentKeepsItsLocalValues) {
  Write("UI/Thing.json",
        R"({"name": "Thing", "components": [{"type": "Transform", "position": [5, 0, 0], "scale": [2, 2, 2]}]})");
  Boot();
  GameObject* parent = GameObject::Create("Canvas");
  parent->GetTransform()->SetLocalPosition({100, 0, 0});
  GameObject* thing = Instantiate("UI/Thing", parent);
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->Parent(), parent);
  EXPECT_EQ(thing->GetTransform()->LocalPosition(), Vector3(5, 0, 0));
  EXPECT_EQ(thing->GetTransform()->LocalScale(), Vector3(2, 2, 2));
}

// One broken child node and the text its error line must contain. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct BadCase {
  const char* name;
  const char* childJson;
  const char* expectedPart;
};

class BadPrefabTest : public PrefabTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPrefabTest, BadNodeIsSkippedWithAnErrorNamingFileAndField) {
  // The broken node goes in as the second child, after "Good", and the added "]}" closes the list
  // and the root. Each childJson must therefore be one complete JSON object.
  Write("UI/Bad.json", std::string(R"({"name": "Root", "children": [{"name": "Good"}, )") + GetParam().childJson + "]}");
  Boot();
  GameObject* root = Instantiate("UI/Bad");
  ASSERT_NE(root, nullptr) << "the rest of the prefab is built";
  EXPECT_NE(root->Find("Good"), nullptr);
  // One wrong field drops the whole node: with "count": "three" there is no X holding default
  // values, and only Good remains.
  EXPECT_EQ(root->ChildCount(), 1u);
  EXPECT_TRUE(log->ContainsPart("UI/Bad.json")) << "the file is named";
  EXPECT_TRUE(log->ContainsPart(GetParam().expectedPart)) << "expected a line with: " << GetParam().expectedPart;
}

// The last argument names the cases after BadCase::name instead of numbering them. The cases go
// from an unknown component type down to a bad field, enum name or event method, and end with an
// unknown key on the node itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPrefabTest,
    ::testing::Values(
        BadCase{"UnknownType", R"({"name": "X", "components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
        BadCase{"UnknownField", R"({"name": "X", "components": [{"type": "PrefabProbe", "cuont": 1}]})",
                "PrefabProbe.cuont: unknown field"},
        BadCase{"WrongKind", R"({"name": "X", "components": [{"type": "PrefabProbe", "count": "three"}]})",
                "PrefabProbe.count: expected a whole number"},
        BadCase{"UnknownEnumName", R"({"name": "X", "components": [{"type": "PrefabProbe", "mood": "Sad"}]})",
                "PrefabProbe.mood: unknown name 'Sad'"},
        BadCase{"UnknownMethod",
                R"({"name": "X", "components": [{"type": "PrefabProbe", "onPoke": [{"target": ".", "method": "PrefabProbe.Nope"}]}]})",
                "has no method 'Nope'"},
        BadCase{"UnknownNodeKey", R"({"name": "X", "colour": 1})", "unknown key 'colour'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A path that leads nowhere is milder than a wrong field: the object and its component are still
// built, with the reference empty. The error line gives the file, the object, the field and the
// path, in that order.
TEST_F(PrefabTest, DanglingReferenceIsLoggedAndLeftUnset) {
  Write("UI/Dangling.json", R"({"name": "D", "components": [{"type": "PrefabProbe", "target": "Missing/Child"}]})");
  Boot();
  GameObject* d = Instantiate("UI/Dangling");
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->GetComponent<PrefabProbe>()->target);
  EXPECT_TRUE(log->ContainsPart("UI/Dangling.json: D: PrefabProbe.target: no object at path 'Missing/Child'"));
}

// A registered method handed an argument it cannot take does not run: the call gives
// the reason back, and CallMethod logs it as one error line.
TEST_F(PrefabTest, AMethodGivesBackAnArgumentItCannotTake) {
  Boot();
  auto* probe = GameObject::Create("Probe")->AddComponent<PrefabProbe>();
  const TypeInfo* type = probe->GetTypeInfo();
  const MethodInfo* poke = type->FindMethod("Poke");
  const MethodInfo* rename = type->FindMethod("Rename");
  // Stops the test here if either lookup failed, since the cases below dereference both pointers.
  ASSERT_TRUE(poke && rename);
  struct Case {
    const MethodInfo* method;
    nlohmann::json arg;
    bool taken;
  };
  // The cases run in order on the same probe, so their effects add up and the totals are checked
  // after the loop.
  const Case cases[] = {
      {poke, 2, true},       {poke, nullptr, true},  // no argument: the type's zero
      {poke, "two", false},  {poke, nlohmann::json::array({1}), false},
      {rename, "x", true},   {rename, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method->name + "(" + c.arg.dump() + ")");
    const int pokesBefore = probe->pokes;
    const std::string labelBefore = probe->label;
    // A FieldError converts to true when there is an error, so !error means that the argument was
    // taken.
    const FieldError error = c.method->call(*probe, c.arg);
    EXPECT_EQ(!error, c.taken);
    if (!c.taken) {
      EXPECT_EQ(probe->pokes, pokesBefore) << "the method did not run";
      EXPECT_EQ(probe->label, labelBefore) << "the method did not run";
    }
  }
  // Poke(2) added 2, the call with null added 0, and the two refused calls added nothing.
  EXPECT_EQ(probe->pokes, 2);
  EXPECT_EQ(probe->label, "x");

  // Empties the log so that the count of one below covers CallMethod alone.
  log->Clear();
  EXPECT_FALSE(CallMethod(*probe, *poke, "two"));
  ASSERT_EQ(log->Lines().size(), 1u);
  EXPECT_EQ(log->Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log->Lines()[0].text.starts_with("PrefabProbe.Poke could not read its argument: "))
      << log->Lines()[0].text;
  EXPECT_TRUE(CallMethod(*probe, *poke, 1));
  EXPECT_EQ(probe->pokes, 3);
}

TEST_F(PrefabTest, AnEventCallWithABadArgumentIsLoggedAndTheOtherCallsStillRun) {
  Write("UI/Events.json", R"({"name": "Panel", "components": [{"type": "PrefabProbe",
    "onPoke": [{"target": ".", "method": "PrefabProbe.Poke", "arg": "lots"},
               {"target": ".", "method": "PrefabProbe.Poke", "arg": 3}]}]})");
  Boot();
  GameObject* panel = Instantiate("UI/Events");
  ASSERT_NE(panel, nullptr);
  auto* p = panel->GetComponent<PrefabProbe>();
  // The argument "lots" is not checked against Poke's parameter while the prefab is built; the
  // mismatch shows only when the event is invoked.
  EXPECT_TRUE(log->Lines().empty()) << "the resource itself is sound";
  EXPECT_NO_THROW(p->onPoke.Invoke());
  // The first call is refused and the second still runs: 0 + 3 = 3.
  EXPECT_EQ(p->pokes, 3);
  ASSERT_EQ(log->Lines().size(), 1u);
  EXPECT_TRUE(log->Lines()[0].text.starts_with("PrefabProbe.Poke could not read its argument: "))
      << log->Lines()[0].text;
}

TEST_F(PrefabTest, MalformedJsonAndMissingResourcesReturnNothing) {
  // The text ends right after the colon, so the parser meets the end of the file where it needs a
  // value.
  Write("UI/Broken.json", R"({"name": )");
  Boot();
  EXPECT_EQ(Instantiate("UI/Broken"), nullptr);
  EXPECT_TRUE(log->ContainsPart("UI/Broken.json: not valid JSON"));
  EXPECT_EQ(Instantiate("UI/Absent"), nullptr);
  EXPECT_TRUE(log->Contains("Resource not found: UI/Absent"));
  // A name that climbs out of the assets folder gives nullptr too.
  EXPECT_EQ(Instantiate("../outside"), nullptr);
}

TEST_F(PrefabTest, NestedPrefabWithOverridesKeepsItsOwnPaths) {
  // The path "Icon" is relative to the root of Btn. Menu renames the two copies to Play and Quit,
  // and Play's reference must still lead to Play's own Icon.
  Write("UI/Btn.json", R"({"name": "Btn", "components": [{"type": "PrefabProbe", "count": 1, "target": "Icon"}],
                           "children": [{"name": "Icon"}]})");
  Write("UI/Menu.json", R"({"name": "Menu", "children": [
      {"prefab": "UI/Btn", "name": "Play", "components": [{"type": "PrefabProbe", "count": 7}]},
      {"prefab": "UI/Btn", "name": "Quit", "active": false}]})");
  Boot();
  GameObject* menu = Instantiate("UI/Menu");
  ASSERT_NE(menu, nullptr);
  GameObject* play = menu->Find("Play");
  GameObject* quit = menu->Find("Quit");
  ASSERT_NE(play, nullptr);
  ASSERT_NE(quit, nullptr);
  // The override of 7 belongs to the one instance; Quit still has the prefab's own 1.
  EXPECT_EQ(play->GetComponent<PrefabProbe>()->count, 7);
  EXPECT_EQ(quit->GetComponent<PrefabProbe>()->count, 1);
  EXPECT_EQ(play->GetComponent<PrefabProbe>()->target.Get(), play->Find("Icon"));
  EXPECT_FALSE(quit->ActiveSelf());
  EXPECT_EQ(play->GetComponents<PrefabProbe>().size(), 1u) << "an override changes, it does not add";
}

// A chain of nodes, each the only child of the one before: 2 * nodes - 1 levels of JSON.
std::string NodeChain(int nodes) {
  // NodeChain(2) opens one wrapper, adds the leaf and closes the wrapper, giving {"name": "N",
  // "children": [{"name": "Leaf"}]}: object, list, object, so 2 * 2 - 1 = 3 levels.
  std::string text;
  for (int i = 1; i < nodes; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Leaf"})";
  for (int i = 1; i < nodes; ++i) text += "]}";
  return text;
}

TEST_F(PrefabTest, PrefabsAndScenesNestedTooDeepAreRefusedBeforeTheyAreBuilt) {
  Write("UI/Edge.json", NodeChain(32));  // 63 levels
  // 33 nodes make 2 * 33 - 1 = 65 levels, one over the limit of 64. A chain has an odd number of
  // levels, so 63 and 65 are the closest it gets on either side.
  Write("UI/Deep.json", NodeChain(33));
  Write("Scenes/BuildList.json", R"({"scenes": ["Deep"]})");
  // The scene's own object and list add two levels: 2 * 11600 - 1 + 2 = 23201. Code that recursed
  // once per level would go that deep, so the depth has to be checked first.
  Write("Scenes/Deep.json", R"({"objects": [)" + NodeChain(11600) + "]}");
  Boot();
  GameObject* edge = Instantiate("UI/Edge");
  ASSERT_NE(edge, nullptr);
  EXPECT_NE(edge->FindDescendant("Leaf"), nullptr);
  EXPECT_TRUE(log->Lines().empty());

  EXPECT_EQ(Instantiate("UI/Deep"), nullptr);
  EXPECT_TRUE(log->Contains("UI/Deep.json: nested deeper than 64 levels"));
  EXPECT_FALSE(runtime->Scenes().LoadSceneNow("Deep"));
  EXPECT_TRUE(log->Contains("Scenes/Deep.json: nested deeper than 64 levels"));
  // The root of the UI/Edge instance made above is named "N". Finding it shows that the refused
  // load did not clear the open scene.
  EXPECT_NE(FindGameObject("N"), nullptr) << "the scene that was open stays";
}

TEST_F(PrefabTest, PrefabThatContainsItselfIsRefused) {
  Write("UI/Loop.json", R"({"name": "Loop", "children": [{"prefab": "UI/Loop"}]})");
  Boot();
  GameObject* loop = Instantiate("UI/Loop");
  ASSERT_NE(loop, nullptr);
  // The outer Loop is built, and the nested use of the same prefab is refused at its first level,
  // so no child is left.
  EXPECT_EQ(loop->ChildCount(), 0u);
  EXPECT_TRUE(log->ContainsPart("contains itself"));
}

TEST_F(PrefabTest, ScenesSwitchAtTheEndOfTheFrameAndKeepMarkedObjects) {
  // A scene's position in this list is its build index: First is 0 and Second is 1.
  Write("Scenes/BuildList.json", R"({"scenes": ["First", "Second"]})");
  // In a scene, a reference can start at another root object: A names "B/Child" although B is not
  // below A and comes later in the list.
  Write("Scenes/First.json", R"({"objects": [{"name": "A", "components": [{"type": "PrefabProbe", "target": "B/Child"}]},
                                             {"name": "B", "children": [{"name": "Child"}]}]})");
  Write("Scenes/Second.json", R"({"objects": [{"name": "C"}]})");
  Boot();
  std::vector<std::pair<std::string, int>> loaded;
  // Keeps copies of the name and index, so the final check does not depend on scenes that have
  // since been replaced.
  runtime->Scenes().sceneLoaded.Connect([&](const Scene& s) { loaded.emplace_back(s.name, s.buildIndex); });
  ASSERT_TRUE(runtime->Scenes().LoadSceneNow("First"));
  GameObject* a = FindGameObject("A");
  ASSERT_NE(a, nullptr);
  // The leading slash makes it a full path from a root object.
  EXPECT_EQ(a->GetComponent<PrefabProbe>()->target.Get(), FindGameObject("/B/Child"));
  GameObject* kept = GameObject::Create("Kept");
  KeepAcrossLoads(kept);

  // Only requests the switch; the Step below carries it out at the end of its frame. From then on
  // the pointer a must not be used, so the later checks look objects up by name.
  EXPECT_TRUE(runtime->Scenes().LoadScene(1));
  EXPECT_NE(FindGameObject("A"), nullptr) << "switches at the end of the frame";
  runtime->Step(1.0 / 60);
  EXPECT_EQ(FindGameObject("A"), nullptr);
  EXPECT_NE(FindGameObject("C"), nullptr);
  EXPECT_NE(FindGameObject("Kept"), nullptr);
  EXPECT_EQ(runtime->Scenes().ActiveScene().name, "Second");

  auto op = runtime->Scenes().LoadSceneAsync("First");
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->IsDone());
  EXPECT_NE(FindGameObject("C"), nullptr) << "the old scene runs while the new one loads";
  runtime->Step(1.0 / 60);
  EXPECT_TRUE(op->IsDone());
  EXPECT_NE(FindGameObject("A"), nullptr);
  // The event fired once per completed load, whether that was immediate, at the end of a frame or
  // asynchronous.
  EXPECT_EQ(loaded, (std::vector<std::pair<std::string, int>>{{"First", 0}, {"Second", 1}, {"First", 0}}));

  // An unknown name and an index past the list both return false; only 0 and 1 exist.
  EXPECT_FALSE(runtime->Scenes().LoadScene("Nowhere"));
  EXPECT_FALSE(runtime->Scenes().LoadScene(7));
  EXPECT_TRUE(log->Contains("Scene 'Nowhere' not found"));
}

}  // namespace
}  // namespace fw
