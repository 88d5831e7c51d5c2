#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/joints.h"
#include "engine/physics/offset_convex_shape.h"
#include "engine/physics/physics_bullet.h"

namespace engine {

namespace {

bool Near(const Vec3& a, const Vec3& b) {
  return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f)));
}
bool Near(const Quat& a, const Quat& b) {
  return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

int DepthOf(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

BodyKind KindOf(const Rigidbody* b) {
  if (!b) return BodyKind::Static;
  return b->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
}

btTransform ShapePose(const Collider& c) {
  return ToBt(c.transform().TransformPoint(c.center), c.transform().rotation());
}

btTransform TransformPose(const Transform& t) {
  return ToBt(t.position(), t.rotation());
}

constexpr std::size_t kCompoundTreeFrom = 4;  // more children than this get a tree

// The broadphase keeps a pair while the two fattened leaves overlap, and a leaf is only refitted
// once its body leaves it: a ragdoll that flew in and came to rest keeps a leaf far bigger than
// itself. In a pile most such pairs are not even close. A pair whose bounds (contact margin
// included) are apart has no contact to keep, so its algorithm and manifolds go at once and the
// narrowphase is not run for it.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  const btBroadphaseProxy& a = *pair.m_pProxy0;
  const btBroadphaseProxy& b = *pair.m_pProxy1;
  if (TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (pair.m_algorithm) {
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
}

}  // namespace

// A leaf is refitted only once its body's bounds leave it, with a small margin, and never shrinks:
// a ragdoll's bounds swept over a fast step stay its leaf after it has come to rest, and in a pile
// such leaves overlap dozens of others. Past this much slack along an axis the leaf is refitted.
constexpr btScalar kLeafSlack = 0.3f;
// How far ahead a moving leaf is stretched, as a share of its size, and the speed from which it is.
constexpr btScalar kPrediction = 0.5f;
constexpr btScalar kPredictFrom = 2.0f;  // [Units: m/s] 3 cm a step, inside the leaf's margin

void DynamicsWorld::updateAabbs() {
  auto& broadphase = static_cast<btDbvtBroadphase&>(*getBroadphase());
  const btVector3 margin(gDbvtMargin, gDbvtMargin, gDbvtMargin);
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
    const PhysicsTag* tag = TagOf(o);
    if (tag && tag->boundsFresh) continue;
    // A body without solid colliders (a lying stickman's main body, falling) touches nothing:
    // its leaf may stay where it is rather than be moved through the crowd every step.
    if (tag && tag->empty) continue;
    // Stretching a leaf ahead pays for a body on its way somewhere (a flight). One jostled in a
    // pile moves a few centimetres a step this way and that, within the leaf's margin: ahead
    // of it the stretch only fattens its leaf, which then overlaps more of the pile's.
    const btRigidBody* rigid = btRigidBody::upcast(o);
    broadphase.m_prediction =
        !rigid || rigid->getLinearVelocity().length2() > kPredictFrom * kPredictFrom ? kPrediction
                                                                                     : 0;
    updateSingleAabb(o);
    auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
    // After setAabb a proxy sits in the dynamic set, sets[0].
    if (!proxy || !proxy->leaf || proxy->stage == btDbvtBroadphase::STAGECOUNT) continue;
    const btDbvtVolume& leaf = proxy->leaf->volume;
    const btVector3 slack = (leaf.Maxs() - proxy->m_aabbMax) + (proxy->m_aabbMin - leaf.Mins());
    // The broadphase stretches a moving leaf ahead by a share of its size: that much is no slack.
    const btVector3 ahead = (proxy->m_aabbMax - proxy->m_aabbMin) * (broadphase.m_prediction / 2);
    const btVector3 over = slack - ahead;
    if (over[over.maxAxis()] <= kLeafSlack) continue;
    btDbvtVolume fitted =
        btDbvtVolume::FromMM(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin);
    broadphase.m_sets[0].update(proxy->leaf, fitted);
    broadphase.m_needcleanup = true;
  }
  broadphase.m_prediction = kPrediction;  // for leaves moved outside this loop (teleports)
}

// Bullet's own test (btRigidBody::updateDeactivation and wantsSleeping), with the body's delay
// and its spin axis taken out.
void DynamicsWorld::updateActivationState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    const int state = body.getActivationState();
    if (state == DISABLE_DEACTIVATION) continue;
    if (state == ISLAND_SLEEPING) {
      if (!body.isStaticOrKinematicObject()) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
      }
      continue;
    }
    const PhysicsTag* tag = TagOf(&body);
    btVector3 spin = body.getAngularVelocity();
    if (tag && !tag->restSpinAxis.isZero()) {
      const btVector3 axis = body.getWorldTransform().getBasis() * tag->restSpinAxis;
      spin -= axis * axis.dot(spin);
    }
    const btScalar linear = body.getLinearSleepingThreshold();
    const btScalar angular = body.getAngularSleepingThreshold();
    if (body.getLinearVelocity().length2() >= linear * linear ||
        spin.length2() >= angular * angular) {
      body.setDeactivationTime(0);
      body.setActivationState(ACTIVE_TAG);
      continue;
    }
    const btScalar time = body.getDeactivationTime() + timeStep;
    body.setDeactivationTime(time);
    const btScalar delay = tag ? tag->sleepDelay : Rigidbody::kMaxSleepDelay;
    // A body the island woke while it was slow (WANTS_DEACTIVATION) may sleep again with it.
    const bool wants = !gDisableDeactivation && gDeactivationTime != 0 &&
                       (state == WANTS_DEACTIVATION || time > gDeactivationTime ||
                        (delay < Rigidbody::kMaxSleepDelay && time >= delay));
    if (!wants) {
      body.setActivationState(ACTIVE_TAG);
    } else if (body.isStaticOrKinematicObject()) {
      body.setActivationState(ISLAND_SLEEPING);
    } else if (state == ACTIVE_TAG) {
      // The island sleeps once each of its bodies wants to.
      body.setActivationState(WANTS_DEACTIVATION);
    }
  }
}

