// Contact and trigger pairs: found from Bullet's manifolds after each step, compared with the
// pairs of the step before, and sent as Enter / Stay / Exit callbacks.
#include <cassert>
#include <unordered_map>

#include "engine/core/scene.h"
#include "engine/physics/physics_bullet.h"

namespace engine {

namespace {

// Solid contacts are kept while Bullet keeps the point (it drops points past a small
// separation), so a body resting on the floor does not flicker between exit and enter.
constexpr float kSolidSlop = 0.02f;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

Collider* ColliderOf(const PhysicsTag& tag, int childIndex) {
  if (tag.collider) return tag.collider;
  if (!tag.solids) return nullptr;
  const auto& solids = *tag.solids;
  if (childIndex >= 0 && childIndex < static_cast<int>(solids.size())) return solids[childIndex];
  return solids.size() == 1 ? solids[0] : nullptr;
}

Vec3 VelocityOf(const Collider& c) {
  const Rigidbody* b = c.attachedRigidbody();
  return b ? b->velocity() : Vec3(0);
}

// Every enabled component of the collider's object, then of its body's object.
template <class F>
void ForEachReceiver(Collider& c, F&& f) {
  auto visit = [&](GameObject& o) {
    const auto& components = o.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
      Component* comp = components[i].get();
      if (comp->isActiveAndEnabled()) f(*comp);
    }
  };
  visit(c.gameObject());
  Rigidbody* body = c.attachedRigidbody();
  if (body && &body->gameObject() != &c.gameObject()) visit(body->gameObject());
}

void SendCollision(ContactEvent::Kind kind, Collider& self, const Collision& collision) {
  ForEachReceiver(self, [&](Component& comp) {
    switch (kind) {
      case ContactEvent::Kind::Enter:
        comp.OnCollisionEnter(collision);
        break;
      case ContactEvent::Kind::Stay:
        comp.OnCollisionStay(collision);
        break;
      case ContactEvent::Kind::Exit:
        comp.OnCollisionExit(collision);
        break;
    }
  });
}

void SendTrigger(ContactEvent::Kind kind, Collider& self, Collider& other) {
  ForEachReceiver(self, [&](Component& comp) {
    switch (kind) {
      case ContactEvent::Kind::Enter:
        comp.OnTriggerEnter(other);
        break;
      case ContactEvent::Kind::Stay:
        comp.OnTriggerStay(other);
        break;
      case ContactEvent::Kind::Exit:
        comp.OnTriggerExit(other);
        break;
    }
  });
}

void DeliverEvent(const ContactEvent& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  if (e.trigger) {
    SendTrigger(e.kind, *a, *b);
    if (e.b.get() && e.a.get()) SendTrigger(e.kind, *b, *a);
    return;
  }
  Collision forA;
  forA.collider = b;
  forA.rigidbody = b->attachedRigidbody();
  forA.relativeVelocity = e.velocityB - e.velocityA;
  forA.contacts = e.contacts;
  Collision forB;
  forB.collider = a;
  forB.rigidbody = a->attachedRigidbody();
  forB.relativeVelocity = e.velocityA - e.velocityB;
  forB.contacts.reserve(e.contacts.size());
  for (ContactPoint p : e.contacts) {
    p.normal = -p.normal;
    p.separation = p.separation;
    std::swap(p.thisCollider, p.otherCollider);
    forB.contacts.push_back(p);
  }
  SendCollision(e.kind, *a, forA);
  if (e.a.get() && e.b.get()) SendCollision(e.kind, *b, forB);
}

}  // namespace

