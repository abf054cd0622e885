// 3D through a perspective camera: where world points land on the screen and back, the
// rays through viewport points, meshes drawn far to near with back faces left out and a
// light that brightens faces turned to it, materials by path, and bodies that fall only
// once their gravity is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <variant>

#include "engine/drawing/draw_list.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene3d/material.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "engine/scene3d/rigidbody.hpp"
#include "tests/support/engine/engine_fixture.hpp"
#include "tests/support/env/test_paths.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

class Scene3DTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Screen::SetSize(1560, 720);
    LoadScene(testing_support::kEmptyScene);
    Step();
  }

  // A camera 10 units in front of the origin looking along +z, 40 degrees high.
  engine::Camera* MakePerspectiveCamera() {
    for (engine::Camera* existing : engine::World::Require().FindComponents<engine::Camera>())
      existing->gameObject().SetActive(false);
    GameObject* o = GameObject::Create("Eye");
    o->SetTag("MainCamera");
    o->transform().SetLocalPosition({0, 0, -10});
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 40;
    camera->nearClipPlane = 0.5f;
    return camera;
  }

  // A square of side 2 facing the camera at depth z, as one mesh renderer.
  GameObject* MakeSquare(const char* name, float z, engine::Color colour,
                         bool facingCamera = true) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition({0, 0, z});
    auto* filter = o->AddComponent<engine::MeshFilter>();
    filter->mesh.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    filter->mesh.normals.assign(4, {0, 0, facingCamera ? -1.0f : 1.0f});
    filter->mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    filter->mesh.triangles = facingCamera ? std::vector<std::int32_t>{0, 2, 1, 0, 3, 2}
                                          : std::vector<std::int32_t>{0, 1, 2, 0, 2, 3};
    auto material = std::make_shared<engine::Material>();
    material->color = colour;
    o->AddComponent<engine::MeshRenderer>()->material = material;
    return o;
  }

  static std::vector<const engine::DrawMesh*> Meshes(const engine::DrawList& list) {
    std::vector<const engine::DrawMesh*> out;
    for (const auto& command : list.commands)
      if (const auto* mesh = std::get_if<engine::DrawMesh>(&command)) out.push_back(mesh);
    return out;
  }
};

TEST_F(Scene3DTest, PerspectivePointsRaysAndTheNearPlaneAgree) {
  engine::Camera* camera = MakePerspectiveCamera();
  // The middle of the screen is straight ahead; a point twice as far is half as far out.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 780, 1e-3);
  const float near = camera->WorldToScreenPoint({1, 1, 0}).y - 360;
  const float far = camera->WorldToScreenPoint({1, 1, 10}).y - 360;
  EXPECT_NEAR(far * 2, near, 1e-3);
  // The top of the view is 20 degrees up.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 10 * std::tan(20 * engine::kDeg2Rad), 0}).y, 720,
              1e-2);

  for (const Vec3 world : {Vec3{1.5f, -0.7f, 0}, Vec3{-3, 2, 6}}) {
    const Vec3 screen = camera->WorldToScreenPoint(world);
    const Vec3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR((back - world).Length(), 0, 1e-4);
    // The ray through the point's viewport place starts at the eye and passes through it.
    const engine::Ray ray = camera->ViewportPointToRay(camera->WorldToViewportPoint(world));
    EXPECT_NEAR((ray.origin - Vec3{0, 0, -10}).Length(), 0, 1e-5);
    const Vec3 along = ray.origin + ray.direction * (world - ray.origin).Length();
    EXPECT_NEAR((along - world).Length(), 0, 1e-3);
    // Its point at the near-plane distance lies on the near plane straight ahead.
    const Vec3 onNear = ray.origin + ray.direction * camera->nearClipPlane;
    EXPECT_LE(engine::Dot(onNear - ray.origin, camera->forward()), camera->nearClipPlane + 1e-5);
  }
  EXPECT_NEAR(camera->ViewportToScreenPoint({0.25f, 0.5f, 3}).x, 390, 1e-3);
}