bool PairAllowed(const PhysicsTag& a, const PhysicsTag& b, const std::uint32_t* layerMatrix) {
  if (a.empty || b.empty) return false;
  if (a.body && a.body == b.body) return false;
  if (a.group != 0 && a.group == b.group && !a.trigger && !b.trigger) return false;
  if (((layerMatrix[a.layer] >> b.layer) & 1u) == 0) return false;
  // A trigger needs a body on one side; solid contacts need something that can move.
  if (a.trigger || b.trigger) return a.kind != BodyKind::Static || b.kind != BodyKind::Static;
  return a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic;
}

PhysicsWorld::Bullet::Bullet(const std::uint32_t* matrix) : filter(matrix) {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Sleeping and static objects keep their bounds; we refresh the ones we move.
  world.setForceUpdateAllAabbs(false);
  dispatcher.setNearCallback(&NearCallback);
  RegisterOffsetShapeAlgorithms(dispatcher);
  // A moving leaf is stretched ahead along its last move, so a flying bone keeps its leaf for a
  // few steps instead of leaving it, and being tested against the tree anew, every step.
  broadphase.m_prediction = kPrediction;
}

PhysicsWorld::Bullet::~Bullet() = default;

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
  layerMatrix_.fill(0xffffffffu);
  bullet_ = std::make_unique<Bullet>(layerMatrix_.data());
  bullet_->world.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  assert(colliders_.empty() && bodies_.empty() &&
         "PhysicsWorld destroyed before its components: the scene must destroy objects first");
}

