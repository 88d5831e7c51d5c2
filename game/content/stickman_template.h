#pragma once
// The stickman templates: friend and opponent, each also as doctor, archer and super-speed
// variant. Built from the skeleton and controller in assets/animation.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
class TemplateRegistry;
}  // namespace engine

namespace game {

// What tells one stickman template from another.
struct StickmanVariant {
  std::string name;
  bool isFriend = true;
  bool isDoctor = false;
  bool isArcher = false;
  bool isSuperSpeed = false;
};

// Template names of the plain friend and opponent.
inline constexpr const char* kFriendStickmanTemplate = "Stickman Friend";
inline constexpr const char* kOpponentStickmanTemplate = "Stickman Opponent";

// Registers the friend and opponent templates and their variants; returns their names, the plain
// friend and opponent first. Without a readable skeleton or controller in `animationFolder`
// nothing is registered (reported once, naming the folder) and the list is empty.
std::vector<std::string> RegisterStickmanTemplates(engine::TemplateRegistry& registry,
                                                   const std::filesystem::path& animationFolder);

}  // namespace game
