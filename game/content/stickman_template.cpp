#include "game/content/stickman_template.h"

#include <map>
#include <memory>

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "game/content/archer_templates.h"
#include "game/content/hurricane_template.h"
#include "game/core/game_data.h"
#include "game/core/layers.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/side_colors.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

const Vec4 kFriendColor{0.22f, 0.52f, 1.0f, 1};
const Vec4 kOpponentColor{0.95f, 0.28f, 0.22f, 1};
const Vec4 kDeadColor{0.35f, 0.35f, 0.38f, 1};

constexpr float kFlightDrag = 0.05f;     // [Units: 1/s] the bones' and the main body's
constexpr float kStandingHeight = 1.9f;  // [Units: m] the standing body's collider
// A little wider than the agent (0.35), so that a body standing at the edge of the surface cut
// round a loose food item still touches it.
constexpr float kStandingRadius = 0.45f;

// Masses of the bones [Units: kg]; about 20 kg in all, heavy in the trunk so that a body falls
// trunk first and the limbs follow.
float BoneMass(const std::string& bone) {
  static const std::map<std::string, float> kMass = {
      {"Hips", 4.0f},       {"Spine", 4.5f},      {"Head", 2.0f},       {"UpperArm.L", 1.2f},
      {"UpperArm.R", 1.2f}, {"LowerArm.L", 0.9f}, {"LowerArm.R", 0.9f}, {"UpperLeg.L", 2.2f},
      {"UpperLeg.R", 2.2f}, {"LowerLeg.L", 1.6f}, {"LowerLeg.R", 1.6f}};
  auto it = kMass.find(bone);
  return it == kMass.end() ? 1.0f : it->second;
}

// What one stickman looks like and how it is built, shared by every stickman of the templates.
struct StickmanKit {
  engine::SkeletonLayout skeleton;
  std::shared_ptr<const engine::AnimatorController> controller;
  std::vector<engine::MeshPtr> boneMeshes;  // by bone, in the bone's own frame
  std::shared_ptr<engine::Material> deathMaterial;
};

engine::MeshPtr Shifted(engine::MeshPtr mesh, const Vec3& by) {
  for (Vec3& p : mesh->positions) p += by;
  mesh->version += 1;
  return mesh;
}

// The bone's middle, in its own frame.
Vec3 BoneCentre(const engine::BoneLayout& b) {
  return {0, 0.5f * b.length * b.direction, 0};
}

// [Units: px] Below this size on screen (the diagonal of a part's box) a part is drawn with
// fewer sides. A limb is then under about 8 px thick, where a hexagon's outline reads as round as
// an octagon's, and a crowd of stickmen costs a third fewer triangles to set up.
constexpr float kCoarseBelowPixels = 40;

engine::MeshPtr BoneMesh(const engine::BoneLayout& b, bool coarse) {
  if (b.tag == GameData::HeadTag) {
    return Shifted(engine::meshes::Sphere(b.radius * 1.1f, coarse ? 8 : 12, coarse ? 6 : 8),
                   BoneCentre(b));
  }
  const float height = std::max(b.length + b.radius, 2 * b.radius);
  return Shifted(engine::meshes::Capsule(b.radius, height, coarse ? 6 : 8, 2), BoneCentre(b));
}

engine::MeshPtr BoneMesh(const engine::BoneLayout& b) {
  engine::MeshPtr mesh = BoneMesh(b, false);
  mesh->coarser = BoneMesh(b, true);
  mesh->coarserBelow = kCoarseBelowPixels;
  // A stickman's shadow is a few texels wide: even one near the camera casts the coarse parts.
  mesh->shadowCaster = mesh->coarser;
  return mesh;
}

