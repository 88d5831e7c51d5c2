#pragma once
// The swirl under a hurricane: a pale funnel with streaks that turn with the stickman, and dust
// thrown up in a spiral.

namespace engine {
class TemplateRegistry;
}  // namespace engine

namespace game {

// Registers the swirl under the name the stickman asks for.
void RegisterHurricaneTemplates(engine::TemplateRegistry& registry);

}  // namespace game
