#pragma once
#include <cassert>
#include <memory>

namespace engine {

namespace detail {
// Shared between an object and every link to it; cleared when the object really goes away.
struct LifeToken {
  bool alive = true;
};
}  // namespace detail

// Base of everything a weak link can point to (game objects and components).
class Object {
 public:
  Object() : life_(std::make_shared<detail::LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  const std::shared_ptr<detail::LifeToken>& lifeToken() const { return life_; }

 protected:
  // Called when the scene removes the object, before memory is released: links read empty from
  // here.
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<detail::LifeToken> life_;
};

// A weak link to a game object or component. Reads as empty once the target is destroyed, so
// every use can test it: `if (auto* t = target.get())`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : token_(target ? target->lifeToken() : nullptr), ptr_(target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "Ref is empty: test the link before using it");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    token_.reset();
    ptr_ = nullptr;
  }

  // Two links are equal when they name the same live target (two empty links are equal).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::shared_ptr<detail::LifeToken> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
