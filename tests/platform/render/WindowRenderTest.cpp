// Draws known objects in a real window (under Xvfb) and checks their pixels.
// Skipped when no display can be opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SubsystemRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/gl/SampleCounts.h"
#include "platform/render/gl/Shaders.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

struct Pixel {
  int r, g, b;
};

class WindowRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { open(""); }

  // A fresh engine (and window) at `quality` ("low"; "": as stored, here automatic)
  // with the test scene started and one frame drawn; with `light`, the scene is lit
  // (lightTheScene) before that frame.
  void open(const std::string& quality, bool light = false) {
    engine_.reset();
    EngineOptions o;
    o.headless = false;
    o.quality = quality;
    o.contentRoots = {testing_support::testContent(), SKYGUARD_CONTENT_DIR};
    engine_ = std::make_unique<Engine>(o);
    addRegisteredSubsystems(*engine_);
    renderer_ = engine_->subsystem<Renderer>();
    ASSERT_TRUE(renderer_);
    if (!renderer_->window()) GTEST_SKIP() << "no display: " << renderer_->windowError();
    ASSERT_TRUE(engine_->start("RenderPixels")) << engine_->scenes().lastError();
    if (light) lightTheScene();
    engine_->frame(1.0f / 60);
  }

  // Lit surfaces instead of the unlit ones: a matte white box with a red point
  // light beside it, a glossy striped ball, and the sun casting shadows, drawn at
  // the window's full size.
  void lightTheScene() {
    auto white = std::make_shared<Material>();
    white->color = {1, 1, 1, 1};
    white->smoothness = 0;
    auto striped = std::make_shared<Material>();
    striped->color = {0.9f, 0.8f, 0.3f, 1};
    striped->smoothness = 0.7f;
    striped->pattern = MaterialPattern::Stripes;
    striped->patternColor = {0.3f, 0.6f, 0.9f, 1};
    striped->patternScale = {0.5f, 0.5f};
    engine_->world().findPath("RedBox")->getComponent<MeshRenderer>()->setMaterials({white});
    engine_->world().findPath("GreenBall")->getComponent<MeshRenderer>()->setMaterials({striped});
    SceneObject& lamp = engine_->world().create("Lamp");
    lamp.transform().setPosition({-2, 0, -1.5f});
    auto* point = lamp.addComponent<Light>();
    point->color = {1, 0, 0, 1};
    point->range = 3;
    point->intensity = 2;
    engine_->world().findPath("Sun")->getComponent<Light>()->shadows = true;
    renderer_->setRenderScale(1);
  }

  // The test scene's own shapes hidden, for a stage of boxes of one's own.
  void clearTheStage() {
    for (const char* path : {"RedBox", "GreenBall"})
      engine_->world().findPath(path)->getComponent<MeshRenderer>()->setEnabled(false);
  }

  // A matte white box.
  MeshRenderer* addWhiteBox(const char* name, Vec3 position, Vec3 scale) {
    auto white = std::make_shared<Material>();
    white->color = {1, 1, 1, 1};
    white->smoothness = 0;
    SceneObject& o = engine_->world().create(name);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    auto* r = o.addComponent<MeshRenderer>();
    r->setMesh("box");
    r->setMaterial(white);
    return r;
  }

  // The pixel at a fraction of the frame's width and height (from the top left).
  Pixel at(float fx, float fy) {
    glm::ivec2 size{0};
    const auto pixels = renderer_->readPixels(&size);
    EXPECT_FALSE(pixels.empty());
    if (pixels.empty()) return {};
    const int x = static_cast<int>(fx * (size.x - 1)), y = static_cast<int>(fy * (size.y - 1));
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * size.x + x) * 4];
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<Engine> engine_;
  Renderer* renderer_ = nullptr;
};

