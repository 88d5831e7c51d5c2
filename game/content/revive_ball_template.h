#pragma once
// The revive ball the player's slingshot is loaded with on some levels, and its wave.

namespace engine {
class TemplateRegistry;
}

namespace game {

inline constexpr const char* kReviveBallTemplate = "ReviveBall";
inline constexpr const char* kResurrectionWaveTemplate = "ResurrectionWave";

void RegisterReviveBallTemplates(engine::TemplateRegistry& registry);

}  // namespace game
