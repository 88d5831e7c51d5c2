/*
 * Maintains the scene tree and the state that follows from it. Each node caches whether it is
 * active in the hierarchy; SetActive and SetParent refresh that value down the tree, and the scene
 * is told at each node where it changed. Attach takes ownership of a component and then announces
 * it to the scene. Callbacks may change the tree or the component list during these walks, which
 * shapes several of the loops.
 */
#include "engine/core/game_object.h"

#include <cassert>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < kLayerCount && "layers are 0..31");
  layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (GameObject* child : children_) child->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent to hold it back, so it counts as having an active one.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Descendants depend on this object only through this value, so if it stays the same the walk
  // can stop. Under an inactive parent, SetActive changes just activeSelf_.
  if (now == activeInHierarchy_) return;
  // Set before the callbacks, so that they already see the new state; parents are told before
  // their children.
  activeInHierarchy_ = now;
  scene_.Touch();
  if (now) {
    scene_.DeliverActivation(*this);
  } else {
    scene_.DeliverDeactivation(*this);
  }
  // Copy: a callback may reparent children.
  std::vector<GameObject*> kids = children_;
  for (GameObject* child : kids) {
    // A child that was moved away has been updated by its own SetParent. The member is read again
    // rather than now, because a callback may have switched this object back.
    if (child->parent_ == this) child->UpdateActiveInHierarchy(activeInHierarchy_);
  }
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  // The walk starts at the object itself, so an object counts as its own child; the cycle check in
  // SetParent relies on this to refuse self-parenting.
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  assert(!(parent && parent->IsChildOf(this)) && "SetParent would make a cycle");
  assert((!parent || &parent->scene_ == &scene_) && "parent lives in another scene");

  // The world pose has to be read before the links change, since afterwards it would follow from
  // the new parent.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();

  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);

  transform_.dirty_ = false;  // force the subtree to be marked
  transform_.MarkDirty();
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3(1);
    Vec3 s = worldScale;
    // World scale 6 under a parent scale of 2 gives a local 3. A parent axis of 0 gives 0 instead
    // of a division by zero.
    for (int i = 0; i < 3; ++i) s[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : 0;
    transform_.SetLocalScale(s);
  }
  // Comes last, so activation callbacks find the new links and pose in place.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node) {
    // Without a slash the whole rest is the last segment, and the path then becomes empty and ends
    // the loop. Only the first child with a matching name is followed, with no return to a later
    // sibling of the same name.
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const GameObject* c : node->children_) {
      if (c->name_ == part) {
        next = c;
        break;
      }
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // The node is still this object only when the path was empty, which counts as not found.
  return node == this ? nullptr : const_cast<GameObject*>(node);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (GameObject* c : children_) {
    if (c->name_ == name) return c;
    if (GameObject* d = c->FindDescendant(name)) return d;
  }
  return nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  assert(!destroying_ && "adding a component to an object that is being destroyed");
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  // Cached answers, misses included, must go before the scene is told, so that a look-up made from
  // there finds the new component.
  ForgetLookups();
  scene_.OnComponentAttached(raw);
  return raw;
}

bool GameObject::SendMessage(std::string_view name, const MessageArg& arg) {
  bool handled = false;
  // Index loop: a handler may add components.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    // The |= does not short-circuit, so later components get the message even after one has
    // handled it.
    if (const MessageTable* table = c->messages()) handled |= table->Send(*c, name, arg);
  }
  return handled;
}

}  // namespace engine
