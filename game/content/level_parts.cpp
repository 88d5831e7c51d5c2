#include "game/content/level_parts.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "game/content/revive_ball_template.h"
#include "game/content/stickman_template.h"
#include "game/content/template_parts.h"
#include "game/core/game_data.h"
#include "game/core/home_base.h"
#include "game/core/home_base_text.h"
#include "game/core/layers.h"
#include "game/level/humanoid_portal.h"
#include "game/level/spawner.h"
#include "game/slingshot/rope.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/slingshot_ai.h"
#include "game/themes/colors_manager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kPlateSize = 4;  // [Units: m] a base's square plate
constexpr float kPlateThickness = 0.2f;
constexpr float kCounterHeight = 4.5f;  // [Units: m] above the base point
constexpr float kPortalHeight = 1.2f;   // [Units: m] where items appear, above the portal point
constexpr float kSlingPostX = 0.9f;     // [Units: m] each post's distance from the middle
constexpr float kPocketHeight = 1.0f;   // [Units: m] the pocket at rest, above the slingshot point
// How far the shots go. A full pull of the player's throws a stickman about 19 m, onto the far
// part of every shipped arena with room left to tumble (tools/content/make_content.py lays the
// arenas out for it), a full pull to a side about 7 m aside, and a tap about 10 m.
constexpr float kFullPullBack = -2.9f;  // [Units: m] the pocket's local z at a full pull
// [Units: m] the pocket's local x at a full side pull: just past the posts, so a side pull aims
// within the arena and the camera, which leans to the aim mark, keeps the slingshot in view.
constexpr float kFullPullSideways = 1.0f;
// The opponents' AI pulls forward, which leaves the pocket at the ready position: that depth
// alone sets their reach, about 17 m, onto the player's half. The lift of the player's full pull
// (not a tap's flatter one) brings them down steeply enough not to slide far.
constexpr float kOpponentsReadyBack = -2.9f;  // [Units: m]
constexpr float kOpponentsLift = 3.5f;        // [Units: m] the upward addition to their aim
// The pocket and its bands. Heavy enough that the release's kick (the shot's own impulse) only
// flicks it. A band's damper acts along the band only; the pocket's own drag also damps the
// swing round the posts that the kick's upward part starts. Springs and dampers are per joint,
// two joints in all.
constexpr float kPocketMass = 4;     // [Units: kg]
constexpr float kPocketDrag = 6;     // [Units: 1/s]
constexpr float kBandStiff = 200;    // [Units: N/m] a released or settled band
constexpr float kBandSoft = 50;      // [Units: N/m] at the start of the return
constexpr float kBandDamped = 10;    // [Units: N·s/m] from the aim through the release
constexpr float kBandLively = 4;     // [Units: N·s/m] settled, it still wobbles a little
constexpr float kBandTight = 0.02f;  // [Units: m] slack before a band pulls
constexpr float kBandSlack = 0.1f;   // [Units: m] at the start of the return

std::shared_ptr<engine::Material> MakeMaterial(const std::string& name, engine::ShaderKind kind,
                                               const Vec4& color) {
  auto m = std::make_shared<engine::Material>(name, kind);
  m->SetColor(color);
  return m;
}

GameObject* Visual(engine::Scene& scene, const char* name, GameObject* parent, engine::MeshPtr mesh,
                   std::shared_ptr<engine::Material> material, const Vec3& at) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

void AddFireworks(GameObject* fx) {
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->duration = 1.2f;
  ps->looping = true;
  ps->emissionRate = 0;
  ps->bursts = {{0.0f, 40}, {0.4f, 40}, {0.8f, 40}};
  ps->startLifetime = {0.8f, 1.4f};
  ps->startSpeed = {6, 10};
  ps->startSize = {0.15f, 0.3f};
  ps->startColor = {1, 0.85f, 0.3f, 1};
  ps->endColor = {1, 0.25f, 0.5f, 0};
  ps->gravityModifier = 0.6f;
  ps->drag = 0.8f;
  ps->shape = engine::ParticleSystem::Shape::Cone;
  ps->shapeAngle = 30;
  ps->blend = engine::ParticleSystem::Blend::Additive;
}