PhysicsWorld& PhysicsWorld::Get(Scene& scene) {
  if (auto* w = scene.GetSystem<PhysicsWorld>()) return *w;
  return *scene.AddSystem<PhysicsWorld>(scene);
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  bullet_->world.setGravity(ToBt(g));
  for (Rigidbody* b : bodies_) b->wakeRequested_ = true;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  assert(a >= 0 && a < 32 && b >= 0 && b < 32 && "SetLayerCollision: layers are 0..31");
  const std::uint32_t bitA = 1u << a;
  const std::uint32_t bitB = 1u << b;
  layerMatrix_[a] = collide ? (layerMatrix_[a] | bitB) : (layerMatrix_[a] & ~bitB);
  layerMatrix_[b] = collide ? (layerMatrix_[b] | bitA) : (layerMatrix_[b] & ~bitA);
  // Pairs already found were accepted under the old matrix; rebuild them all.
  for (Collider* c : colliders_) c->builtLayer_ = -1;
  for (Rigidbody* body : bodies_) body->dirty_ = true;
  structureDirty_ = true;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  assert(a >= 0 && a < 32 && b >= 0 && b < 32 && "GetLayerCollision: layers are 0..31");
  return ((layerMatrix_[a] >> b) & 1u) != 0;
}

int PhysicsWorld::awakeBodyCount() const {
  int n = 0;
  for (const Rigidbody* b : bodies_) {
    n += b->inWorld_ && !b->kinematic_ && b->body_->isActive();
  }
  return n;
}

// --- Registration ---

void PhysicsWorld::AddCollider(Collider& c) {
  c.id_ = nextColliderId_++;
  c.needsResolve_ = true;
  c.built_ = false;
  c.builtLayer_ = -1;
  colliders_.push_back(&c);
  structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  ExitPairsOf(c);
  Deliver();
  DropColliderObject(c);
  if (Rigidbody* b = c.body_) {
    if (c.childIndex_ >= 0 && c.childIndex_ < static_cast<int>(b->solids_.size())) {
      b->solids_[c.childIndex_] = nullptr;
    }
    b->MarkDirty();
  }
  RetireShape(c);
  c.body_ = nullptr;
  c.childIndex_ = -1;
  c.built_ = false;
  std::erase(colliders_, &c);
  structureDirty_ = true;
}

void PhysicsWorld::RetireShape(Collider& c) {
  if (c.shape_) bullet_->retired.push_back(std::move(c.shape_));
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  b.body_ = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(b.mass_, nullptr, &bullet_->placeholder));
  auto* tag = new PhysicsTag;
  tag->body = &b;
  tag->solids = &b.solids_;
  tag->sleepDelay = b.sleepDelay_;
  b.tag_ = tag;
  b.body_->setUserPointer(tag);
  b.body_->setDamping(0, 0);  // drag is ours, applied after each step
  b.dirty_ = true;
  b.stepped_ = false;
  b.inWorld_ = false;
  b.previousPosition_ = b.transform().position();
  b.previousRotation_ = b.transform().rotation();
  bodies_.push_back(&b);
  resolveAll_ = true;
  writeOrderDirty_ = true;
  structureDirty_ = true;
  jointBodiesDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  for (CharacterJoint* j : characterJoints_) {
    if (j->builtBody_ == &b || j->builtConnected_ == &b) {
      bullet_->world.removeConstraint(j->constraint_.get());
      j->constraint_.reset();
      j->builtBody_ = j->builtConnected_ = nullptr;
    }
  }
  for (Collider* c : colliders_) {
    if (c->body_ != &b) continue;
    DropColliderObject(*c);
    c->body_ = nullptr;
    c->childIndex_ = -1;
    c->built_ = false;
  }
  RemoveBodyFromWorld(b);
  b.body_->setCollisionShape(&bullet_->placeholder);
  b.shape_.reset();
  b.solids_.clear();
  b.body_.reset();
  delete static_cast<PhysicsTag*>(b.tag_);
  b.tag_ = nullptr;
  std::erase(bodies_, &b);
  std::erase(writeOrder_, &b);
  resolveAll_ = true;
  structureDirty_ = true;
  jointBodiesDirty_ = true;
}

