/*
 * Builds the breakable crates and brick walls directly into a scene, and registers templates for
 * the bomb, the blasts, the fires, the hit effects and the coin. BuildBox and BuildBrickWall
 * assemble the intact look, the physics parts and the navigation obstacle, then hand them to the
 * components that run the prop. The effects rest on two particle helpers, Burst for one-shot puffs
 * and Flames for looping fire, whose settings callers then adjust. LinkPropTemplates copies the
 * registered templates into GameData and the money manager, so registration has to come first.
 */
#include "game/content/prop_templates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "game/content/template_parts.h"
#include "game/core/game_data.h"
#include "game/core/layers.h"
#include "game/economy/money_manager.h"
#include "game/presentation/animation_helper.h"
#include "game/props/bomb.h"
#include "game/props/box.h"
#include "game/props/brick.h"
#include "game/props/brick_wall.h"
#include "game/props/floor_fire_trail.h"
#include "game/props/in_game_coin.h"
#include "game/stickmen/humanoid.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kCrateWood{0.78f, 0.55f, 0.3f, 1};
constexpr Vec4 kCrateSlat{0.52f, 0.33f, 0.16f, 1};
constexpr Vec4 kBlockedBody{0.45f, 0.5f, 0.56f, 1};  // a crate bound in iron: its pieces stay
constexpr Vec4 kBlockedBand{0.22f, 0.24f, 0.28f, 1};
constexpr Vec4 kBrick{0.72f, 0.27f, 0.2f, 1};
constexpr Vec4 kBrickDark{0.6f, 0.22f, 0.17f, 1};
constexpr Vec4 kGold{1, 0.78f, 0.12f, 1};

// A crate's pieces fly for a moment and then shrink away; a blocked crate's stay much longer.
constexpr float kPieceShrinkDelay = 1.2f;      // [Units: s]
constexpr float kBlockedShrinkDelay = 8;       // [Units: s]
constexpr float kPieceShrinkTime = 0.8f;       // [Units: s]
constexpr float kBrickShrinkDelay = 2.5f;      // [Units: s]
// Length along the wall, height of a row and depth. The row and column counts, the brick spacing
// and the obstacle's size all derive from this.
constexpr Vec3 kBrickSize{0.5f, 0.25f, 0.3f};  // [Units: m]

using template_parts::Lit;

using template_parts::Child;
using template_parts::MeshKey;
using template_parts::SharedMesh;
using template_parts::Show;

// Effects go away on their own once their particles are spent.
void SelfDestroy(GameObject* o, float seconds) {
  // The timer starts when the object is enabled. `seconds` must outlast the longest particle life
  // on the object and its children, or they vanish mid-fade.
  auto* anim = o->AddComponent<AnimationHelper>();
  anim->activateOnEnable = true;
  anim->destroyByTimer = true;
  anim->destroyTimer = seconds;
}

// One puff of `count` particles from a small sphere, fading from `from` to `to`. The Vec2
// arguments are ranges, with the lowest value in x and the highest in y.
ParticleSystem* Burst(GameObject* o, int count, const Vec2& speed, const Vec2& size,
                      const Vec2& lifetime, const Vec4& from, const Vec4& to) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->looping = false;
  // Lasts as long as the longest-lived particle. All of them start at time 0, so none outlives the
  // run.
  ps->duration = lifetime.y;
  ps->emissionRate = 0;
  ps->bursts = {{0, count}};
  ps->startSpeed = speed;
  ps->startSize = size;
  ps->startLifetime = lifetime;
  ps->startColor = from;
  ps->endColor = to;
  ps->shape = ParticleSystem::Shape::Sphere;
  ps->shapeRadius = 0.1f;
  return ps;
}

// Loops without end, so an object carrying it burns until something else stops or removes it.
ParticleSystem* Flames(GameObject* o, float rate, const Vec2& size, const Vec2& lifetime) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->looping = true;
  ps->emissionRate = rate;
  ps->startSpeed = {0.6f, 1.6f};
  ps->startSize = size;
  ps->startLifetime = lifetime;
  ps->startColor = {1, 0.75f, 0.2f, 1};
  ps->endColor = {0.9f, 0.15f, 0.05f, 0};
  ps->endSizeMultiplier = 0.3f;
  ps->gravityModifier = -0.15f;  // flames rise
  ps->shape = ParticleSystem::Shape::Cone;
  ps->shapeAngle = 20;
  ps->shapeRadius = 0.2f;
  ps->blend = ParticleSystem::Blend::Additive;
  return ps;
}

