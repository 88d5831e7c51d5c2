#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene_system.h"
#include "engine/core/template_registry.h"
#include "engine/core/time.h"

namespace engine {

// Owns every game object of a running game, its clock, its random generator, its routines and
// delayed calls, its templates and the systems (physics, drawing, ...) that take part in the frame.
class Scene {
 public:
  explicit Scene(std::uint64_t seed = 1);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // --- Objects ---
  // A new active object at the origin (under `parent` when given, keeping its local pose).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds a template and places its root at a world pose under `parent`. The tree's Awake and
  // OnEnable run before this returns.
  GameObject* Instantiate(const Template& t, const Vec3& position = vec3::zero,
                          const Quat& rotation = IdentityQuat(), GameObject* parent = nullptr);
  // By name from templates(); nullptr (reported once) when there is no such template.
  GameObject* Instantiate(std::string_view templateName, const Vec3& position = vec3::zero,
                          const Quat& rotation = IdentityQuat(), GameObject* parent = nullptr);
  // Destruction takes effect at the end of the frame in which `delaySeconds` (scaled) has passed;
  // from then on every link to the object or component reads empty. Null is ignored.
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component, float delaySeconds = 0);

  // Objects created while a scope is open are awoken together when the outermost one closes.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Scene& scene) : scene_(scene) { ++scene_.constructionDepth_; }
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    Scene& scene_;
  };

  // First active object with this name / tag.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Components in creation order; inactive objects and disabled components only when asked.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The one component of type T (or the one that implements the interface T), found on first
  // use and cached while it lives.
  template <class T>
  T* Single();
  std::vector<GameObject*> rootObjects() const;
  std::size_t objectCount() const { return objects_.size(); }
  std::size_t componentCount() const { return liveComponents_; }

  // --- Systems ---
  template <class T, class... Args>
  T* AddSystem(Args&&... args);
  template <class T>
  T* GetSystem() const;
  const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }
  // Calls `f` on each system there is now. A system may make another on demand while it runs
  // (RenderSettings::Get and the like), which moves the list: hence indices, and the newcomer
  // joins from the next pass.
  template <class F>
  void ForEachSystem(F&& f) {
    const std::size_t count = systems_.size();
    for (std::size_t i = 0; i < count; ++i) f(*systems_[i]);
  }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  TemplateRegistry& templates() { return templates_; }
  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }

  // --- Frame phases, called by Loop in this order ---
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void ProcessDestroyed();

  // The scene whose frame runs now (or the one most recently made current); what static
  // `Instance()` accessors search.
  static Scene* Current() { return current_; }
  void MakeCurrent() { current_ = this; }

 private:
  friend class GameObject;
  friend class Component;

  void OnComponentAttached(Component* c);
  void Awaken(Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  void DeliverActivation(GameObject& o);    // object became active in hierarchy
  void DeliverDeactivation(GameObject& o);  // object stopped being active in hierarchy
  void FinishConstruction();
  void DestroyObjectNow(GameObject* o);
  void DestroyComponentNow(Component* c);
  void RetireComponent(Component* c);
  void CollectSubtree(GameObject* o, std::vector<GameObject*>& out);
  template <class F>
  void RunPhase(int phase, unsigned bit, F&& call);
  void Compact();
  void CompactPhases();

  static inline Scene* current_ = nullptr;

  Time time_;
  Random random_;
  TemplateRegistry templates_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  // Destroyed objects whose memory is yet to go; freed at most kFreedPerFrame a frame.
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  static constexpr std::size_t kFreedPerFrame = 128;
  void FreeSomeDead();
  std::vector<Component*> components_;  // creation order; null once removed
  // Per pass (FixedUpdate, Update, LateUpdate): the components that may still have work in it,
  // in creation order; null once removed or once the component showed it has none.
  std::vector<Component*> phases_[Component::kPhaseCount];
  bool phasesHaveGaps_ = false;
  std::size_t liveComponents_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<GameObject*> constructed_;
  int constructionDepth_ = 0;
  bool needsCompaction_ = false;

  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::unordered_map<const void*, Ref<Component>> singles_;

  // What FindObjectsOfType found per type. The full list is kept while no component has been
  // added or destroyed (`structureGeneration_`); the active part of it while, besides, none has
  // been enabled or disabled and no object activated (`generation_`), and it is filtered from
  // the full list rather than from the whole scene.
  struct TypeQuery {
    std::uint64_t generation = 0;
    std::vector<void*> found;
    std::vector<Component*> components;  // the same, as components
  };
  template <class T>
  const std::vector<void*>& Query(bool includeInactive) const;
  void Touch() { ++generation_; }
  void TouchStructure() {
    ++generation_;
    ++structureGeneration_;
  }
  std::uint64_t generation_ = 1;
  std::uint64_t structureGeneration_ = 1;
  mutable std::unordered_map<const void*, TypeQuery> queries_[2];
  // The components of each exact type, in creation order, null once removed: a query visits
  // only the lists whose type is one it wants instead of every component.
  std::vector<std::vector<Component*>> buckets_;
  // Per bucket, the passes its type has shown it has nothing to do in (Component::k*Phase bits):
  // once one member declines a pass, all of them, present and future, leave it.
  std::vector<unsigned> bucketDeclined_;
  std::unordered_map<std::type_index, std::size_t> bucketOf_;
  // Per queried type, per bucket: 1 when that bucket's type is one, 0 when not, -1 not known yet.
  mutable std::unordered_map<const void*, std::vector<signed char>> bucketMatches_;
  void AddToBucket(Component* c);
  void Decline(Component* c, int phase, unsigned bit);
};