void PhysicsWorld::AddSpring(SpringJoint& j) {
  springs_.push_back(&j);
}
void PhysicsWorld::RemoveSpring(SpringJoint& j) {
  std::erase(springs_, &j);
}
void PhysicsWorld::AddCharacterJoint(CharacterJoint& j) {
  characterJoints_.push_back(&j);
}

void PhysicsWorld::RemoveCharacterJoint(CharacterJoint& j) {
  if (j.constraint_) bullet_->world.removeConstraint(j.constraint_.get());
  j.constraint_.reset();
  j.builtBody_ = j.builtConnected_ = nullptr;
  j.bodyLookedUp_ = false;
  std::erase(characterJoints_, &j);
}

// --- The step ---

void PhysicsWorld::PhysicsStep(float stepLength) {
  assert(stepLength > 0 && "PhysicsStep: a step of length 0 must not be run");
  if (!(stepLength > 0)) return;
  ++stepCount_;
  // 1. Changes made by game code since the last step.
  SyncStructure();
  SyncPoses();
  SyncJoints();
  // 2. Velocities, forces and springs into Bullet, then the step itself.
  PushBodyState();
  ApplySprings(stepLength);
  bullet_->world.stepSimulation(stepLength, 0, stepLength);
  // 3. Drag, frozen axes and poses back out.
  PullBodyState(stepLength);
  WriteTransforms();
  // 4. Callbacks.
  CollectContacts();
  Deliver();
}

void PhysicsWorld::SyncStructure() {
  if (resolveAll_) {
    for (Collider* c : colliders_) c->needsResolve_ = true;
    resolveAll_ = false;
  }
  for (Collider* c : colliders_) SyncCollider(*c);
  for (Rigidbody* b : bodies_) {
    if (b->gameObject().layer() != b->builtLayer_) b->dirty_ = true;
  }
  // Bodies whose compound changes collect their solid colliders, in registration order.
  std::unordered_map<Rigidbody*, std::vector<Collider*>> solids;
  bool anyDirty = false;
  for (Rigidbody* b : bodies_) anyDirty |= b->dirty_;
  if (anyDirty) {
    for (Collider* c : colliders_) {
      if (c->body_ && c->body_->dirty_ && !c->isTrigger && c->shape_) {
        solids[c->body_].push_back(c);
      }
    }
    for (Rigidbody* b : bodies_) {
      if (!b->dirty_) continue;
      RemoveBodyFromWorld(*b);
      b->solids_ = std::move(solids[b]);
      RebuildBody(*b);
    }
    // Triggers on rebuilt bodies take the body's new kind.
    for (Collider* c : colliders_) {
      if (c->body_ && c->body_->dirty_ && c->isTrigger) BuildColliderObject(*c);
    }
    for (Rigidbody* b : bodies_) b->dirty_ = false;
  }
  bullet_->retired.clear();
  if (writeOrderDirty_) {
    for (Rigidbody* b : bodies_) b->depth_ = DepthOf(b->gameObject());
    writeOrder_ = bodies_;
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    writeOrderDirty_ = false;
  }
  structureDirty_ = false;
}