void AddPortalEffect(engine::Scene& scene, GameObject* vfx) {
  auto disc = MakeMaterial("PortalDisc", engine::ShaderKind::Unlit, {0.45f, 0.3f, 1, 0.8f});
  disc->renderQueue = 3000;
  Visual(scene, "Disc", vfx,
         template_parts::SharedMesh("PortalDisc",
                                    [] { return engine::meshes::Cylinder(1, 0.05f, 32); }),
         disc, {0, 0.05f, 0});
  auto* ps = vfx->AddComponent<engine::ParticleSystem>();
  ps->duration = 1;
  ps->emissionRate = 60;
  ps->startLifetime = {0.4f, 0.8f};
  ps->startSpeed = {1.5f, 3};
  ps->startSize = {0.1f, 0.2f};
  ps->startColor = {0.6f, 0.5f, 1, 1};
  ps->endColor = {0.3f, 0.9f, 1, 0};
  ps->shape = engine::ParticleSystem::Shape::Cone;
  ps->shapeAngle = 10;
  ps->shapeRadius = 0.8f;
  ps->blend = engine::ParticleSystem::Blend::Additive;
}

}  // namespace

engine::AnimationCurve PortalScaleCurve() {
  return engine::AnimationCurve(
      {{0, 0, 0, 6}, {0.25f, 1.1f, 0, 0}, {0.75f, 1, 0, 0}, {1, 0, -4, 0}});
}

engine::AnimationCurve PopCurve() {
  return engine::AnimationCurve({{0, 1, 0, 0}, {0.3f, 1.35f, 0, 0}, {1, 1, 0, 0}});
}

engine::AnimationCurve PopFinalCurve() {
  return engine::AnimationCurve({{0, 0, 0, 5}, {0.5f, 1.25f, 0, 0}, {1, 1, 0, 0}});
}

engine::AnimationCurve PopFinalCurveNM() {
  return engine::AnimationCurve({{0, 0, 0, 3}, {1, 1, 0, 0}});
}