// Red box on the left, green ball on the right (the camera looks along +Z with +X right).
TEST_F(WindowRenderTest, KnownObjectsLandWhereTheCameraSeesThem) {
  const float left = 0.5f - 2 / (10 * std::tan(glm::radians(20.0f)) * 2 * 1280.0f / 720.0f);
  const Pixel box = at(left, 0.5f);
  EXPECT_GT(box.r, 240);
  EXPECT_LT(box.g, 15);
  const Pixel ball = at(1 - left, 0.5f);
  EXPECT_GT(ball.g, 240);
  EXPECT_LT(ball.r, 15);
  const Pixel sky = at(0.5f, 0.1f);
  EXPECT_GT(sky.b, 200);
  EXPECT_LT(sky.r + sky.g, 60);
  EXPECT_GT(renderer_->stats().drawCalls, 2);
  EXPECT_EQ(renderer_->stats().staticBatches, 1) << "the static ball draws as a batch";

  // Disabling a renderer hides it; swapping a material recolours it.
  auto* red = engine_->world().findPath("RedBox")->getComponent<MeshRenderer>();
  auto* green = engine_->world().findPath("GreenBall")->getComponent<MeshRenderer>();
  red->setEnabled(false);
  green->setMaterials(red->materials());
  engine_->frame(1.0f / 60);
  EXPECT_GT(at(left, 0.5f).b, 200);
  EXPECT_GT(at(1 - left, 0.5f).r, 240) << "the ball's merged batch was rebuilt";
}

// What a level draws after a switch from another is what it draws when chosen
// from the start: its programs were rebuilt, and nothing of the replaced ones
// (their uniform locations) is used. Every level is switched to from each other.
TEST_F(WindowRenderTest, SwitchingTheQualityLevelKeepsDrawingTheScene) {
  struct Frame {
    Pixel box, ball, mean;
  };
  const float left = 0.5f - 2 / (10 * std::tan(glm::radians(20.0f)) * 2 * 1280.0f / 720.0f);
  auto frame = [&] {
    glm::ivec2 size{0};
    const auto pixels = renderer_->readPixels(&size);
    int64_t sum[3] = {};
    for (size_t i = 0; i < pixels.size(); i += 4)
      for (int c = 0; c < 3; ++c) sum[c] += pixels[i + c];
    const int64_t n = std::max<int64_t>(1, pixels.size() / 4);
    return Frame{
        at(left, 0.5f),
        at(1 - left, 0.5f),
        {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)}};
  };
  auto expectNear = [](const Pixel& got, const Pixel& want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
  };
  Frame fromStart[3];
  for (RenderQuality q : {RenderQuality::Medium, RenderQuality::High, RenderQuality::Low}) {
    ASSERT_NO_FATAL_FAILURE(open(std::string(qualityName(q)), true));
    fromStart[static_cast<int>(q)] = frame();
  }
  for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
    SCOPED_TRACE(std::string(qualityName(q)) + " from the start");
    const Frame& f = fromStart[static_cast<int>(q)];
    EXPECT_GT(f.box.r, 200) << "the sunlit box, reddened by the lamp";
    EXPECT_GT(f.box.g, 120);
    EXPECT_GT(f.ball.b, 150) << "the sunlit ball's pattern";
  }

  // Low (as opened last) to medium, high, low, high, medium and low: each pair both ways.
  RenderQuality from = RenderQuality::Low;
  for (RenderQuality to : {RenderQuality::Medium, RenderQuality::High, RenderQuality::Low,
                           RenderQuality::High, RenderQuality::Medium, RenderQuality::Low}) {
    SCOPED_TRACE(std::string(qualityName(from)) + " to " + std::string(qualityName(to)));
    renderer_->setQuality(to);
    engine_->frame(1.0f / 60);
    const Frame f = frame(), &want = fromStart[static_cast<int>(to)];
    expectNear(f.box, want.box, 4, "box");
    expectNear(f.ball, want.ball, 4, "ball");
    expectNear(f.mean, want.mean, 1, "mean colour");
    from = to;
  }
}

