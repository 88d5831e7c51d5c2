#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Component;

// The optional argument of a named call: nothing, an integer, a float or a text.
using MessageArg = std::variant<std::monostate, int, float, std::string>;

// Methods of one component class reachable by name, for animation events and SendMessage.
// A class publishes its table by overriding Component::messages():
//
//   const MessageTable* messages() const override {
//     static const MessageTable table = MessageTable::Of<Humanoid>({
//         {"HitTarget", &Humanoid::HitTarget}, {"RagdollPush", &Humanoid::RagdollPush}});
//     return &table;
//   }
class MessageTable {
 public:
  using Call = std::function<void(Component&, const MessageArg&)>;

  template <class T>
  struct Entry {
    Entry(std::string n, void (T::*m)()) : name(std::move(n)) {
      call = [m](Component& c, const MessageArg&) { (static_cast<T&>(c).*m)(); };
    }
    Entry(std::string n, void (T::*m)(const MessageArg&)) : name(std::move(n)) {
      call = [m](Component& c, const MessageArg& a) { (static_cast<T&>(c).*m)(a); };
    }
    std::string name;
    Call call;
  };

  template <class T>
  static MessageTable Of(std::initializer_list<Entry<T>> entries) {
    MessageTable table;
    for (const auto& e : entries) table.entries_.push_back({e.name, e.call});
    return table;
  }

  // A table that extends a base class's table (the derived entries win on equal names).
  MessageTable With(const MessageTable& base) const;

  // Calls the method named `name` on `target`; false when the table has no such name.
  bool Send(Component& target, std::string_view name, const MessageArg& arg) const;
  bool Has(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  struct Named {
    std::string name;
    Call call;
  };
  std::vector<Named> entries_;
};

}  // namespace engine
