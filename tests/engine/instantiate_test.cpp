// Copies of live object trees: every registered field, references inside the tree
// pointing at the copy, references outside kept, and the copy waking like a prefab
// instance and living on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/prefab.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace fw {

// Builds object trees from JSON prefabs, copies them with Instantiate and compares the copy with
// its original. The probe component holds plain values, references, a list, an event and values
// behind setters; the registration table below it decides which of them are read from JSON and
// carried into a copy. Its hook counters are left out of that table, so a copy counts just its own
// waking and updates. The fixture's Runtime has to exist before a tree is made, and the last test
// repeats the idea for UI layout.
class CopyProbe : public Component {
 public:
  int count = 0;
  std::string label;
  Ref<GameObject> target;
  Ref<CopyProbe> buddy;
  std::vector<Ref<GameObject>> items;
  Event onPoke;
  // This and the counters below are not registered, so they start at 0 in a copy instead of taking
  // over the original's numbers.
  int pokes = 0;
  int awakes = 0;
  int enables = 0;
  int updates = 0;
  // Left out of the table on purpose: a test sets it to 99 and expects 0 in the copy.
  int unregistered = 0;
  void Poke(int by) { pokes += by; }
  int Level() const { return level_; }
  void SetLevel(int level) { level_ = level; }
  void SetSecret(int secret) { secret_ = secret; }
  int Secret() const { return secret_; }

 protected:
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void Update() override { ++updates; }

 private:
  int level_ = 0;
  int secret_ = 0;
};

FW_REGISTER_COMPONENT(CopyProbe, Component) {
  // These strings are the keys used in kTree, and the method name is the part after the dot in
  // "CopyProbe.Poke". Renaming one means changing the JSON too.
  t.Field("count", &CopyProbe::count)
      .Field("label", &CopyProbe::label)
      .Field("target", &CopyProbe::target)
      .Field("buddy", &CopyProbe::buddy)
      .Field("items", &CopyProbe::items)
      .Field("onPoke", &CopyProbe::onPoke)
      .Setter("level", &CopyProbe::SetLevel, &CopyProbe::Level)
      .Setter("secret", &CopyProbe::SetSecret)  // no getter: a copy cannot read it back
      .Method("Poke", &CopyProbe::Poke);
}

namespace {

// Root (probe) > Arm (probe, tagged, moved) > Hand (probe, inactive) ; Leg.
const char* kTree = R"({
  "name": "Root",
  "components": [ { "type": "CopyProbe", "count": 1, "label": "root", "level": 4, "secret": 5,
                    "target": "Arm", "buddy": "Arm/Hand",
                    "items": ["Arm", "Arm/Hand", "."],
                    "onPoke": [ { "target": "Arm", "method": "CopyProbe.Poke", "arg": 3 } ] } ],
  "children": [
    { "name": "Arm", "tag": "Limb",
      "components": [ { "type": "Transform", "position": [1, 2, 3], "scale": [2, 2, 2] },
                      { "type": "CopyProbe", "count": 2, "target": "." } ],
      "children": [ { "name": "Hand", "active": false, "components": [ { "type": "CopyProbe", "count": 3 } ] } ] },
    { "name": "Leg" }
  ]
})";

class InstantiateTest : public ::testing::Test {
 protected:
  GameObject* MakeTree() {
    GameObject* root = Instantiate(Prefab("Test/Tree", nlohmann::json::parse(kTree)));
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_NE(root, nullptr);
    return root;
  }
  // Gives null both for a missing path and for an object without a probe. Find also reaches
  // inactive children, which the tests need for Hand.
  static CopyProbe* ProbeAt(GameObject* root, std::string_view path) {
    GameObject* o = root->Find(path);
    return o ? o->GetComponent<CopyProbe>() : nullptr;
  }

  Runtime runtime;
};