// Each level's own programs (per-pixel or per-vertex light, with and without
// point lights and shadows) light a matte white box: the sun's side is lit, a
// red point light beside it reddens it. Switching levels rebuilds programs, so
// this also catches uniforms looked up in a program that was replaced.
TEST_F(WindowRenderTest, EveryQualityLevelLightsSurfaces) {
  const float left = 0.5f - 2 / (10 * std::tan(glm::radians(20.0f)) * 2 * 1280.0f / 720.0f);
  auto white = std::make_shared<Material>();
  white->color = {1, 1, 1, 1};
  white->smoothness = 0;
  engine_->world().findPath("RedBox")->getComponent<MeshRenderer>()->setMaterials({white});
  SceneObject& lamp = engine_->world().create("Lamp");
  lamp.transform().setPosition({-2, 0, -1.5f});
  auto* point = lamp.addComponent<Light>();
  point->color = {1, 0, 0, 1};
  point->range = 3;
  point->intensity = 0;
  Light* sun = engine_->world().findPath("Sun")->getComponent<Light>();
  for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
    SCOPED_TRACE(std::string(qualityName(q)));
    renderer_->setQuality(q);
    for (bool shadows : {false, true}) {
      sun->shadows = shadows;
      point->intensity = 0;
      engine_->frame(1.0f / 60);
      const Pixel sunlit = at(left, 0.5f);
      EXPECT_GT(sunlit.r, 120);
      EXPECT_NEAR(sunlit.r, sunlit.g, 6);
      point->intensity = 2;
      engine_->frame(1.0f / 60);
      const Pixel reddened = at(left, 0.5f);
      EXPECT_GT(reddened.r, sunlit.r + 20);
      EXPECT_NEAR(reddened.g, sunlit.g, 6);
    }
  }
}

// Every point light reaching a draw adds its light, whichever program's count
// of lights serves it (the slots beyond the lights give none): in the dark,
// each red lamp lit beside the box reddens it further, at each kind of lighting.
TEST_F(WindowRenderTest, EachPointLightReachingADrawAddsItsLight) {
  const float left = 0.5f - 2 / (10 * std::tan(glm::radians(20.0f)) * 2 * 1280.0f / 720.0f);
  auto white = std::make_shared<Material>();
  white->color = {1, 1, 1, 1};
  white->smoothness = 0;
  engine_->world().findPath("RedBox")->getComponent<MeshRenderer>()->setMaterials({white});
  engine_->world().findPath("Sun")->getComponent<Light>()->intensity = 0;
  std::vector<Light*> lamps;
  for (int i = 0; i < shaders::kMaxPointLights; ++i) {
    SceneObject& lamp = engine_->world().create("Lamp" + std::to_string(i));
    lamp.transform().setPosition({-2, 0, -1.5f});
    lamps.push_back(lamp.addComponent<Light>());
    lamps.back()->color = {1, 0, 0, 1};
    lamps.back()->range = 3;
  }
  for (RenderQuality q : {RenderQuality::Low, RenderQuality::High}) {
    SCOPED_TRACE(std::string(qualityName(q)));
    renderer_->setQuality(q);
    int last = -1;
    for (size_t lit = 0; lit <= lamps.size(); ++lit) {
      for (size_t i = 0; i < lamps.size(); ++i) lamps[i]->intensity = i < lit ? 0.2f : 0;
      engine_->frame(1.0f / 60);
      const int red = at(left, 0.5f).r;
      EXPECT_GT(red, last + 8) << lit << " lamps lit";
      last = red;
    }
  }
}

// Point lights are paid for only where they reach: of a row of boxes of one
// mesh (one instanced run without lights), the one beside the lamp is drawn
// apart, lit.
TEST_F(WindowRenderTest, OnlyThePiecesAPointLightReachesAreDrawnLit) {
  clearTheStage();
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 10; ++i)
    boxes.push_back(
        addWhiteBox(("Box" + std::to_string(i)).c_str(), {-4.5f + i, 0, 0}, Vec3(0.5f)));
  SceneObject& lamp = engine_->world().create("Lamp");
  lamp.transform().setPosition({-4.5f, 0, -0.6f});
  auto* point = lamp.addComponent<Light>();
  point->color = {1, 0, 0, 1};
  point->range = 0.7f;  // the first box only
  point->intensity = 3;
  engine_->frame(1.0f / 60);
  EXPECT_EQ(renderer_->stats().pointLitPieces, 1);
  const float across = 2 * 10 * std::tan(glm::radians(20.0f)) * 1280.0f / 720.0f;
  const Pixel litBox = at(0.5f - 4.5f / across, 0.5f), plainBox = at(0.5f - 3.5f / across, 0.5f);
  EXPECT_GT(litBox.r, plainBox.r + 20);
  EXPECT_NEAR(litBox.g, plainBox.g, 6);
}