Slingshot* BuildSlingshot(engine::Scene& scene, GameObject* point) {
  auto wood = MakeMaterial("SlingshotWood", engine::ShaderKind::Lit, {0.55f, 0.36f, 0.2f, 1});
  auto leather = MakeMaterial("SlingshotPocket", engine::ShaderKind::Lit, {0.3f, 0.2f, 0.15f, 1});
  // The level theme colours frame and pocket when the scene has its colours manager.
  if (const game::GameData* data = game::GameData::Instance()) {
    if (const ColorsManager* colors = data->ColorsManager.get()) {
      if (colors->balkMaterial) wood = colors->balkMaterial;
      if (colors->gumMaterial) leather = colors->gumMaterial;
    }
  }
  for (float side : {-1.0f, 1.0f}) {
    Visual(scene, "Post", point,
           template_parts::SharedMesh("SlingPost",
                                      [] { return engine::meshes::Cylinder(0.12f, 2, 12); }),
           wood, {side * kSlingPostX, 1, 0});
  }
  // The pocket hangs between the posts on two springs, one per post; no gravity, so it rests
  // where the springs put it.
  GameObject* pocket = Visual(
      scene, "PushPart", point,
      template_parts::SharedMesh("SlingPocket",
                                 [] {
                                   return engine::meshes::RoundedBox({0.7f, 0.15f, 0.4f}, 0.05f);
                                 }),
      leather, {0, kPocketHeight, 0});
  auto* body = pocket->AddComponent<engine::Rigidbody>();
  body->SetMass(kPocketMass);
  body->SetUseGravity(false);
  body->SetDrag(kPocketDrag);
  body->SetAngularDrag(5);
  // The aim turns the pocket; the springs only carry it.
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  std::vector<engine::Ref<engine::SpringJoint>> joints;
  for (float side : {-1.0f, 1.0f}) {
    auto* joint = pocket->AddComponent<engine::SpringJoint>();
    joint->anchor = {side * 0.35f, 0, 0};
    joint->spring = kBandStiff;
    joint->damper = kBandLively;
    joint->tolerance = kBandTight;
    joints.emplace_back(joint);
  }
  // The seat rides in the pocket, so a pull carries the seated stickman with it.
  GameObject* seat = scene.CreateObject("Seat", pocket);
  seat->SetTag(GameData::SlingshotShootPosTag);
  auto* trigger = seat->AddComponent<engine::SphereCollider>();
  trigger->radius = 0.6f;
  trigger->isTrigger = true;

  // The rope from post top to post top through the pocket.
  GameObject* ends[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    ends[i] = scene.CreateObject("RopeEnd", point);
    ends[i]->transform().SetLocalPosition({(i == 0 ? -1.0f : 1.0f) * kSlingPostX, 2, 0});
  }
  GameObject* ropeObject = scene.CreateObject("Rope", point);
  auto* strip = ropeObject->AddComponent<engine::LineRenderer>();
  strip->width = 0.05f;
  strip->color = {0.2f, 0.15f, 0.1f, 1};
  auto* rope = ropeObject->AddComponent<RopeSolver>();
  rope->startPoint = ends[0];
  rope->middlePoint = pocket;
  rope->endPoint = ends[1];
  rope->line = strip;

  auto* slingshot = point->AddComponent<Slingshot>();
  slingshot->rope = rope;
  slingshot->shootableObjectPos = seat;
  slingshot->pushPart = pocket;
  slingshot->pushPartRigidbody = body;
  slingshot->pushPartSpringJoints = std::move(joints);
  slingshot->isOpponentSlingshot = point->name() == "OpponentSlingshot";
  if (slingshot->isOpponentSlingshot) {
    point->AddComponent<SlingshotAI>();
    slingshot->readyToShotPosition = {0, 0, kOpponentsReadyBack};
    slingshot->pushVectorModifierMin = {0, kOpponentsLift, 0};
  }
  slingshot->pushPartZMaxPos = kFullPullBack;
  slingshot->pushPartXMaxPos = kFullPullSideways;
  slingshot->animCurve = engine::AnimationCurve({{0, 0, 0, 1.6f}, {1, 1, 0.6f, 0}});
  // The joints' slack is in metres: kept to a few centimetres the bands hold the pocket from
  // the moment it is let go, and the damper carried over from the aim sheds what the pulled
  // bands held, so the pocket snaps through its rest and back instead of sailing off with the
  // kick. The return then stiffens them as usual.
  slingshot->shotToleranceValue = kBandTight;
  slingshot->shotDampValue = kBandDamped;
  slingshot->springsPushValue = kBandStiff;
  slingshot->tolerancePushValue = kBandTight;
  slingshot->springsMinValue = kBandSoft;
  slingshot->springsMaxValue = kBandStiff;
  slingshot->damperMinValue = kBandDamped;
  slingshot->damperMaxValue = kBandLively;
  slingshot->toleranceMinValue = kBandSlack;
  slingshot->toleranceMaxValue = kBandTight;
  return slingshot;
}