// --- template members ---

template <class T>
const std::vector<void*>& Scene::Query(bool includeInactive) const {
  const void* key = detail::TypeKeyOf<T>();
  TypeQuery& all = queries_[1][key];
  if (all.generation != structureGeneration_) {
    all.found.clear();
    all.components.clear();
    std::vector<signed char>& matches = bucketMatches_[key];
    matches.resize(buckets_.size(), -1);
    int matched = 0;
    for (std::size_t b = 0; b < buckets_.size(); ++b) {
      if (matches[b] < 0) {
        // Every member has the same type: any live one tells.
        for (Component* c : buckets_[b]) {
          if (!c) continue;
          matches[b] = dynamic_cast<T*>(c) ? 1 : 0;
          break;
        }
      }
      if (matches[b] <= 0) continue;
      ++matched;
      for (Component* c : buckets_[b]) {
        if (c && !c->destroying_ && !c->owner_->isDestroying()) all.components.push_back(c);
      }
    }
    if (matched > 1) {
      std::sort(
          all.components.begin(), all.components.end(),
          [](const Component* a, const Component* b) { return a->sceneIndex_ < b->sceneIndex_; });
    }
    all.found.reserve(all.components.size());
    for (Component* c : all.components)
      all.found.push_back(const_cast<std::remove_const_t<T>*>(dynamic_cast<T*>(c)));
    all.generation = structureGeneration_;
  }
  if (includeInactive) return all.found;
  TypeQuery& active = queries_[0][key];
  if (active.generation == generation_) return active.found;
  active.found.clear();
  for (std::size_t i = 0; i < all.components.size(); ++i) {
    if (all.components[i]->isActiveAndEnabled()) active.found.push_back(all.found[i]);
  }
  active.generation = generation_;
  return active.found;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  const std::vector<void*>& found = Query<T>(includeInactive);
  return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  const std::vector<void*>& found = Query<T>(includeInactive);
  std::vector<T*> out;
  out.reserve(found.size());
  for (void* p : found) out.push_back(static_cast<T*>(p));
  return out;
}

template <class T>
T* Scene::Single() {
  // T may also be an interface that a component implements: then the casts cross over.
  constexpr bool kComponent = std::is_base_of_v<Component, T>;
  Ref<Component>& slot = singles_[detail::TypeKeyOf<T>()];
  if (Component* c = slot.get()) {
    if constexpr (kComponent)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
  T* found = FindObjectOfType<T>(true);
  if constexpr (kComponent)
    slot = Ref<Component>(found);
  else
    slot = Ref<Component>(dynamic_cast<Component*>(found));
  return found;
}

template <class T, class... Args>
T* Scene::AddSystem(Args&&... args) {
  static_assert(std::is_base_of_v<SceneSystem, T>, "AddSystem<T>: T must derive from SceneSystem");
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = system.get();
  systems_.push_back(std::move(system));
  return raw;
}

template <class T>
T* Scene::GetSystem() const {
  for (const auto& s : systems_) {
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  }
  return nullptr;
}

}  // namespace engine