void AddBonePhysics(GameObject* bone, const engine::BoneLayout& b, GameObject* parentBone) {
  bone->SetLayer(Layers::StickmanRagdoll);
  auto* body = bone->AddComponent<engine::Rigidbody>();
  body->SetMass(BoneMass(b.name));
  body->SetDrag(kFlightDrag);
  body->SetAngularDrag(6.0f);  // limbs stop rolling once the body lies
  // A body that has come to rest lies still until it gets up: no need to watch it for two
  // seconds first. Long enough that the top of a flight never counts as rest.
  body->SetSleepDelay(0.5f);
  // A lying limb's spin about its length is joint jitter, not motion.
  body->SetSleepIgnoresLengthwiseSpin(true);
  body->SetKinematic(true);
  if (b.tag == GameData::HeadTag) {
    auto* c = bone->AddComponent<engine::SphereCollider>();
    c->radius = b.radius;
    c->center = BoneCentre(b);
  } else if (!parentBone) {
    auto* c = bone->AddComponent<engine::BoxCollider>();
    c->size = {0.32f, std::max(0.2f, b.length + b.radius), 0.2f};
    c->center = BoneCentre(b);
  } else {
    auto* c = bone->AddComponent<engine::CapsuleCollider>();
    c->radius = b.radius;
    c->height = std::max(b.length + b.radius, 2 * b.radius);
    c->center = BoneCentre(b);
  }
  if (!parentBone) return;
  auto* joint = bone->AddComponent<engine::CharacterJoint>();
  joint->connectedBody = parentBone->GetComponent<engine::Rigidbody>();
  joint->axis = {0, b.direction, 0};
  joint->swingAxis = {1, 0, 0};
  const bool neck = b.tag == GameData::HeadTag;
  const bool lower = b.name.rfind("Lower", 0) == 0;  // elbows and knees bend one way mostly
  joint->twistLimit = neck ? 30 : (lower ? 10 : 25);
  joint->swing1Limit = neck ? 40 : (lower ? 70 : 80);
  joint->swing2Limit = neck ? 40 : (lower ? 15 : 45);
}

GameObject* Point(engine::Scene& scene, const char* name, GameObject* parent, const Vec3& at) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  return o;
}

GameObject* BuildStickman(engine::Scene& scene, const StickmanKit& kit, const StickmanVariant& v) {
  GameObject* root = scene.CreateObject(v.name);
  root->SetTag(v.isFriend ? GameData::PlayerStickmanTag : GameData::OpponentTag);
  root->SetLayer(Layers::Stickman);

  auto* main = root->AddComponent<engine::Rigidbody>();
  main->SetMass(20);
  // The main body carries the first part of a flight, the bones the rest: one drag for both,
  // the one the shot's preview reads from the bones.
  main->SetDrag(kFlightDrag);
  main->SetKinematic(true);
  main->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
  auto* standing = root->AddComponent<engine::CapsuleCollider>();
  standing->radius = kStandingRadius;
  standing->height = kStandingHeight;
  standing->center = {0, kStandingHeight / 2, 0};
  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->radius = 0.35f;
  agent->height = 1.8f;
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(kit.controller);

  GameObject* skeletonRoot = scene.CreateObject("Skeleton", root);
  GameObject* meshRoot = scene.CreateObject("Body", root);
  const auto bones = engine::BuildSkeleton(scene, kit.skeleton, skeletonRoot);

  // Each stickman gets its own colour, so that one can fade without the others.
  auto material = std::make_shared<engine::Material>("Stickman");
  const Vec4 team = v.isFriend ? kFriendColor : kOpponentColor;
  material->SetColor(v.isSuperSpeed ? SuperSpeedShade(team) : team);
  material->SetFloat("_Outline", 0.02f);
  engine::MeshRenderer* trunk = nullptr;
  std::map<std::string, GameObject*> byName;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const engine::BoneLayout& b = kit.skeleton.bones[i];
    byName[b.name] = bones[i];
    GameObject* parent = b.parent.empty() ? nullptr : byName[b.parent];
    AddBonePhysics(bones[i], b, parent);
    auto* r = bones[i]->AddComponent<engine::MeshRenderer>(kit.boneMeshes[i], material);
    r->castShadows = parent == nullptr;  // one blob under the hips, not one per limb
    if (b.name == "Spine") trunk = r;
  }

  auto* shootable = root->AddComponent<ShootableObject>();
  shootable->mainCollider = standing;
  shootable->mainRigidbody = main;
  shootable->IsHumanoidFriend = v.isFriend;

  auto* h = root->AddComponent<Humanoid>();
  h->isFriend = v.isFriend;
  h->IsDoctor = v.isDoctor;
  h->IsHasBow = v.isArcher;
  h->IsSuperSpeed = v.isSuperSpeed;
  h->animator = animator;
  h->mainRigidbody = main;
  h->collider = standing;
  h->ai = agent;
  h->shootableComponent = shootable;
  h->bodyRenderer = trunk;
  h->deathMaterial = kit.deathMaterial;
  h->skeletonRootTransform = skeletonRoot;
  h->meshRootTransform = meshRoot;
  h->rootSkeletonTransform = bones.empty() ? nullptr : bones.front();

  auto bone = [&](const char* name) {
    auto it = byName.find(name);
    return it == byName.end() ? root : it->second;
  };
  h->placeForFoodTransform = Point(scene, "FoodPlace", root, {0, 1.1f, 0.75f});
  h->placeForWeaponTransform = Point(scene, "WeaponPlace", bone("LowerArm.R"), {0, -0.3f, 0});
  h->placeForBowTransform = Point(scene, "BowPlace", bone("LowerArm.L"), {0, -0.3f, 0});
  if (v.isArcher) {
    AddBow(scene, h->placeForBowTransform.get());
    if (scene.templates().Has(kArrowTemplate))
      h->arrowPrefab = scene.templates().Find(kArrowTemplate);
  }
  h->placeForBombTransform = Point(scene, "BombPlace", bone("Spine"), {0, 0.35f, -0.16f});
  h->placeForHatTransform = Point(scene, "HatPlace", bone("Head"), {0, 0.3f, 0});
  h->footSuperHitTransform = Point(scene, "FootFire", bone("LowerLeg.R"), {0, -0.48f, 0});
  h->placeForLightning.emplace_back(Point(scene, "Lightning", bone("UpperArm.L"), {0, -0.2f, 0}));
  h->placeForLightning.emplace_back(Point(scene, "Lightning", bone("UpperArm.R"), {0, -0.2f, 0}));
  return root;
}

