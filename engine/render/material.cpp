/*
 * Keeps a material's named colours, floats and textures in one map per type, so a name may hold
 * one of each. The Get calls hide whether a property was stored; the Has calls tell.
 */
#include "engine/render/material.h"

namespace engine {

Vec4 Material::GetColor(std::string_view property, const Vec4& fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

bool Material::HasColor(std::string_view property) const {
  return colors_.find(property) != colors_.end();
}

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

bool Material::HasFloat(std::string_view property) const {
  return floats_.find(property) != floats_.end();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> t) {
  // A null texture still takes up the key, but GetTexture reads it like a missing one.
  textures_[std::string(property)] = std::move(t);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
