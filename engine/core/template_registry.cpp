/*
 * Keeps object factories in an ordered map under their names; adding overwrites, and lookup hands
 * out a pointer to the stored entry or null.
 */
#include "engine/core/template_registry.h"

#include "engine/core/log.h"

namespace engine {

void TemplateRegistry::Add(Template t) {
  // Copied, not moved, since the stored value keeps its own name.
  std::string key = t.name;
  templates_.insert_or_assign(std::move(key), std::move(t));
}

const Template* TemplateRegistry::Find(std::string_view name) const {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    std::string n(name);
    LogOnce(LogLevel::Warning, "template:" + n, "no template named \"" + n + "\"");
    return nullptr;
  }
  return &it->second;
}

bool TemplateRegistry::Has(std::string_view name) const {
  return templates_.find(name) != templates_.end();
}

}  // namespace engine
