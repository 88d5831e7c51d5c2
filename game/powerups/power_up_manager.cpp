/*
 * Carries out the effects of caught power-ups by changing the stickman's own fields, so they last
 * and build on each other. Growth multiplies the current values, and clones are rebuilt from a
 * template and then given the source's state, so they inherit earlier growth, weapon and bomb. The
 * flags IsBigSize and SizeMultCount link the effects: the weapon, clone and buff code read what
 * SizeMult wrote.
 */
#include "game/powerups/power_up_manager.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/math_helper.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/rosters.h"

namespace game {

namespace {

constexpr float kWeaponGrowth = 1.75f;  // a grown stickman's weapon: per growth, not G

void MultiplyLocalScale(engine::GameObject& o, float by) {
  o.transform().SetLocalScale(o.transform().localScale() * by);
}

void SetAnimatorSpeed(Humanoid& h, float speed) {
  if (engine::Animator* a = h.animator.get()) a->speed = speed;
}

// Without an animator this gives 1, which leaves the speed calculations neutral.
float AnimatorSpeed(const Humanoid& h) {
  const engine::Animator* a = h.animator.get();
  return a ? a->speed : 1.0f;
}

// The weapon object a stickman holds: the first child of its weapon point.
engine::GameObject* HeldWeapon(const Humanoid& h) {
  const engine::GameObject* point = h.placeForWeaponTransform.get();
  return point && !point->children().empty() ? point->children().front() : nullptr;
}

// The template a stickman was built from. The stickman spawners number what they spawn
// ("Stickman Friend_3").
const engine::Template* SourceTemplate(const engine::TemplateRegistry& registry,
                                       const std::string& name) {
  // "Stickman Friend_3" is cut to "Stickman Friend". A name with no digits after its last
  // underscore, or whose shortened form is unknown, is looked up whole.
  const auto cut = name.find_last_of('_');
  if (cut != std::string::npos && cut + 1 < name.size() &&
      name.find_first_not_of("0123456789", cut + 1) == std::string::npos) {
    if (const engine::Template* t = registry.Find(name.substr(0, cut))) return t;
  }
  return registry.Find(name);
}

}  // namespace

PowerUpManager* PowerUpManager::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<PowerUpManager>() : nullptr;
}

void PowerUpManager::Awake() {
  PublishSizeMult();
}

void PowerUpManager::PublishSizeMult() {
  // The stickmen sit below the power-ups and read the growth factor from the hub.
  if (game::GameData* hub = game::GameData::Instance()) hub->GlobalSizeMult = GlobalSizeMult;
}

int PowerUpManager::RandomWeaponIndex() {
  // The 0 for an empty list is not a valid index, so the caller has to check the bounds.
  if (WeaponsForStickman.empty()) return 0;
  return random().Range(0, static_cast<int>(WeaponsForStickman.size()));
}

// Each call multiplies what is already there. With a factor of 1.5, health grows by 2.1, fight
// distances by 1.2 and the get-up radius by 3, while animation speed is divided by 1.275 and
// running speed by 1.425. Health of 100 thus becomes 210, then 441 after a second growth.
void PowerUpManager::SizeMult(Humanoid& humanoid) {
  // Published again so that the hub holds the same factor as the one applied here, even if it
  // changed since Awake.
  PublishSizeMult();
  const float g = GlobalSizeMult;
  humanoid.UnattachFood();
  humanoid.IsBigSize = true;
  MultiplyLocalScale(humanoid.gameObject(), g);
  humanoid.startHp *= g * 1.4f;
  humanoid.currentHp *= g * 1.4f;
  humanoid.fightStoppingDistance *= g * 0.8f;
  humanoid.handToHandFightDistance *= g * 0.8f;
  SetAnimatorSpeed(humanoid, AnimatorSpeed(humanoid) / (g * 0.85f));
  humanoid.regularSpeed /= g * 0.95f;
  const int before = humanoid.SizeMultCount;
  humanoid.SizeMultCount += 1;
  humanoid.radiusForOverlapSphereToGetUp *= g * 2;
  if (engine::GameObject* food = humanoid.placeForFoodTransform.get()) {
    // The food point is set outright for the first and second growth; a further one would leave it
    // where it is.
    if (before == 0) food->transform().SetLocalPosition(sizeMultx2FoodPosition);
    if (before == 1) food->transform().SetLocalPosition(sizeMultx3FoodPosition);
  }
  PowerUpBuffVisual(humanoid);
}