// A group draws its near pieces while it looks big enough, its far form below.
TEST_F(WindowRenderTest, LodGroupSwapsNearPiecesForItsFarForm) {
  const float left = 0.5f - 2 / (10 * std::tan(glm::radians(20.0f)) * 2 * 1280.0f / 720.0f);
  SceneObject& box = *engine_->world().findPath("RedBox");
  auto* group = box.addComponent<LodGroup>();
  group->size = 1;
  box.getComponent<MeshRenderer>()->lodGroup = group;
  SceneObject& far = engine_->world().create("FarForm", &box);
  auto* stand = far.addComponent<MeshRenderer>();
  stand->setMesh("box");
  auto blue = std::make_shared<Material>();
  blue->color = {0, 0, 1, 1};
  blue->unlit = true;
  stand->setMaterial(blue);
  stand->lodGroup = group;
  stand->farForm = true;
  group->switchPixels = 1;  // always big enough: near
  engine_->frame(1.0f / 60);
  EXPECT_GT(at(left, 0.5f).r, 240);
  EXPECT_LT(at(left, 0.5f).b, 15);
  group->switchPixels = 1e5f;  // never big enough: far
  engine_->frame(1.0f / 60);
  EXPECT_LT(at(left, 0.5f).r, 15);
  EXPECT_GT(at(left, 0.5f).b, 240);
}

TEST_F(WindowRenderTest, CountsTheShadowPassInTheFrameTotals) {
  const RenderStats unshadowed = renderer_->stats();
  EXPECT_EQ(unshadowed.shadowTriangles, 0);
  engine_->world().findPath("Sun")->getComponent<Light>()->shadows = true;
  engine_->frame(1.0f / 60);
  const RenderStats shadowed = renderer_->stats();
  EXPECT_GT(shadowed.shadowDrawCalls, 0);
  EXPECT_GT(shadowed.shadowTriangles, 0);
  EXPECT_EQ(shadowed.triangles, unshadowed.triangles + shadowed.shadowTriangles);
  EXPECT_EQ(shadowed.drawCalls, unshadowed.drawCalls + shadowed.shadowDrawCalls);
  // The scene's own CPU time is some of its wall time, never more.
  EXPECT_GT(shadowed.sceneCpuMilliseconds, 0);
  EXPECT_LE(shadowed.sceneCpuMilliseconds, shadowed.sceneMilliseconds + 0.05);
}

class Square : public OverlaySource {
 public:
  void buildOverlay(OverlayList& list, Vec2) override {
    const Color white{1, 1, 1, 1}, half{1, 1, 0, 0.5f};
    auto quad = [&](float x0, float y0, float x1, float y1, Color c) {
      const uint32_t first = static_cast<uint32_t>(list.vertices.size());
      for (Vec2 p :
           {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y0), Vec2(x1, y1), Vec2(x0, y1)})
        list.vertices.push_back({p, Vec2(0), c});
      list.draws.push_back({nullptr, first, 6});
    };
    quad(0, 0, 100, 100, white);
    quad(50, 50, 150, 150, half);
  }
};

TEST_F(WindowRenderTest, OverlayDrawsOnTopInWindowPixelsAndBlends) {
  Square square;
  addOverlaySource(&square);
  engine_->frame(1.0f / 60);
  removeOverlaySource(&square);
  const glm::ivec2 size = renderer_->window()->size();
  const Pixel corner = at(20.0f / size.x, 20.0f / size.y);
  EXPECT_GT(corner.r + corner.g + corner.b, 740);
  const Pixel blended = at(120.0f / size.x, 120.0f / size.y);  // half yellow over blue sky
  EXPECT_NEAR(blended.r, 128, 12);
  EXPECT_NEAR(blended.g, 128, 12);
  EXPECT_NEAR(blended.b, 128, 12);
}

TEST_F(WindowRenderTest, ScreenshotWritesAPng) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "shot.png";
  std::string error;
  ASSERT_TRUE(renderer_->saveScreenshot(file.string(), &error)) << error;
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  EXPECT_FALSE(renderer_->saveScreenshot((dir.path() / "shot.bmp").string(), &error));
  EXPECT_NE(error.find(".png"), std::string::npos);
  EXPECT_FALSE(renderer_->saveScreenshot((dir.path() / "missing" / "a.png").string(), &error));
}

