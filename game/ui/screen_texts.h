#pragma once
// Texts the screens write into several labels at once.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace game {

// The outcome as the end screens' title says it: the base's 3D text (broken over lines to fit
// the base) on one line.
inline std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\n') out += c;
  }
  return out;
}

inline void WriteAll(const std::vector<engine::Ref<engine::Text>>& texts, const std::string& s) {
  for (const auto& t : texts) {
    if (engine::Text* text = t.get()) text->text = s;
  }
}

}  // namespace game
