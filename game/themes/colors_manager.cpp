/*
 * Copies the current theme into the regular and super-hit fields, and from there moves the scene
 * between the two looks. A Look is a flat array of ten colours, which lets one routine blend
 * everything: it reads the scene, mixes towards the target and writes back on fixed steps. The
 * colorIsRegular flag decides which switch is accepted. The side colours run apart from this,
 * driven by the stored preference and held in two materials.
 */
#include "game/themes/colors_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/core/game_data.h"
#include "game/services/velmor_imp.h"

namespace game {

namespace {

engine::Vec4 ColorOf(const std::shared_ptr<engine::Material>& m, const engine::Vec4& fallback) {
  return m ? m->color() : fallback;
}

engine::Vec4 Mix(const engine::Vec4& a, const engine::Vec4& b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

void SetColorOf(const std::shared_ptr<engine::Material>& m, const engine::Vec4& c) {
  if (m) m->SetColor(c);
}

}  // namespace

// The materials come first: ApplySideColors skips null ones, and ResetColors hands the sky
// material to the render settings. Materials already assigned are kept and recoloured.
void ColorsManager::Awake() {
  if (!skyBoxMat) skyBoxMat = std::make_shared<engine::Material>("Sky", engine::ShaderKind::Sky);
  if (!FriendsMaterial) FriendsMaterial = std::make_shared<engine::Material>("Friends");
  if (!OpponentMaterial) OpponentMaterial = std::make_shared<engine::Material>("Opponents");
  ApplySideColors();
  ResetColors();
}

// --- The theme ---

int ColorsManager::CurrentColorContainerIndex() const {
  const int n = static_cast<int>(colorContainers.size());
  if (n == 0) return -1;
  const game::GameData* data = game::GameData::Instance();
  if (data && data->CheatLevelColorTypeEnable) {
    // LevelColorType counts from 1, the list from 0. A value out of range falls through to the
    // level's own theme.
    const int i = data->LevelColorType - 1;
    if (i >= 0 && i < n) return i;
    engine::LogOnce(engine::LogLevel::Warning, "theme-cheat-range",
                    "the debug theme " + std::to_string(data->LevelColorType) +
                        " is not between 1 and " + std::to_string(n) +
                        "; the level's own theme is shown");
  }
  const int level = data ? data->Level() : 1;
  // Themes repeat over the levels: with 4 themes, level 6 gives 5 % 4 = 1. The second modulo is
  // for levels below 1, as C++ keeps the sign: level 0 gives -1, then (-1 + 4) % 4 = 3.
  return (((level - 1) % n) + n) % n;
}

ColorContainer* ColorsManager::CurrentColorContainer() {
  const int i = CurrentColorContainerIndex();
  return i < 0 ? nullptr : &colorContainers[static_cast<std::size_t>(i)];
}

// Loads the theme into the fields and the sky material only; fog, camera and the other materials
// change in ApplyLook. The super-hit sky bands, frame and rubber are not touched, as themes do not
// carry them.
void ColorsManager::UpdateColors() {
  ColorContainer* c = CurrentColorContainer();
  if (!c) return;
  regularFogColor = c->regularFogColor;
  regularSkyboxColor = c->regularSkyboxColor;
  if (!skyBoxMat) skyBoxMat = std::make_shared<engine::Material>("Sky", engine::ShaderKind::Sky);
  const auto themeSky = c->SkyBoxMat();
  // The values are copied into the scene's own sky material instead of sharing the theme's,
  // because blends write to skyBoxMat and would otherwise spoil the theme's colours. The property
  // names must match those ColorContainer::SkyBoxMat sets.
  for (const std::string* p :
       {&skyBoxColorTopProperty, &skyBoxColorMidProperty, &skyBoxColorBotProperty}) {
    skyBoxMat->SetColor(*p, themeSky->GetColor(*p));
  }
  skyBoxMat->SetFloat(skyBoxColorMiddleProperty, themeSky->GetFloat(skyBoxColorMiddleProperty));
  regularBalkColor = c->slingshotBalkColor;
  regularGumColor = c->slingshotGumColor;
  regularSkyboxColorTop = skyBoxMat->GetColor(skyBoxColorTopProperty);
  regularSkyboxColorMiddle = skyBoxMat->GetColor(skyBoxColorMidProperty);
  regularSkyboxColorBottom = skyBoxMat->GetColor(skyBoxColorBotProperty);
  regularAmbientColor = c->regularAmbientColor;
  regularGroundColor = c->regularGroundColor;
  regularDecorationsColor = c->regularDecorationsColor;
  superhitFogColor = c->superhitFogColor;
  superhitSkyboxColor = c->superhitSkyboxColor;
  superhitAmbientColor = c->superhitAmbientColor;
  superHitGroundColor = c->superHitGroundColor;
  superHitDecorationsColor = c->superHitDecorationsColor;
}

void ColorsManager::ResetColors() {
  // Without themes the scene keeps the look it was built with.
  if (!CurrentColorContainer()) return;
  // RegularLook reads the fields UpdateColors fills, so this has to come before ApplyLook.
  UpdateColors();
  engine::RenderSettings::Of(scene()).skybox = skyBoxMat;
  ApplyLook(RegularLook());
}

// --- Looks ---

ColorsManager::Look ColorsManager::RegularLook() const {
  // The order here is the index order used by CurrentLook and ApplyLook. A new entry must take the
  // same place in all four functions, and the array size and the loop bound in BlendRoutine must
  // grow with it.
  return {{regularFogColor, regularSkyboxColor, regularSkyboxColorTop, regularSkyboxColorMiddle,
           regularSkyboxColorBottom, regularAmbientColor, regularGroundColor,
           regularDecorationsColor, regularBalkColor, regularGumColor}};
}

ColorsManager::Look ColorsManager::SuperHitLook() const {
  return {{superhitFogColor, superhitSkyboxColor, superhitSkyboxColorTop, superhitSkyboxColorMiddle,
           superhitSkyboxColorBottom, superhitAmbientColor, superHitGroundColor,
           superHitDecorationsColor, superHitBalkColor, superHitGumColor}};
}

// Reads the live scene, which in the middle of a blend lies between the two looks. A missing part
// reports its regular colour, so mixing still has a value, and ApplyLook skips that part when
// writing.
ColorsManager::Look ColorsManager::CurrentLook() const {
  const engine::RenderSettings& rs = engine::RenderSettings::Of(scene());
  const engine::Camera* cam = backgroundCamera.get();
  const auto band = [&](const std::string& p, const engine::Vec4& fallback) {
    return skyBoxMat ? skyBoxMat->GetColor(p, fallback) : fallback;
  };
  return {{rs.fogColor, cam ? cam->backgroundColor : regularSkyboxColor,
           band(skyBoxColorTopProperty, regularSkyboxColorTop),
           band(skyBoxColorMidProperty, regularSkyboxColorMiddle),
           band(skyBoxColorBotProperty, regularSkyboxColorBottom), rs.ambientLight,
           ColorOf(groundMaterial, regularGroundColor),
           ColorOf(decorationsMaterial, regularDecorationsColor),
           ColorOf(balkMaterial, regularBalkColor), ColorOf(gumMaterial, regularGumColor)}};
}

void ColorsManager::ApplyLook(const Look& look) {
  engine::RenderSettings& rs = engine::RenderSettings::Of(scene());
  rs.fogColor = look.values[0];
  if (engine::Camera* cam = backgroundCamera.get()) cam->backgroundColor = look.values[1];
  if (skyBoxMat) {
    skyBoxMat->SetColor(skyBoxColorTopProperty, look.values[2]);
    skyBoxMat->SetColor(skyBoxColorMidProperty, look.values[3]);
    skyBoxMat->SetColor(skyBoxColorBotProperty, look.values[4]);
  }
  rs.ambientLight = look.values[5];
  SetColorOf(groundMaterial, look.values[6]);
  SetColorOf(decorationsMaterial, look.values[7]);
  SetColorOf(balkMaterial, look.values[8]);
  SetColorOf(gumMaterial, look.values[9]);
}

// --- The super-hit blend ---

void ColorsManager::SwitchColorToSuperHit() {
  // The flag flips when a blend starts, not when it ends. Repeated calls during the blend are
  // therefore ignored, while a switch the other way is accepted at once.
  if (!IS_ENABLED || !colorIsRegular) return;
  colorIsRegular = false;
  blendRoutine_.Stop();
  RestartRoutine(blendRoutine_, BlendRoutine(SuperHitLook(), true));
}

void ColorsManager::SwitchColorToRegular() {
  if (!IS_ENABLED || colorIsRegular) return;
  // Drops a delayed return that is still waiting; left alone, it could cut short a later
  // super-hit.
  CancelInvoke();
  colorIsRegular = true;
  blendRoutine_.Stop();
  RestartRoutine(blendRoutine_, BlendRoutine(RegularLook(), false));
}

void ColorsManager::SwitchColorsToRegularDelayed() {
  // The flag is checked when the call comes due, so nothing happens if the colours have gone back
  // by then.
  Invoke("SwitchColorToRegular", 1, [this] { SwitchColorToRegular(); });
}

engine::Routine ColorsManager::BlendRoutine(Look target, bool isSuperHit) {
  // k is how far the blend goes: 1 reaches the target, 0.8 stops four fifths of the way. Only the
  // super-hit direction is weakened; the return always goes the whole way.
  float k = 1;
  if (isSuperHit) {
    const game::GameData* data = game::GameData::Instance();
    k = data && data->CheatSuperHitColorsFadeEnable ? data->SuperHitColorsFade : superHitColorFade;
    k = std::clamp(k, 0.0f, 1.0f);
  }
  // Starting from what the scene shows lets a blend be turned round halfway without a jump.
  const Look start = CurrentLook();
  const auto mix = [&](float f) {
    Look out;
    for (int i = 0; i < 10; ++i) out.values[i] = Mix(start.values[i], target.values[i], f);
    return out;
  };
  float t = 0;
  // The floor keeps a zero switchColorsTimer from dividing by zero; the blend then takes a single
  // step.
  const float length = std::max(switchColorsTimer, 1e-4f);
  do {
    t += time().fixedDeltaTime;
    // With length 0.5, k 0.8 and t 0.25 the mix is 0.25 / 0.5 * 0.8 = 0.4.
    ApplyLook(mix(std::clamp(t / length * k, 0.0f, 1.0f)));
    co_await engine::NextFixedStep{};
  } while (t < length);
  // The last step can pass the end: t = 0.52 in the example above gives 0.832. This line settles
  // it at exactly 0.8, or at the target itself on the way back.
  ApplyLook(isSuperHit ? mix(k) : target);
}

// --- Side colours ---

bool ColorsManager::ColorBlindSides() const {
  const game::GameData* data = game::GameData::Instance();
  return data && data->velmor && data->velmor->GetPrefIntData(ColorBlindSidesKey) == 1;
}

void ColorsManager::SetColorBlindSides(bool on) {
  const game::GameData* data = game::GameData::Instance();
  // Stored before recolouring, since ApplySideColors reads the preference back instead of taking
  // `on`.
  if (data && data->velmor) data->velmor->SavePrefData(ColorBlindSidesKey, on ? 1 : 0);
  ApplySideColors();
}

void ColorsManager::ApplySideColors() {
  const SideColors& c = ColorBlindSides() ? kColorBlindSideColors : kRegularSideColors;
  // The material objects stay the same and only their colour changes, so holders of the pointers
  // see it, while colours returned earlier by FriendsColor or OpponentColor are copies and do not.
  SetColorOf(FriendsMaterial, c.friends);
  SetColorOf(OpponentMaterial, c.opponents);
}

engine::Vec4 ColorsManager::FriendsColor() const {
  return ColorOf(FriendsMaterial, kRegularSideColors.friends);
}

engine::Vec4 ColorsManager::OpponentColor() const {
  return ColorOf(OpponentMaterial, kRegularSideColors.opponents);
}

}  // namespace game
