// The object life the game relies on: hook order, first activation of objects
// created inactive, deferred destroy, and nothing touching a destroyed object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/runtime.h"
#include "engine/core/time.h"

namespace fw {
namespace {

// Checks the life of objects and components by letting a probe write each hook it runs into one
// shared journal, as its label plus the hook's name, which the tests compare with an exact list.
// The order of entries is therefore the order of calls. Changes of the active flag call hooks at
// once, Start and the per-frame hooks come from stepping the Runtime, and a destroyed object goes
// at the end of a frame. Further tests cover lookups, sibling order, parent changes, the cached
// world matrix and the compile-time detection of hooks.
std::vector<std::string> journal;

class Probe : public Component {
 public:
  std::string label = "probe";
  int updates = 0;

 protected:
  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void Update() override {
    ++updates;
    journal.push_back(label + ".Update");
  }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal is global and outlives a test, so it is emptied at the start. That also drops
  // anything written while the previous test's Runtime was torn down.
  void SetUp() override { journal.clear(); }
  Runtime runtime;
};

// Sets the label after the component exists. On an active object Awake and OnEnable have already
// run inside AddComponent, so they are logged as "probe.", while later hooks carry the given
// label; on an inactive object all of them do.
Probe* AddProbe(GameObject* go, std::string label) {
  auto* p = go->AddComponent<Probe>();
  p->label = std::move(label);
  return p;
}

TEST_F(LifecycleTest, ActiveObjectRunsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("A");
  journal.push_back("created");
  AddProbe(go, "p");  // Awake/OnEnable of a component added to an active object run at once
  journal.push_back("added");
  runtime.Step(1.0 / 60);
  runtime.Step(1.0 / 60);
  // Start appears once although two frames ran: the first frame gives Start and Update, the second
  // just Update.
  EXPECT_EQ(journal, (std::vector<std::string>{"created", "probe.Awake", "probe.OnEnable", "added", "p.Start",
                                               "p.Update", "p.Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveRunsPendingStepsOnFirstActivation) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  Probe* p = AddProbe(go, "p");
  // Frames pass while the object is inactive to show that no hook, not even Awake, runs before
  // activation.
  runtime.RunFrames(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(p->updates, 0);

  go->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  runtime.Step(1.0 / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));

  // No frame lies between the two calls, yet both changes must be noticed, because the hooks run
  // inside SetActive.
  go->SetActive(false);
  go->SetActive(true);
  runtime.Step(1.0 / 60);
  // Awake and Start ran once; enable and disable follow every change.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.Awake"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.Start"), 1);
  // One from the first activation and one from switching back on; the single OnDisable belongs to
  // the switch in between.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.OnEnable"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.OnDisable"), 1);
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesWithTheParent) {
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("Child", parent);
  AddProbe(child, "child");
  EXPECT_FALSE(child->ActiveInHierarchy());
  // ActiveSelf is the object's own flag and stays true; ActiveInHierarchy also needs every parent
  // to be active.
  EXPECT_TRUE(child->ActiveSelf());
  parent->SetActive(true);
  EXPECT_TRUE(child->ActiveInHierarchy());
  EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* go = GameObject::Create("A");
  Probe* p = AddProbe(go, "p");
  Ref<GameObject> ref(go);
  Ref<Probe> probeRef(p);
  runtime.Step(1.0 / 60);
  // Drops the entries from waking and the first frame, so the list below holds just what
  // destruction adds.
  journal.clear();

  Destroy(go);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_TRUE(go->IsDestroyPending());
  runtime.Step(1.0 / 60);  // no Update for an object about to go, then it goes
  EXPECT_FALSE(ref);
  // The component dies with its object, so a Ref to it turns null as well.
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(FindGameObject("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  AddProbe(child, "child");
  Ref<GameObject> childRef(child);
  Destroy(parent);
  runtime.Step(1.0 / 60);
  EXPECT_FALSE(childRef);
  // Exactly one: the child is taken down through its parent and must not be handled a second time.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.OnDestroy"), 1);
}

TEST_F(LifecycleTest, OnDestroyRunsOnlyForComponentsThatWoke) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  AddProbe(go, "sleeper");
  Destroy(go);
  runtime.Step(1.0 / 60);
  // Not even OnDisable is written, as the component had never been awake or enabled.
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsOnGameTime) {
  GameObject* go = GameObject::Create("A");
  Ref<GameObject> ref(go);
  Destroy(go, 1.0f);
  runtime.RunFor(0.9);
  EXPECT_TRUE(ref);
  // At time scale 0 the next 5 s add nothing, so the count stays at 0.9 s. The 0.15 s after that
  // make 1.05 s, past the delay of 1 s.
  runtime.SetTimeScale(0);
  runtime.RunFor(5);
  EXPECT_TRUE(ref) << "a paused game does not count toward the delay";
  runtime.SetTimeScale(1);
  runtime.RunFor(0.15);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RefToRecycledSlotStaysNull) {
  GameObject* a = GameObject::Create("A");
  Ref<GameObject> stale(a);
  Destroy(a);
  runtime.Step(1.0 / 60);
  GameObject* b = GameObject::Create("B");  // likely takes A's slot
  // Even if B now sits in the slot A had, the old Ref must not find B there; a Ref made for B
  // itself works.
  EXPECT_FALSE(stale);
  EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
  class Spawner : public Component {
   protected:
    void Update() override {
      if (!spawned_) {
        // Set before the probe is added, so the spawner adds one probe and not one per frame.
        spawned_ = true;
        AddProbe(GetGameObject(), "late");
      }
    }
    bool spawned_ = false;
  };
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Spawner>();
  runtime.Step(1.0 / 60);
  // Awake and OnEnable run inside the spawner's Update, so they carry the default label; Start
  // comes later in the same frame, when the label is set.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "late.Start"}))
      << "Start runs before the frame is drawn, Update only from the next frame";
  runtime.Step(1.0 / 60);
  EXPECT_EQ(journal.back(), "late.Update");
}

TEST_F(LifecycleTest, LookUpsByTypeTagAndName) {
  GameObject* root = GameObject::Create("Root");
  GameObject* hidden = GameObject::Create("Hidden", root);
  hidden->SetActive(false);
  hidden->SetTag("People");
  AddProbe(hidden, "h");
  GameObject* shown = GameObject::Create("Shown", root);
  shown->SetTag("People");

  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(FindObjectOfType<Probe>(/*includeInactive=*/true), nullptr);
  // Both objects carry the tag, so getting the shown one, and a count of 1 below, proves that tag
  // lookups skip inactive objects.
  EXPECT_EQ(FindWithTag("People"), shown);
  EXPECT_EQ(FindGameObjectsWithTag("People").size(), 1u);
  EXPECT_EQ(FindGameObject("/Root/Shown"), shown);
  EXPECT_EQ(FindGameObject("Hidden"), nullptr);
  // Find on an object does reach an inactive child, unlike the global lookup by name just above.
  EXPECT_EQ(root->Find("Hidden"), hidden);
  EXPECT_EQ(root->GetChild(1), shown);
  // Root has two children, so index 2 is past the end and gives null instead of failing.
  EXPECT_EQ(root->GetChild(2), nullptr);
}

TEST_F(LifecycleTest, SiblingOrder) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", root);
  GameObject* c = GameObject::Create("C", root);
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(root->GetChild(2), a);
  // The order is B, C, A here; moving A to the front pushes the others back, which puts C at index
  // 2.
  a->SetSiblingIndex(0);
  EXPECT_EQ(a->GetSiblingIndex(), 0u);
  EXPECT_EQ(c->GetSiblingIndex(), 2u);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPoseWhenAsked) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetLocalPosition({10, 0, 0});
  parent->GetTransform()->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("Child");
  child->GetTransform()->SetLocalPosition({12, 0, 0});
  child->SetParent(parent, true);
  // The world x of 12 is kept, so the local one is worked out from the parent's offset and scale:
  // (12 - 10) / 2 = 1.
  EXPECT_NEAR(child->GetTransform()->LocalPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(child->GetTransform()->Position().x, 12.0f, 1e-5f);
  GameObject* other = GameObject::Create("Other");
  other->GetTransform()->SetLocalPosition({3, 0, 0});
  other->SetParent(parent, false);
  // Without keeping the pose the local 3 stays and the world value follows: 10 + 2 * 3 = 16.
  EXPECT_NEAR(other->GetTransform()->Position().x, 16.0f, 1e-5f);
}

// The world matrix is cached: every change above a transform, and every new parent
// link (SetParent, a copy's children), must show in the next read. The reference is
// the parent chain multiplied out afresh.
TEST_F(LifecycleTest, CachedWorldMatrixFollowsEveryChangeAboveIt) {
  // Walks up from the transform and multiplies each parent's local matrix on the left, without
  // reading any cached world matrix.
  auto fresh = [](const Transform* t) {
    Matrix4 m = t->LocalMatrix();
    for (const Transform* p = t->Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
    return m;
  };
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  GameObject* c = GameObject::Create("C", b);
  GameObject* d = GameObject::Create("D");
  Transform* t = c->GetTransform();
  t->SetLocalPosition({1, 0, 0});
  b->GetTransform()->SetLocalScale({2, 2, 2});
  // There is no rotation and the numbers are small and whole, so the products are exact in float,
  // however they are grouped.
  EXPECT_EQ(t->WorldMatrix(), fresh(t));
  const uint64_t stamp = t->WorldStamp();
  EXPECT_EQ(t->WorldStamp(), stamp);  // nothing changed: the same matrix, the same stamp

  a->GetTransform()->SetLocalPosition({0, 5, 0});  // two levels up
  // The change was made on A, two levels up, but the stamp of C must differ at its next read, or
  // users of the stamp would keep an old matrix.
  EXPECT_NE(t->WorldStamp(), stamp);
  EXPECT_EQ(t->WorldMatrix(), fresh(t));
  EXPECT_NEAR(t->Position().y, 5, 1e-6f);

  d->GetTransform()->SetLocalPosition({100, 0, 0});
  c->SetParent(d, false);
  EXPECT_EQ(t->Parent(), d->GetTransform());
  EXPECT_EQ(t->WorldMatrix(), fresh(t));
  // Local x 1 is kept and B's scale of 2 no longer applies, so the result is 100 + 1.
  EXPECT_NEAR(t->Position().x, 101, 1e-5f);

  GameObject* copy = Instantiate(d);
  const Transform* copied = copy->GetChild(0)->GetTransform();
  EXPECT_EQ(copied->Parent(), copy->GetTransform());
  copy->GetTransform()->SetLocalPosition({-50, 0, 0});
  // The copied child keeps its local x of 1 below the moved copy, so -50 + 1 = -49. A parent link
  // still leading to D would give 101.
  EXPECT_NEAR(copied->Position().x, -49, 1e-5f);
  EXPECT_NEAR(t->Position().x, 101, 1e-5f);  // the original stays
}

// Which per-frame hooks a type declares is read from the type itself.
class NoHooks : public Component {};
class FixedAndLate : public Component {
 protected:
  void FixedUpdate() override {}
  void LateUpdate() override {}
};
// Declares nothing itself: the Update it inherits from Probe has to be found all the same.
class InheritsUpdate : public Probe {};
// Checked at compile time, so a hook that is no longer recognised stops the build instead of
// leaving a component without its calls.
static_assert(HooksOf<NoHooks>() == kNoHooks);
static_assert(HooksOf<Probe>() == kHookUpdate);
static_assert(HooksOf<InheritsUpdate>() == kHookUpdate);
static_assert(HooksOf<FixedAndLate>() == (kHookFixedUpdate | kHookLateUpdate));

TEST_F(LifecycleTest, OverrideThatCallsTheBaseHookKeepsUpdating) {
  class Polite : public Component {
   public:
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;

   protected:
    // The base version is called first, then the count goes up, so calling the base must not take
    // the component out of later frames.
    void Update() override { Component::Update(), ++updates; }
    void LateUpdate() override { Component::LateUpdate(), ++lateUpdates; }
    void FixedUpdate() override { Component::FixedUpdate(), ++fixedUpdates; }
  };
  auto* p = GameObject::Create("A")->AddComponent<Polite>();
  // At 0.02 s a frame the test expects one FixedUpdate per frame, so all three counts reach 5.
  runtime.RunFrames(5, 0.02);
  EXPECT_EQ(p->updates, 5) << "every frame, from the first (its Start runs at that frame's beginning)";
  EXPECT_EQ(p->lateUpdates, 5);
  EXPECT_EQ(p->fixedUpdates, 5);
}

TEST_F(LifecycleTest, ComponentsPendingDestructionGetNoMoreFrameHooks) {
  // Kept outside the component so the numbers can still be read after the object has been
  // destroyed.
  struct Counts {
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
  };
  class Counter : public Component {
   public:
    Counts* counts = nullptr;  // outlives the component

   protected:
    void Update() override { ++counts->updates; }
    void LateUpdate() override { ++counts->lateUpdates; }
    void FixedUpdate() override { ++counts->fixedUpdates; }
  };
  Counts counts;
  GameObject* go = GameObject::Create("A");
  // The pointer is set after AddComponent returns, which is early enough because the hooks that
  // use it first run in a frame.
  go->AddComponent<Counter>()->counts = &counts;
  runtime.RunFrames(2, 0.02);
  ASSERT_EQ(counts.fixedUpdates, 2);
  ASSERT_EQ(counts.updates, 2);
  Destroy(go);
  runtime.Step(0.02);  // the object goes at the end of this frame
  // The frame that removes the object adds nothing: all three counts stay at 2, since a pending
  // destroy already shuts out the per-frame hooks.
  EXPECT_EQ(counts.fixedUpdates, 2);
  EXPECT_EQ(counts.updates, 2);
  EXPECT_EQ(counts.lateUpdates, 2);
}

TEST_F(LifecycleTest, DestroyedComponentNeverWakesAgain) {
  // A sibling's OnDestroy re-enabling a component whose own OnDestroy already ran.
  class Reviver : public Component {
   public:
    Probe* victim = nullptr;

   protected:
    void OnDestroy() override {
      // Off and on again: on a living component this pair would write OnDisable and OnEnable, so a
      // revived probe would show in the journal.
      victim->SetEnabled(false);
      victim->SetEnabled(true);
    }
  };
  GameObject* go = GameObject::Create("A");
  Probe* p = AddProbe(go, "p");
  // Added after the probe, since the test needs the probe's OnDestroy to have run before this
  // one's.
  go->AddComponent<Reviver>()->victim = p;
  Destroy(go);
  runtime.Step(1.0 / 60);
  // The first two entries come from adding the probe to an active object. There is no Start, as
  // the object was destroyed before its first frame, and nothing may follow p.OnDestroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "p.OnDisable", "p.OnDestroy"}));
}

}  // namespace
}  // namespace fw