// The orange ball and dark smoke of a blast; `scale` 1 is a bomb's.
GameObject* Blast(engine::Scene& scene, const char* name, float scale) {
  // `scale` stretches speeds and sizes but not lifetimes: at 0.6 the fire flies at 3.6 to 8.4
  // instead of 6 to 14, yet lasts just as long.
  GameObject* root = scene.CreateObject(name);
  auto* fire = Burst(root, 90, Vec2(6, 14) * scale, Vec2(0.5f, 1.1f) * scale, {0.35f, 0.8f},
                     {1, 0.85f, 0.35f, 1}, {1, 0.2f, 0.05f, 0});
  fire->blend = ParticleSystem::Blend::Additive;
  fire->drag = 3;
  fire->endSizeMultiplier = 1.8f;
  auto* smoke = Burst(Child(scene, "Smoke", root), 40, Vec2(2, 5) * scale, Vec2(0.8f, 1.6f) * scale,
                      {0.8f, 1.6f}, {0.25f, 0.22f, 0.2f, 0.8f}, {0.4f, 0.38f, 0.36f, 0});
  smoke->drag = 2;
  smoke->gravityModifier = -0.1f;
  smoke->endSizeMultiplier = 2;
  // The smoke lives up to 1.6 seconds, the longest here, so 2.5 leaves it time to fade. It is a
  // child of the root and goes with it.
  SelfDestroy(root, 2.5f);
  return root;
}

// A crate's look: the boards and the darker slats across its faces.
void CrateLook(engine::Scene& scene, GameObject* parent, const Vec3& size, bool blocked) {
  // Taken from the shortest edge so that a flat crate does not get corners rounder than it is
  // thick. A 1.2 m cube gets a radius of 0.096 and bands 0.144 wide.
  const float r = std::min({size.x, size.y, size.z}) * 0.08f;
  // The mesh is shared by crates of equal size. The key needs only the three dimensions because
  // the corner radius follows from them; anything else that alters the shape would have to join
  // the key.
  Show(Child(scene, "Boards", parent),
       SharedMesh(MeshKey("Crate", size.x, size.y, size.z),
                  [&] { return engine::meshes::RoundedBox(size, r, 2); }),
       Lit("Crate", blocked ? kBlockedBody : kCrateWood));
  auto slat = Lit("CrateSlat", blocked ? kBlockedBand : kCrateSlat, 0);
  const float t = std::min({size.x, size.y, size.z}) * 0.12f;
  // A band round the middle and one down each side, standing proud of the boards.
  const Vec3 around(size.x + 0.04f, t, size.z + 0.04f), over(t, size.y + 0.04f, size.z + 0.04f);
  // The extra 0.04 on the band's size leaves 0.02 showing on each side, which keeps its faces from
  // flickering against the boards.
  Show(Child(scene, "BandAround", parent),
       SharedMesh(MeshKey("CrateBand", around.x, around.y, around.z),
                  [&] { return engine::meshes::Box(around); }),
       slat, false);
  Show(Child(scene, "BandOver", parent),
       SharedMesh(MeshKey("CrateBand", over.x, over.y, over.z),
                  [&] { return engine::meshes::Box(over); }),
       slat, false);
}

}  // namespace

