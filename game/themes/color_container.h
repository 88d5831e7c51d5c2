#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Material;
}

namespace game {

// The sky of a theme as its data file lists it: three bands and where the middle one lies.
struct ThemeSky {
  engine::Vec4 top{0.3f, 0.5f, 0.9f, 1};
  engine::Vec4 middle{0.7f, 0.8f, 1, 1};
  engine::Vec4 bottom{1, 0.9f, 0.8f, 1};
  float middlePosition = 0.5f;
  template <class V>
  void Fields(V& v) {
    v("top", top);
    v("middle", middle);
    v("bottom", bottom);
    v("middlePosition", middlePosition);
  }
};

// One colour theme of a level, read from assets/themes/. Colours are RGBA in 0..1.
struct ColorContainer {
  std::string name;
  engine::Vec4 regularFogColor{0.5f, 0.5f, 0.5f, 1};
  engine::Vec4 regularSkyboxColor{0.5f, 0.5f, 0.5f, 1};
  ThemeSky sky;
  engine::Vec4 regularAmbientColor{0.4f, 0.4f, 0.4f, 1};
  engine::Vec4 regularGroundColor{0.5f, 0.7f, 0.4f, 1};
  engine::Vec4 regularDecorationsColor{0.3f, 0.6f, 0.3f, 1};
  engine::Vec4 superhitFogColor{0.2f, 0.1f, 0.3f, 1};
  engine::Vec4 superhitSkyboxColor{0.2f, 0.1f, 0.3f, 1};
  engine::Vec4 superhitAmbientColor{0.3f, 0.2f, 0.4f, 1};
  engine::Vec4 superHitGroundColor{0.3f, 0.2f, 0.4f, 1};
  engine::Vec4 superHitDecorationsColor{0.3f, 0.2f, 0.4f, 1};
  engine::Vec4 slingshotBalkColor{0.55f, 0.36f, 0.2f, 1};
  engine::Vec4 slingshotGumColor{0.3f, 0.2f, 0.15f, 1};

  // A Sky material holding `sky`, made when the theme is read (or on first use).
  std::shared_ptr<engine::Material> skyBoxMat;
  std::shared_ptr<engine::Material> SkyBoxMat();

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("regularFogColor", regularFogColor);
    v("regularSkyboxColor", regularSkyboxColor);
    v("sky", sky);
    v("regularAmbientColor", regularAmbientColor);
    v("regularGroundColor", regularGroundColor);
    v("regularDecorationsColor", regularDecorationsColor);
    v("superhitFogColor", superhitFogColor);
    v("superhitSkyboxColor", superhitSkyboxColor);
    v("superhitAmbientColor", superhitAmbientColor);
    v("superHitGroundColor", superHitGroundColor);
    v("superHitDecorationsColor", superHitDecorationsColor);
    v("slingshotBalkColor", slingshotBalkColor);
    v("slingshotGumColor", slingshotGumColor);
  }
};

// Reads one theme file; none with `error` naming the file and the member when it is wrong.
std::optional<ColorContainer> LoadColorContainer(const std::filesystem::path& file,
                                                 std::string* error);

// Every *.json theme of a folder, ordered by file name (the files carry a number in front so
// the order is theirs). A file that cannot be read is reported once and left out.
std::vector<ColorContainer> LoadColorContainers(const std::filesystem::path& folder);

}  // namespace game
