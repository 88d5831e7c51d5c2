#pragma once
// The emoji that float over the stickmen when a level ends, drawn from simple shapes: a flat
// yellow face with eyes, mouths, hearts and tears made of small spheres and capsules.
#include <string>
#include <vector>

namespace engine {
class TemplateRegistry;
}

namespace game {

struct EmojiTemplateNames {
  std::vector<std::string> happy;
  std::vector<std::string> sad;
};

EmojiTemplateNames RegisterEmojiTemplates(engine::TemplateRegistry& registry);

}  // namespace game