// Returns null if no template matches or the built object has no Humanoid; in the latter case that
// object is destroyed again. State is carried over field by field, so a new field that clones
// should inherit has to be added here.
Humanoid* PowerUpManager::CopyStickman(Humanoid& source) {
  // The copy is built from the template the source came from and takes over its state: a live
  // object tree cannot be duplicated as it stands.
  const engine::Template* t = SourceTemplate(scene().templates(), source.gameObject().name());
  if (!t) return nullptr;
  engine::GameObject* o =
      scene().Instantiate(*t, source.transform().position(), source.transform().rotation(),
                          source.gameObject().parent());
  Humanoid* copy = o ? o->GetComponent<Humanoid>() : nullptr;
  if (!copy) {
    if (o) scene().Destroy(o);
    return nullptr;
  }
  o->transform().SetLocalScale(source.transform().localScale());
  copy->isFriend = source.isFriend;
  // The super hit tells opponents by this tag, not by isFriend, so the two must agree.
  o->SetTag(source.isFriend ? GameData::PlayerStickmanTag : GameData::OpponentTag);
  if (ShootableObject* s = copy->shootableComponent.get()) s->IsHumanoidFriend = source.isFriend;
  copy->baseHp = source.baseHp;
  copy->startHp = source.startHp;
  copy->currentHp = source.currentHp;
  copy->baseHitPower = source.baseHitPower;
  copy->hitPower = source.hitPower;
  copy->IsBigSize = source.IsBigSize;
  copy->SizeMultCount = source.SizeMultCount;
  copy->fightStoppingDistance = source.fightStoppingDistance;
  copy->handToHandFightDistance = source.handToHandFightDistance;
  copy->regularSpeed = source.regularSpeed;
  copy->radiusForOverlapSphereToGetUp = source.radiusForOverlapSphereToGetUp;
  SetAnimatorSpeed(*copy, AnimatorSpeed(source));
  const engine::GameObject* food = source.placeForFoodTransform.get();
  if (engine::GameObject* to = copy->placeForFoodTransform.get(); food && to)
    to->transform().SetLocalPosition(food->transform().localPosition());
  // The weapon comes after the growth fields because PlaceWeapon sizes it by them. It is found by
  // the held object's name, which must therefore still be its template's name.
  if (source.IsHasWeapon) {
    const engine::GameObject* weapon = HeldWeapon(source);
    const engine::Template* w = weapon ? scene().templates().Find(weapon->name()) : nullptr;
    if (w) PlaceWeapon(*copy, *w);
  }
  if (source.IsHasBomb) copy->AttachBomb();
  return copy;
}

void PowerUpManager::Clone(Humanoid& humanoid, int cloneAmount) {
  if (humanoid.hasFood) humanoid.UnattachFood();
  PowerUpBuffVisual(humanoid);
  // The source has had its buff by now, so an amount of zero still shows the flash.
  if (cloneAmount <= 0) return;
  const float g = GlobalSizeMult;
  game::GameData* hub = game::GameData::Instance();
  LevelData* level = hub ? hub->LevelData() : nullptr;
  for (int i = 0; i < cloneAmount; ++i) {
    Humanoid* copy = CopyStickman(humanoid);
    // The next copy would look up the same name, so one failure ends the whole batch.
    if (!copy) {
      engine::LogOnce(engine::LogLevel::Warning, "clone:" + humanoid.gameObject().name(),
                      "no template named \"" + humanoid.gameObject().name() +
                          "\" to copy; the clones power-up makes no copies of it");
      return;
    }
    copy->isLocked = false;
    engine::Transform& t = copy->transform();
    // Spreads the copies out, since each starts exactly at the source's position.
    t.SetPosition(t.position() +
                  MathHelper::RandomVectorXZ(random()) * ClonePostionRandomModificator);
    if (level) RegisterStickman(*level, *copy);
    copy->isClone = true;
    copy->canHitOnFly = false;
    if (engine::Collider* c = copy->collider.get()) c->SetEnabled(true);
    const engine::Vec3 p = t.position();
    // The copy took over the source's height; this puts it at ground level 0 whatever that height
    // was.
    t.SetPosition({p.x, 0, p.z});
    if (engine::GameObject* foot = copy->footSuperHitTransform.get()) {
      for (engine::GameObject* child : foot->children()) scene().Destroy(child, 0.1f);
    }
    // These factors come on top of the grown values already copied, so clones of a big stickman
    // differ from it: at 1.5, their stopping distance is 1.875 times its own and their speed is
    // divided by 1.5. They apply once, however often it has grown.
    if (humanoid.IsBigSize) {
      copy->fightStoppingDistance *= g * 1.25f;
      SetAnimatorSpeed(*copy, AnimatorSpeed(*copy) / (g * 1.05f));
      copy->regularSpeed /= g;
      copy->radiusForOverlapSphereToGetUp *= g;
    }
    PowerUpBuffVisual(*copy);
    // Last, so that the copy sets off with its final position and speed.
    copy->RunForFood();
  }
}

engine::GameObject* PowerUpManager::PlaceWeapon(Humanoid& humanoid,
                                                const engine::Template& weapon) {
  engine::GameObject* point = humanoid.placeForWeaponTransform.get();
  if (!point) return nullptr;
  humanoid.IsHasWeapon = true;
  engine::GameObject* w =
      scene().Instantiate(weapon, point->transform().position(), engine::IdentityQuat(), point);
  if (!w) return nullptr;
  // The weapon's model is built for the right hand: its grip sits on the point as it stands.
  w->transform().SetLocalPosition(engine::vec3::zero);
  w->transform().SetLocalRotation(engine::IdentityQuat());
  // The extra scale rises in even steps: 1.75 after one growth, 3.5 after two. A weapon held
  // before a growth doesn't get it, as SizeMult leaves held weapons alone.
  if (humanoid.IsBigSize)
    MultiplyLocalScale(*w, static_cast<float>(humanoid.SizeMultCount) * kWeaponGrowth);
  return w;
}

void PowerUpManager::SpawnWeapon(Humanoid& humanoid, const engine::Template* weapon) {
  if (!weapon) {
    engine::LogOnce(engine::LogLevel::Warning, "powerup-no-weapon",
                    "a weapon power-up without a weapon template gives nothing");
    return;
  }
  PlaceWeapon(humanoid, *weapon);
  PowerUpBuffVisual(humanoid);
}

void PowerUpManager::GiveBomb(Humanoid& humanoid) {
  humanoid.AttachBomb();
  PowerUpBuffVisual(humanoid);
}

void PowerUpManager::PowerUpBuffVisual(Humanoid& h) {
  if (!buffTemplate) return;
  engine::GameObject* buff = scene().Instantiate(*buffTemplate, h.transform().position());
  if (!buff) return;
  // The factor is applied once, whether the stickman has grown once or twice.
  if (h.IsBigSize) MultiplyLocalScale(*buff, GlobalSizeMult);
  buff->SetParent(&h.gameObject(), true);
}

}  // namespace game
