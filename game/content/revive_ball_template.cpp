/*
 * Builds two objects in code: a physics ball that can be shot, and the one-shot burst of sparks it
 * refers to as its resurrect explosion. Registration hands both builders to the template registry
 * under their names. The ball's builder looks the wave up through the scene's templates and takes
 * the friends' material from the data hub, so both should be in place before a ball is built.
 */
#include "game/content/revive_ball_template.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/template_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "game/core/game_data.h"
#include "game/core/layers.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/resurrection_ball.h"
#include "game/themes/colors_manager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec4;

constexpr float kBallRadius = 0.4f;  // [Units: m]
const Vec4 kBallColor{0.55f, 1.0f, 0.62f, 1};

GameObject* BuildWave(engine::Scene& scene) {
  GameObject* root = scene.CreateObject(kResurrectionWaveTemplate);
  // A flat ring of sparks running out to about the wave's reach, and a few rising ones.
  auto* ring = root->AddComponent<engine::ParticleSystem>();
  // With no looping and an emission rate of 0, the single burst at time 0 supplies the sparks;
  // they leave together and so read as a ring, not a stream.
  ring->looping = false;
  ring->duration = 1.2f;
  ring->emissionRate = 0;
  ring->bursts = {{0.0f, 160}};
  // Lifetime times speed sets the reach: at constant speed a spark travels between 0.9 * 9 = 8.1
  // and 1.1 * 10 = 11, so change these two ranges together.
  ring->startLifetime = {0.9f, 1.1f};
  ring->startSpeed = {9, 10};
  ring->startSize = {0.25f, 0.4f};
  ring->startColor = {0.6f, 1.0f, 0.7f, 1};
  ring->endColor = {0.9f, 1.0f, 0.6f, 0};
  ring->shape = engine::ParticleSystem::Shape::Cone;
  ring->shapeAngle = 88;
  ring->shapeRadius = 0.3f;
  ring->blend = engine::ParticleSystem::Blend::Additive;
  GameObject* rise = scene.CreateObject("Rise", root);
  auto* up = rise->AddComponent<engine::ParticleSystem>();
  up->looping = false;
  up->duration = 1;
  up->emissionRate = 0;
  up->bursts = {{0.0f, 60}};
  up->startLifetime = {0.8f, 1.4f};
  up->startSpeed = {3, 6};
  up->startSize = {0.15f, 0.3f};
  up->startColor = {1.0f, 1.0f, 0.7f, 1};
  up->endColor = {0.5f, 1.0f, 0.6f, 0};
  up->shape = engine::ParticleSystem::Shape::Cone;
  up->shapeAngle = 20;
  up->shapeRadius = 1.5f;
  up->blend = engine::ParticleSystem::Blend::Additive;
  return root;
}

GameObject* BuildBall(engine::Scene& scene) {
  GameObject* root = scene.CreateObject(kReviveBallTemplate);
  root->SetTag(GameData::ReviveBallTag);
  root->SetLayer(Layers::StickmanRagdoll);
  auto material = std::make_shared<engine::Material>("ReviveBall", engine::ShaderKind::Lit);
  material->SetColor(kBallColor);
  material->SetFloat("_Outline", 0.03f);
  auto* r = root->AddComponent<engine::MeshRenderer>(engine::meshes::Sphere(kBallRadius, 20, 14),
                                                     material);
  r->castShadows = true;
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(5);
  body->SetDrag(0.05f);
  auto* collider = root->AddComponent<engine::SphereCollider>();
  // Same radius as the drawn sphere, so that contacts happen where the surface is seen.
  collider->radius = kBallRadius;
  root->AddComponent<ShootableObject>();
  auto* ball = root->AddComponent<ResurrectionBall>();
  // Looked up on each build; if the wave is not registered, the field keeps its default.
  if (scene.templates().Has(kResurrectionWaveTemplate))
    ball->resurrectExplosion = scene.templates().Find(kResurrectionWaveTemplate);
  // The revived take the friends' colour of the scene's side materials.
  const game::GameData* data = game::GameData::Instance();
  // Either the data hub or its colours manager may be absent; the ball is still built, with its
  // friend material left as it was.
  if (const ColorsManager* colors = data ? data->ColorsManager.get() : nullptr)
    ball->friendMaterial = colors->FriendsMaterial;
  return root;
}

}  // namespace

void RegisterReviveBallTemplates(engine::TemplateRegistry& registry) {
  // The wave goes in first, so its name is known whenever the ball's builder runs.
  registry.Add(kResurrectionWaveTemplate, BuildWave);
  registry.Add(kReviveBallTemplate, BuildBall);
}

}  // namespace game
