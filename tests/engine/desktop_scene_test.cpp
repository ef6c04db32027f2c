// What the 3D pass reads from the draw lists (no GL): the camera it looks through,
// the light, where each primitive sits, and the primitives' own geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/desktop/frustum.h"
#include "engine/desktop/render_mesh.h"
#include "engine/desktop/scene_snapshot.h"
#include "engine/render/draw_lists.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_3d.h"

namespace fw {
namespace {

MeshRenderer* AddMesh(const std::string& name, MeshShape shape, Vector3 position, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->GetTransform()->SetLocalPosition(position);
  auto* r = go->AddComponent<MeshRenderer>();
  r->shape = shape;
  return r;
}

Camera* AddCamera(const std::string& name, int depth, Vector3 position) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetLocalPosition(position);
  auto* cam = go->AddComponent<Camera>();
  cam->depth = depth;
  return cam;
}

SceneSnapshot Collect(float aspect = 16.0f / 9.0f) {
  SceneSnapshot s;
  CollectScene(Runtime::Current().Find<DrawLists>(), aspect, s);
  return s;
}

size_t Instances(const SceneSnapshot& s) {
  size_t n = 0;
  for (const MeshBatch& b : s.opaque) n += b.instances.size();
  return n;
}

TEST(SceneSnapshot, LooksThroughTheHighestActiveCamera) {
  Runtime runtime;
  AddCamera("Low", 0, {0, 0, 10});
  Camera* high = AddCamera("High", 5, {0, 2, 20});
  high->background = {0.1f, 0.2f, 0.3f, 1};
  AddCamera("Off", 9, {0, 0, 0})->GetGameObject()->SetActive(false);
  AddCamera("Disabled", 8, {0, 0, 0})->SetEnabled(false);
  const SceneSnapshot s = Collect();
  ASSERT_TRUE(s.hasCamera);
  EXPECT_EQ(s.cameraPosition, Vector3(0, 2, 20));
  EXPECT_EQ(s.background, high->background);
  // A point straight ahead of the camera (it looks down -Z) lands in the middle of the view.
  const Vector4 clip = s.projection * s.view * Vector4(0, 2, 0, 1);
  EXPECT_NEAR(clip.x / clip.w, 0, 1e-5f);
  EXPECT_NEAR(clip.y / clip.w, 0, 1e-5f);
}

TEST(SceneSnapshot, OrthographicCamerasShowTheirSize) {
  Runtime runtime;
  Camera* cam = AddCamera("Map", 0, {0, 0, 10});
  cam->orthographic = true;
  cam->orthographicSize = 4;  // half the height: y = 4 is the top edge
  const SceneSnapshot s = Collect(2);
  const Vector4 top = s.projection * s.view * Vector4(8, 4, 0, 1);
  EXPECT_NEAR(top.x / top.w, 1, 1e-5f);
  EXPECT_NEAR(top.y / top.w, 1, 1e-5f);
}

TEST(SceneSnapshot, NoCameraMeansNoView) {
  Runtime runtime;
  AddMesh("Box", MeshShape::Box, {0, 0, 0});
  EXPECT_FALSE(Collect().hasCamera);
}

TEST(SceneSnapshot, PrimitivesSitWhereTheirTransformSizeAndOffsetPutThem) {
  Runtime runtime;
  GameObject* car = GameObject::Create("Car");
  car->GetTransform()->SetLocalPosition({10, 0, 0});
  car->GetTransform()->SetLocalEulerAngles({0, 90, 0});
  MeshRenderer* body = AddMesh("Body", MeshShape::Box, {0, 1, 0}, car);
  body->size = {2, 1, 4};
  body->offset = {0, 0.5f, 0};
  const SceneSnapshot s = Collect();
  ASSERT_EQ(Instances(s), 1u);
  const Matrix4& m = s.opaque[0].instances[0].model;
  // The box's centre: the car, up 1 (child), up 0.5 (offset).
  const Vector3 centre(m * Vector4(0, 0, 0, 1));
  EXPECT_NEAR(glm::distance(centre, Vector3(10, 1.5f, 0)), 0, 1e-4f);
  // Its front face (local -Z, 4 m long) points along world -X after the 90 degree yaw.
  const Vector3 front(m * Vector4(0, 0, -0.5f, 1));
  EXPECT_NEAR(glm::distance(front, Vector3(8, 1.5f, 0)), 0, 1e-4f);
}

TEST(SceneSnapshot, InactiveDisabledAndUiObjectsAreLeftOut) {
  Runtime runtime;
  AddMesh("Shown", MeshShape::Sphere, {0, 0, 0});
  AddMesh("Hidden", MeshShape::Sphere, {0, 0, 0})->GetGameObject()->SetActive(false);
  AddMesh("Off", MeshShape::Sphere, {0, 0, 0})->SetEnabled(false);
  GameObject* parent = GameObject::Create("Parent");
  AddMesh("UnderHidden", MeshShape::Box, {0, 0, 0}, parent);
  parent->SetActive(false);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  AddMesh("InUi", MeshShape::Box, {0, 0, 0}, canvas);
  EXPECT_EQ(Instances(Collect()), 1u);
}

// The lists follow the components' lives: what is disabled, deactivated or destroyed
// leaves, what comes back joins again, and a moved parent moves what is drawn.
TEST(SceneSnapshot, DrawListsFollowEnableDisableDestroyAndMoves) {
  Runtime runtime;
  GameObject* car = GameObject::Create("Car");
  AddMesh("Body", MeshShape::Box, {0, 1, 0}, car);
  MeshRenderer* wheel = AddMesh("Wheel", MeshShape::Cylinder, {1, 0, 0}, car);
  MeshRenderer* sign = AddMesh("Sign", MeshShape::Sphere, {5, 0, 0});
  EXPECT_EQ(Instances(Collect()), 3u);

  wheel->SetEnabled(false);
  sign->GetGameObject()->SetActive(false);
  EXPECT_EQ(Instances(Collect()), 1u);
  wheel->SetEnabled(true);
  sign->GetGameObject()->SetActive(true);
  EXPECT_EQ(Instances(Collect()), 3u);

  car->GetTransform()->SetLocalPosition({0, 0, -20});
  const SceneSnapshot moved = Collect();
  ASSERT_FALSE(moved.opaque.empty());
  EXPECT_NEAR(moved.opaque[0].instances[0].model[3].z, -20, 1e-5f);  // the body, under the moved car

  Destroy(car);
  runtime.Step(1.0 / 60);
  EXPECT_EQ(Instances(Collect()), 1u);
}

TEST(SceneSnapshot, BatchesByMeshCastersFirstSeeThroughSortedFarToNear) {
  Runtime runtime;
  AddCamera("Eye", 0, {0, 0, 0});
  AddMesh("NoShadow", MeshShape::Box, {0, 0, -5})->castShadows = false;
  AddMesh("Shadow", MeshShape::Box, {0, 0, -6});
  AddMesh("Ball", MeshShape::Sphere, {0, 0, -7});
  AddMesh("Near", MeshShape::Box, {0, 0, -3})->color = {1, 0, 0, 0.5f};
  AddMesh("Far", MeshShape::Box, {0, 0, -30})->color = {0, 1, 0, 0.5f};
  AddMesh("Thin", MeshShape::Capsule, {0, 0, -8})->size = {0.5f, 2, 0.5f};
  AddMesh("Fat", MeshShape::Capsule, {0, 0, -8})->size = {1, 1, 1};
  const SceneSnapshot s = Collect();
  EXPECT_EQ(s.renderers, 7u);
  ASSERT_EQ(s.opaque.size(), 4u);  // boxes, spheres, two capsule shapes
  const MeshBatch& boxes = s.opaque[0];
  ASSERT_EQ(boxes.instances.size(), 2u);
  EXPECT_EQ(boxes.casters, 1u);
  EXPECT_NEAR(boxes.instances[0].model[3].z, -6, 1e-5f);  // the caster leads
  EXPECT_FLOAT_EQ(s.opaque[2].key.roundness, 0.25f);
  EXPECT_FLOAT_EQ(s.opaque[3].key.roundness, 1);
  ASSERT_EQ(s.transparent.size(), 2u);
  EXPECT_NEAR(s.transparent[0].instances[0].model[3].z, -30, 1e-5f);
  EXPECT_FLOAT_EQ(s.transparent[1].instances[0].color.w, 0.5f);
}

TEST(SceneSnapshot, TheFirstActiveLightLightsTheScene) {
  Runtime runtime;
  GameObject* sun = GameObject::Create("Sun");
  sun->GetTransform()->SetLocalEulerAngles({-90, 0, 0});  // straight down
  auto* light = sun->AddComponent<Light>();
  light->color = {1, 0.5f, 0.5f, 1};
  light->intensity = 2;
  light->ambient = 0.25f;
  GameObject::Create("Moon")->AddComponent<Light>()->intensity = 0.1f;
  const SceneSnapshot s = Collect();
  ASSERT_TRUE(s.hasLight);
  EXPECT_NEAR(glm::distance(s.lightDirection, Vector3(0, -1, 0)), 0, 1e-4f);
  EXPECT_EQ(s.lightColor, Vector3(2, 1, 1));
  EXPECT_FLOAT_EQ(s.ambient, 0.25f);
}

TEST(SceneSnapshot, WorldTextsAreCollectedWithTheirPlace) {
  Runtime runtime;
  GameObject* sign = GameObject::Create("Sign");
  sign->GetTransform()->SetLocalPosition({3, 4, 5});
  sign->AddComponent<Text3D>()->text = "Pick up";
  const SceneSnapshot s = Collect();
  ASSERT_EQ(s.texts.size(), 1u);
  EXPECT_EQ(s.texts[0].text->text, "Pick up");
  EXPECT_EQ(Vector3(s.texts[0].model[3]), Vector3(3, 4, 5));
}

TEST(Frustum, LeavesOutOnlyWhatLiesWhollyOutside) {
  Runtime runtime;
  AddCamera("Eye", 0, {0, 0, 0})->farClip = 100;
  const SceneSnapshot s = Collect(1);
  const Frustum view = Frustum::Of(s.projection * s.view);
  EXPECT_TRUE(view.Sees({0, 0, -10}, 0.5f));     // straight ahead
  EXPECT_FALSE(view.Sees({0, 0, 10}, 0.5f));     // behind
  EXPECT_TRUE(view.Sees({0, 0, 1}, 2));          // behind, but reaching into view
  EXPECT_FALSE(view.Sees({0, 0, -150}, 10));     // beyond the far clip
  EXPECT_FALSE(view.Sees({50, 0, -10}, 1));      // far off to the side
  EXPECT_TRUE(view.Sees({10, 0, -10}, 5));       // across the edge
  // A long box: its sphere spans its diagonal.
  EXPECT_NEAR(BoundingRadius(glm::scale(Matrix4(1.0f), Vector3(2, 2, 1))), 1.5f, 1e-5f);
}

struct ShapeCase {
  const char* name;
  MeshShape shape;
  float roundness;
  Vector3 extent;  // half size of the shape's bounds in unit space
};

class RenderMeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RenderMeshShapes, FillTheUnitCubeWithOutwardNormalsAndValidTriangles) {
  const ShapeCase& c = GetParam();
  const RenderMesh m = MakeRenderMesh(c.shape, c.roundness);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  Vector3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
  }
  EXPECT_NEAR(glm::distance(hi, c.extent), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(lo, -c.extent), 0, 1e-4f);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& d = m.vertices[m.indices[i + 2]];
    const Vector3 face = glm::cross(b.position - a.position, d.position - a.position);
    if (glm::length(face) < 1e-7f) continue;  // the poles' slivers
    // Counter-clockwise from outside: the face normal agrees with the vertex normals.
    EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0) << "triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RenderMeshShapes,
    ::testing::Values(ShapeCase{"Box", MeshShape::Box, 1, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"Plane", MeshShape::Plane, 1, {0.5f, 0, 0.5f}},
                      ShapeCase{"Sphere", MeshShape::Sphere, 1, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"Cylinder", MeshShape::Cylinder, 1, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"Cone", MeshShape::Cone, 1, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"TallCapsule", MeshShape::Capsule, 0.25f, {0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderMesh, CapsuleCapsStayRoundWhenStretched) {
  // A capsule 1 wide and 4 tall: in unit space its caps take 1/8 of the height each,
  // so once scaled by (1, 4, 1) they are half spheres of radius 0.5.
  const RenderMesh m = MakeRenderMesh(MeshShape::Capsule, CapsuleRoundness({1, 4, 1}));
  for (const MeshVertex& v : m.vertices) {
    const Vector3 p = v.position * Vector3(1, 4, 1);
    if (p.y > 1.5f) {
      EXPECT_NEAR(glm::length(p - Vector3(0, 1.5f, 0)), 0.5f, 1e-3f);
      // The normal, carried back out of unit space, points away from the cap's centre.
      const Vector3 n = glm::normalize(v.normal / Vector3(1, 4, 1));
      EXPECT_NEAR(glm::dot(n, glm::normalize(p - Vector3(0, 1.5f, 0))), 1, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace fw