void PhysicsWorld::CollectContacts() {
  Bullet& bt = *bullet_;
  // This step's touching pairs, in manifold order (which Bullet keeps deterministic).
  std::unordered_map<std::uint64_t, std::size_t> found;
  std::vector<ContactEvent> current;
  std::vector<bool> resting;
  btCollisionDispatcher& dispatcher = bt.dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const PhysicsTag* t0 = TagOf(m->getBody0());
    const PhysicsTag* t1 = TagOf(m->getBody1());
    if (!t0 || !t1) continue;
    const bool trigger = t0->trigger || t1->trigger;
    const bool asleep = !m->getBody0()->isActive() && !m->getBody1()->isActive();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > (trigger ? 0.0f : kSolidSlop)) continue;
      Collider* c0 = ColliderOf(*t0, p.m_index0);
      Collider* c1 = ColliderOf(*t1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const std::uint64_t key = PairKey(c0->id_, c1->id_);
      auto [it, inserted] = found.try_emplace(key, current.size());
      if (inserted) {
        ContactEvent e;
        e.trigger = trigger;
        e.a = c0;
        e.b = c1;
        current.push_back(std::move(e));
        resting.push_back(asleep);
      }
      ContactEvent& e = current[it->second];
      if (trigger) continue;
      // Bullet's normal points from body1 to body0.
      const bool flipped = e.a.get() != c0;
      ContactPoint cp;
      cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      cp.normal = FromBt(p.m_normalWorldOnB) * (flipped ? -1.0f : 1.0f);
      cp.separation = static_cast<float>(p.getDistance());
      cp.thisCollider = e.a.get();
      cp.otherCollider = e.b.get();
      e.contacts.push_back(cp);
    }
  }

  const std::int64_t step = stepCount_;
  for (std::size_t i = 0; i < current.size(); ++i) {
    ContactEvent& e = current[i];
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    const std::uint64_t key = PairKey(a->id_, b->id_);
    auto it = bt.pairs.find(key);
    if (it == bt.pairs.end()) {
      bt.pairs.emplace(key, PairState{e.a, e.b, e.trigger, step});
      ++a->pairCount_;
      ++b->pairCount_;
      e.kind = ContactEvent::Kind::Enter;
    } else {
      it->second.seenStep = step;
      // Sleeping pairs stay in contact without costing a callback each step.
      if (resting[i]) continue;
      e.kind = ContactEvent::Kind::Stay;
    }
    e.velocityA = a->attachedRigidbody() ? a->attachedRigidbody()->velocityBeforeStep_ : Vec3(0);
    e.velocityB = b->attachedRigidbody() ? b->attachedRigidbody()->velocityBeforeStep_ : Vec3(0);
    bt.events.push_back(std::move(e));
  }
  for (auto it = bt.pairs.begin(); it != bt.pairs.end();) {
    PairState& s = it->second;
    if (s.seenStep == step) {
      ++it;
      continue;
    }
    Collider* a = s.a.get();
    Collider* b = s.b.get();
    if (a) --a->pairCount_;
    if (b) --b->pairCount_;
    if (a && b) {
      ContactEvent e;
      e.kind = ContactEvent::Kind::Exit;
      e.trigger = s.trigger;
      e.a = s.a;
      e.b = s.b;
      e.velocityA = VelocityOf(*a);
      e.velocityB = VelocityOf(*b);
      bt.events.push_back(std::move(e));
    }
    it = bt.pairs.erase(it);
  }
}

void PhysicsWorld::ExitPairsOf(Collider& c) {
  if (c.pairCount_ == 0) return;
  Bullet& bt = *bullet_;
  for (auto it = bt.pairs.begin(); it != bt.pairs.end();) {
    PairState& s = it->second;
    if (s.a.get() != &c && s.b.get() != &c) {
      ++it;
      continue;
    }
    Collider* other = s.a.get() == &c ? s.b.get() : s.a.get();
    if (other) {
      --other->pairCount_;
      ContactEvent e;
      e.kind = ContactEvent::Kind::Exit;
      e.trigger = s.trigger;
      e.a = s.a;
      e.b = s.b;
      e.velocityA = s.a.get() ? VelocityOf(*s.a.get()) : Vec3(0);
      e.velocityB = s.b.get() ? VelocityOf(*s.b.get()) : Vec3(0);
      bt.events.push_back(std::move(e));
    }
    it = bt.pairs.erase(it);
  }
  c.pairCount_ = 0;
}

void PhysicsWorld::Deliver() {
  // A callback may disable a collider, whose exits join the queue and go out in this loop.
  if (delivering_) return;
  delivering_ = true;
  std::vector<ContactEvent>& events = bullet_->events;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ContactEvent e = std::move(events[i]);
    DeliverEvent(e);
  }
  events.clear();
  delivering_ = false;
}

}  // namespace engine