TEST_F(InstantiateTest, InnerReferencesPointAtTheCopyAndOuterOnesAreKept) {
  GameObject* original = MakeTree();
  GameObject* outside = GameObject::Create("Outside");
  CopyProbe* rootProbe = original->GetComponent<CopyProbe>();
  // Becomes the fourth item, after the three from the prefab, so one list mixes references inside
  // and outside the tree.
  rootProbe->items.push_back(outside);
  rootProbe->unregistered = 99;

  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, original);
  CopyProbe* copyProbe = copy->GetComponent<CopyProbe>();
  ASSERT_NE(copyProbe, nullptr);
  EXPECT_EQ(copyProbe->count, 1);
  EXPECT_EQ(copyProbe->label, "root");
  EXPECT_EQ(copyProbe->Level(), 4) << "a setter with its getter";
  EXPECT_EQ(copyProbe->Secret(), 0) << "a setter alone";
  EXPECT_EQ(copyProbe->unregistered, 0) << "only registered fields are copied";

  EXPECT_EQ(copyProbe->target.Get(), copy->Find("Arm"));
  EXPECT_EQ(copyProbe->buddy.Get(), ProbeAt(copy, "Arm/Hand"));
  // The first three entries move to the copy's own objects, with "." turning into the copied root,
  // while the outside object stays the same one.
  EXPECT_EQ(copyProbe->items,
            (std::vector<Ref<GameObject>>{copy->Find("Arm"), copy->Find("Arm/Hand"), copy, outside}));
  // Arm's target is written "." in kTree, which means the root of the prefab and not Arm itself.
  EXPECT_EQ(ProbeAt(copy, "Arm")->target.Get(), copy) << "a child's reference up to the copied root";

  // The resource call reaches the copy's Arm; the original's still reaches its own.
  copyProbe->onPoke.Invoke();
  EXPECT_EQ(ProbeAt(copy, "Arm")->pokes, 3);
  EXPECT_EQ(ProbeAt(original, "Arm")->pokes, 0);
  // Checked in both directions: the copy's call left the original at 0, and now the original's own
  // call brings it to 3.
  rootProbe->onPoke.Invoke();
  EXPECT_EQ(ProbeAt(original, "Arm")->pokes, 3);
}

