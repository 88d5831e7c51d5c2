// Contact and trigger pairs: found from Bullet's manifolds after each step, compared with the
// pairs of the step before, and sent as Enter / Stay / Exit callbacks.
#include <cassert>

#include "engine/core/scene.h"
#include "engine/physics/physics_bullet.h"

namespace engine {

namespace {

// Solid contacts are kept while Bullet keeps the point (it drops points past a small
// separation), so a body resting on the floor does not flicker between exit and enter.
constexpr float kSolidSlop = 0.02f;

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

void DeliverEvent(const ContactEvent& e, PairTable& table) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  if (e.trigger) {
    SendTrigger(e.kind, *a, *b);
    if (e.b.get() && e.a.get()) SendTrigger(e.kind, *b, *a);
    return;
  }
  Collision& forA = table.forA;
  forA.collider = b;
  forA.rigidbody = b->attachedRigidbody();
  forA.relativeVelocity = e.velocityB - e.velocityA;
  forA.contacts.assign(table.points.begin() + e.first, table.points.begin() + e.first + e.count);
  Collision& forB = table.forB;
  forB.collider = a;
  forB.rigidbody = a->attachedRigidbody();
  forB.relativeVelocity = e.velocityA - e.velocityB;
  forB.contacts.clear();
  for (ContactPoint p : forA.contacts) {
    p.normal = -p.normal;
    std::swap(p.thisCollider, p.otherCollider);
    forB.contacts.push_back(p);
  }
  SendCollision(e.kind, *a, forA);
  if (e.a.get() && e.b.get()) SendCollision(e.kind, *b, forB);
}

}  // namespace

void PhysicsWorld::CollectContacts() {
  PairTable& table = bullet_->pairs;
  std::vector<ContactEvent>& events = table.events;
  // Points of events still queued (none, unless a step ran inside a callback) stay valid.
  if (events.empty()) table.points.clear();
  const std::int64_t step = stepCount_;
  // This step's touching pairs, in manifold order (which Bullet keeps deterministic).
  btCollisionDispatcher& dispatcher = bullet_->dispatcher;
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
      const std::uint64_t key = PairTable::Key(c0->id_, c1->id_);
      PairState* pair = table.Find(key);
      if (!pair) {
        PairState s;
        s.a = c0;
        s.b = c1;
        s.idA = c0->id_;
        s.idB = c1->id_;
        s.trigger = trigger;
        pair = &table.Add(key, std::move(s));
        ++c0->pairCount_;
        ++c1->pairCount_;
        pair->event = static_cast<int>(events.size());
        ContactEvent& e = events.emplace_back();
        e.kind = ContactEvent::Kind::Enter;
      } else if (pair->seenStep != step) {
        pair->event = -1;
        // Sleeping pairs stay in contact without costing a callback each step.
        if (!asleep) {
          pair->event = static_cast<int>(events.size());
          ContactEvent& e = events.emplace_back();
          e.kind = ContactEvent::Kind::Stay;
        }
      }
      if (pair->seenStep != step) {
        pair->seenStep = step;
        if (pair->event >= 0) {
          ContactEvent& e = events[pair->event];
          e.trigger = pair->trigger;
          e.a = pair->a;
          e.b = pair->b;
          e.first = static_cast<std::uint32_t>(table.points.size());
          e.count = 0;
          const Rigidbody* ba = pair->a->attachedRigidbody();
          const Rigidbody* bb = pair->b->attachedRigidbody();
          e.velocityA = ba ? ba->velocityBeforeStep_ : Vec3(0);
          e.velocityB = bb ? bb->velocityBeforeStep_ : Vec3(0);
        }
      }
      if (trigger || pair->event < 0) continue;
      ContactEvent& e = events[pair->event];
      // Points of one pair arrive together unless a compound spreads them over manifolds.
      if (e.first + e.count != table.points.size()) {
        const std::uint32_t from = e.first;
        e.first = static_cast<std::uint32_t>(table.points.size());
        for (std::uint32_t j = 0; j < e.count; ++j) table.points.push_back(table.points[from + j]);
      }
      // Bullet's normal points from body1 to body0.
      const bool flipped = pair->a.get() != c0;
      ContactPoint cp;
      cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      cp.normal = FromBt(p.m_normalWorldOnB) * (flipped ? -1.0f : 1.0f);
      cp.separation = static_cast<float>(p.getDistance());
      cp.thisCollider = pair->a.get();
      cp.otherCollider = pair->b.get();
      table.points.push_back(cp);
      ++e.count;
    }
  }

  std::vector<PairState>& pairs = table.pairs();
  for (std::size_t i = 0; i < pairs.size();) {
    PairState& s = pairs[i];
    if (s.seenStep == step) {
      ++i;
      continue;
    }
    Collider* a = s.a.get();
    Collider* b = s.b.get();
    if (a) --a->pairCount_;
    if (b) --b->pairCount_;
    if (a && b) {
      ContactEvent& e = events.emplace_back();
      e.kind = ContactEvent::Kind::Exit;
      e.trigger = s.trigger;
      e.a = s.a;
      e.b = s.b;
      e.count = 0;
      e.velocityA = VelocityOf(*a);
      e.velocityB = VelocityOf(*b);
    }
    table.EraseAt(i);
  }
}

void PhysicsWorld::ExitPairsOf(Collider& c) {
  if (c.pairCount_ == 0) return;
  PairTable& table = bullet_->pairs;
  std::vector<PairState>& pairs = table.pairs();
  for (std::size_t i = 0; i < pairs.size();) {
    PairState& s = pairs[i];
    if (s.idA != c.id_ && s.idB != c.id_) {
      ++i;
      continue;
    }
    Collider* other = s.idA == c.id_ ? s.b.get() : s.a.get();
    if (other) {
      --other->pairCount_;
      ContactEvent& e = table.events.emplace_back();
      e.kind = ContactEvent::Kind::Exit;
      e.trigger = s.trigger;
      e.a = s.a;
      e.b = s.b;
      e.count = 0;
      e.velocityA = s.a.get() ? VelocityOf(*s.a.get()) : Vec3(0);
      e.velocityB = s.b.get() ? VelocityOf(*s.b.get()) : Vec3(0);
    }
    table.EraseAt(i);
  }
  c.pairCount_ = 0;
}

void PhysicsWorld::Deliver() {
  // A callback may disable a collider, whose exits join the queue and go out in this loop.
  if (delivering_) return;
  delivering_ = true;
  PairTable& table = bullet_->pairs;
  std::vector<ContactEvent>& events = table.events;
  // A callback may add events, and the array move: each is taken out before it is sent.
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ContactEvent e = std::move(events[i]);
    DeliverEvent(e, table);
  }
  events.clear();
  table.points.clear();
  delivering_ = false;
}

}  // namespace engine
