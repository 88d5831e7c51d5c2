/*
 * Forwards a base's fireworks and text calls to its linked objects, skipping whichever link is
 * empty.
 */
#include "game/core/home_base.h"

#include "game/core/home_base_text.h"

namespace game {

void HomeBase::StartFireWorks() {
  if (engine::GameObject* fx = fireWorks.get()) fx->SetActive(true);
}

void HomeBase::UpdateText(const std::string& value) {
  if (HomeBaseText* t = text.get()) t->UpdateText(value);
}

}  // namespace game