void PhysicsWorld::SyncCollider(Collider& c) {
  GameObject& o = c.gameObject();
  if (o.parent() != c.builtParent_) c.needsResolve_ = true;
  if (c.needsResolve_) ResolveBody(c);
  const Vec3 scale = o.transform().lossyScale();
  const Vec4 params = c.shapeParameters();
  const bool shapeChanged = !c.shape_ || params != c.builtParameters_ || scale != c.builtScale_ ||
                            c.center != c.builtCenter_;
  const bool kindChanged = c.isTrigger != c.builtTrigger_;
  const bool layerChanged = o.layer() != c.builtLayer_;
  if (c.built_ && !shapeChanged && !kindChanged && !layerChanged) return;
  if (kindChanged && c.built_) ExitPairsOf(c);  // a solid that turns trigger ends its contacts
  DropColliderObject(c);
  if (shapeChanged) {
    RetireShape(c);
    if (c.body_ && !c.body_->isKinematic() && dynamic_cast<MeshCollider*>(&c)) {
      if (!c.warnedMeshOnBody_) {
        LogWarning("MeshCollider on '" + o.name() +
                   "' has a moving body: mesh colliders are static only; it is left out");
        c.warnedMeshOnBody_ = true;
      }
    } else {
      c.shape_ = c.CreateShape(scale);
    }
  }
  c.builtParameters_ = params;
  c.builtScale_ = scale;
  c.builtCenter_ = c.center;
  c.builtTrigger_ = c.isTrigger;
  c.builtLayer_ = o.layer();
  c.built_ = true;
  if (c.body_ && !c.isTrigger) {
    c.body_->MarkDirty();  // part of the body's compound
  } else {
    if (c.body_) c.body_->MarkDirty();  // the solids may have lost this one
    BuildColliderObject(c);
  }
}

void PhysicsWorld::ResolveBody(Collider& c) {
  Rigidbody* found = nullptr;
  for (GameObject* g = &c.gameObject(); g && !found; g = g->parent()) {
    for (const auto& comp : g->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->body_ && rb->world_ == this) {
        found = rb;
        break;
      }
    }
  }
  c.builtParent_ = c.gameObject().parent();
  c.needsResolve_ = false;
  if (found == c.body_) return;
  if (c.body_) c.body_->MarkDirty();
  if (found) found->MarkDirty();
  DropColliderObject(c);
  c.body_ = found;
  c.childIndex_ = -1;
  c.built_ = false;
}

void PhysicsWorld::DropColliderObject(Collider& c) {
  if (!c.object_) return;
  bullet_->world.removeCollisionObject(c.object_.get());
  c.object_.reset();
  delete static_cast<PhysicsTag*>(c.tag_);
  c.tag_ = nullptr;
}

