#pragma once
// The effects of a boss fight: the swing's trail, the stomp's shock ring, and the 3D words and
// fireworks a won boss level leaves over the spot where the food came back.

namespace engine {
class TemplateRegistry;
}  // namespace engine

namespace game {

inline constexpr const char* kBossSwingTrailTemplate = "Boss Swing Trail";
inline constexpr const char* kBossStompRingTemplate = "Boss Stomp Ring";
inline constexpr const char* kBossFinalTextTemplate = "Boss Final Text";
inline constexpr const char* kBossFireworksTemplate = "Boss Fireworks";

void RegisterBossEffectTemplates(engine::TemplateRegistry& registry);

}  // namespace game
