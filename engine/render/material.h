#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// RGBA8 pixels, rows from the bottom up. Shared by materials; the GL backend uploads it once per
// `version`.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4
  std::uint32_t version = 0;       // bump after changing the pixels
};

// How a material is drawn; property names only mean something to the shader that reads them.
//  Lit:      "_Color", "_Outline" (world width of the outline shell, 0: none), "_OutlineColor",
//            "_MainTex" (optional, multiplies "_Color")
//  Unlit:    "_Color" (no light, still fogged)
//  Sky:      "_ColorTop", "_ColorMid", "_ColorBot", "_Middle" (see sky.h)
//  Particle: "_Color" tint; "_Additive" 1 adds light instead of blending
enum class ShaderKind { Lit, Unlit, Sky, Particle };

// Named colour, float and texture properties. Shared between renderers through shared_ptr, so a
// change shows on every object that uses the material.
class Material {
 public:
  explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit)
      : name_(std::move(name)), shader_(shader) {}

  const std::string& name() const { return name_; }
  ShaderKind shader() const { return shader_; }
  void SetShader(ShaderKind s) { shader_ = s; }

  // Missing properties read as the fallback (white, 0, none) without a report: a shader asks
  // for everything it can use.
  void SetColor(std::string_view property, const Vec4& c) { colors_[std::string(property)] = c; }
  Vec4 GetColor(std::string_view property, const Vec4& fallback = Vec4(1)) const;
  bool HasColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v) { floats_[std::string(property)] = v; }
  float GetFloat(std::string_view property, float fallback = 0) const;
  bool HasFloat(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;

  // "_Color", the main colour.
  Vec4 color() const { return GetColor("_Color"); }
  void SetColor(const Vec4& c) { SetColor("_Color", c); }

  // Draw order among transparent things; the Lit shader blends when "_Color".a < 1.
  int renderQueue = 2000;

 private:
  std::string name_;
  ShaderKind shader_;
  std::map<std::string, Vec4, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