TEST_F(Scene3DTest, MeshesAreDrawnFarToNearWithBackFacesAndNearPlaneCrossersLeftOut) {
  MakePerspectiveCamera();
  MakeSquare("near", -2, {1, 0, 0, 1});
  MakeSquare("far", 3, {0, 0, 1, 1});
  MakeSquare("turned away", 0, {0, 1, 0, 1}, false);
  MakeSquare("behind the eye", -10.2f, {1, 1, 0, 1});
  engine::DrawList list;
  engine::BuildDrawList(engine::World::Require(), list);
  const auto meshes = Meshes(list);
  ASSERT_EQ(meshes.size(), 1u);  // one picture (none), so one run of triangles
  const auto& vertices = meshes[0]->vertices;
  ASSERT_EQ(vertices.size(), 12u);  // two squares of two triangles
  // The far square's triangles come first: blue, then red over it.
  EXPECT_GT(vertices.front().color.b, 0.4f);
  EXPECT_EQ(vertices.front().color.r, 0);
  EXPECT_GT(vertices.back().color.r, 0.4f);
  // The nearer square is drawn larger.
  const float nearWidth = vertices[6].position.x - vertices[7].position.x;
  const float farWidth = vertices[0].position.x - vertices[1].position.x;
  EXPECT_GT(std::abs(nearWidth), std::abs(farWidth));
}

TEST_F(Scene3DTest, FacesTurnedToTheLightAreBrighterThanFacesAwayFromIt) {
  MakePerspectiveCamera();
  engine::MeshRenderer::SetLightDirection({0, 0, 1});  // shining from behind the camera
  GameObject* lit = MakeSquare("lit", 0, {1, 1, 1, 1});
  engine::DrawList list;
  engine::BuildDrawList(engine::World::Require(), list);
  const float full = Meshes(list)[0]->vertices[0].color.r;
  // Normals turned across the light keep only the ambient share.
  lit->GetComponent<engine::MeshFilter>()->mesh.normals.assign(4, {1, 0, 0});
  engine::BuildDrawList(engine::World::Require(), list);
  const float side = Meshes(list)[0]->vertices[0].color.r;
  EXPECT_NEAR(full, 1, 1e-5);
  EXPECT_NEAR(side, engine::MeshRenderer::ambient(), 1e-5);
}

TEST_F(Scene3DTest, MaterialsLoadByPathAndABrokenOneIsRefusedWithAReason) {
  const std::filesystem::path folder = data.path() / "assets" / "Looks";
  std::filesystem::create_directories(folder);
  const std::filesystem::path picture =
      testing_support::SourceDir() / "assets/Graphics/UI/Lock.png";
  std::filesystem::copy_file(picture, folder / "lock.png");
  std::ofstream(folder / "good.json") << R"({"texture":"Looks/lock","color":[1,0.5,0.25,1]})";
  std::ofstream(folder / "missing picture.json") << R"({"texture":"Looks/none"})";
  std::ofstream(folder / "not json.json") << "{texture";
  engine::Resources::SetRoot(data.path() / "assets");
  engine::Resources::ClearCache();

  const auto good = engine::Material::Load("Looks/good");
  ASSERT_NE(good, nullptr);
  ASSERT_NE(good->texture, nullptr);
  EXPECT_EQ(good->texture->width, 62);
  EXPECT_EQ(good->color, (engine::Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(engine::Material::Load("Looks/good"), good);  // shared
  EXPECT_EQ(engine::Material::Load("Looks/missing picture"), nullptr);
  EXPECT_TRUE(Logged("material Looks/missing picture names a missing picture: Looks/none"));
  EXPECT_EQ(engine::Material::Load("Looks/not json"), nullptr);
  EXPECT_EQ(engine::Material::Load("Looks/absent"), nullptr);
  EXPECT_TRUE(Logged("material not found: Looks/absent"));
  engine::Resources::SetRoot(testing_support::InSource("assets"));
  engine::Resources::ClearCache();
}

TEST_F(Scene3DTest, ABodyFallsOnlyOnceItsGravityIsOn) {
  GameObject* o = GameObject::Create("piece");
  o->transform().SetLocalPosition({0, 1, 0});
  auto* body = o->AddComponent<engine::Rigidbody>();
  StepSeconds(0.5);
  EXPECT_EQ(o->transform().position().y, 1);
  body->useGravity = true;
  StepSeconds(1);
  // About half of g in a second, give or take the frames' steps.
  EXPECT_NEAR(o->transform().position().y, 1 - 9.81f / 2, 0.15f);
  EXPECT_LT(body->velocity.y, -9);
}

}  // namespace
