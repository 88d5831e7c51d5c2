#include "game/presentation/flash_ui.h"

namespace game {

void FlashUI::Flash() {
  engine::GameObject* object = flash.get();
  if (!object) return;
  // Hidden first, so that a flash still fading starts over instead of being left as it is.
  object->SetActive(false);
  object->SetActive(true);
}

}  // namespace game
