/*
 * Takes objects and components through creation, activation, the frame passes and destruction.
 * Attaching a component enters it in a creation-order list, in a bucket for its exact type and in
 * the pass lists. Entries that leave are first set to null, so loops in progress keep their
 * indices; compaction later closes the gaps and renumbers. Destroy only queues, and
 * ProcessDestroyed delivers the last callbacks, unlinks the dead and moves dead objects to a
 * graveyard that is emptied in portions.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <limits>

#include "engine/core/log.h"

namespace engine {

Scene::Scene(std::uint64_t seed) : random_(seed), routines_(time_), invokes_(time_) {
  // Only the first scene becomes current by itself; a later one needs MakeCurrent while another is
  // current.
  if (!current_) current_ = this;
}

Scene::~Scene() {
  for (GameObject* root : rootObjects()) DestroyObjectNow(root);
  Compact();
  objects_.clear();
  graveyard_.clear();
  systems_.clear();  // after the objects: components unregister from their systems on destroy
  if (current_ == this) current_ = nullptr;
}

// --- Creation ----------------------------------------------------------------------------------

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  // The flag goes up before SetParent and holds back Awake and OnEnable until the outermost
  // ConstructionScope closes.
  if (constructionDepth_ > 0) {
    raw->underConstruction_ = true;
    constructed_.push_back(raw);
  }
  if (parent) raw->SetParent(parent, false);
  return raw;
}

GameObject* Scene::Instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
  // The scope closes after the parent and pose are set, so Awake already sees the final placement.
  // Inside an outer scope the callbacks wait for that one instead.
  ConstructionScope scope(*this);
  GameObject* root = t.build ? t.build(*this) : nullptr;
  if (!root) {
    LogOnce(LogLevel::Error, "template-empty:" + t.name,
            "template \"" + t.name + "\" built no object");
    return nullptr;
  }
  if (parent) root->SetParent(parent, false);
  root->transform().SetPositionAndRotation(position, rotation);
  return root;
}

GameObject* Scene::Instantiate(std::string_view templateName, const Vec3& position,
                               const Quat& rotation, GameObject* parent) {
  const Template* t = templates_.Find(templateName);
  return t ? Instantiate(*t, position, rotation, parent) : nullptr;
}

Scene::ConstructionScope::~ConstructionScope() {
  if (--scene_.constructionDepth_ == 0) scene_.FinishConstruction();
}

void Scene::FinishConstruction() {
  // Awake may build more objects; those form a batch of their own.
  while (!constructed_.empty()) {
    // Swapping first keeps batches apart: an Instantiate inside Awake closes its own scope and
    // re-enters this method, where it must find only its own objects.
    std::vector<GameObject*> batch;
    batch.swap(constructed_);
    std::vector<Ref<GameObject>> refs(batch.begin(), batch.end());
    // The whole batch is released before the first Awake, so a component that Awake adds to a
    // later object of the batch gets its callbacks at once.
    for (GameObject* o : batch) o->underConstruction_ = false;
    for (auto& ref : refs) {
      GameObject* o = ref.get();
      if (o && o->activeInHierarchy() && !o->destroying_) DeliverActivation(*o);
    }
  }
}

void Scene::OnComponentAttached(Component* c) {
  TouchStructure();
  c->sceneIndex_ = components_.size();
  components_.push_back(c);
  AddToBucket(c);
  // AddToBucket must have run by now, as it sets bucket_. A pass the type has declined gets index
  // -1, which as the largest size_t fails every later bounds check.
  const unsigned declined = bucketDeclined_[c->bucket_];
  for (int k = 0; k < Component::kPhaseCount; ++k) {
    if (declined & (1u << k)) {
      c->phaseIndex_[k] = static_cast<std::size_t>(-1);
      continue;
    }
    c->phaseIndex_[k] = phases_[k].size();
    phases_[k].push_back(c);
  }
  ++liveComponents_;
  GameObject& o = *c->owner_;
  // Awake is only postponed here: DeliverActivation catches up when construction ends or the
  // object becomes active.
  if (o.underConstruction_ || !o.activeInHierarchy()) return;
  Awaken(c);
  if (c->enabled_) Enable(c);
}

void Scene::AddToBucket(Component* c) {
  // The new index is the bucket count before insertion: with two types known, a third gets 2, the
  // slot emplace_back then creates. bucketDeclined_ must grow in step.
  auto [it, isNew] = bucketOf_.try_emplace(std::type_index(typeid(*c)), buckets_.size());
  if (isNew) {
    buckets_.emplace_back();
    bucketDeclined_.push_back(0);
  }
  std::vector<Component*>& bucket = buckets_[it->second];
  c->bucket_ = it->second;
  c->bucketIndex_ = bucket.size();
  bucket.push_back(c);
}

// --- Lifecycle delivery ---------------------------------------------------------------------

void Scene::Awaken(Component* c) {
  if (c->awake_) return;
  // Set before the call, so a re-entrant activation cannot run Awake twice.
  c->awake_ = true;
  c->Awake();
}

void Scene::Enable(Component* c) {
  // enableDelivered_ pairs each OnEnable with at most one OnDisable, however often activity is
  // reported. Start is queued separately and only until it has run once.
  if (c->enableDelivered_ || c->destroying_ || !c->isActiveAndEnabled()) return;
  c->enableDelivered_ = true;
  c->OnEnable();
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
  }
}

void Scene::Disable(Component* c) {
  if (!c->enableDelivered_) return;
  c->enableDelivered_ = false;
  c->OnDisable();
  // Stopping comes after OnDisable so that routines started there end too. Delayed calls are not
  // cancelled here, only when the component is retired.
  routines_.StopOwnedBy(c);
}

void Scene::DeliverActivation(GameObject& o) {
  if (o.underConstruction_ || o.destroying_) return;
  // Index loop: Awake may add components, which deliver their own callbacks.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->destroying_) continue;
    Awaken(c);
    if (c->enabled_ && o.activeInHierarchy()) Enable(c);
  }
}

void Scene::DeliverDeactivation(GameObject& o) {
  if (o.underConstruction_) return;
  for (std::size_t i = 0; i < o.components_.size(); ++i) Disable(o.components_[i].get());
}

// --- Frame phases ---------------------------------------------------------------------------

void Scene::RunStarts() {
  // Start may enable or create components, which append to startQueue_; the swap keeps this
  // iteration valid, and the outer loop runs those newcomers in the same call.
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);
    for (auto& ref : queue) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      // Disabled before its first frame: it starts when next enabled.
      if (c->started_ || !c->isActiveAndEnabled() || c->destroying_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

template <class F>
void Scene::RunPhase(int phase, unsigned bit, F&& call) {
  std::vector<Component*>& list = phases_[phase];
  // Components added during the pass wait for the next frame.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Requiring started_ guarantees that no pass reaches a component before its Start.
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    call(c);
    // The base method ran: this kind has nothing to do here. The pass may have removed it
    // already (a destroyed component is nulled at once), so the slot is checked again.
    if (c->declinedPhases_ & bit) Decline(c, phase, bit);
  }
}

// Takes a component out of a pass and, the first time its type declines, every other member as
// well: if one of 500 declines Update, all 500 leave. Members share one exact type and so the same
// overrides. Slots are nulled rather than erased because RunPhase is walking the list. `bit` must
// equal 1 << phase, the form OnComponentAttached tests.
void Scene::Decline(Component* c, int phase, unsigned bit) {
  std::vector<Component*>& list = phases_[phase];
  auto leave = [&list](Component* m, std::size_t at) {
    if (at < list.size() && list[at] == m) list[at] = nullptr;
  };
  phasesHaveGaps_ = true;
  leave(c, c->phaseIndex_[phase]);
  unsigned& declined = bucketDeclined_[c->bucket_];
  if (declined & bit) return;
  declined |= bit;
  for (Component* m : buckets_[c->bucket_]) {
    if (m) leave(m, m->phaseIndex_[phase]);
  }
}

void Scene::RunFixedUpdate() {
  RunPhase(0, Component::kFixedPhase, [](Component* c) { c->FixedUpdate(); });
}

void Scene::RunUpdate() {
  RunPhase(1, Component::kUpdatePhase, [](Component* c) { c->Update(); });
}

void Scene::RunLateUpdate() {
  RunPhase(2, Component::kLatePhase, [](Component* c) { c->LateUpdate(); });
}

// --- Destruction ----------------------------------------------------------------------------

void Scene::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->destroying_) return;
  if (delaySeconds <= 0) {
    // Marks only this object; its children are marked when DestroyObjectNow runs. The due time of
    // minus infinity makes the entry ripe at any clock value.
    object->destroying_ = true;
    TouchStructure();
    pendingDestroy_.push_back({object, nullptr, -std::numeric_limits<double>::infinity()});
  } else {
    // A delayed target stays unmarked and can still be found. At time 10 a delay of 2.5 gives due
    // 12.5; if something else destroys it sooner, the Ref reads empty and the entry does nothing.
    pendingDestroy_.push_back({object, nullptr, time_.time + delaySeconds});
  }
}

void Scene::Destroy(Component* component, float delaySeconds) {
  if (!component || component->destroying_) return;
  if (delaySeconds <= 0) {
    component->destroying_ = true;
    component->owner_->ForgetLookups();
    TouchStructure();
    pendingDestroy_.push_back({nullptr, component, -std::numeric_limits<double>::infinity()});
  } else {
    pendingDestroy_.push_back({nullptr, component, time_.time + delaySeconds});
  }
}

void Scene::CompactPhases() {
  phasesHaveGaps_ = false;
  for (int k = 0; k < Component::kPhaseCount; ++k) {
    std::vector<Component*>& list = phases_[k];
    std::erase(list, nullptr);
    // RetireComponent and Decline find slots through phaseIndex_, so it must be renewed whenever
    // positions shift. For the same reason this must not run during a pass.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->phaseIndex_[k] = i;
  }
}

void Scene::ProcessDestroyed() {
  // Runs before new deaths are processed, so objects that die in this call keep their memory at
  // least until the next.
  FreeSomeDead();
  if (pendingDestroy_.empty() && !needsCompaction_) {
    // Only components that left a pass: no object went, nothing else to tell.
    if (phasesHaveGaps_) CompactPhases();
    return;
  }
  // OnDestroy may destroy more; a few rounds settle it, the rest waits for the next frame.
  for (int round = 0; round < 4 && !pendingDestroy_.empty(); ++round) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) (p.due <= time_.time ? due : later).push_back(std::move(p));
    // Waiting entries go back before any callback runs, so whatever OnDestroy queues is appended
    // to them and picked up by the next round.
    pendingDestroy_ = std::move(later);
    if (due.empty()) break;
    for (auto& p : due) {
      if (GameObject* o = p.object.get()) DestroyObjectNow(o);
      if (Component* c = p.component.get()) DestroyComponentNow(c);
    }
  }
  Compact();
  ForEachSystem([](SceneSystem& s) { s.AfterDestroy(); });
}

void Scene::CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (GameObject* child : o->children_) CollectSubtree(child, out);
}

void Scene::RetireComponent(Component* c) {
  c->destroying_ = true;
  c->owner_->ForgetLookups();
  TouchStructure();
  // Needed although Disable stops routines too: Disable returns early for a component never
  // enabled, and OnDestroy may have started new ones.
  routines_.StopOwnedBy(c);
  invokes_.CancelAll(c);
  // The identity check keeps liveComponents_ from being reduced twice for the same component.
  if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
    components_[c->sceneIndex_] = nullptr;
    --liveComponents_;
  }
  for (int k = 0; k < Component::kPhaseCount; ++k) {
    std::vector<Component*>& list = phases_[k];
    if (c->phaseIndex_[k] < list.size() && list[c->phaseIndex_[k]] == c)
      list[c->phaseIndex_[k]] = nullptr;
  }
  if (c->bucket_ < buckets_.size()) {
    std::vector<Component*>& bucket = buckets_[c->bucket_];
    if (c->bucketIndex_ < bucket.size() && bucket[c->bucketIndex_] == c)
      bucket[c->bucketIndex_] = nullptr;
  }
  c->MarkDead();
  needsCompaction_ = true;
}

void Scene::DestroyObjectNow(GameObject* o) {
  std::vector<GameObject*> subtree;
  CollectSubtree(o, subtree);
  // The whole subtree is marked before the first callback, so DeliverActivation ignores any part
  // of it that a callback switches on.
  for (GameObject* g : subtree) g->destroying_ = true;
  TouchStructure();
  // Every component hears OnDisable, then OnDestroy, before any memory goes.
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) Disable(c.get());
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      // A component that never awoke, such as one on an object that was never active, gets no
      // OnDestroy.
      if (c->awake_) c->OnDestroy();
    }
  }
  // Links go dead only after all callbacks, so OnDestroy can still reach other members of the
  // subtree.
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) RetireComponent(c.get());
    g->MarkDead();
  }
  if (o->parent_) std::erase(o->parent_->children_, o);
  o->parent_ = nullptr;
  needsCompaction_ = true;
}

void Scene::DestroyComponentNow(Component* c) {
  GameObject& owner = *c->owner_;
  Disable(c);
  if (c->awake_) c->OnDestroy();
  RetireComponent(c);
  // Looked up only now because the callbacks may have changed the owner's list. After the erase
  // `c` must not be used, hence the owner reference taken at the top.
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [c](const auto& p) { return p.get() == c; });
  if (it != owner.components_.end()) owner.components_.erase(it);
  owner.ForgetLookups();
}

void Scene::Compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  TouchStructure();
  std::erase(components_, nullptr);
  // Query sorts by sceneIndex_ to restore creation order across buckets, so the numbers must
  // follow the closed-up list.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
  CompactPhases();
  for (std::vector<Component*>& bucket : buckets_) {
    std::erase(bucket, nullptr);
    for (std::size_t i = 0; i < bucket.size(); ++i) bucket[i]->bucketIndex_ = i;
  }
  // The dead are out of every list and every link to them reads empty; their memory goes a few
  // at a time over the next frames, so a level torn down whole does not cost one frame it all.
  auto dead = std::stable_partition(
      objects_.begin(), objects_.end(),
      [](const std::unique_ptr<GameObject>& o) { return o->lifeToken()->alive; });
  graveyard_.insert(graveyard_.end(), std::make_move_iterator(dead),
                    std::make_move_iterator(objects_.end()));
  objects_.erase(dead, objects_.end());
}

void Scene::FreeSomeDead() {
  // With 300 dead and a limit of 128, three calls free 128, 128 and 44, oldest first.
  const std::size_t n = std::min(graveyard_.size(), kFreedPerFrame);
  graveyard_.erase(graveyard_.begin(), graveyard_.begin() + static_cast<std::ptrdiff_t>(n));
}

// --- Queries ----------------------------------------------------------------------------------

GameObject* Scene::Find(std::string_view name) const {
  // Objects are held in creation order, so among equal names the oldest active one wins.
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && !o->destroying_ && o->name() == name) return o.get();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && !o->destroying_ && o->CompareTag(tag)) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && !o->destroying_ && o->CompareTag(tag)) out.push_back(o.get());
  }
  return out;
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    // Includes inactive roots and those marked for destruction but not yet dead; the destructor
    // relies on this to give them their last callbacks.
    if (!o->parent_ && o->lifeToken()->alive) out.push_back(o.get());
  }
  return out;
}

}  // namespace engine