HomeBase* BuildHomeBase(engine::Scene& scene, GameObject* point, GameObject* finishCam,
                        bool isPlayer) {
  point->SetLayer(Layers::HomeBase);
  auto* trigger = point->AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {kPlateSize, 3, kPlateSize};
  trigger->center = {0, 1.5f, 0};

  const Vec4 team = isPlayer ? Vec4(0.25f, 0.55f, 0.95f, 1) : Vec4(0.9f, 0.3f, 0.25f, 1);
  GameObject* plate = Visual(
      scene, "Plate", point,
      template_parts::SharedMesh(
          "BasePlate",
          [] {
            return engine::meshes::RoundedBox({kPlateSize, kPlateThickness, kPlateSize}, 0.08f);
          }),
      MakeMaterial(isPlayer ? "PlayerPlate" : "OpponentPlate", engine::ShaderKind::Lit, team),
      {0, kPlateThickness / 2, 0});
  plate->SetLayer(Layers::HomeBase);
  plate->AddComponent<engine::BoxCollider>()->size = {kPlateSize, kPlateThickness, kPlateSize};

  GameObject* counter = scene.CreateObject("Counter", point);
  counter->transform().SetLocalPosition({0, kCounterHeight, 0});
  GameObject* letters = scene.CreateObject("Text", counter);
  auto* mesh = letters->AddComponent<engine::TextMesh>();
  mesh->characterSize = 1.4f;
  mesh->color = {1, 1, 1, 1};
  mesh->outlineColor = team * 0.5f + Vec4(0, 0, 0, 0.5f);
  mesh->outlineWidth = 0.08f;
  auto* text = counter->AddComponent<HomeBaseText>();
  text->text = mesh;
  text->textTransform = letters;
  text->popCurve = PopCurve();
  text->popFinalCurve = PopFinalCurve();
  text->popFinalCurveNM = PopFinalCurveNM();

  GameObject* fireworks = scene.CreateObject("Fireworks", point);
  fireworks->transform().SetLocalPosition({0, 0.5f, 0});
  AddFireworks(fireworks);
  fireworks->SetActive(false);

  auto* base = point->AddComponent<HomeBase>();
  base->finishCamPos = finishCam;
  base->fireWorks = fireworks;
  base->text = text;
  return base;
}

Spawner* BuildStickmanSpawner(engine::Scene& scene, GameObject* point, Slingshot* slingshot,
                              bool isOpponent) {
  auto* spawner = point->AddComponent<Spawner>();
  spawner->slingshot = slingshot;
  spawner->isOpponentSpawner = isOpponent;
  // The team's stickman, when the scene has the stickman templates (arena tests may not).
  const char* team = isOpponent ? kOpponentStickmanTemplate : kFriendStickmanTemplate;
  if (scene.templates().Has(team)) spawner->_object = scene.templates().Find(team);
  const std::string doctor = std::string(team) + " Doctor";
  if (scene.templates().Has(doctor)) spawner->doctorObject = scene.templates().Find(doctor);
  const std::string archer = std::string(team) + " Archer";
  if (scene.templates().Has(archer)) spawner->archerObject = scene.templates().Find(archer);
  const std::string fast = std::string(team) + " SuperSpeed";
  if (scene.templates().Has(fast)) spawner->superSpeedObject = scene.templates().Find(fast);
  if (!isOpponent && scene.templates().Has(kReviveBallTemplate))
    spawner->reviveBallObject = scene.templates().Find(kReviveBallTemplate);
  return spawner;
}

Spawner* BuildFoodSpawner(engine::Scene& scene, GameObject* point,
                          const std::vector<GameObject*>& portalPoints) {
  auto* spawner = point->AddComponent<Spawner>();
  spawner->isFoodSpawner = true;
  spawner->isMultipleSpawnPoints = portalPoints.size() > 1;
  for (GameObject* p : portalPoints) {
    // Items come out a little above the floor, so that they never start inside it.
    GameObject* mouth = scene.CreateObject("Portal", p);
    mouth->transform().SetLocalPosition({0, kPortalHeight, 0});
    GameObject* vfx = scene.CreateObject("PortalVFX", mouth);
    vfx->transform().SetLocalPosition({0, -kPortalHeight + 0.02f, 0});
    AddPortalEffect(scene, vfx);
    vfx->SetActive(false);
    auto* portal = mouth->AddComponent<HumanoidPortal>();
    portal->portalVFX = vfx;
    portal->portalScaleCurve = PortalScaleCurve();
    portal->mySpawner = spawner;
    spawner->portals.emplace_back(portal);
    if (!spawner->portal) spawner->portal = portal;
  }
  return spawner;
}

}  // namespace game