std::vector<StickmanVariant> Variants() {
  std::vector<StickmanVariant> out;
  for (bool isFriend : {true, false}) {
    const std::string team = isFriend ? kFriendStickmanTemplate : kOpponentStickmanTemplate;
    out.push_back({team, isFriend});
    out.push_back({team + " Doctor", isFriend, true, false, false});
    out.push_back({team + " Archer", isFriend, false, true, false});
    out.push_back({team + " SuperSpeed", isFriend, false, false, true});
  }
  std::swap(out[1], out[4]);  // the two plain ones first
  return out;
}

}  // namespace

std::vector<std::string> RegisterStickmanTemplates(engine::TemplateRegistry& registry,
                                                   const std::filesystem::path& animationFolder) {
  engine::AnimationLibrary library(animationFolder.string());
  auto kit = std::make_shared<StickmanKit>();
  const engine::SkeletonLayout* skeleton = library.Skeleton("Stickman");
  kit->controller = library.Controller("Stickman");
  if (!skeleton || !kit->controller) {
    engine::LogOnce(engine::LogLevel::Error, "stickman-templates",
                    "no stickman skeleton or controller in " + animationFolder.string() +
                        ": no stickman templates");
    return {};
  }
  kit->skeleton = *skeleton;
  for (const engine::BoneLayout& b : kit->skeleton.bones) kit->boneMeshes.push_back(BoneMesh(b));
  kit->deathMaterial = std::make_shared<engine::Material>("StickmanDead");
  kit->deathMaterial->SetColor(kDeadColor);

  std::vector<std::string> names;
  for (const StickmanVariant& v : Variants()) {
    registry.Add(v.name, [kit, v](engine::Scene& scene) { return BuildStickman(scene, *kit, v); });
    names.push_back(v.name);
  }
  // Any stickman may turn into a hurricane: its swirl comes with the stickmen.
  RegisterHurricaneTemplates(registry);
  RegisterArcherTemplates(registry);
  return names;
}

}  // namespace game
