#include "game/content/arena_visuals.h"

#include <array>
#include <memory>

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "game/content/template_parts.h"
#include "game/core/game_data.h"
#include "game/themes/colors_manager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Vec3;
using engine::Vec4;

// One palette per arena theme: floor, floor edge, walls, foliage.
struct Palette {
  Vec4 floor, edge, wall, leaves;
};
constexpr std::array<Palette, 5> kPalettes{{
    {{0.55f, 0.78f, 0.42f, 1},
     {0.42f, 0.33f, 0.24f, 1},
     {0.72f, 0.74f, 0.82f, 1},
     {0.30f, 0.62f, 0.30f, 1}},
    {{0.88f, 0.80f, 0.62f, 1},
     {0.66f, 0.52f, 0.38f, 1},
     {0.84f, 0.62f, 0.46f, 1},
     {0.42f, 0.66f, 0.34f, 1}},
    {{0.62f, 0.74f, 0.86f, 1},
     {0.36f, 0.42f, 0.56f, 1},
     {0.90f, 0.92f, 0.96f, 1},
     {0.38f, 0.60f, 0.56f, 1}},
    {{0.82f, 0.66f, 0.74f, 1},
     {0.52f, 0.36f, 0.46f, 1},
     {0.70f, 0.64f, 0.86f, 1},
     {0.52f, 0.70f, 0.36f, 1}},
    {{0.70f, 0.70f, 0.66f, 1},
     {0.44f, 0.42f, 0.40f, 1},
     {0.86f, 0.70f, 0.40f, 1},
     {0.36f, 0.56f, 0.28f, 1}},
}};

constexpr float kOutline = 0.03f;
// [Units: m] About a stickman's shadow across: finer tiles cost triangles and tests, coarser ones
// shadow lookups on the pixels round each shadow.
constexpr float kFloorTile = 2.0f;

std::shared_ptr<Material> Lit(const char* name, const Vec4& color, float outline = 0) {
  auto m = std::make_shared<Material>(name, engine::ShaderKind::Lit);
  m->SetColor(color);
  if (outline > 0) m->SetFloat("_Outline", outline);
  return m;
}

void Show(GameObject& o, engine::MeshPtr mesh, std::shared_ptr<Material> material, bool shadows) {
  auto* r = o.AddComponent<engine::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(material);
  r->castShadows = shadows;
}

// The arena's slabs come in a few sizes and are built again on every reload: each once.
engine::MeshPtr SharedBox(const Vec3& size) {
  return template_parts::SharedMesh(template_parts::MeshKey("ArenaBox", size.x, size.y, size.z),
                                    [&] { return engine::meshes::Box(size); });
}

// The shadow map is redrawn whenever anything moves, and its texels are coarser than the
// difference: a caster with far fewer triangles throws the same shadow.
engine::MeshPtr Casting(engine::MeshPtr drawn, engine::MeshPtr caster) {
  drawn->shadowCaster = std::move(caster);
  return drawn;
}

engine::MeshPtr Boulder() {
  return template_parts::SharedMesh("Boulder", [] {
    return Casting(engine::meshes::Sphere(0.6f, 14, 10), engine::meshes::Sphere(0.6f, 10, 6));
  });
}

GameObject* Part(engine::Scene& scene, GameObject& parent, const char* name, const Vec3& at) {
  GameObject* o = scene.CreateObject(name, &parent);
  o->transform().SetLocalPosition(at);
  return o;
}

// The level theme's shared materials when the scene has them, else the arena's own palette.
struct ThemeMaterials {
  std::shared_ptr<Material> ground, decorations;
};

ThemeMaterials SceneThemeMaterials() {
  const game::GameData* data = game::GameData::Instance();
  const ColorsManager* colors = data ? data->ColorsManager.get() : nullptr;
  if (!colors) return {};
  return {colors->groundMaterial, colors->decorationsMaterial};
}

