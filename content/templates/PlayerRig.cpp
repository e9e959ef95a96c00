#include "content/templates/PlayerRig.h"

#include "content/GameLayers.h"
#include "content/templates/CharacterParts.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/FollowCamera.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/DirectorItem.h"
#include "game/characters/Player.h"

namespace content {
namespace {

// Long enough to reach out past the character's shoulders, so the follow
// camera behind sees it whichever way it points; the dark edge under the
// shaft keeps it readable on the bright floors.
eng::MeshPtr ArrowMesh() {
  static eng::MeshPtr mesh =
      eng::MeshBuilder()
          .AddBox({0, 0, 2.0f}, {0.62f, 0.04f, 1.7f}, {0.55f, 0.3f, 0.05f, 1})
          .AddBox({0, 0.03f, 2.0f}, {0.42f, 0.06f, 1.5f}, {1, 0.85f, 0.1f, 1})
          // A flattened cone: a head with some body, not a dome.
          .Add(*eng::CreateConeMesh(0.8f, 1.1f, 16), eng::ComposeTRS({0, 0.06f, 3.3f}, {90, 0, 0}, {1, 1, 0.25f}),
               {1, 0.78f, 0.05f, 1})
          .Build("GuideArrow");
  return mesh;
}

}  // namespace

PlayerRig BuildPlayerRig(eng::Scene& scene, eng::Vec3 start, float yaw,
                         const std::function<void(eng::Node&, Player&)>& model) {
  PlayerRig rig;
  eng::Node& root = scene.CreateNode("Player");
  root.layer = layer::kPlayer;
  root.SetLocalPosition(start);
  root.SetLocalEulerAngles({0, yaw, 0});
  Player& p = root.AddComponent<Player>();
  rig.player = &p;
  p.rb = &root.AddComponent<eng::Body>(false);  // gravity comes on when the match is set up
  AddCharacterCapsule(root);
  p.layerItem = eng::LayerMask::Of(layer::kItem);
  p.obsLayer = eng::LayerMask::Of(layer::kObstacle);
  p.layerEnemy = eng::LayerMask::Of(layer::kHuman);

  // This node and FindEnemy carry only a transform. As children of the root they keep their place
  // in front of the player when it turns.
  eng::Node& probe = root.CreateChild("CheckObs");
  probe.SetLocalPosition({0, 0.9f, 0.85f});
  probe.SetLocalScale({0.9f, 1.2f, 0.5f});
  p.objCheckObs = &probe;
  eng::Node& strike = root.CreateChild("FindEnemy");
  strike.SetLocalPosition({0, 0.9f, 1.3f});
  strike.SetLocalScale({2.0f, 2.0f, 2.0f});
  p.objFindEnemy = &strike;
  p.blockParent = &AddCarryNode(root);

  eng::Node& arrow = root.CreateChild("Arrow");
  arrow.SetLocalPosition({0, 0.08f, 0});
  auto mat = std::make_shared<eng::Material>("GuideArrow");
  mat->unlit = true;
  arrow.AddComponent<eng::MeshRenderer>(ArrowMesh(), mat);
  p.directorItem = &arrow.AddComponent<DirectorItem>();

  p.nickname = &AddNameTag(root, 0.42f, {0.2f, 1.0f, 0.35f, 1});

  // Called once the fields above are filled, so the callback can use them. The player's camera
  // pointer is assigned only further down.
  if (model) model(root, p);

  // The rig is a root of its own, not a child of the player, so turning the player does not swing
  // the camera. It starts 1.12 above the player's position.
  eng::Node& rigRoot = scene.CreateNode("CameraRig");
  rigRoot.SetLocalPosition(start + eng::Vec3(0, 1.12f, 0));
  FollowCamera& follow = rigRoot.AddComponent<FollowCamera>();
  eng::Node& pivot = rigRoot.CreateChild("Pivot");
  SwipeLook& look = pivot.AddComponent<SwipeLook>();
  // The starting pitch is read from the SwipeLook component, which therefore has to be added
  // first. The yaw matches the player's.
  pivot.SetLocalEulerAngles({look.angleXCamera, yaw, 0});
  eng::Node& lens = pivot.CreateChild("Lens");
  lens.SetLocalPosition({0, 0, -7.0f});
  auto& cam = lens.AddComponent<eng::Camera>();
  cam.fieldOfView = 55.0f;
  cam.farClip = 400.0f;  // past the fog's end nothing shows; culling there spares the far clouds
  cam.clearFlags = eng::CameraClear::Gradient;
  cam.backgroundColor = {0.72f, 0.88f, 1.0f, 1};
  cam.backgroundTop = {0.33f, 0.6f, 0.95f, 1};
  // A marker half a unit behind the lens, at -7.5 against -7. Both hang from the pivot, so they
  // stay on one line through it at every angle.
  eng::Node& far = pivot.CreateChild("MaxPos");
  far.SetLocalPosition({0, 0, -7.5f});
  follow.target = &root;
  follow.camera = &lens;
  follow.maxPos = &far;
  follow.layerObs = eng::LayerMask::Of(layer::kObstacle);
  follow.layerGround = eng::LayerMask::Of(layer::kGround);
  p.camera = &lens;
  rig.follow = &follow;
  rig.look = &look;
  rig.camera = &cam;
  return rig;
}

}  // namespace content