// Places a crate centred on `centre`, in the parent's space, turned by `yaw` degrees. The look,
// the colliders, the obstacle and the broken pieces are separate children, so that Box can switch
// each of them on its own.
GameObject* BuildBox(engine::Scene& scene, GameObject* parent, const Vec3& centre, const Vec3& size,
                     float yaw, bool blocked) {
  GameObject* root = Child(scene, blocked ? "BlockedBox" : "Box", parent, centre);
  root->transform().SetLocalEulerAngles({0, yaw, 0});
  auto* body = root->AddComponent<engine::Rigidbody>();
  // Kinematic, so knocks and gravity do not move a standing crate.
  body->SetKinematic(true);

  GameObject* normal = Child(scene, "Normal", root);
  CrateLook(scene, normal, size, blocked);
  GameObject* colliders = Child(scene, "Colliders", root);
  colliders->AddComponent<engine::BoxCollider>()->size = size;
  GameObject* obstacle = Child(scene, "NavObstacle", root);
  auto* nav = obstacle->AddComponent<engine::NavMeshObstacle>();
  nav->shape = engine::NavMeshObstacle::Shape::Box;
  // The obstacle matches the collider, so the area cut from the walkable surface is the crate's
  // own footprint.
  nav->size = size;

  // Eight pieces, one per corner, each a board-coloured chunk with a slat edge.
  GameObject* crushed = Child(scene, "Crushed", root);
  auto wood = Lit("CratePiece", blocked ? kBlockedBody : kCrateWood);
  auto slat = Lit("CratePieceSlat", blocked ? kBlockedBand : kCrateSlat, 0);
  const Vec3 half = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // The three bits of `i` choose the sign on x, y and z. For example, 5 is binary 101, which
    // gives (1, -1, 1).
    const Vec3 corner{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
    // Pieces a little smaller than a quarter, tilted, so the burst reads as broken boards.
    const Vec3 pieceSize = half * Vec3(0.92f, 0.8f, 0.92f);
    // Half of the half size puts each piece in the middle of its eighth of the crate: 0.3 m out
    // along each axis for a 1.2 m cube.
    GameObject* piece = Child(scene, "Piece", crushed, corner * half * 0.5f);
    // Tilts by 9 degrees about each axis, with signs taken from the corner, so the pieces lean
    // differently.
    piece->transform().SetLocalEulerAngles(corner * 9.0f);
    Show(piece,
         SharedMesh(MeshKey("CratePiece", pieceSize.x, pieceSize.y, pieceSize.z),
                    [&] { return engine::meshes::RoundedBox(pieceSize, pieceSize.y * 0.1f, 1); }),
         wood);
    const Vec3 slatSize(pieceSize.x + 0.02f, pieceSize.y * 0.2f, pieceSize.z + 0.02f);
    // The slat sits towards the piece's outer end, the top for upper pieces and the bottom for
    // lower ones. On a piece 0.48 high it is centred 0.168 from the middle.
    Show(Child(scene, "Slat", piece, {0, corner.y * pieceSize.y * 0.35f, 0}),
         SharedMesh(MeshKey("CrateBand", slatSize.x, slatSize.y, slatSize.z),
                    [&] { return engine::meshes::Box(slatSize); }),
         slat, false);
    auto* rb = piece->AddComponent<engine::Rigidbody>();
    rb->SetMass(0.4f);
    // A blocked crate's pieces are kinematic, so a push does not scatter them; an ordinary crate's
    // pieces are free to fly.
    rb->SetKinematic(blocked);
    piece->AddComponent<engine::BoxCollider>()->size = pieceSize;
    auto* anim = piece->AddComponent<AnimationHelper>();
    // An ordinary piece is gone after 1.2 + 0.8 = 2 seconds of this timing, a blocked one after
    // 8.8.
    anim->shrinkDelay = blocked ? kBlockedShrinkDelay : kPieceShrinkDelay;
    anim->shrinkTimer = kPieceShrinkTime;
    anim->shrinkPhysicsStop = true;
    anim->destroyOnShrinkFinish = true;
  }

  // Added last, once the children exist to be assigned to it.
  auto* box = root->AddComponent<Box>();
  box->isBlocked = blocked;
  box->boxNormal = normal;
  box->boxCrushed = crushed;
  box->colliders = colliders;
  box->navObstackle = obstacle;
  // A 1.2 m crate's pieces sit 0.4 m from its centre: thrown at about 3 m/s.
  box->crushPower = 1.6f;
  box->crushRadius = 2.5f;
  return root;
}