TEST(HeadlessRendererTest, DrawsNothingAndSaysSo) {
  testing_support::TestEngine e;
  auto* renderer = e->subsystem<Renderer>();
  ASSERT_TRUE(renderer);
  EXPECT_FALSE(renderer->window());
  e.step(3);
  std::string error;
  EXPECT_FALSE(renderer->saveScreenshot("/tmp/never.png", &error));
  EXPECT_NE(error.find("headless"), std::string::npos);
  EXPECT_TRUE(renderer->readPixels(nullptr).empty());
}

}  // namespace

// A box above a lit floor throws its shadow from the first shadowed frame on, and
// the shadow leaves with its caster (the surfaces may read the map of the frame
// before, never an older one).
TEST_F(WindowRenderTest, ShadowsShowAtOnceAndFollowTheirCaster) {
  clearTheStage();
  addWhiteBox("Floor", {0, -1.5f, 5}, {30, 1, 30});
  // The sun shines down at 50 degrees along +Z: from 3 m up the shadow lands 2.5 m further on.
  SceneObject* caster = &addWhiteBox("Caster", {0, 2, 0}, {1.5f, 1.5f, 1.5f})->object();
  renderer_->setRenderScale(1);
  engine_->frame(1.0f / 60);
  // Where the shadow falls (under the middle of the view) and lit floor beside it.
  const float shade = 0.5f + 1 / (12.5f * std::tan(glm::radians(20.0f)) * 2);
  const float beside = 0.5f + 3 / (12.5f * std::tan(glm::radians(20.0f)) * 2 * 1280.0f / 720.0f);
  const Pixel unshadowed = at(0.5f, shade);
  EXPECT_NEAR(unshadowed.r, at(beside, shade).r, 6);
  engine_->world().findPath("Sun")->getComponent<Light>()->shadows = true;
  engine_->frame(1.0f / 60);
  EXPECT_LT(at(0.5f, shade).r, at(beside, shade).r - 30) << "no shadow in the first shadowed frame";
  caster->transform().setPosition({40, 2, 0});
  engine_->frame(1.0f / 60);
  engine_->frame(1.0f / 60);
  EXPECT_NEAR(at(0.5f, shade).r, at(beside, shade).r, 6) << "the shadow stayed behind";
}

// At low quality a group's shadow comes from its far form, near as it is, unless
// the group keeps its near shadow; above low, from the form that shows.
TEST_F(WindowRenderTest, AtLowAGroupCastsItsFarFormsShadow) {
  clearTheStage();
  addWhiteBox("Floor", {0, -1.5f, 5}, {30, 1, 30});
  // The near piece's shadow falls under the middle of the view, the far piece's 3 m to the right.
  MeshRenderer* nearPiece = addWhiteBox("Near", {0, 2, 0}, {1.5f, 1.5f, 1.5f});
  MeshRenderer* farPiece = addWhiteBox("Far", {3, 2, 0}, {1.5f, 1.5f, 1.5f});
  auto* group = nearPiece->object().addComponent<LodGroup>();
  group->switchPixels = 1;  // always near: the far piece is never seen
  nearPiece->lodGroup = group;
  farPiece->lodGroup = group;
  farPiece->farForm = true;
  engine_->world().findPath("Sun")->getComponent<Light>()->shadows = true;
  renderer_->setRenderScale(1);
  const float shade = 0.5f + 1 / (12.5f * std::tan(glm::radians(20.0f)) * 2);
  const float right = 0.5f + 3 / (12.5f * std::tan(glm::radians(20.0f)) * 2 * 1280.0f / 720.0f);
  const float lit = 0.5f - 3 / (12.5f * std::tan(glm::radians(20.0f)) * 2 * 1280.0f / 720.0f);
  const struct {
    RenderQuality quality;
    bool nearShadow;
    bool farCasts;
  } cases[] = {{RenderQuality::Low, false, true},
               {RenderQuality::Low, true, false},
               {RenderQuality::High, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(qualityName(c.quality)) + (c.nearShadow ? ", near shadow" : ""));
    renderer_->setQuality(c.quality);
    group->nearShadow = c.nearShadow;
    for (int i = 0; i < 3; ++i) engine_->frame(1.0f / 60);
    const int floor = at(lit, shade).r;
    EXPECT_EQ(at(0.5f, shade).r < floor - 30, !c.farCasts) << "under the near piece";
    EXPECT_EQ(at(right, shade).r < floor - 30, c.farCasts) << "under the far piece";
  }
}

