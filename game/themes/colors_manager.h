#pragma once
// The scene's colours: the level's theme (fog, sky, clear colour, ambient light, ground,
// decorations, slingshot frame and rubber), the blend to the darker super-hit look and back, and
// the two sides' materials whose colours every stickman takes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/themes/color_container.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace game {

class GameData;

// The two sides' colours; the colour-blind-safe pair keeps friends and opponents apart by
// brightness and hue, never by red against green.
struct SideColors {
  engine::Vec4 friends;
  engine::Vec4 opponents;
};
inline constexpr SideColors kRegularSideColors{{0.22f, 0.52f, 1.0f, 1}, {0.95f, 0.28f, 0.22f, 1}};
inline constexpr SideColors kColorBlindSideColors{{0.0f, 0.45f, 0.70f, 1},
                                                  {0.96f, 0.70f, 0.05f, 1}};

class ColorsManager : public engine::Component {
 public:
  // The preference key of the colour-blind-safe side colours (1 on, absent or 0 off).
  static constexpr const char* ColorBlindSidesKey = "COLOR_BLIND_SIDES";

  bool IS_ENABLED = true;

  // --- The regular set of the current theme ---
  engine::Vec4 regularFogColor{0.5f}, regularSkyboxColor{0.5f};
  engine::Vec4 regularSkyboxColorTop{0.5f}, regularSkyboxColorMiddle{0.5f},
      regularSkyboxColorBottom{0.5f};
  engine::Vec4 regularAmbientColor{0.4f}, regularGroundColor{0.5f}, regularDecorationsColor{0.5f};
  engine::Vec4 regularGumColor{0.3f}, regularBalkColor{0.5f};

  // --- The super-hit set: sky bands, rubber and frame are the scene's, the rest the theme's ---
  engine::Vec4 superhitFogColor{0.2f}, superhitSkyboxColor{0.2f};
  engine::Vec4 superhitSkyboxColorTop{0.10f, 0.04f, 0.22f, 1};
  engine::Vec4 superhitSkyboxColorMiddle{0.36f, 0.10f, 0.36f, 1};
  engine::Vec4 superhitSkyboxColorBottom{0.62f, 0.22f, 0.30f, 1};
  engine::Vec4 superhitAmbientColor{0.3f}, superHitGroundColor{0.3f};
  engine::Vec4 superHitGumColor{0.16f, 0.08f, 0.10f, 1};
  engine::Vec4 superHitBalkColor{0.30f, 0.14f, 0.22f, 1};
  engine::Vec4 superHitDecorationsColor{0.3f};

  // --- Scene parts ---
  std::shared_ptr<engine::Material> skyBoxMat;  // the scene's sky; made when missing
  std::shared_ptr<engine::Material> groundMaterial;
  std::shared_ptr<engine::Material> decorationsMaterial;
  std::shared_ptr<engine::Material> balkMaterial;
  std::shared_ptr<engine::Material> gumMaterial;
  engine::Ref<engine::Camera> backgroundCamera;
  std::shared_ptr<engine::Material> FriendsMaterial;
  std::shared_ptr<engine::Material> OpponentMaterial;

  float switchColorsTimer = 0.5f;  // [Units: s]
  float superHitColorFade = 1;     // [Limit: 0..1]
  std::string skyBoxColorTopProperty = "_ColorTop";
  std::string skyBoxColorMidProperty = "_ColorMid";
  std::string skyBoxColorBotProperty = "_ColorBot";
  std::string skyBoxColorMiddleProperty = "_Middle";
  std::vector<ColorContainer> colorContainers;
  bool colorIsRegular = true;

  // The theme in use; nullptr when there are none.
  ColorContainer* CurrentColorContainer();
  // Which entry of colorContainers the current level (or the cheat) picks; -1 for none.
  int CurrentColorContainerIndex() const;
  void UpdateColors();
  void ResetColors();
  void SwitchColorToSuperHit();
  void SwitchColorToRegular();
  void SwitchColorsToRegularDelayed();

  // The side colours, regular or colour-blind-safe, as the player's preference says.
  void ApplySideColors();
  bool ColorBlindSides() const;
  // Stores the preference and recolours the sides' materials.
  void SetColorBlindSides(bool on);
  engine::Vec4 FriendsColor() const;
  engine::Vec4 OpponentColor() const;

  // The scene as it is now, for the blend's start and for tests. Order: fog, clear colour, top,
  // middle, bottom band, ambient, ground, decorations, frame, rubber.
  struct Look {
    engine::Vec4 values[10];
  };
  Look CurrentLook() const;
  Look RegularLook() const;
  Look SuperHitLook() const;

  bool IsBlending() const { return blendRoutine_.IsRunning(); }

 protected:
  void Awake() override;

 private:
  void ApplyLook(const Look& look);
  engine::Routine BlendRoutine(Look target, bool isSuperHit);
  engine::RoutineHandle blendRoutine_;
};

}  // namespace game
