/*
 * Finds components by type with dynamic_cast, so T may be a base class as well as the exact type.
 * GetComponent caches one answer per type in lookups_, while the plural forms scan the list each
 * time. The child searches share VisitChildren, and the parent searches follow parent_ upwards.
 * Scans leave out components that are being destroyed.
 */
#pragma once
// Template members of GameObject; included at the end of component.h, once both classes exist.
#include <type_traits>
#include <utility>

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move empties the pointer; Attach would return it only as a Component.
  T* raw = component.get();
  Attach(std::move(component));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  const void* key = detail::TypeKeyOf<T>();
  for (const auto& [k, found] : lookups_) {
    // The stored pointer was made from a T* under this same key, so the cast back is exact.
    if (k == key) return static_cast<T*>(found);
  }
  T* result = nullptr;
  for (const auto& c : components_) {
    if (c->destroying_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      result = t;
      break;
    }
  }
  // Misses are stored too, so a cache not cleared after a change could hide a new component or
  // return one that is being destroyed.
  lookups_.emplace_back(key, const_cast<std::remove_const_t<T>*>(result));
  return result;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroying_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T, class F>
void GameObject::VisitChildren(bool includeInactive, F&& f) const {
  // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
  // skipped.
  if (!includeInactive && !activeInHierarchy_) return;
  // Returning false only stops the descent below this object; its siblings are still visited.
  if (!f(*this)) return;
  for (const GameObject* child : children_) {
    child->VisitChildren<T>(includeInactive, f);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitChildren<T>(includeInactive, [&](const GameObject& o) {
    // Other branches are visited even after a match, so this test keeps the first result from
    // being replaced.
    if (!found) found = o.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitChildren<T>(includeInactive, [&](const GameObject& o) {
    for (T* t : o.GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* o = this; o; o = o->parent_) {
    // Goes on instead of stopping, because an inactive object can have active ancestors.
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace engine
