#pragma once
// The advertisement overlay's panels on the game's canvas, in front of every screen: the banner
// strip, the interstitial and the rewarded advertisement.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class AdOverlay;

// Call inside the scene's construction scope, after the other screens, so the advertisements
// lie in front of them.
AdOverlay* BuildAdScreens(engine::Scene& scene, engine::GameObject* canvasRoot);

}  // namespace game
