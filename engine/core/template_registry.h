#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

// A named factory that builds a fresh object tree and returns its root. The tree is awoken
// only after the factory returns, so a factory sets every field before any Awake runs.
struct Template {
  std::string name;
  std::function<GameObject*(Scene&)> build;
};

// Templates by name (arenas, bosses, food, effects are looked up this way).
class TemplateRegistry {
 public:
  // Replaces a template of the same name.
  void Add(Template t);
  void Add(std::string name, std::function<GameObject*(Scene&)> build) {
    Add(Template{std::move(name), std::move(build)});
  }
  // nullptr, reported once per name, when there is no such template.
  const Template* Find(std::string_view name) const;
  bool Has(std::string_view name) const;
  std::size_t size() const { return templates_.size(); }

 private:
  std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace engine
