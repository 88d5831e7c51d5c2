/*
 * Runs a coin through two stages in Update: it spins while a timer counts up, then rises, spins
 * faster and shrinks until its object is destroyed. startDisappearing divides the stages, and
 * setting it from outside starts the second one early. Awake records the colour and scale that the
 * vanishing blends from.
 */
#include "game/props/in_game_coin.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"

namespace game {

void InGameCoin::Awake() {
  if (fadeColor) {
    const engine::MeshRenderer* mesh = coinMesh.get();
    if (mesh && mesh->material) startColor = mesh->material->color();
  }
  if (engine::GameObject* coin = coinTransform.get()) startScale = coin->transform().localScale();
}

void InGameCoin::Update() {
  // Keeps the main coin from reporting its end twice should Update run again before the object is
  // gone.
  if (ended_) return;
  const float dt = time().deltaTime;
  if (engine::GameObject* coin = coinTransform.get()) {
    engine::Transform& t = coin->transform();
    t.SetEulerAngles(t.eulerAngles() + rotationDirection * rotationSpeed * dt);
  }
  if (!startDisappearing) {
    timerToDisappear += dt;
    if (timerToDisappear >= timerToDisappearStart) startDisappearing = true;
    return;
  }
  if (engine::Rigidbody* body = coinRb.get()) {
    body->SetUseGravity(false);
    // Left with its fall, a coin would sink while it is meant to rise away.
    body->SetVelocity(engine::Vec3(0));
  }
  rotationSpeed += rotationSpeedIncrementor;
  moveUpSpeed += moveUpSpeedIncrement;
  transform().SetPosition(transform().position() + engine::vec3::up * moveUpSpeed * dt);
  animStartTimer += dt;
  if (animStartTimer < isTouchedAnimTimer) {
    // At 0.25 s of a 1 s vanishing, the coin has three quarters of its size left. A zero duration
    // skips this branch, so nothing is divided by zero.
    const float f = animStartTimer / isTouchedAnimTimer;
    engine::MeshRenderer* mesh = coinMesh.get();
    if (fadeColor && mesh && mesh->material)
      mesh->material->SetColor(glm::mix(startColor, targetFadeColor, f));
    if (engine::GameObject* coin = coinTransform.get())
      coin->transform().SetLocalScale(engine::Lerp(startScale, engine::Vec3(0), f));
    return;
  }
  ended_ = true;
  if (isMain && onMainCoinEnded) onMainCoinEnded();
  scene().Destroy(&gameObject());
}

}  // namespace game