void PhysicsWorld::BuildColliderObject(Collider& c) {
  DropColliderObject(c);
  if (!c.shape_ || (c.body_ && !c.isTrigger)) return;
  auto* tag = new PhysicsTag;
  tag->collider = &c;
  tag->body = c.body_;
  tag->layer = c.gameObject().layer();
  tag->group = c.body_ ? c.body_->group_ : 0;
  tag->kind = KindOf(c.body_);
  tag->trigger = c.isTrigger;
  c.tag_ = tag;
  c.object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& obj = *c.object_;
  obj.setCollisionShape(c.shape_.get());
  obj.setUserPointer(tag);
  int flags = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  flags |= c.body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  obj.setCollisionFlags(flags);
  const btTransform pose = ShapePose(c);
  if (c.body_) {
    const btTransform bodyPose = TransformPose(c.body_->transform());
    const btTransform offset = bodyPose.inverse() * pose;
    c.offsetPosition_ = FromBt(offset.getOrigin());
    c.offsetRotation_ = FromBt(offset.getRotation());
    obj.setActivationState(DISABLE_DEACTIVATION);
  } else {
    c.staticPosition_ = FromBt(pose.getOrigin());
    c.staticRotation_ = FromBt(pose.getRotation());
    obj.setActivationState(ISLAND_SLEEPING);
  }
  obj.setWorldTransform(pose);
  bullet_->world.addCollisionObject(&obj, btBroadphaseProxy::DefaultFilter,
                                    btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& b) {
  if (!b.inWorld_) return;
  bullet_->world.removeRigidBody(b.body_.get());
  b.body_->setIslandTag(-1);
  b.inWorld_ = false;
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
  btRigidBody& body = *b.body_;
  const btTransform bodyPose = TransformPose(b.transform());
  const btTransform inverse = bodyPose.inverse();
  const bool empty = b.solids_.empty();
  btCollisionShape* shape = &bullet_->placeholder;
  b.shape_.reset();
  auto* convex = b.solids_.size() == 1 && b.solids_[0]->shape_->isConvex()
                     ? static_cast<btConvexShape*>(b.solids_[0]->shape_.get())
                     : nullptr;
  btVector3 spinAxis(0, 0, 0);
  if (convex) {
    // One shape (a stickman's bone): no compound round it.
    b.solids_[0]->childIndex_ = 0;
    const btTransform offsetPose = inverse * ShapePose(*b.solids_[0]);
    if (b.sleepIgnoresLengthwiseSpin_ && convex->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
      const int up = static_cast<const btCapsuleShape*>(convex)->getUpAxis();
      spinAxis = offsetPose.getBasis().getColumn(up).normalized();
    }
    auto offset = std::make_unique<OffsetConvexShape>(*convex, offsetPose);
    shape = offset.get();
    b.shape_ = std::move(offset);
  } else if (!empty) {
    // A tree over a compound's children pays off only for many of them.
    const bool tree = b.solids_.size() > kCompoundTreeFrom;
    auto compound = std::make_unique<btCompoundShape>(tree, static_cast<int>(b.solids_.size()));
    for (std::size_t i = 0; i < b.solids_.size(); ++i) {
      Collider& c = *b.solids_[i];
      compound->addChildShape(inverse * ShapePose(c), c.shape_.get());
      c.childIndex_ = static_cast<int>(i);
    }
    shape = compound.get();
    b.shape_ = std::move(compound);
  }
  body.setCollisionShape(shape);

  auto* tag = static_cast<PhysicsTag*>(b.tag_);
  tag->empty = empty;
  tag->layer = b.gameObject().layer();
  tag->group = b.group_;
  tag->kind = KindOf(&b);
  tag->boundsFresh = tag->boundsSet = false;
  tag->restSpinAxis = spinAxis;
  b.builtLayer_ = tag->layer;

  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic_) {
    body.setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(b.mass_, inertia);
    body.setMassProps(b.mass_, inertia);
  }
  body.setCollisionFlags(flags);
  body.setFlags(b.useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(b.useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
  auto factor = [&](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return btVector3(HasAny(b.constraints_, x) ? 0 : 1, HasAny(b.constraints_, y) ? 0 : 1,
                     HasAny(b.constraints_, z) ? 0 : 1);
  };
  body.setLinearFactor(factor(RigidbodyConstraints::FreezePositionX,
                              RigidbodyConstraints::FreezePositionY,
                              RigidbodyConstraints::FreezePositionZ));
  body.setAngularFactor(factor(RigidbodyConstraints::FreezeRotationX,
                               RigidbodyConstraints::FreezeRotationY,
                               RigidbodyConstraints::FreezeRotationZ));
  if (b.detection_ == CollisionDetection::Continuous && !empty) {
    btVector3 centre;
    btScalar radius;
    body.getCollisionShape()->getBoundingSphere(centre, radius);
    body.setCcdMotionThreshold(radius * 0.5f);
    body.setCcdSweptSphereRadius(radius * 0.4f);
  } else {
    body.setCcdMotionThreshold(0);
  }
  body.setWorldTransform(bodyPose);
  body.setInterpolationWorldTransform(bodyPose);
  b.poseStale_ = false;
  body.updateInertiaTensor();
  b.writtenPosition_ = b.transform().position();
  b.writtenRotation_ = b.transform().rotation();
  if (!b.stepped_) {
    b.previousPosition_ = b.writtenPosition_;
    b.previousRotation_ = b.writtenRotation_;
  }
  b.velocityDirty_ = true;
  // A kinematic body with nothing to collide has no business in the broadphase.
  if (empty && b.kinematic_) return;
  bullet_->world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter,
                              btBroadphaseProxy::AllFilter);
  if (!b.useGravity_) body.setGravity(btVector3(0, 0, 0));
  body.forceActivationState(b.kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body.setDeactivationTime(0);
  b.inWorld_ = true;
}

void PhysicsWorld::SyncPoses() {
  for (Rigidbody* b : bodies_) {
    btRigidBody& body = *b->body_;
    if (b->kinematic_) {
      if (!b->inWorld_ && !b->hasMovePosition_ && !b->hasMoveRotation_) {
        // Nothing collides with it: reading the transform each step would be wasted.
        b->poseStale_ = true;
        continue;
      }
      b->poseStale_ = false;
      const Transform& t = b->transform();
      const Vec3 p = b->hasMovePosition_ ? b->movePosition_ : t.position();
      const Quat q = b->hasMoveRotation_ ? b->moveRotation_ : t.rotation();
      if (b->inWorld_) {
        // A kinematic body that stays put (a brick of a wall, a stickman standing) keeps the
        // bounds it has: Bullet would refit them every step.
        auto* tag = static_cast<PhysicsTag*>(b->tag_);
        tag->boundsFresh = tag->boundsSet && p == b->writtenPosition_ && q == b->writtenRotation_;
        tag->boundsSet = true;
        b->writtenPosition_ = p;
        b->writtenRotation_ = q;
      }
      // Bullet derives the kinematic velocity from the pose it had before.
      body.setWorldTransform(ToBt(p, q));
      if (!b->inWorld_) body.setInterpolationWorldTransform(ToBt(p, q));
      continue;
    }
    if (!b->inWorld_) continue;
    Vec3 p = b->transform().position();
    Quat q = b->transform().rotation();
    const bool moved = !Near(p, b->writtenPosition_) || !Near(q, b->writtenRotation_);
    if (!moved && !b->hasMovePosition_ && !b->hasMoveRotation_) continue;
    if (b->hasMovePosition_) p = b->movePosition_;
    if (b->hasMoveRotation_) q = b->moveRotation_;
    b->hasMovePosition_ = b->hasMoveRotation_ = false;
    body.setWorldTransform(ToBt(p, q));
    body.setInterpolationWorldTransform(ToBt(p, q));
    body.activate(true);
    bullet_->world.updateSingleAabb(&body);
    b->previousPosition_ = p;  // a teleport is not drawn as motion
    b->previousRotation_ = q;
    b->writtenPosition_ = p;
    b->writtenRotation_ = q;
  }
  for (Collider* c : colliders_) {
    if (!c->object_) continue;
    btCollisionObject& obj = *c->object_;
    if (c->body_) {
      c->body_->FreshenPose();  // a trigger on a body outside the broadphase
      const btTransform offset = ToBt(c->offsetPosition_, c->offsetRotation_);
      obj.setWorldTransform(c->body_->body_->getWorldTransform() * offset);
      continue;
    }
    const btTransform pose = ShapePose(*c);
    const Vec3 p = FromBt(pose.getOrigin());
    const Quat q = FromBt(pose.getRotation());
    if (Near(p, c->staticPosition_) && Near(q, c->staticRotation_)) continue;
    c->staticPosition_ = p;
    c->staticRotation_ = q;
    obj.setWorldTransform(pose);
    bullet_->world.updateSingleAabb(&obj);
  }
}

void PhysicsWorld::PushBodyState() {
  for (Rigidbody* b : bodies_) {
    btRigidBody& body = *b->body_;
    b->velocityBeforeStep_ = b->velocity_;
    if (!b->inWorld_ || b->kinematic_) {
      b->force_ = b->torque_ = vec3::zero;
      continue;
    }
    if (b->sleepRequested_) {
      b->velocity_ = b->angularVelocity_ = vec3::zero;
      b->velocityDirty_ = true;
    }
    if (b->velocityDirty_) {
      body.setLinearVelocity(ToBt(b->velocity_));
      body.setAngularVelocity(ToBt(b->angularVelocity_));
      b->velocityDirty_ = false;
    }
    if (b->force_ != vec3::zero) body.applyCentralForce(ToBt(b->force_));
    if (b->torque_ != vec3::zero) body.applyTorque(ToBt(b->torque_));
    b->force_ = b->torque_ = vec3::zero;
    if (b->wakeRequested_) body.activate(true);
    if (b->sleepRequested_) body.setActivationState(ISLAND_SLEEPING);
    b->wakeRequested_ = b->sleepRequested_ = false;
    const btTransform& pose = body.getWorldTransform();
    b->positionBeforeStep_ = FromBt(pose.getOrigin());
    b->previousPosition_ = b->positionBeforeStep_;
    b->previousRotation_ = FromBt(pose.getRotation());
  }
}

void PhysicsWorld::PullBodyState(float step) {
  for (Rigidbody* b : bodies_) {
    if (!b->inWorld_) continue;
    btRigidBody& body = *b->body_;
    b->stepped_ = true;
    if (b->kinematic_) {
      b->velocity_ = FromBt(body.getLinearVelocity());
      b->angularVelocity_ = FromBt(body.getAngularVelocity());
      continue;
    }
    if (!body.isActive()) {
      b->velocity_ = b->angularVelocity_ = vec3::zero;
      continue;
    }
    // The drag model the trajectory preview integrates; keep the two in step.
    Vec3 v = FromBt(body.getLinearVelocity()) * Clamp01(1 - step * b->drag_);
    Vec3 w = FromBt(body.getAngularVelocity()) * Clamp01(1 - step * b->angularDrag_);
    if (HasAny(b->constraints_, RigidbodyConstraints::FreezePosition)) {
      // Solver drift must not move a frozen axis at all.
      btTransform pose = body.getWorldTransform();
      Vec3 p = FromBt(pose.getOrigin());
      for (int axis = 0; axis < 3; ++axis) {
        if (HasAny(b->constraints_, static_cast<RigidbodyConstraints>(1u << (1 + axis)))) {
          p[axis] = b->positionBeforeStep_[axis];
        }
      }
      pose.setOrigin(ToBt(p));
      body.setWorldTransform(pose);
    }
    v = b->MaskedLinear(v);
    w = b->MaskedAngular(w);
    body.setLinearVelocity(ToBt(v));
    body.setAngularVelocity(ToBt(w));
    b->velocity_ = v;
    b->angularVelocity_ = w;
  }
}

void PhysicsWorld::WriteTransforms() {
  for (Rigidbody* b : writeOrder_) {
    Transform& t = b->transform();
    if (b->kinematic_) {
      if (!b->hasMovePosition_ && !b->hasMoveRotation_) continue;
      const btTransform& pose = b->body_->getWorldTransform();
      t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      b->hasMovePosition_ = b->hasMoveRotation_ = false;
      continue;
    }
    if (!b->inWorld_) continue;
    const btTransform& pose = b->body_->getWorldTransform();
    const Vec3 p = FromBt(pose.getOrigin());
    const Quat q = FromBt(pose.getRotation());
    // A body that has not moved is written again only if a body above it in the hierarchy was
    // just written and carried its transform along (a bone at rest under a ragdoll's falling main
    // body); next step would take that for a teleport.
    if (p == b->bulletPosition_ && q == b->bulletRotation_ && t.position() == b->writtenPosition_ &&
        t.rotation() == b->writtenRotation_) {
      continue;
    }
    b->bulletPosition_ = p;
    b->bulletRotation_ = q;
    t.SetPositionAndRotation(p, q);
    // What the transform reads back, so rounding is not taken for a teleport next step.
    b->writtenPosition_ = t.position();
    b->writtenRotation_ = t.rotation();
  }
}

}  // namespace engine
