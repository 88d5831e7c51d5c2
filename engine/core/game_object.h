#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/message_table.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;

namespace detail {
// One address per type: a cheap key for the look-up caches (a type_index hashes its name).
template <class T>
struct TypeKey {
  static inline const char id = 0;
};
template <class T>
const void* TypeKeyOf() {
  return &TypeKey<T>::id;
}
}  // namespace detail

// A node of the scene: name, tag, layer, activation, a parent and children, a transform and the
// components that give it behaviour. Created and destroyed only through its Scene, which owns it.
class GameObject final : public Object {
 public:
  static constexpr int kLayerCount = 32;

  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // [Limit: 0..31]
  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Sets the layer of this object and every descendant.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  // True when this object and all its ancestors are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True from the call of Scene::Destroy until the object goes away at the end of the frame.
  bool isDestroying() const { return destroying_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* root();
  // Reparents (nullptr: to the scene root). With `worldPositionStays` the world pose is kept,
  // otherwise the local pose is kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  bool IsChildOf(const GameObject* ancestor) const;
  // A descendant by name path, "Armature/Hips/Spine": each segment names a direct child.
  GameObject* FindChild(std::string_view path) const;
  // The first descendant (depth first) with this name.
  GameObject* FindDescendant(std::string_view name) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first. Inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the method registered under `name` on every component here that has one.
  // Returns whether any component handled it.
  bool SendMessage(std::string_view name, const MessageArg& arg = {});

 private:
  friend class Scene;
  friend class Component;

  Component* Attach(std::unique_ptr<Component> component);
  // Called whenever the component list or a component's destroying flag changes.
  void ForgetLookups() const { lookups_.clear(); }
  void UpdateActiveInHierarchy(bool parentActive);
  template <class T, class F>
  void VisitChildren(bool includeInactive, F&& f) const;

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool underConstruction_ = false;
  bool destroying_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // GetComponent<T> answers by type key (null answers too): dynamic_cast over the list was a
  // hot spot with hundreds of look-ups per frame.
  mutable std::vector<std::pair<const void*, void*>> lookups_;
  Transform transform_;
};

}  // namespace engine

// Component and the template members of GameObject come with this header.
#include "engine/core/component.h"