// Lays bricks upwards from `bottom`, centred on it across the width. Each brick has its own body,
// collider and Brick component, while one obstacle covers the whole wall.
GameObject* BuildBrickWall(engine::Scene& scene, GameObject* parent, const Vec3& bottom, float yaw,
                           float width, float height) {
  GameObject* root = Child(scene, "BrickWall", parent, bottom);
  root->transform().SetLocalEulerAngles({0, yaw, 0});
  // Size is rounded to whole bricks, with at least one each way, so the wall can differ from what
  // was asked. A height of 1.1 gives 4.4, so 4 rows and 1 m; a width of 1.3 gives 2.6, so 3 bricks
  // and 1.5 m.
  const int rows = std::max(1, static_cast<int>(std::lround(height / kBrickSize.y)));
  const int perRow = std::max(1, static_cast<int>(std::lround(width / kBrickSize.x)));
  auto red = Lit("Brick", kBrick);
  auto dark = Lit("BrickDark", kBrickDark);
  const Vec3 gap{0.02f, 0.02f, 0};  // mortar
  for (int row = 0; row < rows; ++row) {
    // Every other row is laid half a brick over, as bricks are.
    const bool offset = (row % 2) == 1;
    const int count = offset ? perRow - 1 : perRow;
    // Centres the row on x 0. Four bricks start at -0.75 and the three of the next row at -0.5,
    // which is the half-brick shift; one brick fewer keeps that row inside the wall's ends.
    const float first = -(static_cast<float>(count) - 1) * 0.5f * kBrickSize.x;
    for (int i = 0; i < count; ++i) {
      // The added half row lifts the centre of the lowest bricks to 0.125, so they rest on the
      // wall's origin.
      const Vec3 at{first + static_cast<float>(i) * kBrickSize.x,
                    (static_cast<float>(row) + 0.5f) * kBrickSize.y, 0};
      GameObject* brick = Child(scene, "Brick", root, at);
      // A plain key is enough because all bricks have the same size. One brick in three is dark,
      // and adding the row number moves the dark ones along by one per row, into diagonals.
      Show(brick,
           SharedMesh("Brick",
                      [&] { return engine::meshes::RoundedBox(kBrickSize - gap, 0.03f, 1); }),
           ((row + i) % 3 == 0) ? dark : red, row == 0);
      auto* rb = brick->AddComponent<engine::Rigidbody>();
      rb->SetMass(0.6f);
      rb->SetKinematic(true);
      // Gravity is off as well, so releasing a brick takes two steps: making it dynamic lets it be
      // pushed, and it falls only once gravity is turned on too.
      rb->SetUseGravity(false);
      brick->AddComponent<engine::BoxCollider>()->size = kBrickSize - gap;
      auto* b = brick->AddComponent<Brick>();
      b->rigidbody = rb;
      auto* anim = brick->AddComponent<AnimationHelper>();
      anim->shrinkDelay = kBrickShrinkDelay;
      anim->shrinkTimer = 1;
      anim->shrinkPhysicsStop = true;
      anim->destroyOnShrinkFinish = true;
    }
  }
  // Raised by half the wall's height because the obstacle's box is centred on its object, while
  // the wall's origin is at its foot.
  GameObject* obstacle =
      Child(scene, "NavObstacle", root, {0, static_cast<float>(rows) * kBrickSize.y * 0.5f, 0});
  auto* nav = obstacle->AddComponent<engine::NavMeshObstacle>();
  nav->shape = engine::NavMeshObstacle::Shape::Box;
  // Uses the rounded counts rather than `width` and `height`, so the blocked area agrees with the
  // bricks really laid.
  nav->size = {static_cast<float>(perRow) * kBrickSize.x, static_cast<float>(rows) * kBrickSize.y,
               kBrickSize.z};
  root->AddComponent<BrickWall>();
  return root;
}

