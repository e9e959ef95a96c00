// Camera projections between world and screen, and which camera is main.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "support/Harness.h"

namespace {

using eng::Vec3;

struct Pose {
  Vec3 position, euler;
};

class CameraMath : public ::testing::Test {
 protected:
  // Each call adds another node to the same scene, so cameras from earlier calls stay alive and
  // enabled beside the new one.
  eng::Camera& Make(const Pose& pose) {
    eng::Node& n = h.Scene().CreateNode("cam");
    n.SetPosition(pose.position);
    n.SetEulerAngles(pose.euler);
    return n.AddComponent<eng::Camera>();
  }
  testing_support::Harness h{{.screenWidth = 1280, .screenHeight = 720}};
};

TEST_F(CameraMath, WorldToScreenAndBackRoundTrip) {
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{3, 8, -12}, {25, 200, 0}}, {{-5, 1, 4}, {-10, 45, 15}}};
  // x and y are pixels, z is the depth in front of the camera in world units.
  const Vec3 screens[] = {{640, 360, 5}, {0, 0, 1}, {1280, 720, 30}, {100, 650, 0.5f}};
  for (bool ortho : {false, true})
    for (const Pose& pose : poses) {
      eng::Camera& cam = Make(pose);
      cam.orthographic = ortho;
      for (const Vec3& s : screens) {
        // Starting from the screen gives known numbers to come back to, whatever the pose.
        const Vec3 world = cam.ScreenToWorldPoint(s);
        const Vec3 back = cam.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, s.x, 1e-2f) << "ortho " << ortho;
        EXPECT_NEAR(back.y, s.y, 1e-2f) << "ortho " << ortho;
        EXPECT_NEAR(back.z, s.z, 1e-3f) << "ortho " << ortho;
      }
    }
}

TEST_F(CameraMath, ScreenAxesFollowTheCamera) {
  eng::Camera& cam = Make({{0, 0, 0}, {0, 0, 0}});
  // Straight ahead is the centre; right is +x, up is +y, origin bottom left.
  const Vec3 ahead = cam.WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 640, 1e-3f);
  EXPECT_NEAR(ahead.y, 360, 1e-3f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  EXPECT_GT(cam.WorldToScreenPoint({1, 0, 10}).x, 640);
  EXPECT_GT(cam.WorldToScreenPoint({0, 1, 10}).y, 360);
  // The top edge of the view is half the field of view above the axis.
  const float top = 10.0f * std::tan(30.0f * eng::kDeg2Rad);
  // At depth 10 the edge is at 10 * tan(30 degrees), about 5.77, which holds for a default
  // vertical field of view of 60 degrees.
  EXPECT_NEAR(cam.WorldToScreenPoint({0, top, 10}).y, 720, 1e-2f);
  // Behind the camera: negative depth.
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -3}).z, 0);
}

TEST_F(CameraMath, ViewportRectShiftsAndScalesPixels) {
  eng::Camera& cam = Make({{0, 0, 0}, {0, 0, 0}});
  // The right half and lower half of 1280 x 720: pixels 640 to 1280 across and 0 to 360 up, so the
  // centre is at 960, 180.
  cam.rect = {0.5f, 0.0f, 0.5f, 0.5f};
  const Vec3 ahead = cam.WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 640 + 320, 1e-2f);
  EXPECT_NEAR(ahead.y, 180, 1e-2f);
  EXPECT_FLOAT_EQ(cam.Aspect(), 640.0f / 360.0f);
}

TEST_F(CameraMath, RaysPassThroughWhatIsUnderThePixel) {
  eng::Camera& cam = Make({{2, 5, -8}, {30, -20, 0}});
  const Vec3 target{1.5f, 0.2f, 3.0f};
  const Vec3 s = cam.WorldToScreenPoint(target);
  const eng::Ray ray = cam.ScreenPointToRay({s.x, s.y});
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  const Vec3 toTarget = target - ray.origin;
  // Both vectors have length 1, so the dot product is the cosine of the angle between them;
  // 0.99999 allows about a quarter of a degree.
  EXPECT_GT(glm::dot(glm::normalize(toTarget), ray.direction), 0.99999f);
  // The ray starts on the near plane.
  EXPECT_NEAR(glm::dot(ray.origin - cam.node().Position(), cam.node().Forward()), cam.nearClip, 1e-4f);
}

TEST_F(CameraMath, MainIsTheFirstEnabledMainCamera) {
  EXPECT_EQ(eng::Camera::Main(), nullptr);
  eng::Camera& ui = Make({});
  // Enabled before the others, so only this flag keeps it from being found first.
  ui.isMain = false;
  eng::Camera& first = Make({});
  eng::Camera& second = Make({});
  EXPECT_EQ(eng::Camera::Main(), &first);
  // Disabling takes the camera out of the order; enabling it again puts it behind second.
  first.SetEnabled(false);
  EXPECT_EQ(eng::Camera::Main(), &second);
  first.SetEnabled(true);
  EXPECT_EQ(eng::Camera::Main(), &second) << "re-enabling puts it last in enable order";
  second.node().SetActive(false);
  EXPECT_EQ(eng::Camera::Main(), &first);
  // Its camera was already out of the running, so destroying the node must not change the answer.
  second.node().Destroy();
  h.Step();
  EXPECT_EQ(eng::Camera::Main(), &first);
}

TEST_F(CameraMath, ACameraKeptAcrossLoadsStaysMain) {
  eng::Camera& cam = Make({});
  cam.node().DontDestroyOnLoad();
  // The next scene has no camera of its own, so only the one carried over can be main.
  h.engine().scenes.Register("next", [](eng::Scene&) {});
  h.Load("next");
  h.Step();
  EXPECT_EQ(eng::Camera::Main(), &cam);
}

}  // namespace