// A group is judged round its centre: pieces gathered round a centre that has
// left the group's own object (a ragdoll's hips far from its root) still draw.
TEST_F(WindowRenderTest, AGroupIsKeptInViewRoundItsCentre) {
  const float left = 0.5f - 2 / (10 * std::tan(glm::radians(20.0f)) * 2 * 1280.0f / 720.0f);
  SceneObject& box = *engine_->world().findPath("RedBox");
  SceneObject& root = engine_->world().create("Root");
  root.transform().setPosition({0, 0, -60});  // behind the camera
  SceneObject& hips = engine_->world().create("Hips", &root);
  hips.transform().setPosition(box.transform().position());
  auto* group = root.addComponent<LodGroup>();
  group->radius = 1.5f;
  group->centre = &hips;
  group->switchPixels = 1;
  box.getComponent<MeshRenderer>()->lodGroup = group;
  engine_->frame(1.0f / 60);
  EXPECT_GT(at(left, 0.5f).r, 240) << "drawn round its centre";
  hips.transform().setPosition({0, 0, -60});
  engine_->frame(1.0f / 60);
  EXPECT_LT(at(left, 0.5f).r, 200) << "left out whole with its centre out of sight";
}

// The multisampling in use is a count the driver makes as asked, at most the
// level's, and none on a software rasteriser (which pays for every sample).
TEST_F(WindowRenderTest, AsksOnlyForSampleCountsTheDriverHas) {
  const std::string glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::vector<int> offered = supportedSampleCounts();
  for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
    SCOPED_TRACE(std::string(qualityName(q)) + " on " + glRenderer);
    renderer_->setQuality(q);
    engine_->frame(1.0f / 60);
    const int samples = renderer_->stats().samples;
    EXPECT_LE(samples, qualitySettings(q).samples);
    if (isSoftwareRenderer(glRenderer)) {
      EXPECT_EQ(samples, 1);
    } else if (samples > 1) {
      EXPECT_NE(std::find(offered.begin(), offered.end(), samples), offered.end());
    }
  }
}

// With nothing in front of the camera the sky fills the frame: no gaps in its
// grid (the clear colour showing), no seams where the grid's cells meet, a
// gradient from the horizon up, and the sun's disc where the sun is.
TEST_F(WindowRenderTest, TheSkyIsSmoothAndShowsTheSun) {
  clearTheStage();
  Camera* camera = engine_->world().findPath("Camera")->getComponent<Camera>();
  camera->skyColor = {0.2f, 0.4f, 0.9f, 1};
  camera->horizonColor = {0.8f, 0.85f, 0.9f, 1};
  SceneObject& eye = camera->object();
  Light* sun = engine_->world().findPath("Sun")->getComponent<Light>();
  // Looking up past the horizon, the sun behind the camera.
  eye.transform().lookAt(eye.transform().position() + Vec3(0, 0.15f, -1));
  engine_->frame(1.0f / 60);
  glm::ivec2 size{0};
  const auto pixels = renderer_->readPixels(&size);
  ASSERT_FALSE(pixels.empty());
  auto px = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * size.x + x) * 4]; };
  int worstStep = 0;
  for (int y = 0; y < size.y; y += 3)
    for (int x = 0; x + 1 < size.x; ++x)
      for (int c = 0; c < 3; ++c) {
        worstStep = std::max(worstStep, std::abs(px(x + 1, y)[c] - px(x, y)[c]));
        if (y + 1 < size.y)
          worstStep = std::max(worstStep, std::abs(px(x, y + 1)[c] - px(x, y)[c]));
      }
  EXPECT_LE(worstStep, 3) << "neighbouring sky pixels differ by at most a shade";
  const Pixel top = at(0.5f, 0.02f), bottom = at(0.5f, 0.98f);
  EXPECT_GT(bottom.r, top.r + 40) << "pale at the horizon, deep blue above";
  EXPECT_GT(top.b, 180);

  // Straight at the sun: its disc at the centre, bright over the sky round it.
  eye.transform().lookAt(eye.transform().position() - sun->transform().forward());
  engine_->frame(1.0f / 60);
  const Pixel disc = at(0.5f, 0.5f), away = at(0.5f, 0.1f);
  EXPECT_GT(disc.r, 240);
  EXPECT_GT(disc.g, 240);
  EXPECT_GT(disc.r, away.r + 60);
}