// Adds each effect and prop under its name. The builders capture nothing and work from the scene
// they are given.
void RegisterPropTemplates(engine::TemplateRegistry& registry) {
  registry.Add(kBombExplosionTemplate,
               [](engine::Scene& scene) { return Blast(scene, kBombExplosionTemplate, 1); });
  registry.Add(kSuperHitExplosionTemplate,
               [](engine::Scene& scene) { return Blast(scene, kSuperHitExplosionTemplate, 0.6f); });

  registry.Add(Humanoid::BombTemplateName, [](engine::Scene& scene) {
    GameObject* root = scene.CreateObject(Humanoid::BombTemplateName);
    Show(Child(scene, "Shell", root),
         SharedMesh("BombShell", [] { return engine::meshes::Sphere(0.22f, 16, 12); }),
         Lit("Bomb", {0.12f, 0.12f, 0.14f, 1}, 0.03f));
    GameObject* fuse = Child(scene, "Fuse", root, {0, 0.26f, 0});
    Show(fuse, SharedMesh("BombFuse", [] { return engine::meshes::Cylinder(0.04f, 0.12f, 8); }),
         Lit("Fuse", {0.75f, 0.65f, 0.45f, 1}, 0), false);
    // Starts from the ordinary flames and overrides them with a paler, faster and wider spray of
    // tiny sparks at the fuse's tip.
    auto* spark =
        Flames(Child(scene, "Spark", fuse, {0, 0.08f, 0}), 40, {0.05f, 0.12f}, {0.15f, 0.3f});
    spark->startColor = {1, 0.95f, 0.6f, 1};
    spark->startSpeed = {1, 2.5f};
    spark->shapeAngle = 60;
    auto* bomb = root->AddComponent<Bomb>();
    // Looked up while the bomb is being built, so the blast must be in the scene's registry by
    // then; it is added first, above.
    bomb->explosionVFX = scene.templates().Find(kBombExplosionTemplate);
    return root;
  });

  // Has no timed removal here, unlike the blasts and hits, because the fire is meant to keep
  // burning while its owner needs it.
  registry.Add(kFloorFireTrailTemplate, [](engine::Scene& scene) {
    GameObject* root = scene.CreateObject(kFloorFireTrailTemplate);
    Flames(root, 70, {0.25f, 0.5f}, {0.5f, 0.9f});
    root->AddComponent<FloorFireTrail>()->flootYModifier = 0.05f;
    return root;
  });
  registry.Add(kSuperHitFireTemplate, [](engine::Scene& scene) {
    GameObject* root = scene.CreateObject(kSuperHitFireTemplate);
    Flames(root, 60, {0.15f, 0.35f}, {0.25f, 0.45f});
    return root;
  });

  registry.Add(kOrdinarHitTemplate, [](engine::Scene& scene) {
    GameObject* root = scene.CreateObject(kOrdinarHitTemplate);
    auto* flash = Burst(root, 24, {3, 7}, {0.12f, 0.28f}, {0.15f, 0.35f}, {1, 1, 0.85f, 1},
                        {1, 0.6f, 0.1f, 0});
    flash->blend = ParticleSystem::Blend::Additive;
    flash->drag = 6;
    // A single motionless particle: it appears at 0.9, swells by the 1.6 multiplier to about 1.44
    // and is gone after 0.12 seconds.
    auto* ring = Burst(Child(scene, "Flash", root), 1, {0, 0}, {0.9f, 0.9f}, {0.12f, 0.12f},
                       {1, 1, 1, 0.9f}, {1, 1, 1, 0});
    ring->blend = ParticleSystem::Blend::Additive;
    ring->endSizeMultiplier = 1.6f;
    SelfDestroy(root, 1);
    return root;
  });
  registry.Add(kDeathParticleTemplate, [](engine::Scene& scene) {
    GameObject* root = scene.CreateObject(kDeathParticleTemplate);
    auto* ps = Burst(root, 6, {1, 3}, {0.08f, 0.18f}, {0.4f, 0.8f}, {1, 1, 1, 1}, {1, 1, 1, 0});
    // Positive gravity, so these specks drop, where the flames and smoke have a negative value and
    // rise.
    ps->gravityModifier = 0.4f;
    SelfDestroy(root, 1.5f);
    return root;
  });

  // The body and the collider are on the root, and the visible disc hangs under a spinner. Turning
  // the spinner shows the coin rotating without disturbing its physics.
  registry.Add(kCoinTemplate, [](engine::Scene& scene) {
    GameObject* root = scene.CreateObject(kCoinTemplate);
    root->SetLayer(Layers::Coin);
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetMass(0.05f);
    rb->SetDrag(0.3f);
    root->AddComponent<engine::SphereCollider>()->radius = 0.15f;
    GameObject* spinner = Child(scene, "Spinner", root);
    GameObject* disc = Child(scene, "Disc", spinner);
    // The tilt is on the disc, not on the spinner, so the spinner's y axis stays upright and the
    // coin turns about it like a top.
    disc->transform().SetLocalEulerAngles({90, 0, 0});  // stands on its rim
    // Each coin its own material: a coin fades without the others. A win bursts out dozens of
    // coins in one frame: one mesh serves them all.
    auto* mesh =
        Show(disc, SharedMesh("Coin", [] { return engine::meshes::Cylinder(0.22f, 0.05f, 20); }),
             Lit("Coin", kGold, 0.03f));
    auto* coin = root->AddComponent<InGameCoin>();
    coin->coinTransform = spinner;
    coin->coinRb = rb;
    // InGameCoin fades the coin through this renderer, which is why the material must not be
    // shared between coins.
    coin->coinMesh = mesh;
    coin->rotationDirection = {0, 36, 0};  // a turn a second at the starting speed
    coin->fadeColor = true;
    coin->targetFadeColor = {1, 0.97f, 0.8f, 1};
    return root;
  });
}

// Copies the templates into the slots gameplay code reads. `money` may be null, and then the coin
// is left unlinked while the effects are still set.
void LinkPropTemplates(engine::TemplateRegistry& registry, GameData& data, MoneyManager* money) {
  data.OrdinarHitParticle = registry.Find(kOrdinarHitTemplate);
  data.DeathParticle = registry.Find(kDeathParticleTemplate);
  data.SuperHitFireParticle = registry.Find(kSuperHitFireTemplate);
  data.SuperHitFireExplosion = registry.Find(kSuperHitExplosionTemplate);
  data.floorFireTrailPrefab = registry.Find(kFloorFireTrailTemplate);
  if (money) money->CoinInGamePrefab = registry.Find(kCoinTemplate);
}

}  // namespace game
