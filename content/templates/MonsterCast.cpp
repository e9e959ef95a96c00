/*
 * Assembles monsters as nodes, giving each a layer, a behaviour component and a model, then
 * storing raw pointers to the parts in the behaviour's fields. The ones that walk or fly also get
 * a path agent and a voice; the traps get a trigger box instead. Giants and flyer go straight into
 * the scene with the caller's active flag, while the colour monsters start inactive under a parent
 * and are handed back through a list.
 */
#include "content/templates/MonsterCast.h"

#include "content/GameLayers.h"
#include "content/art/Models.h"
#include "content/maps/Maps.h"
#include "content/templates/GameArt.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/monsters/AskBlue.h"
#include "game/monsters/Gorvin.h"
#include "game/monsters/PurpleHuvari.h"
#include "game/monsters/Skrawk.h"
#include "game/monsters/Tallgrim.h"

namespace content {
namespace {

constexpr int kGorvinColour = 3;  // orange: it reads against the grass from afar
constexpr int kTrapColour = 0;    // purple
constexpr float kTrapScale = 1.4f;
constexpr eng::Vec3 kTrapVolume{6.0f, 3.0f, 6.0f};

eng::NavMeshAgent& AddAgent(eng::Node& n, float speed, float radius) {
  auto& agent = n.AddComponent<eng::NavMeshAgent>(speed);
  agent.radius = radius;
  agent.height = 4.0f;
  agent.acceleration = 30.0f;
  agent.angularSpeed = 360.0f;
  return agent;
}

eng::AudioSource& AddVoice(eng::Node& n) {
  auto& voice = n.AddComponent<eng::AudioSource>();
  voice.volume = 0.0f;  // the monster sets it from the player's distance
  return voice;
}

}  // namespace

Tallgrim& BuildTallgrim(eng::Scene& scene, bool nimmara, bool active, eng::Vec3 at) {
  eng::Node& n = scene.CreateNode(nimmara ? "Nimmara" : "Tallgrim", active);
  n.layer = layer::kMonster;
  n.SetLocalPosition(at);
  auto& giant = n.AddComponent<Tallgrim>();
  giant.isNimmara = nimmara;
  giant.anim = gameart::BuildGiant(n, nimmara);
  giant.aiPath = &AddAgent(n, Tallgrim::kPatrolSpeed, 1.0f);
  giant.audioSource = &AddVoice(n);
  // The puzzled marker floats over the horns, turned to the camera.
  eng::Node& mark = n.CreateChild("AskBlue", false);
  mark.SetLocalPosition({0, 6.6f, 0});
  auto& sprite = mark.AddComponent<eng::SpriteRenderer>();
  sprite.sprite = art::PuzzledMarkTexture();
  sprite.size = {1.8f, 1.8f};
  sprite.billboard = true;
  // The material is made from the sprite's texture, so the texture has to be assigned first.
  sprite.sharedMaterial = eng::Material::Transparent("AskBlue", sprite.sprite);
  giant.askBlue = &mark.AddComponent<AskBlue>();
  return giant;
}

Skrawk& BuildSkrawk(eng::Scene& scene, bool active, eng::Vec3 at) {
  eng::Node& n = scene.CreateNode("Skrawk", active);
  n.layer = layer::kMonster;
  n.SetLocalPosition(at);
  auto& flyer = n.AddComponent<Skrawk>();
  flyer.anim = gameart::BuildFlyer(n);
  // Until its first chase it cruises a little faster than the giants walk.
  flyer.aiPath = &AddAgent(n, 6.0f, 1.2f);
  eng::AudioSource& voice = AddVoice(n);
  voice.clip = eng::synth::Whoosh();  // its wing beats
  voice.loop = true;
  // Playback may start at once without being heard, because AddVoice left the volume at zero.
  voice.playOnAwake = true;
  flyer.audioSource = &voice;
  return flyer;
}

eng::Vec2 TrapPlace(MatchMode mode, int entry) {
  if (SettingsOf(mode).map == MatchMap::BigMap6) {
    // On the course, between the lava pools, where the runners bunch up.
    const float z[4] = {0.0f, -80.0f, -140.0f, -200.0f};
    // Clamping keeps the index inside the table: entry 0 reads as 1 and entry 7 as 3, so the first
    // slot is only padding. Entry 2 gives z = -140, and x then follows the course's centre at that
    // depth.
    const float zz = z[std::clamp(entry, 1, 3)];
    return {maps::CourseCenterX(zz), zz};
  }
  // Village map: on the way between the item places and the centre.
  const eng::Vec2 places[4] = {{0, 0}, {-18.0f, -18.0f}, {18.0f, -18.0f}, {-18.0f, 18.0f}};
  return places[std::clamp(entry, 1, 3)];
}

// Appends the wanderer before the traps, so a list index equals the entry number only if `out` was
// empty on the call.
void BuildHuvariFriends(eng::Node& parent, MatchMode mode, std::vector<eng::Node*>& out) {
  eng::Node& wanderer = parent.CreateChild("Gorvin", false);
  wanderer.layer = layer::kMonster;
  auto& gorvin = wanderer.AddComponent<Gorvin>();
  gorvin.anim = gameart::BuildColourMonster(wanderer, kGorvinColour);
  gorvin.aiPath = &AddAgent(wanderer, Gorvin::kTravelSpeed, 0.6f);
  eng::AudioSource& voice = AddVoice(wanderer);
  voice.clip = eng::synth::Roar(1.8f);
  voice.loop = true;
  voice.playOnAwake = true;
  gorvin.audioSource = &voice;
  out.push_back(&wanderer);

  for (int entry = 1; entry <= 3; ++entry) {
    eng::Node& t = parent.CreateChild("PurpleHuvari" + std::to_string(entry), false);
    t.layer = layer::kTrigger;
    const eng::Vec2 at = TrapPlace(mode, entry);
    // The Vec2 holds ground x and z, so its y becomes the node's z: village entry 1 lands at (-18,
    // 0, -18).
    t.SetLocalPosition({at.x, 0.0f, at.y});
    eng::Node& model = t.CreateChild("Model");
    // Only the model child is enlarged; scaling the trap's root would also stretch the trigger
    // box.
    model.SetLocalScale(eng::Vec3(kTrapScale));
    auto& trap = t.AddComponent<PurpleHuvari>();
    trap.anim = gameart::BuildColourMonster(model, kTrapColour);
    // Raising the centre by half the height, 1.5, stands the box on the ground, covering y from 0
    // to 3.
    t.AddComponent<eng::BoxCollider>(kTrapVolume, eng::Vec3(0, kTrapVolume.y / 2, 0), true);
    out.push_back(&t);
  }
}

}  // namespace content
