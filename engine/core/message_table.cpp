/*
 * Looks methods up by name with a linear scan in which the first match wins.
 */
#include "engine/core/message_table.h"

namespace engine {

MessageTable MessageTable::With(const MessageTable& base) const {
  // Own entries go in first, so a base entry is added just for a name still absent: {A, B} with
  // base {B, C} gives A, B, C.
  MessageTable out = *this;
  for (const auto& e : base.entries_) {
    if (!out.Has(e.name)) out.entries_.push_back(e);
  }
  return out;
}

bool MessageTable::Send(Component& target, std::string_view name, const MessageArg& arg) const {
  for (const auto& e : entries_) {
    if (e.name == name) {
      e.call(target, arg);
      return true;
    }
  }
  return false;
}

bool MessageTable::Has(std::string_view name) const {
  for (const auto& e : entries_) {
    if (e.name == name) return true;
  }
  return false;
}

std::vector<std::string> MessageTable::names() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace engine