TEST_F(InstantiateTest, CopiesTheNestedTreeWithNamesTagsPosesAndActiveFlags) {
  GameObject* original = MakeTree();
  GameObject* parent = GameObject::Create("Parent");
  // An offset parent makes local and world position differ, so the test can tell which of them the
  // copy kept.
  parent->GetTransform()->SetLocalPosition({10, 0, 0});

  GameObject* copy = Instantiate(original, parent);
  EXPECT_EQ(copy->Parent(), parent);
  ASSERT_EQ(copy->ChildCount(), 2u);
  EXPECT_EQ(copy->GetChild(0)->Name(), "Arm");
  EXPECT_EQ(copy->GetChild(1)->Name(), "Leg");
  GameObject* arm = copy->Find("Arm");
  EXPECT_EQ(arm->Tag(), "Limb");
  EXPECT_EQ(arm->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(arm->GetTransform()->LocalScale(), Vector3(2, 2, 2));
  // Parent at x 10 plus local x 1 gives 11; had the world position been kept, it would still be 1.
  EXPECT_EQ(arm->GetTransform()->Position(), Vector3(11, 2, 3)) << "local values kept under the new parent";
  EXPECT_EQ(ProbeAt(copy, "Arm/Hand")->count, 3);

  // Woken like a prefab instance, before Instantiate returns; the inactive hand sleeps.
  EXPECT_EQ(copy->GetComponent<CopyProbe>()->awakes, 1);
  EXPECT_EQ(copy->GetComponent<CopyProbe>()->enables, 1);
  GameObject* hand = copy->Find("Arm/Hand");
  EXPECT_FALSE(hand->ActiveSelf());
  EXPECT_FALSE(hand->ActiveInHierarchy());
  // The copy is awake but Hand has not run Awake yet; that step stays pending until its first
  // activation below.
  EXPECT_EQ(hand->GetComponent<CopyProbe>()->awakes, 0);
  hand->SetActive(true);
  EXPECT_EQ(hand->GetComponent<CopyProbe>()->awakes, 1);
}

TEST_F(InstantiateTest, DisabledComponentsAndInactiveRootsStayThatWay) {
  GameObject* original = MakeTree();
  original->GetComponent<CopyProbe>()->SetEnabled(false);
  GameObject* copy = Instantiate(original);
  CopyProbe* probe = copy->GetComponent<CopyProbe>();
  EXPECT_FALSE(probe->Enabled());
  // A disabled component on an active object still gets Awake; only OnEnable is held back.
  EXPECT_EQ(probe->awakes, 1);
  EXPECT_EQ(probe->enables, 0);

  original->SetActive(false);
  GameObject* sleeping = Instantiate(original);
  EXPECT_FALSE(sleeping->ActiveSelf());
  // Arm is active itself, but the inactive root above it keeps the whole copied tree from waking.
  EXPECT_EQ(ProbeAt(sleeping, "Arm")->awakes, 0);
}

TEST_F(InstantiateTest, CopyLivesOnAfterTheOriginalIsDestroyed) {
  GameObject* original = MakeTree();
  GameObject* copy = Instantiate(original);
  // A raw pointer cannot show that its object was destroyed, so a Ref is kept to check that the
  // copy survives.
  Ref<GameObject> copyRef(copy);
  Destroy(original);
  // Destroy takes effect at a frame's end, so frames must run before the original is really gone.
  // They also give the copy its updates.
  runtime.RunFrames(2);
  ASSERT_TRUE(copyRef);
  CopyProbe* probe = copy->GetComponent<CopyProbe>();
  EXPECT_EQ(probe->target.Get(), copy->Find("Arm"));
  EXPECT_EQ(probe->buddy.Get(), ProbeAt(copy, "Arm/Hand"));
  EXPECT_GT(probe->updates, 0) << "the copy's components are on the world's update list";
  probe->onPoke.Invoke();
  EXPECT_EQ(ProbeAt(copy, "Arm")->pokes, 3);
}

// The cast selects the overload that takes an object, as Instantiate accepts a Prefab as well.
TEST_F(InstantiateTest, NullOriginalGivesNull) { EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr); }

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// Layout and look are set through setters; a copied badge must sit where the original does.
TEST(InstantiateUiTest, CopiesKeepTheirLayoutAndFill) {
  // No fixture here, so the test makes its own Runtime, before the first object.
  Runtime runtime;
  GameObject* badge = Instantiate(Prefab("Test/Badge", nlohmann::json::parse(R"({
    "name": "Badge",
    "components": [ { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                      "sizeDelta": [120, 40], "anchoredPosition": [-10, 20] },
                    { "type": "Image", "fillAmount": 0.25 } ] })")));
  ASSERT_NE(badge, nullptr);
  // Neither badge has a parent, so the checks below compare the stored layout values and not a
  // computed place on screen.
  GameObject* copy = Instantiate(badge);
  ASSERT_NE(copy, nullptr);
  auto* rt = copy->GetComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->AnchorMin(), Vector2(1, 0));
  EXPECT_EQ(rt->AnchorMax(), Vector2(1, 0));
  EXPECT_EQ(rt->Pivot(), Vector2(1, 0));
  EXPECT_EQ(rt->SizeDelta(), Vector2(120, 40));
  EXPECT_EQ(rt->AnchoredPosition(), Vector2(-10, 20));
  ASSERT_NE(copy->GetComponent<Image>(), nullptr);
  EXPECT_FLOAT_EQ(copy->GetComponent<Image>()->FillAmount(), 0.25f);
}

}  // namespace
}  // namespace fw