void Decorate(engine::Scene& scene, GameObject& spot, const Palette& p,
              const std::shared_ptr<Material>& themed) {
  const auto leaves = [&](const char* name) {
    return themed ? themed : Lit(name, p.leaves, kOutline);
  };
  const std::string& kind = spot.name();
  if (kind == "tree") {
    Show(*Part(scene, spot, "Trunk", {0, 0.9f, 0}),
         template_parts::SharedMesh("Trunk",
                                    [] { return engine::meshes::Cylinder(0.18f, 1.8f, 12); }),
         Lit("Bark", p.edge, kOutline), true);
    Show(*Part(scene, spot, "Crown", {0, 2.4f, 0}),
         template_parts::SharedMesh("Crown",
                                    [] {
                                      return Casting(engine::meshes::Sphere(1.0f, 18, 12),
                                                     engine::meshes::Sphere(1.0f, 12, 8));
                                    }),
         leaves("Leaves"), true);
  } else if (kind == "rock") {
    GameObject* rock = Part(scene, spot, "Stone", {0, 0.35f, 0});
    rock->transform().SetLocalScale({1.2f, 0.7f, 1.0f});
    Show(*rock, Boulder(), Lit("Stone", p.wall * 0.85f, kOutline), true);
  } else if (kind == "bush") {
    Show(*Part(scene, spot, "Leaves", {0, 0.45f, 0}), Boulder(), leaves("Bush"), true);
  }
}

}  // namespace

void AddArenaVisuals(GameObject& root, const ArenaDescription& arena) {
  engine::Scene& scene = root.scene();
  const Palette& p = kPalettes[static_cast<std::size_t>(arena.theme) % kPalettes.size()];
  const ThemeMaterials themed = SceneThemeMaterials();
  auto floor = themed.ground ? themed.ground : Lit("Floor", p.floor);
  auto edge = Lit("FloorEdge", p.edge);
  auto wall = Lit("Wall", p.wall, kOutline);

  std::size_t floorIndex = 0, rampIndex = 0, wallIndex = 0;
  for (GameObject* child : root.children()) {
    const std::string& name = child->name();
    if (name == "Floor" && floorIndex < arena.floors.size()) {
      const Vec3 size = arena.floors[floorIndex++].size;
      // The top slab in the floor colour over a darker body, so edges read against the void.
      // Its top is seen only in the gap round the slab: open below the slab, the body costs no
      // pixels there.
      Show(*child,
           template_parts::SharedMesh(
               template_parts::MeshKey("ArenaFloorBody", size.x, size.y, size.z),
               [&] { return engine::meshes::OpenTopBox(size, 0.05f); }),
           edge, false);
      // The slab's top in tiles: the renderer spares the shadow lookup on the tiles no shadow
      // reaches and the fog on those nearer than it, and the floor is most of the screen's pixels.
      GameObject* top = Part(scene, *child, "Top", {0, size.y / 2 - 0.04f, 0});
      const Vec3 slab(size.x - 0.02f, 0.1f, size.z - 0.02f);
      Show(*top,
           template_parts::SharedMesh(
               template_parts::MeshKey("ArenaFloorTop", slab.x, slab.y, slab.z),
               [&] { return engine::meshes::TiledTopBox(slab, kFloorTile); }),
           floor, false);
    } else if (name == "Ramp" && rampIndex < arena.ramps.size()) {
      Show(*child, SharedBox(arena.ramps[rampIndex++].size), floor, false);
    } else if (name == "Wall" && wallIndex < arena.walls.size()) {
      const Vec3 size = arena.walls[wallIndex++].size;
      Show(*child,
           template_parts::SharedMesh(template_parts::MeshKey("Wall", size.x, size.y, size.z),
                                      [&] {
                                        return Casting(engine::meshes::RoundedBox(size, 0.08f, 2),
                                                       engine::meshes::Box(size));
                                      }),
           wall, true);
    } else if (name == "Decorations") {
      for (GameObject* spot : child->children()) Decorate(scene, *spot, p, themed.decorations);
    }
  }
}

}  // namespace game
